#include "logdata/archive/LogArchive.h"

#include "logdata/archive/ArchiveReader.h"
#include "logdata/archive/ArchiveWriter.h"
#include "logdata/record/Log.h"
#include "logdata/record/LogRow.h"
#include "logdata/record/LogRows.h"
#include "logdata/values/LogSample.h"
#include "logdata/values/TextPairList.h"

#include <QStringView>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kLogClass = "KVFile";
constexpr std::string_view kRowsClass = "LogDataArray";
constexpr std::string_view kRowClass = "LogData";
constexpr uint16_t kSchema = 1;
constexpr int kTexts = LogRow::kTextCount;
// The fewest bytes a row can take: a class index tag and seven empty 8-bit texts.
constexpr size_t kMinRowBytes = 2 + kTexts;
// The fewest bytes a text can take: an 8-bit length of 0.
constexpr size_t kMinTextBytes = 1;
// What the logger writes for a sample without a value.
constexpr std::string_view kMissingValue = "N/A";

// A generous guess at the file size, so that the buffer rarely has to move while it fills:
// a logger row holds some 40 characters.
size_t expectedSize(const Log& log) {
    return 4096 + size_t(log.rowCount()) * 128;
}

int storedChannelCount(const Log& log) {
    return std::clamp(log.channelCount(), 0, Log::kMaxChannels);
}

void writeColumnTitles(ArchiveWriter& out, const TextPairList& titles) {
    out.writeObjectTag(TextPairList::kClassName, TextPairList::kSchema);
    out.writeLong(titles.count());
    for (int i = 0; i < titles.count(); ++i)
        out.writeText(titles.get(i));
}

// A CSV row without the field of a channel keeps an empty text there, with an invalid sample.
// The archive cannot tell a missing field from an empty one, which reads as a valid 0, so it
// gets the logger's marker of a sample without a value.
bool isMissingValue(const Log& log, int row, int t, uint32_t length) {
    const int k = t - LogRow::kFirstValue;
    return length == 0 && k >= 0 && k < storedChannelCount(log) &&
           !log.channel(k).sample(row).valid;
}

void writeWideRow(ArchiveWriter& out, const Log& log, int i) {
    for (int t = 0; t < kTexts; ++t) {
        const LogRows::TextRef ref = log.rows().textRef(i, t);
        if (isMissingValue(log, i, t, ref.length))
            out.writeLatin1Text(kMissingValue);
        else if (ref.wide)
            out.writeUtf16Text(ref.data, ref.length);
        else
            out.writeLatin1Text(std::string_view(ref.data, ref.length));
    }
}

void writeRows(ArchiveWriter& out, const Log& log) {
    const LogRows& rows = log.rows();
    out.writeObjectTag(kRowsClass, kSchema);
    out.writeLong(rows.count());
    std::string_view texts[kTexts];
    for (int i = 0; i < rows.count(); ++i) {
        out.writeObjectTag(kRowClass, kSchema);
        if (!rows.latin1Row(i, texts)) {
            writeWideRow(out, log, i);
            continue;
        }
        for (int t = LogRow::kFirstValue; t < kTexts; ++t)
            if (isMissingValue(log, i, t, uint32_t(texts[t].size())))
                texts[t] = kMissingValue;
        out.writeLatin1Texts(texts, kTexts);
    }
}

void writeLog(ArchiveWriter& out, const Log& log) {
    out.writeObjectTag(kLogClass, kSchema);
    out.writeLatin1Text(LogArchive::kMagic);
    out.writeLatin1Text(LogArchive::kVersion2);
    out.writeText(log.modelName());
    out.writeText(log.serialNumber());
    out.writeText(log.loggerName());
    out.writeText(log.note());
    writeColumnTitles(out, log.columnTitles());
    out.writeLong(log.columnCount());
    const int channels = storedChannelCount(log);
    out.writeLong(channels);
    for (int k = 0; k < channels; ++k) {
        out.writeText(log.highLimitText(k));
        out.writeText(log.lowLimitText(k));
    }
    for (int k = 0; k < channels; ++k)
        out.writeBool(log.shownFlag(k));
    writeRows(out, log);
    out.writeLong(log.rangeStart());
    out.writeLong(log.rangeEnd());
}

