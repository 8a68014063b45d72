/*
 * Tests the properties dialog: what it shows about the logger, how it renames it, and when it
 * refuses to. OpenPropertiesDialog brings each test to the same point, with the logger connected,
 * the dialog open and the free space read. From there a test edits the name, clicks the apply
 * button and compares the dialog with the name held by the simulated logger. A successful rename
 * hides the edit, while a refused one leaves it open with the text as typed.
 */
#include "dialogs/settings/PropertiesDialog.h"

#include "../../shell/MainWindowHarness.h"
#include "shell/window/CommandIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

SimLoggerConfig loggerOf(bool logging) {
    SimLoggerConfig config;
    config.name = u"Old name"_s;
    config.serialNumber = u"ABCDEFGHIJKLMNOP"_s;
    config.logging = logging;
    return config;
}

// Owns the harness and the opened dialog for one test. A fresh object gives a fresh logger, so a
// rename in one case cannot affect the next.
class OpenPropertiesDialog {
public:
    OpenPropertiesDialog(int lang, bool logging) : harness(lang, loggerOf(logging), true) {
        // Google Test's fatal assertions return from the function and cannot be used in a
        // constructor, so these are EXPECT and each test asserts the dialog itself.
        EXPECT_TRUE(harness.link.pump(*harness.window, 60000,
                                      [&] { return harness.window->connection().isSerialRead(); }));
        harness.window->runCommand(CommandId::ID_PROPERTIES);
        dialog = qobject_cast<PropertiesDialog*>(harness.window->deviceDialog());
        EXPECT_TRUE(dialog);
        EXPECT_TRUE(harness.link.pump(*harness.window, 5000,
                                      [&] { return dialog->conversation().isFreeSpaceRead(); }));
    }
    // Gives null when no child has both this type and this object name.
    template <class W> W* child(const char* name) const {
        return dialog->findChild<W*>(QString::fromLatin1(name));
    }

    MainWindowHarness harness;
    // The window may delete the dialog, and the QPointer then reads as null instead of dangling.
    QPointer<PropertiesDialog> dialog;
};

TEST(PropertiesDialog, ShowsTheLoggerAndRenamesIt) {
    OpenPropertiesDialog properties(Language::kEnglish, false);
    ASSERT_TRUE(properties.dialog);
    EXPECT_EQ(properties.dialog->windowTitle(), u"Device Properties"_s);
    EXPECT_EQ(properties.child<QLabel>("serial")->text(), u"Serial No: ABCDEFGHIJKLMNOP"_s);
    EXPECT_EQ(properties.child<QLabel>("freeSpace")->text(), u"Free space: 64.9 K"_s);
    EXPECT_EQ(properties.child<QLabel>("status")->text(), u"Loading Finished!"_s);
    auto* edit = properties.child<QLineEdit>("nameEdit");
    auto* apply = properties.child<QPushButton>("apply");
    EXPECT_EQ(edit->text(), u"Old name"_s);
    EXPECT_TRUE(edit->isEnabled());
    // The name is unchanged so far, so there is nothing to apply.
    EXPECT_FALSE(apply->isEnabled());

    edit->selectAll();
    // The first key replaces the selected text, which gives "Freezer 3" and not an addition to
    // "Old name".
    QTest::keyClicks(edit, u"Freezer 3"_s);
    EXPECT_TRUE(apply->isEnabled());
    apply->click();
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(edit->isHidden());
    // The label is back to its bare prefix, and the edit beside it is hidden.
    EXPECT_EQ(properties.child<QLabel>("name")->text(), u"Name: "_s);
    ASSERT_TRUE(properties.harness.link.pump(*properties.harness.window, 5000, [&] {
        return properties.dialog->conversation().isRenamed();
    }));
    EXPECT_EQ(properties.harness.link.loop.logger.name().text(), u"Freezer 3"_s);
    // The main window reads the new name again; the edit stays hidden.
    ASSERT_TRUE(properties.harness.link.pump(*properties.harness.window, 5000, [&] {
        return properties.harness.window->connection().isNameRead();
    }));
    // Compares the window's own copy of the name, which is separate from the one in the logger
    // checked above.
    EXPECT_EQ(properties.harness.window->connection().deviceName().text(), u"Freezer 3"_s);
    EXPECT_TRUE(edit->isHidden());
}

