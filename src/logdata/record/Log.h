#pragma once

#include "logdata/record/LogChannel.h"
#include "logdata/record/LogRows.h"
#include "logdata/record/LogTimeArray.h"
#include "logdata/values/DecimalValue.h"
#include "logdata/values/LogSample.h"
#include "logdata/values/TextPairList.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class ModelRow;

// A column heading as the data table and the pages show it.
struct ColumnHeading {
    QString name;
    QString unit;
};

// A channel's alarm limits as floating-point numbers for the chart.
struct ChannelLimits {
    bool present = false; // both limits are set
    double high = 0;
    double low = 0;
};

// A sample as floating-point with its row's time.
struct SampleNumber {
    double value = 0;
    bool valid = false;
    int64_t time = 0;
};

// One log: the text rows exactly as they came from the CSV source, the samples of each channel
// parsed from them with one time per row, the log's identity and alarm limits, and the
// statistics over the statistics range. The log from the connected logger and logs opened from
// files are all of this kind.
class Log {
public:
    static constexpr int kMaxChannels = 4;

    Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Identity
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    const QString& path() const { return path_; }
    void setPath(const QString& path) { path_ = path; }
    const QString& fileKind() const { return fileKind_; } // "ZKF" or "CSV"
    void setFileKind(const QString& kind) { fileKind_ = kind; }
    bool isLoaded() const { return loaded_; }
    void setLoaded(bool loaded) { loaded_ = loaded; }
    bool isDeviceLog() const { return deviceFlag_; }
    void setDeviceLog(bool device) { deviceFlag_ = device; }

    const QString& modelName() const { return modelName_; }
    // Sets the model name and refers to its row of the model table, or to none.
    void setModelName(const QString& name);
    const ModelRow* modelRow() const { return modelRow_; }
    // Channel count of the model row, 0 without one.
    int modelChannelCount() const;
    const QString& serialNumber() const { return serialNumber_; }
    void setSerialNumber(const QString& serial) { serialNumber_ = serial; }
    const QString& loggerName() const { return loggerName_; }
    void setLoggerName(const QString& name) { loggerName_ = name; }
    const QString& note() const { return note_; }
    void setNote(const QString& note) { note_ = note; }
    // The texts the user typed into the note page, rather than a file or the logger gave: a
    // typed text, also an emptied one, stays the log's when the logger's text is read again.
    void typeLoggerName(const QString& name);
    void typeNote(const QString& note);
    bool isLoggerNameTyped() const { return loggerNameTyped_; }
    bool isNoteTyped() const { return noteTyped_; }

    // Raw CSV text
    int rawSize() const { return int(rawSize_); }
    const char* rawData() const { return raw_.get(); }
    // Makes the raw text at least offset + length bytes long and copies bytes (when given) to
    // offset. False, with nothing changed, when offset or length is negative or memory runs out.
    bool putBytes(int64_t offset, int64_t length, const char* bytes);
    // Keeps only the first `size` bytes of the raw text, for bytes found wrong before they were
    // parsed; a parse position beyond them comes back to the new end. A size at or beyond the
    // end changes nothing.
    void dropRawFrom(int size);
    // Takes bytes, size bytes read elsewhere and handed over whole (the file reader's buffer), as
    // the raw text in place of what it held.
    void takeRaw(std::unique_ptr<char[]> bytes, int size);
    // Gives the raw text away whole (to another log's takeRaw, with the size rawSize() had) and
    // holds none afterwards; the parse position goes back to the start.
    std::unique_ptr<char[]> releaseRaw();
    int parsePosition() const { return parsePosition_; }
    void setParsePosition(int position) { parsePosition_ = position; }
    int workerReadCount() const { return workerReadCount_; }
    void setWorkerReadCount(int count) { workerReadCount_ = count; }

    // Columns
    int columnCount() const { return columnCount_; }
    void setColumnCount(int count) { columnCount_ = count; }
    int channelCount() const { return channelCount_; }
    void setChannelCount(int count);
    TextPairList& columnTitles() { return columnTitles_; }
    const TextPairList& columnTitles() const { return columnTitles_; }
    ColumnHeading columnHeading(int column, int lang) const;
    ColumnHeading columnHeading(int column) const; // in the current language

    // Alarm limits: the texts as read ("OFF", a number text or empty) and the limits they set.
    const QString& highLimitText(int k) const { return highLimitTexts_[k]; }
    const QString& lowLimitText(int k) const { return lowLimitTexts_[k]; }
    // Stores the text and sets the limit from it: "OFF", the empty text and a text that is no
    // number leave the limit unset.
    void setHighLimitText(int k, const QString& text);
    void setLowLimitText(int k, const QString& text);
    // The limit a text sets: none for "OFF", the empty text and a text that is no number.
    static LogSample limitOfText(const QString& text);
    const LogSample& highLimit(int k) const { return highLimits_[k]; }
    const LogSample& lowLimit(int k) const { return lowLimits_[k]; }
    ChannelLimits limitsAsNumbers(int k) const;