// Makes 8-bit text of UTF-16LE units at to; false when a unit does not fit in a byte.
bool narrow(const char* units, uint32_t length, char* to) {
    const auto* from = reinterpret_cast<const unsigned char*>(units);
    unsigned high = 0;
    for (size_t i = 0; i < length; ++i) {
        to[i] = char(from[2 * i]);
        high |= from[2 * i + 1];
    }
    return high == 0;
}

void widenInto(const ArchiveReader::TextSpan& text, std::u16string& out) {
    out.resize(text.length);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.bytes);
    if (text.wide) {
        for (size_t i = 0; i < text.length; ++i)
            out[i] = char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    } else {
        for (uint32_t i = 0; i < text.length; ++i)
            out[i] = char16_t(bytes[i]);
    }
}

QStringView view(const std::u16string& text) {
    return QStringView(text.data(), qsizetype(text.size()));
}

// The tag of the log object, the magic and a version this format knows; version2 tells which.
// Another magic or version is no log of ours, however well formed the rest may be.
bool readHeader(ArchiveReader& in, bool* version2) {
    if (in.readObjectTag(kLogClass, kSchema) != ArchiveReader::Tag::Object || in.failed())
        return false;
    const QString magic = in.readText();
    const QString version = in.readText();
    if (in.failed() || magic != QLatin1String(LogArchive::kMagic))
        return false;
    *version2 = version == QLatin1String(LogArchive::kVersion2);
    return *version2 || version == QLatin1String(LogArchive::kVersion1);
}

// One load of a log from the bytes of a file, field by field; any fault ends it.
class Loader {
public:
    explicit Loader(QByteArrayView bytes) : in_(bytes), log_(std::make_unique<Log>()) {}

    std::unique_ptr<Log> run() {
        bool version2 = false;
        if (!readHeader(in_, &version2) || !readIdentity() || !readColumnTitles() ||
            !readCounts() || (version2 && !readLimitTexts()) || !readShownFlags() || !readRows() ||
            !readRange())
            return nullptr;
        log_->setLoaded(true);
        log_->setFileKind(QStringLiteral("ZKF"));
        log_->setDeviceLog(false);
        return std::move(log_);
    }

private:
    bool readIdentity() {
        const QString model = in_.readText();
        log_->setSerialNumber(in_.readText());
        log_->setLoggerName(in_.readText());
        log_->setNote(in_.readText());
        log_->setModelName(model);
        return !in_.failed();
    }

    bool readColumnTitles() {
        if (in_.readObjectTag(TextPairList::kClassName, TextPairList::kSchema) !=
            ArchiveReader::Tag::Object)
            return false;
        const int32_t count = in_.readLong();
        if (in_.failed() || count < 0 || size_t(count) > in_.remaining() / kMinTextBytes)
            return false;
        for (int32_t i = 0; i < count && !in_.failed(); ++i)
            log_->columnTitles().add(in_.readText());
        return !in_.failed();
    }

    bool readCounts() {
        const int32_t columns = in_.readLong();
        const int32_t channels = in_.readLong();
        // The column count is that of the CSV header the titles came from.
        if (in_.failed() || columns < 0 || columns > log_->columnTitles().count())
            return false;
        if (channels < 0 || channels > Log::kMaxChannels)
            return false;
        log_->setColumnCount(columns);
        log_->setChannelCount(channels);
        return true;
    }

    bool readLimitTexts() {
        for (int k = 0; k < log_->channelCount(); ++k) {
            log_->setHighLimitText(k, in_.readText());
            log_->setLowLimitText(k, in_.readText());
        }
        return !in_.failed();
    }

    bool readShownFlags() {
        for (int k = 0; k < log_->channelCount(); ++k)
            log_->setShownFlag(k, in_.readBool());
        return !in_.failed();
    }

