#include "ConnectionHarness.h"
#include "logdata/model/ModelTable.h"
#include "logdata/values/TextTables.h"
#include "protocol/messages/MessageCodes.h"

#include <gtest/gtest.h>

// The conversation with a connected logger up to the point where it is known: protocol kind,
// model, name and serial number, asked for one status response after another.

namespace {

SimLoggerConfig loggerOf(const QString& model) {
    SimLoggerConfig config;
    config.model = model;
    config.name = QStringLiteral("Cold Room 2");
    config.serialNumber = QStringLiteral("QM05-2403-0117");
    config.intervalSeconds = 300;
    config.speed = 1e-6;
    return config;
}

class DeviceConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { Language::setIndex(Language::kEnglish); }
};

TEST_F(DeviceConnectionTest, IdentifiesKnownModelsOfBothProtocolKinds) {
    struct Case {
        const char* model;
        int kind;
    };
    for (const Case& c :
         std::vector<Case>{{"QM-05", 1}, {"QM-01", 1}, {"QM-16", 2}, {"QM-21", 2}}) {
        SCOPED_TRACE(c.model);
        ConnectionHarness h(loggerOf(QString::fromLatin1(c.model)));
        ASSERT_TRUE(h.runUntilIdentified());
        const DeviceConnection& connection = h.connection;
        EXPECT_EQ(connection.protocolKind(), c.kind);
        EXPECT_TRUE(connection.isIdentified());
        EXPECT_EQ(connection.modelName(), QString::fromLatin1(c.model));
        EXPECT_EQ(connection.modelIndex(),
                  ModelTable::instance().findModel(connection.modelName()));
        EXPECT_EQ(connection.deviceName().text(), QStringLiteral("Cold Room 2"));
        EXPECT_EQ(connection.serialNumber(), QStringLiteral("QM05-2403-0117"));
        EXPECT_TRUE(connection.deviceCommandsEnabled());
        EXPECT_TRUE(h.observer.commandsEnabled);
        EXPECT_EQ(h.observer.driveScans, 1);
        EXPECT_TRUE(h.observer.states.contains(QStringLiteral("Detecting device...")));
        EXPECT_EQ(h.observer.title, QStringLiteral("Data Logger ") + QString::fromLatin1(c.model));
        // The next status shows the live readings, which begin with channel 1's name.
        ASSERT_TRUE(h.runUntil(
            [&] { return connection.connectionState().contains(QStringLiteral("Battery:")); },
            2000));
        EXPECT_TRUE(connection.connectionState().startsWith(
            ModelTable::instance().row(connection.modelIndex()).channelName(0, 0)));
    }
}

TEST_F(DeviceConnectionTest, AnUnknownModelIsNamedSoAndKeepsTheCommandsGrey) {
    ConnectionHarness h(loggerOf(QStringLiteral("QM-05")));
    h.rewrite = [](MessageBuffer& message) {
        if (message[0] == MessageClass::kResponse && message[1] == ResponseCode::kIdentification)
            message[3] = 'X'; // "QX-05"
    };
    ASSERT_TRUE(h.runUntilIdentified());
    const DeviceConnection& connection = h.connection;
    EXPECT_FALSE(connection.isIdentified());
    EXPECT_TRUE(connection.identificationReceived());
    EXPECT_EQ(connection.modelName(), QStringLiteral("QX-05"));
    EXPECT_EQ(connection.modelIndex(), -1);
    EXPECT_EQ(connection.deviceName().text(), QStringLiteral("Cold Room 2"));
    EXPECT_EQ(connection.serialNumber(), QStringLiteral("QM05-2403-0117"));
    EXPECT_TRUE(h.observer.states.contains(QStringLiteral("Unknown device")));
    // Later statuses build no live readings and ask nothing more; the commands stay grey.
    const size_t asked = h.requests.size();
    h.run(3000);
    EXPECT_EQ(connection.connectionState(), QStringLiteral("Unknown device"));
    EXPECT_EQ(h.requests.size(), asked) << "nothing to ask for after the serial number";
    EXPECT_FALSE(connection.deviceCommandsEnabled());
    EXPECT_EQ(h.observer.driveScans, 0);
    Language::setIndex(Language::kChinese);
    h.connection.languageChanged();
    EXPECT_EQ(connection.connectionState(), QStringLiteral("未知设备型号"));
}

TEST_F(DeviceConnectionTest, ALostNameAnswerIsAskedForAgain) {
    ConnectionHarness h(loggerOf(QStringLiteral("QM-16")));
    int dropped = 0;
    h.rewrite = [&](MessageBuffer& message) {
        if (message[0] == MessageClass::kResponse && message[1] == ResponseCode::kNameSegment &&
            message[2] == 0 && dropped++ == 0)
            message[0] = 0; // the first answer never arrives
    };
    ASSERT_TRUE(h.runUntilIdentified());
    EXPECT_EQ(dropped, 2);
    EXPECT_EQ(h.connection.deviceName().text(), QStringLiteral("Cold Room 2"));
}

TEST_F(DeviceConnectionTest, RemovalOfAnotherDeviceClearsWhatTheNextStatusesRebuild) {
    ConnectionHarness h(loggerOf(QStringLiteral("QM-16")));
    ASSERT_TRUE(h.runUntilIdentified());
    // The logger stays on the wire; only the notice comes.
    h.connection.handleNotice(Notice::NoLogger);
    const DeviceConnection& connection = h.connection;
    EXPECT_EQ(connection.protocolKind(), -1);
    EXPECT_FALSE(connection.isIdentified());
    EXPECT_FALSE(connection.identificationReceived());
    EXPECT_EQ(connection.modelIndex(), -1);
    EXPECT_TRUE(connection.modelName().isEmpty());
    EXPECT_FALSE(connection.isNameRead());
    EXPECT_FALSE(connection.isSerialRead());
    EXPECT_FALSE(connection.deviceCommandsEnabled());
    EXPECT_EQ(connection.connectionState(), QStringLiteral("Device is not connected"));
    EXPECT_EQ(h.observer.title, QStringLiteral("Data Logger "));
    EXPECT_EQ(h.observer.driveLogRemovals, 1);
    ASSERT_TRUE(h.runUntilIdentified());
    EXPECT_EQ(connection.protocolKind(), 2);
    EXPECT_EQ(connection.modelName(), QStringLiteral("QM-16"));
    EXPECT_TRUE(connection.deviceCommandsEnabled());
    h.connection.handleNotice(Notice::LoggerOpened);
    EXPECT_EQ(connection.connectionState(), QStringLiteral("Device is connected"));
}

TEST_F(DeviceConnectionTest, DeleteCommandsWaitUntilLoggingHasEnded) {
    SimLoggerConfig config = loggerOf(QStringLiteral("QM-05"));
    config.logging = true;
    config.rowsLogged = 10;
    ConnectionHarness h(config);
    ASSERT_TRUE(h.runUntil([&] { return h.connection.isLogging(); }, 5000));
    EXPECT_FALSE(h.connection.deleteData());
    EXPECT_FALSE(h.connection.deleteAllData());
    h.loop.logger.stopLogging();
    ASSERT_TRUE(h.runUntil([&] { return !h.connection.isLogging(); }, 5000));
    EXPECT_TRUE(h.connection.deleteData());
    EXPECT_EQ(h.requests.back().bytes[0], MessageClass::kActionRequest);
    EXPECT_EQ(h.requests.back().bytes[1], ActionCode::kDeleteData);
    EXPECT_EQ(h.requests.back().retries, 0);
}

} // namespace
