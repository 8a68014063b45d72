/*
 * Tests the password dialog's checks on the typed texts and the write that follows when they pass.
 * After the logger's password has been read, a test fills the three edits through PasswordControls
 * and clicks the set button. A refusal shows up as a message box recorded by the harness and as
 * emptied edits, an accepted change as a status text and a new value in the simulated logger.
 * Reading has to finish first, because the edits are disabled until then.
 */
#include "dialogs/settings/PasswordDialog.h"

#include "../DialogTestSupport.h"
#include "protocol/messages/MessageCodes.h"
#include "shell/window/CommandIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The logger holds the password as a number, while the dialog takes four digits: 12 has to be
// typed as 0012.
SimLoggerConfig loggerWith(uint16_t password) {
    SimLoggerConfig config;
    config.password = password;
    return config;
}

struct PasswordControls {
    explicit PasswordControls(PasswordDialog* dialog)
        : old(dialog->findChild<QLineEdit*>(u"oldPassword"_s)),
          wanted(dialog->findChild<QLineEdit*>(u"newPassword"_s)),
          again(dialog->findChild<QLineEdit*>(u"confirmPassword"_s)),
          status(dialog->findChild<QLabel*>(u"status"_s)),
          set(dialog->findChild<QPushButton*>(u"set"_s)) {}

    // Takes the old password, the new one and its confirmation, in that order.
    void type(const QString& o, const QString& n, const QString& c) {
        old->setText(o);
        wanted->setText(n);
        again->setText(c);
    }
    // Joins the edits with bars so that one comparison tells which are empty: |1234|1234 means
    // that only the old password was cleared.
    QString texts() const { return old->text() + u'|' + wanted->text() + u'|' + again->text(); }

    QLineEdit* old;
    QLineEdit* wanted;
    QLineEdit* again;
    QLabel* status;
    QPushButton* set;
};

TEST(PasswordDialog, ChecksWritesAndGivesTheReceiverBackWhenClosed) {
    MainWindowHarness harness(Language::kEnglish, loggerWith(12), true);
    ASSERT_TRUE(connectLogger(harness));
    auto* dialog = openDialog<PasswordDialog>(harness, CommandId::ID_PASSWORD);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(harness.link.receiver, dialog);
    EXPECT_EQ(dialog->windowTitle(), u"Set Password"_s);
    PasswordControls controls(dialog);
    EXPECT_FALSE(controls.old->isEnabled());
    EXPECT_EQ(controls.old->echoMode(), QLineEdit::Password);
    EXPECT_EQ(controls.status->text(), u"Loading from device..."_s);
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().isPasswordRead(); }));
    EXPECT_TRUE(controls.again->isEnabled());
    EXPECT_EQ(controls.status->text(), u"Loaded successfully."_s);

    // Each refusal empties the edits it concerns.
    controls.type(u"012"_s, u"1234"_s, u"1234"_s);
    // 012 has the same value as the password 12 but only three digits, and is refused. Only the
    // old password is emptied, and the two new ones stay.
    controls.set->click();
    EXPECT_EQ(controls.texts(), u"|1234|1234"_s);
    // The old password is now right, so the check reaches the new ones, which differ in their last
    // two digits. Both are emptied and the old one is kept.
    controls.type(u"0012"_s, u"1234"_s, u"1243"_s);
    controls.set->click();
    ASSERT_EQ(harness.boxes.size(), 2u);
    EXPECT_EQ(harness.boxes[0].text, u"Invalid old password!"_s);
    EXPECT_EQ(harness.boxes[0].caption, u"Set Password Errors"_s);
    EXPECT_EQ(harness.boxes[0].icon, MessageBoxes::Icon::Warning);
    EXPECT_EQ(harness.boxes[1].text, u"Two new passwords are not same!"_s);
    EXPECT_EQ(controls.texts(), u"0012||"_s);
    // Neither refusal may have sent a password write to the logger.
    EXPECT_FALSE(harness.link.sentRequest(MessageClass::kWriteRequest, WriteCode::kPassword));

    // 0000 is a valid new password and is stored as 0, so zero must not be taken for a missing
    // entry.
    controls.type(u"0012"_s, u"0000"_s, u"0000"_s);
    controls.set->click();
    EXPECT_EQ(controls.status->text(), u"Setting device..."_s);
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().phase().isSet(); }));
    EXPECT_EQ(controls.status->text(), u"Set device successfully."_s);
    // Once the write has succeeded, no password is left in the edits.
    EXPECT_EQ(controls.texts(), u"||"_s);
    EXPECT_EQ(harness.link.loop.logger.password(), 0);

    dialog->findChild<QPushButton*>(u"close"_s)->click();
    expectClosed(harness);
}

TEST(PasswordDialog, ShowsItsTextsInChinese) {
    MainWindowHarness harness(Language::kChinese, loggerWith(12), true);
    ASSERT_TRUE(connectLogger(harness));
    auto* dialog = openDialog<PasswordDialog>(harness, CommandId::ID_PASSWORD);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), u"设置口令"_s);
    PasswordControls controls(dialog);
    EXPECT_EQ(controls.set->text(), u"设置"_s);
    EXPECT_EQ(controls.status->text(), u"正在读取参数……"_s);
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().isPasswordRead(); }));
    EXPECT_EQ(controls.status->text(), u"读取参数成功。"_s);
    // 123 is too short and also differs from 0123. The single box is about the range, which shows
    // that the four digits are checked before the two texts are compared.
    controls.type(u"0012"_s, u"123"_s, u"0123"_s);
    controls.set->click();
    ASSERT_EQ(harness.boxes.size(), 1u);
    EXPECT_EQ(harness.boxes[0].text, u"新密码应在0000-9999范围内！"_s);
    EXPECT_EQ(harness.boxes[0].caption, u"设置口令错误"_s);
    EXPECT_EQ(controls.texts(), u"0012||"_s);
    controls.type(u"0012"_s, u"4321"_s, u"4321"_s);
    controls.set->click();
    EXPECT_EQ(controls.status->text(), u"正在设置参数……"_s);
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().phase().isSet(); }));
    EXPECT_EQ(controls.status->text(), u"设置参数成功！"_s);
    // Read from the simulated logger itself, so the success text is backed by the value stored.
    EXPECT_EQ(harness.link.loop.logger.password(), 4321);
    dialog->reject();
    expectClosed(harness);
}

} // namespace