    // Rows, samples and times
    int rowCount() const { return rows_.count(); }
    const LogRows& rows() const { return rows_; }
    LogRows& rows() { return rows_; }
    const LogTimeArray& times() const { return times_; }
    LogTimeArray& times() { return times_; }
    const LogChannel& channel(int k) const { return channels_[k]; }
    LogChannel& channel(int k) { return channels_[k]; }
    bool addRow(const LogRow& row) { return rows_.append(row); }
    bool addSample(int k, const DecimalValue& value, bool valid);
    SampleNumber sampleAsNumber(int k, int row) const;
    bool isAlarm(int row, int k) const;

    bool isShown(int k) const;
    // Changes the flag only for a channel of the log's model row.
    void setShown(int k, bool shown);
    // Stores the flag as read from a file or set by a new header, without the model check.
    void setShownFlag(int k, bool shown) { shown_[k] = shown; }
    bool shownFlag(int k) const { return shown_[k]; }

    // Statistics range
    int rangeStart() const { return rangeStart_; }
    int rangeEnd() const { return rangeEnd_; }
    int effectiveRangeEnd() const { return rangeEnd_ == -1 ? rowCount() - 1 : rangeEnd_; }
    // Clamp to the rows, move the other end along when needed, pass the range to every channel
    // and compute the statistics again.
    void setRangeStart(int i);
    void setRangeEnd(int i);
    // Every row, also those a growing log has still to take: the end stays open.
    void setWholeRange();
    // Takes the range as read from a file, clamped to the rows as the channels' setters clamp
    // it, without computing the statistics; the channels get it through their own setters.
    void setStoredRange(int start, int end);
    int rowsInRange() const;

    void computeStatistics();
    // A number no other computation of any log's statistics has had: what was worked out from
    // the statistics range is still good while this number stays the same.
    uint64_t statisticsRevision() const { return statisticsRevision_; }
    const QString& maximumText(int k) const { return maximumTexts_[k]; }
    const QString& minimumText(int k) const { return minimumTexts_[k]; }
    const QString& meanText(int k) const { return meanTexts_[k]; }
    const QString& deviationText(int k) const { return deviationTexts_[k]; }

    // Texts of the pages
    QString startText() const;
    QString stopText() const;
    QString rangeStartText() const;
    QString rangeEndText() const;
    QString rowCountText() const;
    QString rowsInRangeText() const;

    // Empties the rows and times and rewinds the raw text for parsing again.
    void markNotLoaded();
    // Frees the raw text and empties every channel.
    void clearSamples();
    // Empties rows, times and samples (a parse that starts over).
    void clearRowsAndSamples();

private:
    bool growRaw(int64_t needed);
    void setLimitText(QString& held, LogSample& limit, const QString& newText);

    QString title_;
    int64_t rawSize_ = 0;
    int workerReadCount_ = 0;
    int parsePosition_ = 0;
    std::unique_ptr<char[]> raw_;
    int64_t rawCapacity_ = 0;
    bool loaded_ = false;
    bool deviceFlag_ = false;
    QString path_;
    QString fileKind_;
    QString modelName_;
    const ModelRow* modelRow_ = nullptr;
    QString serialNumber_;
    QString loggerName_;
    std::array<QString, kMaxChannels> highLimitTexts_;
    std::array<QString, kMaxChannels> lowLimitTexts_;
    QString note_;
    bool loggerNameTyped_ = false;
    bool noteTyped_ = false;
    std::array<QString, kMaxChannels> maximumTexts_;
    std::array<QString, kMaxChannels> minimumTexts_;
    std::array<QString, kMaxChannels> meanTexts_;
    std::array<QString, kMaxChannels> deviationTexts_;
    int rangeStart_ = 0;
    int rangeEnd_ = -1;
    uint64_t statisticsRevision_ = 0;
    std::array<bool, kMaxChannels> shown_ = {true, true, true, true};
    int columnCount_ = 0;
    int channelCount_ = 0;
    TextPairList columnTitles_;
    LogRows rows_;
    std::array<LogChannel, kMaxChannels> channels_;
    std::array<LogSample, kMaxChannels> highLimits_;
    std::array<LogSample, kMaxChannels> lowLimits_;
    LogTimeArray times_;
};
