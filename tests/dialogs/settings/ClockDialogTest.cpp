/*
 * Drives the clock dialog against a simulated logger, from opening it and reading the device time
 * to setting the clock and closing. Each test builds a harness around a configured logger, waits
 * for the connection, opens the dialog through openClock and then pumps the link until the
 * dialog's conversation reaches the wanted state. Labels are checked before and after a pump,
 * which pins both the waiting text and the final one. The order matters: the dialog is opened only
 * once connectLogger has succeeded, and its tick timer is stopped before the first pump that
 * follows.
 */
#include "dialogs/settings/ClockDialog.h"

#include "../DialogTestSupport.h"
#include "shell/window/CommandIds.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

SimLoggerConfig loggerOf(bool logging = false) {
    SimLoggerConfig config;
    config.model = u"QM-15"_s;
    // A fixed start of 2024-3-5 8:00:00 lets a test recognise the logger's own time in the dialog.
    config.clock = {2024, 3, 5, 8, 0, 0};
    config.logging = logging;
    return config;
}

QString labelText(ClockDialog* dialog, const QString& name) {
    return dialog->findChild<QLabel*>(name)->text();
}

// The resends are driven by the test, not by the real 250 ms timer.
ClockDialog* openClock(MainWindowHarness& harness) {
    auto* dialog = openDialog<ClockDialog>(harness, CommandId::ID_DEVICE_TIME);
    if (dialog) {
        // Must come before stop(), after which isActive() would be false.
        EXPECT_TRUE(dialog->tickTimer()->isActive());
        EXPECT_EQ(dialog->tickTimer()->interval(), 250);
        dialog->tickTimer()->stop();
    }
    return dialog;
}

TEST(ClockDialog, ShowsBothClocksSetsTheLoggersAndGivesTheReceiverBackWhenClosed) {
    MainWindowHarness harness(Language::kEnglish, loggerOf(), true);
    ASSERT_TRUE(connectLogger(harness));
    ClockDialog* dialog = openClock(harness);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(harness.link.receiver, dialog);
    EXPECT_EQ(dialog->windowTitle(), u"Synchronize Time"_s);
    EXPECT_EQ(labelText(dialog, u"status"_s), u"Loading from device..."_s);
    EXPECT_EQ(labelText(dialog, u"deviceTime"_s), u"Getting time..."_s);
    // No field is padded: 2024-3-5 8:0:7 matches, 2024-03-05 08:00:07 does not. Month and day
    // start at 1, while hour, minute and second may be a lone 0.
    const QRegularExpression dateTime(
        uR"(^\d{4}-[1-9]\d?-[1-9]\d?( (0|[1-9]\d?)){1}(:(0|[1-9]\d?)){2}$)"_s);
    EXPECT_TRUE(dateTime.match(labelText(dialog, u"localTime"_s)).hasMatch())
        << labelText(dialog, u"localTime"_s).toStdString();
    auto* sync = dialog->findChild<QPushButton*>(u"sync"_s);
    EXPECT_EQ(sync->text(), u"Sync"_s);
    EXPECT_TRUE(sync->isEnabled());

    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().deviceTime().has_value(); }));
    // The seconds are left open, because the logger's clock may have moved on from 8:00:00 before
    // it is read.
    EXPECT_TRUE(labelText(dialog, u"deviceTime"_s).startsWith(u"2024-3-5 8:0:"_s));
    EXPECT_EQ(labelText(dialog, u"status"_s), u"Loaded successfully."_s);

    sync->click();
    EXPECT_EQ(labelText(dialog, u"status"_s), u"Setting the device..."_s);
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000, [&] {
        return dialog->conversation().state() == ClockConversation::State::Synced;
    }));
    EXPECT_EQ(labelText(dialog, u"status"_s), u"Setting successfully!"_s);
    // The logger started in 2024, so in a later year a match shows that the host's time was
    // written. Finer fields could differ by the time the exchange takes.
    EXPECT_EQ(harness.link.loop.logger.deviceTime().year,
              ClockConversation::systemLocalTime().year);

    dialog->findChild<QPushButton*>(u"close"_s)->click();
    expectClosed(harness);
}

TEST(ClockDialog, ShowsItsTextsInChinese) {
    MainWindowHarness harness(Language::kChinese, loggerOf(), true);
    ASSERT_TRUE(connectLogger(harness));
    ClockDialog* dialog = openClock(harness);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), u"同步时间"_s);
    // Not a translation of the English text: at this point the Chinese status asks for a click on
    // the sync button, while the English one reports loading.
    EXPECT_EQ(labelText(dialog, u"status"_s), u"点击“同步”进行时间同步"_s);
    EXPECT_EQ(labelText(dialog, u"deviceTime"_s), u"正在获取时间……"_s);
    EXPECT_EQ(dialog->findChild<QPushButton*>(u"sync"_s)->text(), u"同步"_s);
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().deviceTime().has_value(); }));
    EXPECT_EQ(labelText(dialog, u"status"_s), u"读取参数成功。"_s);
    dialog->findChild<QPushButton*>(u"sync"_s)->click();
    EXPECT_EQ(labelText(dialog, u"status"_s), u"正在进行同步……"_s);
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000, [&] {
        return dialog->conversation().state() == ClockConversation::State::Synced;
    }));
    EXPECT_EQ(labelText(dialog, u"status"_s), u"同步成功"_s);
    dialog->reject();
    expectClosed(harness);
}

TEST(ClockDialog, WhileTheLoggerLogsSyncIsDisabled) {
    MainWindowHarness harness(Language::kEnglish, loggerOf(true), true);
    ASSERT_TRUE(connectLogger(harness));
    ClockDialog* dialog = openClock(harness);
    ASSERT_NE(dialog, nullptr);
    auto* sync = dialog->findChild<QPushButton*>(u"sync"_s);
    EXPECT_FALSE(sync->isEnabled());
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().deviceTime().has_value(); }));
    // Checked again because the arrival of the device time must not enable the button either.
    EXPECT_FALSE(sync->isEnabled());
    dialog->reject();
    expectClosed(harness);
}

} // namespace