    bool readRows() {
        if (in_.readObjectTag(kRowsClass, kSchema) != ArchiveReader::Tag::Object)
            return false;
        const int32_t count = in_.readLong();
        if (in_.failed() || count < 0 || size_t(count) > in_.remaining() / kMinRowBytes)
            return false;
        for (int32_t i = 0; i < count; ++i)
            if (!readRow())
                return false;
        return true;
    }

    // The row's spans and texts are members: arrays set up anew for each of 64,900 rows
    // cost more than reading the row.
    bool readRow() {
        if (in_.readObjectTag(kRowClass, kSchema) != ArchiveReader::Tag::Object)
            return false;
        size_t length = 0;
        for (ArchiveReader::TextSpan& span : spans_) {
            span = in_.readTextSpan();
            length += span.length;
        }
        if (in_.failed())
            return false;
        // The narrowed texts lie one byte apart, as the fields of a CSV row do, so that the
        // rows take the row as one piece.
        if (rowText_.size() < length + kTexts)
            rowText_.resize(length + kTexts);
        char* to = rowText_.data();
        for (int t = 0; t < kTexts; ++t) {
            const ArchiveReader::TextSpan& span = spans_[t];
            if (!span.wide) {
                texts_[t] = std::string_view(span.bytes, span.length);
                continue;
            }
            if (!narrow(span.bytes, span.length, to))
                return addWideRow(spans_);
            texts_[t] = std::string_view(to, span.length);
            to += span.length + 1;
        }
        return addRow(texts_);
    }

    // The common row: every character fits in 8 bits.
    bool addRow(const std::string_view* texts) {
        if (!log_->rows().appendLatin1(texts) ||
            !log_->times().appendLatin1(texts[LogRow::kDate], texts[LogRow::kTime]))
            return false;
        for (int k = 0; k < log_->channelCount(); ++k) {
            const LogSample sample = LogSample::fromLatin1(texts[LogRow::kFirstValue + k]);
            if (!log_->addSample(k, sample.value, sample.valid != 0))
                return false;
        }
        return true;
    }

    bool addWideRow(const ArchiveReader::TextSpan* spans) {
        std::u16string_view texts[kTexts];
        for (int t = 0; t < kTexts; ++t) {
            widenInto(spans[t], wide_[t]);
            texts[t] = wide_[t];
        }
        if (!log_->rows().appendUtf16(texts) ||
            !log_->times().append(view(wide_[LogRow::kDate]), view(wide_[LogRow::kTime])))
            return false;
        for (int k = 0; k < log_->channelCount(); ++k) {
            const LogSample sample = LogSample::fromText(view(wide_[LogRow::kFirstValue + k]));
            if (!log_->addSample(k, sample.value, sample.valid != 0))
                return false;
        }
        return true;
    }

    bool readRange() {
        const int32_t start = in_.readLong();
        const int32_t end = in_.readLong();
        if (in_.failed())
            return false;
        log_->setStoredRange(start, end);
        for (int k = 0; k < Log::kMaxChannels; ++k) {
            log_->channel(k).setRangeStart(start);
            if (end != -1)
                log_->channel(k).setRangeEnd(end);
        }
        return true;
    }

    ArchiveReader in_;
    std::unique_ptr<Log> log_;
    ArchiveReader::TextSpan spans_[kTexts];
    std::string_view texts_[kTexts];
    std::vector<char> rowText_; // the texts of a row made 8-bit, side by side
    std::u16string wide_[kTexts];
};

} // namespace

QByteArray LogArchive::save(const Log& log) {
    ArchiveWriter out(expectedSize(log));
    writeLog(out, log);
    return out.takeBytes();
}

bool LogArchive::save(const Log& log, QIODevice& device) {
    ArchiveWriter out(&device);
    writeLog(out, log);
    return out.finish();
}

bool LogArchive::hasHeader(QByteArrayView firstBytes) {
    ArchiveReader in(firstBytes);
    bool version2 = false;
    return readHeader(in, &version2);
}

std::unique_ptr<Log> LogArchive::load(QByteArrayView bytes) {
    return Loader(bytes).run();
}
