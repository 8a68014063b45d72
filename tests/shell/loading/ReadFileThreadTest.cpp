#include "../../FileChanges.h"
#include "../../link/LinkTestApplication.h"
#include "logdata/record/Log.h"
#include "shell/loading/FileReadReportEvent.h"
#include "shell/loading/FileReaderThread.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

using What = FileReadReportEvent::What;

struct Report {
    What what;
    std::int64_t piece;
    std::int64_t fileLength;
    std::uint64_t handshake;
    Log* log;     // what the hand-over gave the main window
    bool changed; // failed: the file changed while it was read
};

// The main window's handling of 2025: it keeps every report, takes the log a failed or done
// report ends the read of (for done, with the file's bytes) and, unless told otherwise, ends
// the reader's wait at the end of each, as the window does.
class MainWindowStub : public QObject {
public:
    explicit MainWindowStub(FileReaderThread& reader) : reader_(reader) {}

    std::vector<Report> reports;
    bool answersHandshake = true;
    std::function<void(FileReadReportEvent&)> onReport;

    int count(What what) const {
        return int(std::count_if(reports.begin(), reports.end(),
                                 [&](const Report& r) { return r.what == what; }));
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() != FileReadReportEvent::kType)
            return QObject::event(event);
        auto* report = static_cast<FileReadReportEvent*>(event);
        if (onReport)
            onReport(*report);
        Log* log = reader_.takeReadLog(*report);
        reports.push_back({report->what(), report->piece(), report->fileLength(),
                           report->handshake(), log, report->failure().changed});
        if (answersHandshake)
            reader_.reportHandled(*report);
        return true;
    }

private:
    FileReaderThread& reader_;
};

QByteArray fixtureBytes() {
    QFile file(QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class ReadFileThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        LinkTestApplication::ensure();
        ASSERT_TRUE(folder.isValid());
        reader.startThread(&mainWindow);
    }
    void TearDown() override { reader.stop(); }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }
    // Big enough that the reader is still at it when the main window handles its first report.
    QString writeBigFile() {
        return writeFile(QStringLiteral("big.csv"), QByteArray(8'000'000, 'x'));
    }

    // A log that was read before: stale bytes, a read count and rows that a new read replaces.
    static std::unique_ptr<Log> logAt(const QString& path) {
        auto log = std::make_unique<Log>();
        log->setPath(path);
        log->putBytes(0, 5, "junk!");
        log->setWorkerReadCount(7);
        return log;
    }

    bool waitForReports(What what, int count) {
        return LinkTestApplication::processEventsUntil(
            [&] { return mainWindow.count(what) >= count; });
    }
    bool waitUntilIdle() {
        return LinkTestApplication::processEventsUntil([&] {
            return !reader.worker().isBusy() && !reader.worker().hasOpenFile() &&
                   !reader.worker().isWaitingForHandshake();
        });
    }

    // Runs on the reader thread after the piece that ends at byte position: the main window's
    // cancel, made on its own thread while the reader waits.
    void cancelFromTheMainWindowAt(std::int64_t position) {
        reader.worker().setPieceHook([this, position](std::int64_t bytesRead) {
            if (bytesRead != position)
                return;
            QMetaObject::invokeMethod(
                &mainWindow, [this] { cancelled.push_back(reader.cancelRead()); },
                Qt::BlockingQueuedConnection);
        });
    }

    QTemporaryDir folder;
    FileReaderThread reader;
    MainWindowStub mainWindow{reader};
    std::vector<Log*> cancelled; // what each cancel returned
};

