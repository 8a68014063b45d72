/*
 * Runs the link worker and the file reader as real threads over a fake platform and checks that
 * one stop ends both, even while the reader is blocked. The test first waits until the platform
 * has recorded a read, then has a log read through to its Done report, which the window counts but
 * does not answer. Stop is called only once both of these states are reached, and the thread and
 * device flags are checked after it.
 */
#include "../../link/FakeLoggerPlatform.h"
#include "../../link/LinkTestApplication.h"
#include "link/framing/Clock.h"
#include "link/hid/HidDevice.h"
#include "link/worker/LinkWorker.h"
#include "link/worker/WorkerThreads.h"
#include "logdata/record/Log.h"
#include "shell/loading/FileReadReportEvent.h"
#include "shell/loading/FileReaderThread.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

// Keeps the reports of the file reader without ever ending its handshake wait.
class SilentMainWindow : public QObject {
public:
    int done = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != FileReadReportEvent::kType)
            return QObject::event(event);
        if (static_cast<FileReadReportEvent*>(event)->what() == FileReadReportEvent::What::Done)
            ++done;
        return true;
    }
};

TEST(WorkerThreadsTest, CloseEndsBothThreadsAndClearsTheLoggerFlags) {
    LinkTestApplication::ensure();
    FakeLoggerPlatform platform;
    HidDevice device(platform);
    ASSERT_TRUE(device.findLogger());
    device.openLogger();
    SteadyClock clock;
    LinkWorker linkWorker(device, clock);
    FileReaderThread fileReader;
    SilentMainWindow mainWindow;
    WorkerThreads threads(device, linkWorker, &fileReader);
    threads.start(&mainWindow);
    ASSERT_TRUE(platform.waitUntil([](const auto&, const auto& reads) { return !reads.empty(); }));

    // The file reader is left waiting for a handshake that never comes.
    Log log;
    log.setPath(QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV"));
    fileReader.requestRead(&log);
    ASSERT_TRUE(LinkTestApplication::processEventsUntil([&] { return mainWindow.done == 1; }));
    ASSERT_TRUE(fileReader.worker().isWaitingForHandshake());

    // The reader was handed the address of log, which is declared last and so destroyed first: the
    // thread has to end while the log still exists.
    threads.stop();
    EXPECT_FALSE(linkWorker.isRunning());
    EXPECT_FALSE(fileReader.isThreadRunning());
    EXPECT_TRUE(fileReader.isFinished());
    EXPECT_FALSE(device.isPresent());
    EXPECT_FALSE(device.isOpen());
}

} // namespace
