#include "dialogs/settings/StopLogDialog.h"

#include "../DialogTestSupport.h"
#include "protocol/messages/MessageCodes.h"
#include "shell/window/CommandIds.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

SimLoggerConfig loggingWith(uint16_t password) {
    SimLoggerConfig config;
    config.password = password;
    config.logging = true;
    return config;
}

TEST(StopLogDialog, StopsOnlyBehindThePasswordAndGivesTheReceiverBack) {
    MainWindowHarness harness(Language::kEnglish, loggingWith(12), true);
    ASSERT_TRUE(connectLogger(harness));
    auto* dialog = openDialog<StopLogDialog>(harness, CommandId::ID_STOP_LOG);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(harness.link.receiver, dialog);
    EXPECT_EQ(dialog->windowTitle(), u"Log Stop"_s);
    auto* box = dialog->findChild<QLineEdit*>(u"password"_s);
    auto* stop = dialog->findChild<QPushButton*>(u"stop"_s);
    EXPECT_EQ(stop->text(), u"Stop"_s);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);

    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().isPasswordRead(); }));
    EXPECT_TRUE(box->isEnabled());
    QTest::keyClicks(box, u"0a01234"_s);
    EXPECT_EQ(box->text(), u"0012"_s) << "digits only, at most four";
    box->setText(u"0013"_s);
    stop->click();
    ASSERT_EQ(harness.boxes.size(), 1u);
    EXPECT_EQ(harness.boxes[0].text, u"The password is not correct, please tray again. "_s);
    EXPECT_EQ(harness.boxes[0].caption, u"Password Error"_s);
    EXPECT_EQ(harness.boxes[0].icon, MessageBoxes::Icon::Error);
    EXPECT_EQ(harness.window->deviceDialog(), dialog) << "stays open";
    EXPECT_EQ(box->text(), u"0013"_s) << "keeps what was typed";
    EXPECT_FALSE(harness.link.sentRequest(MessageClass::kActionRequest, ActionCode::kStopLogging));

    box->setText(u"12"_s);
    stop->click();
    expectClosed(harness);
    EXPECT_TRUE(harness.link.sentRequest(MessageClass::kActionRequest, ActionCode::kStopLogging));
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return !harness.window->connection().isLogging(); }));
    EXPECT_FALSE(harness.link.loop.logger.isLogging());
}

TEST(StopLogDialog, StopBeforeThePasswordCameShowsTheErrorInChinese) {
    MainWindowHarness harness(Language::kChinese, loggingWith(0), true);
    ASSERT_TRUE(connectLogger(harness));
    auto* dialog = openDialog<StopLogDialog>(harness, CommandId::ID_STOP_LOG);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), u"停止记录"_s);
    auto* stop = dialog->findChild<QPushButton*>(u"stop"_s);
    EXPECT_EQ(stop->text(), u"确定"_s);
    stop->click();
    ASSERT_EQ(harness.boxes.size(), 1u);
    EXPECT_EQ(harness.boxes[0].text, u"密码不正确，请重试"_s);
    EXPECT_EQ(harness.boxes[0].caption, u"密码错误"_s);
    EXPECT_FALSE(harness.link.sentRequest(MessageClass::kActionRequest, ActionCode::kStopLogging));
    dialog->findChild<QPushButton*>(u"close"_s)->click();
    expectClosed(harness);
    EXPECT_TRUE(harness.link.loop.logger.isLogging());
}

// Stop logging sent to a logger that does not log is answered with "logging ended", which would
// end the main window's download of the log it finished last: the dialog says so and sends
// nothing.
TEST(StopLogDialog, ALoggerThatDoesNotLogIsNotToldToStop) {
    SimLoggerConfig config = loggingWith(12);
    config.logging = false;
    MainWindowHarness harness(Language::kEnglish, config, true);
    ASSERT_TRUE(connectLogger(harness));
    auto* dialog = openDialog<StopLogDialog>(harness, CommandId::ID_STOP_LOG);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().isPasswordRead(); }));
    dialog->findChild<QLineEdit*>(u"password"_s)->setText(u"12"_s);
    dialog->findChild<QPushButton*>(u"stop"_s)->click();
    ASSERT_EQ(harness.boxes.size(), 1u);
    EXPECT_EQ(harness.boxes[0].text, u"The logger is not logging: there is nothing to stop."_s);
    EXPECT_EQ(harness.boxes[0].caption, u"Log Stop"_s);
    EXPECT_EQ(harness.window->deviceDialog(), dialog) << "stays open";
    harness.link.pump(*harness.window, 1000);
    EXPECT_FALSE(harness.link.sentRequest(MessageClass::kActionRequest, ActionCode::kStopLogging));
}

} // namespace