TEST_F(ReadFileThreadTest, ReadsTheFileInPiecesOfHundredBytesWithProgressAndDone) {
    const std::vector<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("fixture.csv"), fixtureBytes()},
        {QStringLiteral("empty.csv"), QByteArray()},
        {QStringLiteral("two.csv"), QByteArray(200, 'a')},
        {QStringLiteral("three.csv"), QByteArray(201, 'b')},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name.toStdString());
        mainWindow.reports.clear();
        const std::unique_ptr<Log> log = logAt(writeFile(name, bytes));
        reader.requestRead(log.get());
        ASSERT_TRUE(waitForReports(What::Done, 1));
        ASSERT_TRUE(waitUntilIdle());

        const int pieces = int((bytes.size() + 99) / 100);
        ASSERT_EQ(int(mainWindow.reports.size()), pieces + 1);
        for (int i = 0; i < pieces; ++i) {
            EXPECT_EQ(mainWindow.reports[i].what, What::Progress);
            EXPECT_EQ(mainWindow.reports[i].piece, i);
            EXPECT_EQ(mainWindow.reports[i].handshake, 0u);
        }
        const Report& done = mainWindow.reports.back();
        EXPECT_EQ(done.what, What::Done);
        EXPECT_EQ(done.fileLength, bytes.size());
        EXPECT_NE(done.handshake, 0u);
        EXPECT_EQ(done.log, log.get());
        EXPECT_EQ(reader.logBeingRead(), nullptr);
        EXPECT_EQ(QByteArray(log->rawData(), log->rawSize()), bytes);
        EXPECT_TRUE(log->isLoaded());
        EXPECT_EQ(log->workerReadCount(), 0);
    }
}

TEST_F(ReadFileThreadTest, NextRequestWaitsUntilTheMainWindowHasHandledTheDone) {
    mainWindow.answersHandshake = false;
    const std::unique_ptr<Log> first = logAt(writeFile(QStringLiteral("a.csv"), fixtureBytes()));
    const std::unique_ptr<Log> second =
        logAt(writeFile(QStringLiteral("b.csv"), QByteArray(150, 'b')));
    reader.requestRead(first.get());
    ASSERT_TRUE(waitForReports(What::Done, 1));
    const Report done = mainWindow.reports.back();
    reader.requestRead(second.get());

    // Handling a progress report, or a report of another handshake, does not end the wait.
    reader.reportHandled(*FileReadReportEvent::progress(3));
    reader.reportHandled(*FileReadReportEvent::done(0, nullptr, 0, done.handshake + 1));
    // Events keep flowing for a while; the second read must not begin meanwhile.
    EXPECT_FALSE(LinkTestApplication::processEventsUntil(
        [&] { return mainWindow.reports.size() > 15; }, std::chrono::milliseconds(200)));
    EXPECT_TRUE(reader.worker().isWaitingForHandshake());
    EXPECT_EQ(mainWindow.count(What::Done), 1);
    EXPECT_EQ(second->rawSize(), 5);

    reader.reportHandled(*FileReadReportEvent::done(0, nullptr, 0, done.handshake));
    ASSERT_TRUE(waitForReports(What::Done, 2));
    EXPECT_EQ(QByteArray(second->rawData(), second->rawSize()), QByteArray(150, 'b'));
}

TEST_F(ReadFileThreadTest, FileThatCannotBeOpenedOrNoLogGivesAnError) {
    const std::unique_ptr<Log> missing = logAt(QDir(folder.path()).filePath("missing.csv"));
    // A pipe named like a log would hold the reader until someone writes to it, and a device
    // that never ends would fill the memory: neither is read.
    const QString fifo = QDir(folder.path()).filePath("pipe.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const std::unique_ptr<Log> pipe = logAt(fifo);
    const QString zeros = QDir(folder.path()).filePath("zeros.csv");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeros));
    const std::unique_ptr<Log> endless = logAt(zeros);
    const std::unique_ptr<Log> folderLog = logAt(folder.path());
    const std::vector<std::pair<const char*, Log*>> logs = {
        {"missing file", missing.get()}, {"no log", nullptr},           {"a pipe", pipe.get()},
        {"/dev/zero", endless.get()},    {"a folder", folderLog.get()},
    };
    for (const auto& [what, log] : logs) {
        SCOPED_TRACE(what);
        mainWindow.reports.clear();
        reader.requestRead(log);
        ASSERT_TRUE(waitForReports(What::Failed, 1));
        ASSERT_TRUE(waitUntilIdle());
        ASSERT_EQ(mainWindow.reports.size(), 1u);
        EXPECT_EQ(mainWindow.reports[0].fileLength, 0);
        EXPECT_NE(mainWindow.reports[0].handshake, 0u);
        EXPECT_EQ(mainWindow.reports[0].log, log);
    }
    // The log is left as it was.
    EXPECT_EQ(QByteArray(missing->rawData(), missing->rawSize()), QByteArray("junk!"));
    EXPECT_FALSE(missing->isLoaded());
    EXPECT_FALSE(pipe->isLoaded());
    EXPECT_FALSE(endless->isLoaded());
}

