/*
 * Drives the alarm settings dialog against a simulated logger, from the limits first read to the
 * limits written back. OpenAlarmDialog connects the main window and opens the dialog by its
 * command; load() then pumps the link until the limits have arrived. The tests work the real
 * widgets by name with mouse and keyboard, and check the result in the dialog, in the simulated
 * logger's own state and in the list of requests sent. Pumping is what moves the exchange on, so
 * an answer can be expected only after it.
 */
#include "dialogs/settings/AlarmDialog.h"

#include "../../shell/MainWindowHarness.h"
#include "shell/window/CommandIds.h"
#include "shell/window/MainMenus.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

SimLoggerConfig loggerOf(const char* model, bool logging = false) {
    SimLoggerConfig config;
    config.model = QString::fromLatin1(model);
    config.logging = logging;
    return config;
}

// The main window with the logger identified and the alarm dialog open with its limits read.
class OpenAlarmDialog {
public:
    // The order matters: the command is enabled once the logger has been read, so the link is
    // pumped first. The checks are EXPECT because ASSERT cannot return from a constructor. A test
    // goes on after a failure here, with dialog null if another dialog or none was opened.
    OpenAlarmDialog(int lang, const SimLoggerConfig& config) : harness(lang, config, true) {
        EXPECT_TRUE(harness.link.pump(*harness.window, 60000,
                                      [&] { return harness.window->connection().isSerialRead(); }));
        EXPECT_TRUE(harness.window->menus()->isEnabled(CommandId::ID_ALARM));
        harness.window->runCommand(CommandId::ID_ALARM);
        dialog = qobject_cast<AlarmDialog*>(harness.window->deviceDialog());
        EXPECT_NE(dialog, nullptr);
    }

    // Kept apart from the constructor so that a test can look at the dialog before the limits are
    // there. False means they did not arrive within the time given.
    bool load() {
        return harness.link.pump(*harness.window, 5000,
                                 [&] { return dialog->conversation().isLoaded(); });
    }
    template <class Widget> Widget* find(const QString& name) const {
        return dialog->findChild<Widget*>(name);
    }
    QLineEdit* edit(const char* name) const { return find<QLineEdit>(QString::fromLatin1(name)); }
    QCheckBox* box(const char* name) const { return find<QCheckBox>(QString::fromLatin1(name)); }
    // Counts the requests that write alarm limits by their first two bytes, the message class and
    // the write code. Reads and other writes do not count, so 0 means that no limits were sent,
    // not that the link was silent.
    size_t limitsSent() const {
        size_t count = 0;
        for (const Request& request : harness.link.sent)
            count += request.bytes[0] == MessageClass::kWriteRequest &&
                     request.bytes[1] == WriteCode::kAlarmLimits;
        return count;
    }

    MainWindowHarness harness;
    // Not owned here: the main window hands the dialog out, and the pointer holds only while that
    // dialog exists.
    AlarmDialog* dialog = nullptr;
};

TEST(AlarmDialog, ShowsARowPerChannelAndTheLimitsRead) {
    struct Case {
        const char* model;
        int rows;
        const char16_t* firstName;
    };
    for (const Case c : {Case{"QM-21", 4, u"Temp1"}, Case{"QM-15", 3, u"Temp1"},
                         Case{"QM-05", 2, u"Temp"}, Case{"QM-01", 1, u"Temp"}}) {
        SCOPED_TRACE(c.model);
        OpenAlarmDialog open(Language::kEnglish, loggerOf(c.model));
        ASSERT_NE(open.dialog, nullptr);
        EXPECT_EQ(open.harness.link.receiver, open.dialog);
        EXPECT_EQ(open.dialog->windowTitle(), u"Alarm Settings"_s);
        // Before the limits are read, the controls are disabled and the status is this Chinese
        // text, in the English run as well.
        EXPECT_EQ(open.find<QLabel>(u"status"_s)->text(), u"正在获取设备参数……"_s);
        EXPECT_FALSE(open.box("upper1On")->isEnabled());
        EXPECT_FALSE(open.find<QPushButton>(u"apply"_s)->isEnabled());
        ASSERT_TRUE(open.load());
        // The edits of all four rows exist for every model; the rows beyond its channels are only
        // hidden. That is why the lookup can go to 4 for a model with one channel.
        for (int row = 1; row <= 4; ++row) {
            const QString number = QString::number(row);
            EXPECT_EQ(open.find<QLineEdit>(u"upper"_s + number + u"Edit"_s)->isVisible(),
                      row <= c.rows)
                << row;
        }
        EXPECT_EQ(open.find<QLabel>(u"status"_s)->text(), u"Loading successfully!"_s);
        EXPECT_EQ(open.find<QLabel>(u"name1"_s)->text(), QString::fromUtf16(c.firstName));
        EXPECT_EQ(open.find<QLabel>(u"unitLabel1"_s)->text(), u"℃"_s);
        EXPECT_EQ(open.edit("upper1Edit")->text(), u"30.0"_s);
        EXPECT_TRUE(open.edit("upper1Edit")->isEnabled());
        EXPECT_TRUE(open.box("lower1On")->isChecked());
        EXPECT_TRUE(open.find<QPushButton>(u"apply"_s)->isEnabled());
        EXPECT_TRUE(open.find<QPushButton>(u"unit"_s)->isEnabled());
    }
}

