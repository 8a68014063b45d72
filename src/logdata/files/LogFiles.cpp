#include "logdata/files/LogFiles.h"

#include "logdata/archive/ArchiveWriter.h"
#include "logdata/archive/LogArchive.h"
#include "logdata/csv/CsvParser.h"
#include "logdata/files/AtomicFile.h"
#include "logdata/files/FilesLoggingCategory.h"
#include "logdata/files/RegularFile.h"
#include "logdata/files/SameFileCheck.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"

#include <QByteArray>
#include <QFileInfo>

namespace {

// The message of a ZKF file that is no valid archive follows the file's full path.
constexpr TextPair kZkfInvalid = {u" is invalid", u" 文件格式无效"};
constexpr TextPair kZkfInvalidCaption = {u"Read ZKF file Error", u"读取ZKF文件出错"};
// The message of a CSV file that cannot be read or parsed follows the log's title.
constexpr TextPair kCsvInvalid = {u" is invalid!", u" 不是有效的记录文件"};
constexpr TextPair kCsvInvalidCaption = {u"Read File Error", u"读取文件出错"};
// The messages of the saving side follow the file's full path.
constexpr TextPair kNotLogFile = {u" is not a ZKF or CSV file", u" 不是ZKF或CSV文件"};
constexpr TextPair kSaveFailed = {u" could not be saved", u" 无法保存"};
constexpr TextPair kNoCsvText = {u" could not be saved: this log holds no CSV text, save it as ZKF",
                                 u" 无法保存：该记录没有CSV文本，请保存为ZKF文件"};
constexpr TextPair kSaveCaption = {u"Save File Error", u"保存文件出错"};

QString message(const QString& subject, const TextPair& pair, int lang,
                const QString& reason = QString()) {
    QString text = subject + pair.get(lang);
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    return text;
}

LogFiles::LoadResult failedLoad(const QString& subject, const TextPair& pair,
                                const TextPair& caption, int lang,
                                const QString& reason = QString()) {
    return {nullptr, message(subject, pair, lang), caption.get(lang), reason};
}

LogFiles::LoadResult loadCsv(const QString& path, const QString& title, int lang) {
    // Read straight into the memory the log keeps: a file's bytes are held once.
    RegularFile file;
    std::unique_ptr<char[]> bytes;
    int64_t length = 0;
    if (!file.open(path) || !file.readRestWhole(bytes, &length) || !file.checkUnchanged())
        return failedLoad(title, kCsvInvalid, kCsvInvalidCaption, lang, file.reason(lang));
    auto log = std::make_unique<Log>();
    log->takeRaw(std::move(bytes), int(length));
    log->setLoaded(true);
    if (CsvParser::parse(*log, true, BufferEnd::Complete).invalid)
        return failedLoad(title, kCsvInvalid, kCsvInvalidCaption, lang);
    return {std::move(log), {}, {}, {}};
}

// The header is looked at before the rest is read: a large file that is no archive is
// refused at once.
LogFiles::LoadResult loadZkf(const QString& path, int lang) {
    RegularFile file;
    QByteArray bytes;
    if (!file.open(path) || !file.read(bytes, LogArchive::kHeaderRoom))
        return failedLoad(path, kZkfInvalid, kZkfInvalidCaption, lang, file.reason(lang));
    if (!LogArchive::hasHeader(bytes))
        return failedLoad(path, kZkfInvalid, kZkfInvalidCaption, lang);
    if (!file.readRest(bytes) || !file.checkUnchanged())
        return failedLoad(path, kZkfInvalid, kZkfInvalidCaption, lang, file.reason(lang));
    std::unique_ptr<Log> log = LogArchive::load(bytes);
    if (!log)
        return failedLoad(path, kZkfInvalid, kZkfInvalidCaption, lang);
    return {std::move(log), {}, {}, {}};
}

// Why the log cannot be saved as a file of the kind, or an empty text when it can.
QString refusal(const Log& log, LogFileKind kind, const QString& path, int lang) {
    switch (kind) {
    case LogFileKind::Zkf:
        return {};
    case LogFileKind::Csv:
        // A log read from a ZKF file has no CSV text: an empty file is no backup, not even of a
        // log without rows, whose model, names, limits and titles it would lose.
        if (log.rawSize() == 0)
            return message(path, kNoCsvText, lang);
        return {};
    case LogFileKind::None:
        break;
    }
    return message(path, kNotLogFile, lang);
}

bool writeContents(const Log& log, LogFileKind kind, QIODevice& file) {
    if (kind == LogFileKind::Zkf)
        return LogArchive::save(log, file);
    return ArchiveWriter::writeAll(file, log.rawData(), log.rawSize());
}

} // namespace