TEST_F(ReadFileThreadTest, AbortedReadEndsWithoutReportAndCloseClosesItsFile) {
    const std::unique_ptr<Log> big = logAt(writeBigFile());
    mainWindow.onReport = [&](const FileReadReportEvent& report) {
        if (report.what() == What::Progress && report.piece() == 0)
            reader.abortRead();
    };
    reader.requestRead(big.get());
    ASSERT_TRUE(waitForReports(What::Progress, 1));
    ASSERT_TRUE(waitUntilIdle());
    QCoreApplication::processEvents();
    EXPECT_EQ(mainWindow.count(What::Done) + mainWindow.count(What::Failed), 0);
    EXPECT_LT(mainWindow.count(What::Progress), 80'000);
    EXPECT_FALSE(big->isLoaded());

    mainWindow.onReport = nullptr;
    const std::unique_ptr<Log> next = logAt(writeFile(QStringLiteral("next.csv"), "1,2\r\n"));
    reader.requestRead(next.get());
    ASSERT_TRUE(waitForReports(What::Done, 1));
    EXPECT_EQ(QByteArray(next->rawData(), next->rawSize()), QByteArray("1,2\r\n"));
}

TEST_F(ReadFileThreadTest, ReleasedLogCanBeDestroyedWhileItIsRead) {
    auto big = logAt(writeBigFile());
    mainWindow.onReport = [&](const FileReadReportEvent& report) {
        if (report.what() == What::Progress && big) {
            reader.releaseLog(big.get());
            big.reset();
        }
    };
    reader.requestRead(big.get());
    ASSERT_TRUE(waitForReports(What::Progress, 1));
    reader.requestClose();
    ASSERT_TRUE(waitUntilIdle());
    QCoreApplication::processEvents();
    EXPECT_EQ(mainWindow.count(What::Done) + mainWindow.count(What::Failed), 0);
    EXPECT_FALSE(reader.worker().hasFileToLoad());
    EXPECT_EQ(reader.logBeingRead(), nullptr);
}

// The reader fills a buffer of its own: the log is only touched on the main window's thread,
// when the done report is handed over.
TEST_F(ReadFileThreadTest, LogIsLeftAloneUntilTheDoneReportHandsTheBytesOver) {
    const QByteArray bytes(3'000'000, 'q');
    const std::unique_ptr<Log> log = logAt(writeFile(QStringLiteral("log.csv"), bytes));
    std::vector<QByteArray> rawSeen;
    std::vector<bool> loadedSeen;
    mainWindow.onReport = [&](const FileReadReportEvent& report) {
        if (report.what() == What::Progress && report.piece() > 0)
            return;
        rawSeen.emplace_back(log->rawData(), log->rawSize());
        loadedSeen.push_back(log->isLoaded());
    };
    reader.requestRead(log.get());
    ASSERT_TRUE(waitForReports(What::Done, 1));
    EXPECT_EQ(rawSeen, std::vector<QByteArray>(2, QByteArray("junk!")));
    EXPECT_EQ(loadedSeen, std::vector<bool>(2, false));
    EXPECT_EQ(QByteArray(log->rawData(), log->rawSize()), bytes);
    EXPECT_TRUE(log->isLoaded());
}

TEST_F(ReadFileThreadTest, DoneOfAReadAskedForAgainOrGivenUpHandsNothingOver) {
    const QByteArray bytes(300'000, 'r');
    const std::unique_ptr<Log> log = logAt(writeFile(QStringLiteral("again.csv"), bytes));
    // Asked for again while the reader is at it, as when the log is selected once more: the
    // first read goes on to its end, but only the second read's bytes are the log's.
    bool askedAgain = false;
    mainWindow.onReport = [&](const FileReadReportEvent& report) {
        if (report.what() == What::Progress && !askedAgain) {
            askedAgain = true;
            reader.requestRead(log.get());
        }
    };
    reader.requestRead(log.get());
    ASSERT_TRUE(waitForReports(What::Done, 2));
    std::vector<Log*> handedTo;
    for (const Report& report : mainWindow.reports) {
        if (report.what == What::Done)
            handedTo.push_back(report.log);
    }
    EXPECT_EQ(handedTo, (std::vector<Log*>{nullptr, log.get()}));
    EXPECT_EQ(QByteArray(log->rawData(), log->rawSize()), bytes);

    // Given up once its done report is on its way: the report finds no log to fill.
    mainWindow.reports.clear();
    const std::unique_ptr<Log> released = logAt(writeFile(QStringLiteral("gone.csv"), bytes));
    mainWindow.onReport = [&](const FileReadReportEvent& report) {
        if (report.what() == What::Done)
            reader.releaseLog(released.get());
    };
    reader.requestRead(released.get());
    ASSERT_TRUE(waitForReports(What::Done, 1));
    EXPECT_EQ(mainWindow.reports.back().log, nullptr);
    EXPECT_EQ(QByteArray(released->rawData(), released->rawSize()), QByteArray("junk!"));
    EXPECT_FALSE(released->isLoaded());
}

TEST_F(ReadFileThreadTest, StopEndsTheThreadWhileItReadsOrWaits) {
    for (const bool waiting : {false, true}) {
        SCOPED_TRACE(waiting ? "waiting for the handshake" : "reading");
        FileReaderThread other;
        MainWindowStub window(other);
        window.answersHandshake = false;
        other.startThread(&window);
        const std::unique_ptr<Log> log =
            logAt(waiting ? writeFile(QStringLiteral("w.csv"), "x") : writeBigFile());
        other.requestRead(log.get());
        if (waiting) {
            ASSERT_TRUE(LinkTestApplication::processEventsUntil(
                [&] { return window.count(What::Done) == 1; }));
        }
        other.stop();
        EXPECT_FALSE(other.isThreadRunning());
        EXPECT_TRUE(other.isFinished());
    }
}

// The user cancels after the 300th piece: the reader stops at once, no report follows, the log
// keeps what it held, the file is closed, and the next load goes as usual.
TEST_F(ReadFileThreadTest, CancelPartWayStopsTheReadAndLeavesTheLogAsItWas) {
    const std::unique_ptr<Log> big = logAt(writeBigFile());
    cancelFromTheMainWindowAt(30'000);
    reader.requestRead(big.get());
    ASSERT_TRUE(waitForReports(What::Progress, 300));
    ASSERT_TRUE(waitUntilIdle());
    QCoreApplication::processEvents();
    EXPECT_EQ(cancelled, std::vector<Log*>{big.get()});
    EXPECT_EQ(mainWindow.count(What::Progress), 300);
    EXPECT_EQ(mainWindow.count(What::Done) + mainWindow.count(What::Failed), 0);
    EXPECT_EQ(reader.logBeingRead(), nullptr);
    EXPECT_EQ(QByteArray(big->rawData(), big->rawSize()), QByteArray("junk!"));
    EXPECT_FALSE(big->isLoaded());
    // Nothing more to cancel.
    EXPECT_EQ(reader.cancelRead(), nullptr);

    reader.worker().setPieceHook(nullptr);
    mainWindow.reports.clear();
    const std::unique_ptr<Log> next = logAt(writeFile(QStringLiteral("next.csv"), "1,2\r\n"));
    reader.requestRead(next.get());
    ASSERT_TRUE(waitForReports(What::Done, 1));
    EXPECT_EQ(mainWindow.count(What::Failed), 0);
    EXPECT_EQ(QByteArray(next->rawData(), next->rawSize()), QByteArray("1,2\r\n"));
}

// Cancelled before the reader has taken the request (the reader still waits for the main window
// to handle its last report), and another read asked for after it: the cancelled request does
// nothing, neither reading the next file nor failing as a request with nothing to read would.
TEST_F(ReadFileThreadTest, CancelBeforeTheReaderTookTheRequestGivesNoReport) {
    mainWindow.answersHandshake = false;
    const std::unique_ptr<Log> first = logAt(writeFile(QStringLiteral("f.csv"), "0,1\r\n"));
    reader.requestRead(first.get());
    ASSERT_TRUE(waitForReports(What::Done, 1));
    const std::uint64_t handshake = mainWindow.reports.back().handshake;

    const std::unique_ptr<Log> log = logAt(writeFile(QStringLiteral("q.csv"), "1,2\r\n"));
    reader.requestRead(log.get());
    EXPECT_EQ(reader.cancelRead(), log.get());
    const std::unique_ptr<Log> next = logAt(writeFile(QStringLiteral("n.csv"), "3,4\r\n"));
    reader.requestRead(next.get());
    mainWindow.answersHandshake = true;
    reader.reportHandled(*FileReadReportEvent::done(0, nullptr, 0, handshake));
    ASSERT_TRUE(waitForReports(What::Done, 2));
    ASSERT_TRUE(waitUntilIdle());
    QCoreApplication::processEvents();
    EXPECT_EQ(mainWindow.count(What::Failed), 0);
    EXPECT_EQ(mainWindow.count(What::Done), 2);
    EXPECT_EQ(mainWindow.reports.back().log, next.get());
    EXPECT_EQ(QByteArray(log->rawData(), log->rawSize()), QByteArray("junk!"));
    EXPECT_FALSE(log->isLoaded());
}

// The file changes after the reader has read 1,000 of its bytes: only the file that stayed as
// it was gives its bytes; every other read fails with the reason that the file changed, and the
// log keeps what it held.
TEST_F(ReadFileThreadTest, FileThatChangesUnderTheReadFailsWithThatReason) {
    QByteArray bytes = "Date,Time,T.(C)\r\n";
    while (bytes.size() < 5'000)
        bytes += "2023-01-01,00:00:00,21.5\r\n";
    for (const FileChanges::Case& c : FileChanges::all()) {
        SCOPED_TRACE(c.name);
        mainWindow.reports.clear();
        const QString path = writeFile(QStringLiteral("changing.csv"), bytes);
        const std::unique_ptr<Log> log = logAt(path);
        bool applied = false;
        reader.worker().setPieceHook([&](std::int64_t bytesRead) {
            if (bytesRead == 1'000)
                applied = FileChanges::apply(c.change, path);
        });
        reader.requestRead(log.get());
        ASSERT_TRUE(LinkTestApplication::processEventsUntil(
            [&] { return mainWindow.count(What::Done) + mainWindow.count(What::Failed) == 1; }));
        ASSERT_TRUE(waitUntilIdle());
        ASSERT_TRUE(applied);

        const Report& end = mainWindow.reports.back();
        EXPECT_EQ(end.log, log.get());
        if (c.change == FileChanges::Change::None) {
            EXPECT_EQ(end.what, What::Done);
            EXPECT_EQ(QByteArray(log->rawData(), log->rawSize()), bytes);
        } else {
            EXPECT_EQ(end.what, What::Failed);
            EXPECT_TRUE(end.changed);
            EXPECT_EQ(QByteArray(log->rawData(), log->rawSize()), QByteArray("junk!"));
            EXPECT_FALSE(log->isLoaded());
        }
        reader.worker().setPieceHook(nullptr);
    }
}

} // namespace
