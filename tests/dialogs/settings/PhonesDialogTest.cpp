/*
 * Tests reading, typing and saving phone numbers in the phones dialog, and the conditions under
 * which its command opens it. The first test follows one number from the keyboard to the simulated
 * logger and back through the reload after the write. The second checks that the command does
 * nothing without a logger and is disabled for another model.
 */
#include "dialogs/settings/PhonesDialog.h"

#include "../../shell/MainWindowHarness.h"
#include "shell/window/CommandIds.h"
#include "shell/window/MainMenus.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

SimLoggerConfig loggerOf(const char* model) {
    SimLoggerConfig config;
    config.model = QString::fromLatin1(model);
    return config;
}

// Counts the logger as connected once its serial number has been read. The result is false if that
// does not happen within the time limit, so callers assert it.
bool connectLogger(MainWindowHarness& harness) {
    return harness.link.pump(*harness.window, 60000,
                             [&] { return harness.window->connection().isSerialRead(); });
}

TEST(PhonesDialog, ReadsTheNumbersAndWritesTheOneTyped) {
    MainWindowHarness harness(Language::kEnglish, loggerOf("QM-18"), true);
    ASSERT_TRUE(connectLogger(harness));
    EXPECT_TRUE(harness.window->menus()->isEnabled(CommandId::ID_MOBILE));
    harness.window->runCommand(CommandId::ID_MOBILE);
    auto* dialog = qobject_cast<PhonesDialog*>(harness.window->deviceDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(harness.link.receiver, dialog);
    EXPECT_EQ(dialog->windowTitle(), u"Set Mobile Number"_s);
    EXPECT_EQ(dialog->findChild<QLabel*>(u"numberLabel1"_s)->text(), u"No.1"_s);
    EXPECT_EQ(dialog->findChild<QLabel*>(u"hint"_s)->text(),
              u"PLEASE TYPE YOU COUNTRY CODE BEFORE NUMBER.\t\tEx: 86 (China)"_s);
    auto* status = dialog->findChild<QLabel*>(u"status"_s);
    auto* number5 = dialog->findChild<QLineEdit*>(u"number5"_s);
    auto* set = dialog->findChild<QPushButton*>(u"set"_s);
    EXPECT_EQ(status->text(), u"Loading..."_s);
    EXPECT_FALSE(number5->isEnabled());
    EXPECT_FALSE(set->isEnabled());

    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().isLoaded(); }));
    EXPECT_EQ(status->text(), u"Loaded Successfully!"_s);
    EXPECT_TRUE(number5->isEnabled());
    // Digits only, at most 15 of them.
    QTest::keyClicks(number5, u"+86-1391111222233334444"_s);
    // The plus sign and the hyphen are dropped. Of the 21 digits typed the first 15 stay, and the
    // last six, 334444, are lost.
    EXPECT_EQ(number5->text(), u"861391111222233"_s);
    QTest::mouseClick(set, Qt::LeftButton);
    // Edits and button are locked while the write runs, so the number cannot change under it.
    EXPECT_EQ(status->text(), u"Saving..."_s);
    EXPECT_FALSE(number5->isEnabled());
    EXPECT_FALSE(set->isEnabled());
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return !dialog->conversation().isWriting(); }));
    // The trailing space belongs to the expected text.
    EXPECT_EQ(status->text(), u"Saved Successfully! "_s);
    EXPECT_EQ(harness.link.loop.logger.phoneNumber(5), u"861391111222233"_s);
    // The numbers are read again and the edits work once more.
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().isLoaded(); }));
    // The edit shows the same number after the reload as the logger stored.
    EXPECT_EQ(number5->text(), u"861391111222233"_s);
    EXPECT_TRUE(number5->isEnabled());
}

TEST(PhonesDialog, OpensOnlyForAKnownPhoneAlarmModel) {
    // Nothing is plugged in here, so the model is not known to the window. Running the command
    // directly goes past the menu, and still no dialog may open.
    MainWindowHarness unplugged(Language::kEnglish, loggerOf("QM-18"), false);
    unplugged.window->runCommand(CommandId::ID_MOBILE);
    EXPECT_EQ(unplugged.window->deviceDialog(), nullptr);

    MainWindowHarness other(Language::kChinese, loggerOf("QM-05"), true);
    ASSERT_TRUE(connectLogger(other));
    // This model has the alarm command but not the phone one, so the two must be enabled
    // separately.
    EXPECT_FALSE(other.window->menus()->isEnabled(CommandId::ID_MOBILE));
    EXPECT_TRUE(other.window->menus()->isEnabled(CommandId::ID_ALARM));
}

} // namespace
