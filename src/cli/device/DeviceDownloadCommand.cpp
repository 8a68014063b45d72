#include "cli/device/DeviceDownloadCommand.h"

#include "cli/CliEventLoop.h"
#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/device/DeviceStatusSession.h"
#include "cli/device/LoggerLink.h"
#include "cli/file/CliLogFiles.h"
#include "link/LinkStack.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <chrono>
#include <memory>

namespace {

constexpr TextPair kNotLogging = {u"The logger is not logging: it has no live file to download.",
                                  u"记录仪没有在记录：没有可下载的实时文件。"};
constexpr TextPair kNothingDownloaded = {u"Nothing of the live file came within %1 s.",
                                         u"%1 秒内没有收到实时文件的数据。"};
constexpr TextPair kProgress = {u"%1: %2 bytes", u"%1：%2 字节"};
constexpr TextPair kAway = {u"The logger was removed: waiting for it to come back.",
                            u"记录仪已被拔出：正在等待它重新连接。"};
constexpr TextPair kBack = {u"The logger is back: the download goes on from byte %1.",
                            u"记录仪已重新连接：从第 %1 字节继续下载。"};
constexpr TextPair kNotComplete = {
    u"The download is not complete: %1 bytes of the live file came within %2 s.",
    u"下载未完成：%2 秒内收到实时文件的 %1 字节。"};
constexpr TextPair kOtherLogger = {
    u"The download is not complete: another logger (serial number %1) was plugged in.",
    u"下载未完成：插入的是另一个记录仪（序列号 %1）。"};
constexpr TextPair kNewLog = {
    u"The download is not complete: the logger started a new log (%1) before %2 had come whole.",
    u"下载未完成：在 %2 完整收到之前，记录仪开始了新的记录（%1）。"};
constexpr TextPair kDamaged = {
    u"The download is not complete: %1 data blocks in a row came damaged at byte %2.",
    u"下载未完成：在第 %2 字节处连续 %1 个数据块受损。"};
constexpr TextPair kPartialKept = {u"What came is saved as %1, not as %2.",
                                   u"已收到的部分保存为 %1，而不是 %2。"};

// Follows the device log while the event loop runs the conversation.
class DownloadWatch {
public:
    enum class End { Running, Complete, NotLogging, OtherLogger, NewLog, Damaged, TimeUp };

    DownloadWatch(const DeviceStatusSession& session, const LinkWorker& worker, CliOutput& out,
                  int lang)
        : session_(session), worker_(worker), out_(out), lang_(lang) {}

    End check() {
        if (session_.isOtherLogger())
            return End::OtherLogger;
        followPresence();
        if (session_.isLoggerAway())
            return End::Running;
        if (followLiveLog())
            return End::NewLog;
        if (connection().damagedBlocksInARow() >= DeviceConnection::kMaxDamagedBlocksInARow)
            return End::Damaged;
        // Two statuses after the identity: the logging flag of the logger is known.
        if (session_.statusesSinceIdentity() >= 2 && !connection().isLogging() && size() == 0)
            return End::NotLogging;
        if (size() != lastSize_) {
            lastSize_ = size();
            if (!sincePrint_.isValid() || sincePrint_.elapsed() >= kProgressEveryMs)
                printProgress();
        }
        return isComplete() ? End::Complete : End::Running;
    }

    // The size reached, when the last progress line shows less.
    void printFinalProgress() {
        if (lastSize_ > 0 && printedSize_ != lastSize_)
            printProgress();
    }

    // The live file the download began with: a new one the logger started is not it.
    const Log* log() const { return firstLog_ ? firstLog_ : connection().deviceLog(); }
    int size() const { return log() ? log()->rawSize() : 0; }
    const Log* newLog() const { return connection().deviceLog(); }

private:
    static constexpr int kProgressEveryMs = 1000;

    const DeviceConnection& connection() const { return session_.connection(); }

    void followPresence() {
        if (session_.isLoggerAway() == away_)
            return;
        away_ = session_.isLoggerAway();
        out_.error(away_ ? kAway.get(lang_) : kBack.get(lang_).arg(size()));
    }

    // A logger that comes back with another live file has ended the first one while it was
    // away: the rest of that one never comes over the link.
    bool followLiveLog() {
        const Log* current = connection().deviceLog();
        if (!firstLog_)
            firstLog_ = current;
        return current && current != firstLog_;
    }

    // Caught up with the logger: every row it held when it last had nothing more to send. A
    // logger writes whole rows, each ended by a line break; bytes after the last one are a row
    // still being written, and the download goes on for the rest of it. Only what the download
    // itself has seen counts (requests from the end held that brought nothing, or the end of
    // logging after the last block), and only once our last confirmation or request has
    // arrived: a logger that stopped logging while it was away may have written rows that never
    // came, so its end of logging alone says nothing of the bytes held.
    bool isComplete() const {
        if (size() == 0 || !endsWithWholeRow() || worker_.hasMessageInFlight())
            return false;
        // A .ZKF keeps the log's alarm limits, which the logger's file holds only once logging
        // has ended: for a known model the download waits for the logger's own.
        if (connection().isIdentified() && !connection().loggerLimits())
            return false;
        return connection().catchUp() != DeviceConnection::CatchUp::Behind;
    }