// A name with a control character would break the lines that show it: Apply leaves the logger
// its name, says why in the status line, and keeps the edit for the user to mend the name.
TEST(PropertiesDialog, ANameWithAControlCharacterIsNotWritten) {
    struct Case {
        int lang;
        QString name;
        QString status;
    };
    // One character is an ASCII tab, the other, U+009B, a control character above the ASCII range.
    // The escape takes exactly four hex digits, so the 3 after it is a character of its own.
    const std::vector<Case> cases = {
        {Language::kEnglish, u"Freezer\t3"_s,
         u"The new name holds a control character (such as a tab or a line break), which a "
         u"logger's name cannot hold: the name was not changed."_s},
        {Language::kChinese, u"Freezer\u009b3"_s,
         u"新名称包含控制字符（如制表符或换行符），记录仪名称不能包含控制字符：名称没有修改。"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        OpenPropertiesDialog properties(c.lang, false);
        ASSERT_TRUE(properties.dialog);
        auto* edit = properties.child<QLineEdit>("nameEdit");
        auto* apply = properties.child<QPushButton>("apply");
        // Everything up to the last character is set directly, as a typed tab could move the focus
        // instead of entering the text. The final 3 is typed, so that the dialog sees an edit by
        // the user and enables the button.
        edit->setText(c.name.left(c.name.size() - 1));
        QTest::keyClicks(edit, c.name.right(1));
        // Makes sure that the edit kept the control character, without which the refusal would not
        // be tested.
        ASSERT_EQ(edit->text(), c.name);
        ASSERT_TRUE(apply->isEnabled());
        apply->click();
        EXPECT_EQ(properties.child<QLabel>("status")->text(), c.status);
        EXPECT_FALSE(edit->isHidden());
        EXPECT_EQ(edit->text(), c.name);
        EXPECT_FALSE(properties.dialog->conversation().isRenaming());
        // Gives a wrongly sent write time to reach the logger, and later messages a chance to
        // overwrite the status. Neither may happen.
        properties.harness.link.pump(*properties.harness.window, 500);
        EXPECT_EQ(properties.child<QLabel>("status")->text(), c.status);
        EXPECT_EQ(properties.harness.link.loop.logger.name().text(), u"Old name"_s);
    }
}

TEST(PropertiesDialog, DoubleClickOnTheNameEnablesApplyExceptWhileLogging) {
    // Both states run the same steps, and each expected value is simply the opposite of logging.
    for (const bool logging : {false, true}) {
        SCOPED_TRACE(logging);
        OpenPropertiesDialog properties(Language::kChinese, logging);
        ASSERT_TRUE(properties.dialog);
        EXPECT_EQ(properties.dialog->windowTitle(), u"设备信息"_s);
        auto* apply = properties.child<QPushButton>("apply");
        auto* edit = properties.child<QLineEdit>("nameEdit");
        EXPECT_FALSE(apply->isEnabled());
        EXPECT_EQ(edit->isEnabled(), !logging);
        // The double click alone enables the button, with the name still unedited. While the
        // logger logs it has no effect.
        QTest::mouseDClick(properties.child<QLabel>("name"), Qt::LeftButton);
        EXPECT_EQ(apply->isEnabled(), !logging);
        // Further traffic must not undo the state that the double click left, nor unlock the edit
        // during logging.
        properties.harness.link.pump(*properties.harness.window, 1500);
        EXPECT_EQ(apply->isEnabled(), !logging);
        EXPECT_EQ(edit->isEnabled(), !logging);
    }
}

} // namespace
