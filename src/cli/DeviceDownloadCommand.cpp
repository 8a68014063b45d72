#include "DeviceDownloadCommand.h"

#include "CliEventLoop.h"
#include "CliLog.h"
#include "CliOutput.h"
#include "CliTexts.h"
#include "CommandLine.h"
#include "DeviceStatusSession.h"
#include "ExitCode.h"
#include "LoggerLink.h"
#include "logdata/KVFile.h"
#include "logdata/TextTables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <memory>

namespace {

constexpr TextPair kNotLogging = {u"The logger is not logging: it has no live file to download.",
                                  u"记录仪没有在记录：没有可下载的实时文件。"};
constexpr TextPair kNothingDownloaded = {u"Nothing of the live file came within %1 s.",
                                         u"%1 秒内没有收到实时文件的数据。"};
constexpr TextPair kProgress = {u"%1: %2 bytes", u"%1：%2 字节"};

// Follows the device log while the event loop runs the conversation.
class DownloadWatch {
public:
    enum class End { Running, CaughtUp, NotLogging, Gone, TimeUp };

    DownloadWatch(const DeviceStatusSession& session, CliOutput& out, int lang)
        : session_(session), out_(out), lang_(lang) {
        sinceGrowth_.start();
    }

    End check() {
        if (session_.isLoggerGone())
            return End::Gone;
        // Two statuses after the identity: the logging flag of the logger is known.
        if (session_.statusesSinceIdentity() >= 2 && !session_.connection().isLogging() &&
            size() == 0)
            return End::NotLogging;
        if (size() != lastSize_) {
            lastSize_ = size();
            sinceGrowth_.restart();
            if (!sincePrint_.isValid() || sincePrint_.elapsed() >= kProgressEveryMs)
                printProgress();
        }
        if (lastSize_ > 0 && !session_.connection().isLiveDownload())
            return End::CaughtUp; // logging ended with every byte
        if (lastSize_ > 0 && sinceGrowth_.elapsed() >= DeviceDownloadCommand::kQuietMs)
            return End::CaughtUp;
        return End::Running;
    }

    // The size reached, when the last progress line shows less.
    void printFinalProgress() {
        if (lastSize_ > 0 && printedSize_ != lastSize_)
            printProgress();
    }

    const KVFile* log() const { return session_.connection().deviceLog(); }
    int size() const { return log() ? log()->rawSize() : 0; }

private:
    static constexpr int kProgressEveryMs = 1000;

    void printProgress() {
        out_.error(kProgress.get(lang_).arg(log()->title()).arg(lastSize_));
        printedSize_ = lastSize_;
        sincePrint_.restart();
    }

    const DeviceStatusSession& session_;
    CliOutput& out_;
    int lang_;
    int lastSize_ = 0;
    int printedSize_ = 0;
    QElapsedTimer sinceGrowth_;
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

int finish(DownloadWatch::End end, const DownloadWatch& watch, const DeviceStatusSession& session,
           const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    switch (end) {
    case DownloadWatch::End::Gone:
        out.error(CliTexts::loggerRemoved(lang));
        return ExitDeviceFailed;
    case DownloadWatch::End::NotLogging:
        out.error(kNotLogging.get(lang));
        return ExitDeviceFailed;
    case DownloadWatch::End::TimeUp:
        if (!session.hasIdentity()) {
            out.error(CliTexts::noAnswer(line.waitSeconds(), session.missing(), lang));
            return ExitDeviceFailed;
        }
        if (watch.size() == 0) {
            out.error(kNothingDownloaded.get(lang).arg(line.waitSeconds()));
            return ExitDeviceFailed;
        }
        break; // what came is saved
    case DownloadWatch::End::CaughtUp:
    case DownloadWatch::End::Running:
        break;
    }
    return CliLog::save(*watch.log(), line.files().at(0), lang, out) ? ExitSuccess
                                                                     : ExitInvalidInput;
}

} // namespace

int DeviceDownloadCommand::run(const CommandLine& line, CliOutput& out) {
    const std::unique_ptr<QCoreApplication> application = CliEventLoop::ensureApplication();
    const int lang = line.language();
    Language::setIndex(lang);
    LoggerLink link(out);
    DeviceStatusSession session(link.device(), link.linkWorker(), out, lang);
    session.setQuiet(true);
    if (const int failed = link.open(&session, lang))
        return failed;
    DownloadWatch watch(session, out, lang);
    const DownloadWatch::End end = runUntilEnd(watch, line.waitSeconds());
    link.close();
    watch.printFinalProgress();
    return finish(end, watch, session, line, out);
}
