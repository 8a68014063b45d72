/*
 * Runs the deletion of all records against a simulated logger, once idle and once logging. Both
 * tests open the conversation, let the loop run until the state they need is known, empty the list
 * of requests and then call deleteAll(), so the list shows what that call sent.
 */
#include "settings/conversations/DeleteAllConversation.h"

#include "../SettingsHarness.h"
#include "protocol/messages/MessageCodes.h"

#include <gtest/gtest.h>

namespace {

SimLoggerConfig loggerWithRows(int rows, bool logging) {
    SimLoggerConfig config;
    config.rowsLogged = rows;
    config.logging = logging;
    return config;
}

TEST(DeleteAllConversation, DeletesAndSeesTheWholeMemoryFreeAgain) {
    SettingsHarness<DeleteAllConversation> harness(loggerWithRows(500, false));
    DeleteAllConversation& records = harness.open();
    ASSERT_TRUE(harness.runUntil([&] { return records.hasFreeCapacity(); }, 5000));
    EXPECT_FALSE(records.isMemoryEmpty());
    EXPECT_EQ(harness.loop.logger.memory().recordCount(), 500);
    // Dropping what went out so far makes requests[0] below the first request that deleteAll()
    // caused.
    harness.requests.clear();
    ASSERT_TRUE(records.deleteAll());
    ASSERT_GE(harness.requests.size(), 1u);
    EXPECT_EQ(harness.requests[0].bytes[0], MessageClass::kActionRequest);
    EXPECT_EQ(harness.requests[0].bytes[1], ActionCode::kDeleteAllRecords);
    EXPECT_EQ(harness.requests[0].retries, 0);
    ASSERT_TRUE(harness.runUntil([&] { return records.isMemoryEmpty(); }, 5000));
    EXPECT_EQ(harness.loop.logger.memory().recordCount(), 0);
}

TEST(DeleteAllConversation, SendsNothingWhileTheLoggerLogs) {
    SettingsHarness<DeleteAllConversation> harness(loggerWithRows(500, true));
    DeleteAllConversation& records = harness.open();
    // The refusal is tested with the logging known to the connection; asked earlier, false could
    // merely mean that nothing had been heard.
    ASSERT_TRUE(harness.runUntil([&] { return harness.connection.isLogging(); }, 5000));
    harness.requests.clear();
    EXPECT_FALSE(records.deleteAll());
    EXPECT_TRUE(harness.sent(MessageClass::kActionRequest, ActionCode::kDeleteAllRecords).empty());
}

} // namespace
