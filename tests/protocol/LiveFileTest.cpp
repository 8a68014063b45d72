#include "ConnectionHarness.h"
#include "logdata/record/Log.h"
#include "protocol/messages/MessageCodes.h"

#include <gtest/gtest.h>

// The live file the logger announces: what becomes of a length it cannot mean, and of a name
// already in the list of logs.

namespace {

SimLoggerConfig loggingLogger() {
    SimLoggerConfig config;
    config.model = QStringLiteral("QM-05");
    config.intervalSeconds = 300;
    config.speed = 1e-6;
    config.rowsLogged = 50;
    config.logging = true;
    return config;
}

bool isLiveFile(const MessageBuffer& message) {
    return message[0] == MessageClass::kResponse && message[1] == ResponseCode::kLiveFile;
}

TEST(LiveFile, ALengthThatNamesNoFileStartsNoDownloadAndIsAskedAgain) {
    // Below the extension's 8 bytes, an empty name, a name of 30 units (no room for the
    // terminating zero) and the largest byte.
    for (const uint8_t length : {uint8_t(1), uint8_t(7), uint8_t(8), uint8_t(68), uint8_t(255)}) {
        SCOPED_TRACE(int(length));
        ConnectionHarness h(loggingLogger());
        int answers = 0;
        bool startedEarly = false;
        h.rewrite = [&](MessageBuffer& message) {
            if (!isLiveFile(message))
                return;
            if (++answers <= 2)
                message[2] = length;
        };
        ASSERT_TRUE(h.runUntil(
            [&] {
                if (answers <= 2 && (h.connection.isLiveDownload() || h.logs.count() > 0))
                    startedEarly = true;
                return h.connection.deviceLog() != nullptr;
            },
            30000));
        EXPECT_FALSE(startedEarly);
        EXPECT_GE(answers, 3);
        ASSERT_EQ(h.logs.count(), 1);
        EXPECT_EQ(h.logs.at(0)->title(), QStringLiteral("LOG0001.CSV"));
        EXPECT_EQ(h.connection.liveFile(), QStringLiteral("LOG0001.CSV"));
    }
}

TEST(LiveFile, ALogOfTheSameNameSelectedTakesTheDownload) {
    ConnectionHarness h(loggingLogger());
    Log* existing = h.logs.add(QStringLiteral("log0001.csv"));
    existing->setLoaded(true);
    h.logs.setCurrent(existing);
    const QByteArray file = h.loop.logger.memory().liveFile()->bytes;
    ASSERT_TRUE(h.runUntil([&] { return existing->rawSize() >= file.size(); }, 200000));
    EXPECT_EQ(h.logs.count(), 1) << "no second log of that name";
    EXPECT_EQ(h.observer.treeItemsAdded, 0);
    EXPECT_EQ(h.connection.deviceLog(), existing);
    EXPECT_TRUE(h.connection.isLiveView());
    EXPECT_EQ(QByteArray(existing->rawData(), existing->rawSize()), file);
    EXPECT_EQ(h.observer.clears, 1) << "the views emptied for the block at offset 0";
}

TEST(LiveFile, ALogOfTheSameNameNotShownIsLeftAlone) {
    ConnectionHarness h(loggingLogger());
    Log* existing = h.logs.add(QStringLiteral("Log0001.Csv"));
    ASSERT_TRUE(h.runUntil([&] { return h.connection.isLiveDownload(); }, 30000));
    h.run(3000);
    EXPECT_EQ(h.logs.count(), 1);
    EXPECT_EQ(existing->rawSize(), 0);
    EXPECT_EQ(h.connection.deviceLog(), nullptr);
}

} // namespace