TEST(AlarmDialog, TheCheckBoxSwitchesTheEditAndApplyWritesWhatIsTyped) {
    OpenAlarmDialog open(Language::kEnglish, loggerOf("QM-21"));
    ASSERT_TRUE(open.load());
    QCheckBox* upperOn = open.box("upper1On");
    QLineEdit* upper = open.edit("upper1Edit");
    // Switching a limit off shows OFF in place of the number but does not lose it: the second
    // click brings 30.0 back.
    QTest::mouseClick(upperOn, Qt::LeftButton);
    EXPECT_FALSE(upperOn->isChecked());
    EXPECT_EQ(upper->text(), u"OFF"_s);
    EXPECT_FALSE(upper->isEnabled());
    QTest::mouseClick(upperOn, Qt::LeftButton);
    EXPECT_EQ(upper->text(), u"30.0"_s);
    EXPECT_TRUE(upper->isEnabled());

    QLineEdit* lower = open.edit("lower1Edit");
    // Selecting everything first makes the typed keys replace the old limit instead of adding to
    // it.
    lower->selectAll();
    QTest::keyClicks(lower, u"-5.55"_s);
    upper->selectAll();
    QTest::keyClicks(upper, u"25.5"_s);
    QTest::mouseClick(open.find<QPushButton>(u"apply"_s), Qt::LeftButton);
    EXPECT_EQ(open.find<QLabel>(u"status"_s)->text(), u"Setting device..."_s);
    ASSERT_TRUE(open.harness.link.pump(
        *open.harness.window, 5000, [&] { return open.dialog->conversation().isSetConfirmed(); }));
    EXPECT_EQ(open.find<QLabel>(u"status"_s)->text(), u"Set device successfully!"_s);
    // The logger holds tenths: 25.5 arrives as 255. The -5.55 typed arrives as -55, that is -5.5,
    // so the second decimal is not carried over.
    EXPECT_EQ(open.harness.link.loop.logger.alarmLimits().limits(0, 0).upper, 255);
    EXPECT_EQ(open.harness.link.loop.logger.alarmLimits().limits(0, 0).lower, -55);
    // What was typed stays in the edits.
    EXPECT_EQ(upper->text(), u"25.5"_s);
    EXPECT_TRUE(open.harness.boxes.empty());
}

TEST(AlarmDialog, AnUpperLimitBelowTheLowerShowsTheErrorBoxAndSendsNothing) {
    OpenAlarmDialog open(Language::kChinese, loggerOf("QM-05"));
    ASSERT_TRUE(open.load());
    QLineEdit* lower = open.edit("lower2Edit");
    lower->selectAll();
    QTest::keyClicks(lower, u"95"_s);
    QTest::mouseClick(open.find<QPushButton>(u"apply"_s), Qt::LeftButton);
    ASSERT_EQ(open.harness.boxes.size(), 1u);
    EXPECT_EQ(open.harness.boxes[0].text, u"报警值设置错误！！"_s);
    EXPECT_EQ(open.harness.boxes[0].caption, u"错误"_s);
    EXPECT_EQ(open.harness.boxes[0].icon, MessageBoxes::Icon::Warning);
    // There is no condition to wait for; the pumping gives a request that was wrongly queued the
    // time to go out before the count is taken.
    open.harness.link.pump(*open.harness.window, 1000);
    EXPECT_EQ(open.limitsSent(), 0u);
    // The refused value stays in the edit for the user to correct.
    EXPECT_EQ(lower->text(), u"95"_s);
    EXPECT_EQ(open.find<QLabel>(u"status"_s)->text(), u"读取参数成功！"_s);
}

