#pragma once

#include "logdata/csv/CsvParser.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class CsvSteppedParse;
class Log;
struct LoggerIdentity;

// The parse of a CSV log file the reader has read, in steps on the UI thread: each step parses
// about kStepBytes, and the event loop runs between steps, so that the window answers, and
// takes a cancel, while a large file is parsed. The rows go into a log of the parse's own,
// which takes the place of the read log only once it is complete: a parse given up drops it
// and leaves the read log as it was before the read, empty and not loaded.
class LogParseSteps final : public QObject {
    Q_OBJECT

public:
    // About 10 ms of parsing on an ordinary machine.
    static constexpr int kStepBytes = 1 << 20;

    // The parsed log and how its parse went, once finished() has come.
    struct Parsed {
        std::unique_ptr<Log> log;
        CsvParseResult result;
    };

    explicit LogParseSteps(QObject* parent = nullptr);
    ~LogParseSteps() override;

    // Takes the raw text out of read, the log the reader has filled, into a new log of the same
    // title, path, kind and origin (read is left empty and not loaded), and parses the first
    // step at once: a file of one step is parsed, and finished() emitted, before this returns.
    // identity fills a device log's empty model name, serial number and name.
    void start(Log& read, const LoggerIdentity& identity);
    bool isRunning() const { return parse_ != nullptr; }
    // Whether the log of that title is being parsed.
    bool isParsing(const QString& title) const;
    // The title of the log being parsed; empty when none is.
    QString title() const;
    // Drops the log being parsed, if any; nothing is emitted.
    void stop();
    // The log parsed and its result, after finished(); the parse is over then.
    Parsed take();

signals:
    void progressed(int parsedBytes, int totalBytes);
    void finished();

private:
    void step();

    std::unique_ptr<Log> log_;
    std::unique_ptr<CsvSteppedParse> parse_;
    QTimer nextStep_;
    CsvParseResult result_;
};