    bool endsWithWholeRow() const {
        const char last = log()->rawData()[size() - 1];
        return last == '\n' || last == '\r';
    }

    void printProgress() {
        out_.error(kProgress.get(lang_).arg(CliOutput::escaped(log()->title())).arg(lastSize_));
        printedSize_ = lastSize_;
        sincePrint_.restart();
    }

    const DeviceStatusSession& session_;
    const LinkWorker& worker_;
    CliOutput& out_;
    int lang_;
    int lastSize_ = 0;
    int printedSize_ = 0;
    bool away_ = false;
    const Log* firstLog_ = nullptr;
    QElapsedTimer sincePrint_;
};

DownloadWatch::End runUntilEnd(DownloadWatch& watch, int seconds) {
    QEventLoop loop;
    DownloadWatch::End end = DownloadWatch::End::TimeUp;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        end = watch.check();
        if (end != DownloadWatch::End::Running)
            loop.quit();
    });
    poll.start(std::chrono::milliseconds(100));
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        end = DownloadWatch::End::TimeUp;
        loop.quit();
    });
    deadline.start(std::chrono::seconds(seconds));
    loop.exec();
    return end;
}

// OUT with ".partial" before its extension: a name that cannot be taken for the whole file.
QString partialPath(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.suffix().isEmpty() ? info.fileName() + QStringLiteral(".partial")
                                                 : info.completeBaseName() +
                                                       QStringLiteral(".partial.") + info.suffix();
    return info.dir().filePath(name);
}

int keepPartial(const DownloadWatch& watch, const QString& reason, const CommandLine& line,
                CliOutput& out) {
    const int lang = line.language();
    out.error(reason);
    const QString target = line.files().at(0);
    const QString partial = partialPath(target);
    if (CliLogFiles::save(*watch.log(), partial, lang, out))
        out.error(kPartialKept.get(lang).arg(CliOutput::escaped(QDir::toNativeSeparators(partial)),
                                             CliOutput::escaped(QDir::toNativeSeparators(target))));
    return ExitDeviceFailed;
}

int finish(DownloadWatch::End end, const DownloadWatch& watch, const DeviceStatusSession& session,
           const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    switch (end) {
    case DownloadWatch::End::Complete:
        return CliLogFiles::save(*watch.log(), line.files().at(0), lang, out) ? ExitSuccess
                                                                              : ExitInvalidInput;
    case DownloadWatch::End::NotLogging:
        out.error(kNotLogging.get(lang));
        return ExitDeviceFailed;
    case DownloadWatch::End::OtherLogger:
        if (watch.size() == 0)
            break;
        return keepPartial(
            watch,
            kOtherLogger.get(lang).arg(CliOutput::escaped(session.connection().serialNumber())),
            line, out);
    case DownloadWatch::End::NewLog:
        return keepPartial(watch,
                           kNewLog.get(lang).arg(CliOutput::escaped(watch.newLog()->title()),
                                                 CliOutput::escaped(watch.log()->title())),
                           line, out);
    case DownloadWatch::End::Damaged:
        return keepPartial(
            watch,
            kDamaged.get(lang).arg(session.connection().damagedBlocksInARow()).arg(watch.size()),
            line, out);
    case DownloadWatch::End::TimeUp:
    case DownloadWatch::End::Running:
        if (watch.size() == 0)
            break;
        return keepPartial(watch, kNotComplete.get(lang).arg(watch.size()).arg(line.waitSeconds()),
                           line, out);
    }
    if (!session.hasIdentity())
        out.error(CliTexts::noAnswer(line.waitSeconds(), session.missing(), lang));
    else if (end == DownloadWatch::End::OtherLogger)
        out.error(
            kOtherLogger.get(lang).arg(CliOutput::escaped(session.connection().serialNumber())));
    else
        out.error(kNothingDownloaded.get(lang).arg(line.waitSeconds()));
    return ExitDeviceFailed;
}

} // namespace

int DeviceDownloadCommand::run(const CommandLine& line, CliOutput& out) {
    const std::unique_ptr<QCoreApplication> application = CliEventLoop::ensureApplication();
    const int lang = line.language();
    Language::setIndex(lang);
    LoggerLink link(out);
    DeviceStatusSession session(link.device(), link.linkWorker(), out, lang);
    session.setQuiet(true);
    session.setWaitForReturn(true);
    if (const int failed = link.open(&session, lang))
        return failed;
    DownloadWatch watch(session, link.linkWorker(), out, lang);
    const DownloadWatch::End end = runUntilEnd(watch, line.waitSeconds());
    link.close();
    watch.printFinalProgress();
    return finish(end, watch, session, line, out);
}