TEST(AlarmDialog, WhileTheLoggerLogsTheLimitsAreOnlyShown) {
    OpenAlarmDialog open(Language::kEnglish, loggerOf("QM-21", true));
    ASSERT_TRUE(open.load());
    EXPECT_EQ(open.edit("upper1Edit")->text(), u"30.0"_s);
    EXPECT_FALSE(open.edit("upper1Edit")->isEnabled());
    EXPECT_FALSE(open.box("upper1On")->isEnabled());
    EXPECT_FALSE(open.find<QPushButton>(u"apply"_s)->isEnabled());
    EXPECT_FALSE(open.find<QPushButton>(u"unit"_s)->isEnabled());
}

TEST(AlarmDialog, CtrlEnterMovesTheFocusToApply) {
    OpenAlarmDialog open(Language::kEnglish, loggerOf("QM-21"));
    ASSERT_TRUE(open.load());
    // A widget reports the focus only while its window is active, so the dialog is activated
    // first.
    open.dialog->activateWindow();
    open.edit("upper1Edit")->setFocus();
    QTest::keyClick(open.dialog, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(open.find<QPushButton>(u"apply"_s)->hasFocus());
    // The key moves the focus and does not press the button.
    EXPECT_EQ(open.limitsSent(), 0u);
}

TEST(AlarmDialog, UnitSwitchesTheLoggerAndShowsTheLimitsInTheNewUnit) {
    OpenAlarmDialog open(Language::kEnglish, loggerOf("QM-05"));
    ASSERT_TRUE(open.load());
    QTest::mouseClick(open.find<QPushButton>(u"unit"_s), Qt::LeftButton);
    // The limits are already loaded when the button is clicked, so isLoaded() alone could end the
    // wait at once. The new unit label shows that the switch has taken place.
    ASSERT_TRUE(open.harness.link.pump(*open.harness.window, 5000, [&] {
        return open.dialog->conversation().isLoaded() &&
               open.find<QLabel>(u"unitLabel1"_s)->text() == u"°F"_s;
    }));
    EXPECT_EQ(open.harness.link.loop.logger.unitSlot(0), 1);
    // 30.0 x 1.8 + 32 = 86.0. The humidity row below keeps its percent sign.
    EXPECT_EQ(open.edit("upper1Edit")->text(), u"86.0"_s);
    EXPECT_EQ(open.find<QLabel>(u"unitLabel2"_s)->text(), u"％"_s);
}

// Renders the dialog in both languages and checks that no text is cut; with
// TAVRIX_SCREENSHOTS set to a folder the pictures are written there (scripts/take-screenshots).
TEST(AlarmDialog, RendersInBothLanguagesWithEveryTextInFull) {
    const QString folder = qEnvironmentVariable("TAVRIX_SCREENSHOTS");
    for (const int lang : {Language::kEnglish, Language::kChinese}) {
        SCOPED_TRACE(lang);
        OpenAlarmDialog open(lang, loggerOf("QM-21"));
        ASSERT_TRUE(open.load());
        QTest::mouseClick(open.box("lower2On"), Qt::LeftButton); // one limit off
        // The widths are read only after the dialog has taken its size and the pending layout
        // events have run.
        open.dialog->adjustSize();
        QCoreApplication::processEvents();
        for (const QLabel* label : open.dialog->findChildren<QLabel*>()) {
            // The hidden ones are left out, as their widths say nothing about the layout on
            // screen.
            if (label->isVisible()) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
        for (const QPushButton* button : open.dialog->findChildren<QPushButton*>())
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        for (const QLineEdit* edit : open.dialog->findChildren<QLineEdit*>()) {
            if (edit->isVisible()) {
                // The size hint of a line edit does not follow its text, so the text is measured
                // in the edit's own font, with 8 pixels added for the frame and margins.
                EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()) + 8);
            }
        }
        const QPixmap picture = open.dialog->grab();
        ASSERT_FALSE(picture.isNull());
        // The width checks run either way; only the saving depends on the variable.
        if (!folder.isEmpty()) {
            const QString name =
                lang == Language::kEnglish ? u"alarm-dialog-en.png"_s : u"alarm-dialog-zh.png"_s;
            EXPECT_TRUE(picture.save(QDir(folder).filePath(name)));
        }
    }
}

} // namespace
