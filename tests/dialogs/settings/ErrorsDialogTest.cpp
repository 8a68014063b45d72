/*
 * Checks that the errors dialog takes the link's receiver role when it opens and gives it back
 * however it ends. One test closes it as a user would, the other takes the logger away. Both open
 * it by running the window's command on a connected logger.
 */
#include "dialogs/settings/ErrorsDialog.h"

#include "../DialogTestSupport.h"
#include "shell/window/CommandIds.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

TEST(ErrorsDialog, OpensAsTheReceiverShowsTheListAndGivesTheRoleBackWhenClosed) {
    MainWindowHarness harness(Language::kEnglish, {}, true);
    ASSERT_TRUE(connectLogger(harness));
    harness.window->runCommand(CommandId::ID_CLEAR_ERRORS);
    auto* dialog = qobject_cast<ErrorsDialog*>(harness.window->deviceDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(harness.link.receiver, dialog);
    EXPECT_EQ(dialog->windowTitle(), u"Device Errors and Alarms"_s);
    auto* reset = dialog->findChild<QPushButton*>(u"reset"_s);
    // There is nothing to reset until the flags have been read, so the button waits for them.
    EXPECT_FALSE(reset->isEnabled());

    const int statusesBefore = harness.window->connection().protocolKind();
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().hasFlags(); }));
    EXPECT_TRUE(reset->isEnabled());
    EXPECT_EQ(dialog->findChild<QLabel*>(u"header"_s)->text(), u"Device has no error or alarm"_s);
    // The main window still hears the logger through the dialog's forwards.
    EXPECT_EQ(harness.window->connection().protocolKind(), statusesBefore);

    dialog->reject();
    QCoreApplication::processEvents();
    EXPECT_EQ(harness.window->deviceDialog(), nullptr);
    EXPECT_EQ(harness.link.receiver, nullptr);
}

TEST(ErrorsDialog, ClosesWhenTheLoggerGoes) {
    MainWindowHarness harness(Language::kChinese, {}, true);
    ASSERT_TRUE(connectLogger(harness));
    harness.window->runCommand(CommandId::ID_CLEAR_ERRORS);
    // A QPointer turns null when the dialog is deleted, which is what the end of the test looks
    // for.
    QPointer<DeviceDialog> dialog = harness.window->deviceDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), u"设备错误和警告"_s);
    harness.link.plugged = false;
    harness.window->handleDeviceNotice(Notice::NoLogger);
    QCoreApplication::processEvents();
    // processEvents() does not carry out deletes posted by deleteLater(), so they are sent
    // explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(harness.link.receiver, nullptr);
}

} // namespace