LogFileKind LogFiles::kindOf(const QString& path) {
    const QString extension = QFileInfo(path).suffix();
    if (extension.compare(QLatin1String("ZKF"), Qt::CaseInsensitive) == 0)
        return LogFileKind::Zkf;
    if (extension.compare(QLatin1String("CSV"), Qt::CaseInsensitive) == 0)
        return LogFileKind::Csv;
    return LogFileKind::None;
}

LogFileKind LogFiles::kindToOpen(const QString& path) {
    const LogFileKind byName = kindOf(path);
    if (byName != LogFileKind::None)
        return byName;
    RegularFile file;
    QByteArray bytes;
    if (!file.open(path) || !file.read(bytes, LogArchive::kHeaderRoom))
        return LogFileKind::None;
    return LogArchive::hasHeader(bytes) ? LogFileKind::Zkf : LogFileKind::None;
}

QString LogFiles::kindName(LogFileKind kind) {
    switch (kind) {
    case LogFileKind::Zkf:
        return QStringLiteral("ZKF");
    case LogFileKind::Csv:
        return QStringLiteral("CSV");
    case LogFileKind::None:
        break;
    }
    return {};
}

QString LogFiles::proposedFileName(const QString& title) {
    const QString upper = title.toUpper();
    const qsizetype csv = upper.indexOf(QLatin1String("CSV"));
    if (csv < 0)
        return upper;
    // The character before "CSV" is normally the dot of the extension; with none before it
    // the name is empty.
    const QString name = csv > 0 ? upper.left(csv - 1) : QString();
    return name + QLatin1String(".ZKF");
}

LogFiles::LoadResult LogFiles::load(const QString& path) {
    return load(path, Language::index());
}

LogFiles::LoadResult LogFiles::load(const QString& path, int lang) {
    const QFileInfo info(path);
    const QString fullPath = info.absoluteFilePath();
    const QString title = info.fileName();
    LoadResult result;
    const LogFileKind kind = kindToOpen(fullPath);
    switch (kind) {
    case LogFileKind::Zkf:
        result = loadZkf(fullPath, lang);
        break;
    case LogFileKind::Csv:
        result = loadCsv(fullPath, title, lang);
        break;
    case LogFileKind::None:
        return failedLoad(fullPath, kNotLogFile, kCsvInvalidCaption, lang);
    }
    if (result.log) {
        result.log->setTitle(title);
        result.log->setPath(fullPath);
        result.log->setFileKind(kindName(kind));
        result.log->computeStatistics();
    }
    return result;
}

QString LogFiles::save(const Log& log, const QString& path) {
    return save(log, path, Language::index());
}

QString LogFiles::save(const Log& log, const QString& path, int lang) {
    const QString failure = saveOrFailure(log, path, lang);
    if (!failure.isEmpty())
        qCWarning(lcFiles).nospace() << "cannot save " << path << ": " << failure;
    return failure;
}

QString LogFiles::saveOrFailure(const Log& log, const QString& path, int lang) {
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    const LogFileKind kind = kindOf(path);
    const QString refused = refusal(log, kind, fullPath, lang);
    if (!refused.isEmpty())
        return refused;
    if (SameFileCheck::isSameFile(fullPath, log.path()))
        return message(fullPath, kSaveFailed, lang, SameFileCheck::refusal(lang));
    const QString reason = AtomicFile::write(
        fullPath, [&](QIODevice& file) { return writeContents(log, kind, file); });
    if (!reason.isEmpty())
        return message(fullPath, kSaveFailed, lang, reason);
    return {};
}

QString LogFiles::saveErrorCaption(int lang) {
    return kSaveCaption.get(lang);
}

QString LogFiles::csvInvalidMessage(const QString& title, int lang) {
    return message(title, kCsvInvalid, lang);
}

QString LogFiles::csvInvalidCaption(int lang) {
    return kCsvInvalidCaption.get(lang);
}
