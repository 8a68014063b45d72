/*
 * Tests how the interval dialog turns the logger's interval in seconds into hour, minute and
 * second lists, and back into seconds when it is set. A test connects a simulated logger, opens
 * the dialog, wraps its controls in IntervalControls and pumps the link until the conversation is
 * loaded or set. Picks go through choose, so that the dialog reacts as it would to a user. The
 * last test watches the controls during the whole exchange with a logger that is logging.
 */
#include "dialogs/settings/IntervalDialog.h"

#include "../DialogTestSupport.h"
#include "shell/window/CommandIds.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The interval is given in seconds: 60 appears in the dialog as 0:1:0, and 1 as 0:0:1.
SimLoggerConfig loggerWith(uint32_t interval, bool logging = false) {
    SimLoggerConfig config;
    config.intervalSeconds = interval;
    config.logging = logging;
    return config;
}

// Looks the controls up once by object name and keeps plain pointers. The dialog owns the widgets,
// so this must not be used after the dialog has closed.
struct IntervalControls {
    explicit IntervalControls(IntervalDialog* dialog)
        : hours(dialog->findChild<QComboBox*>(u"hours"_s)),
          minutes(dialog->findChild<QComboBox*>(u"minutes"_s)),
          seconds(dialog->findChild<QComboBox*>(u"seconds"_s)),
          status(dialog->findChild<QLabel*>(u"status"_s)),
          set(dialog->findChild<QPushButton*>(u"set"_s)) {}

    QString shown() const {
        return hours->currentText() + u':' + minutes->currentText() + u':' + seconds->currentText();
    }
    // As the user picks an item.
    static void choose(QComboBox* box, int index) {
        // setCurrentIndex() does not emit activated, which Qt keeps for a user's choice, so the
        // signal is raised by hand after the index has changed.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    QComboBox* hours;
    QComboBox* minutes;
    QComboBox* seconds;
    QLabel* status;
    QPushButton* set;
};

TEST(IntervalDialog, ReadsAndSetsTheIntervalAndGivesTheReceiverBackWhenClosed) {
    MainWindowHarness harness(Language::kEnglish, loggerWith(60), true);
    ASSERT_TRUE(connectLogger(harness));
    auto* dialog = openDialog<IntervalDialog>(harness, CommandId::ID_INTERVAL_TIME);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(harness.link.receiver, dialog);
    EXPECT_EQ(dialog->windowTitle(), u"Set Interval Time"_s);
    IntervalControls controls(dialog);
    // Hours run from 0 to 24, which makes 25 items, so an item's index is also its hour.
    EXPECT_EQ(controls.hours->count(), 25);
    EXPECT_EQ(controls.minutes->count(), 60);
    EXPECT_EQ(controls.status->text(), u"Loading from device..."_s);
    EXPECT_EQ(controls.set->text(), u"Set"_s);

    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().phase().isLoaded(); }));
    EXPECT_EQ(controls.shown(), u"0:1:0"_s);
    EXPECT_EQ(controls.status->text(), u"Loaded successfully."_s);
    EXPECT_TRUE(controls.set->isEnabled());

    // From 0:1:0, minute 0 would leave an interval of zero, so the dialog moves the seconds to 1.
    IntervalControls::choose(controls.minutes, 0);
    EXPECT_EQ(controls.shown(), u"0:0:1"_s) << "0:0:0 is never offered";
    // 24 hours is the upper end: the second left from the step before drops to 0, giving 24:0:0
    // and not 24:0:1.
    IntervalControls::choose(controls.hours, 24);
    EXPECT_EQ(controls.shown(), u"24:0:0"_s);
    controls.set->click();
    EXPECT_EQ(controls.status->text(), u"Setting device..."_s);
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().phase().isSet(); }));
    EXPECT_EQ(controls.status->text(), u"Set device successfully."_s);
    // 24 hours of 3600 seconds each make 86400.
    EXPECT_EQ(harness.link.loop.logger.intervalSeconds(), 86400u);

    dialog->findChild<QPushButton*>(u"close"_s)->click();
    expectClosed(harness);
}

TEST(IntervalDialog, ShowsItsTextsInChinese) {
    MainWindowHarness harness(Language::kChinese, loggerWith(1), true);
    ASSERT_TRUE(connectLogger(harness));
    auto* dialog = openDialog<IntervalDialog>(harness, CommandId::ID_INTERVAL_TIME);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), u"设置记录间隔时间"_s);
    IntervalControls controls(dialog);
    EXPECT_EQ(controls.status->text(), u"正在读取参数……"_s);
    EXPECT_EQ(controls.set->text(), u"设置"_s);
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().phase().isLoaded(); }));
    EXPECT_EQ(controls.status->text(), u"读取参数成功。"_s);
    EXPECT_EQ(controls.shown(), u"0:0:1"_s);
    controls.set->click();
    EXPECT_EQ(controls.status->text(), u"正在设置参数……"_s);
    ASSERT_TRUE(harness.link.pump(*harness.window, 5000,
                                  [&] { return dialog->conversation().phase().isSet(); }));
    EXPECT_EQ(controls.status->text(), u"设置参数成功！"_s);
    dialog->reject();
    expectClosed(harness);
}

TEST(IntervalDialog, WhileTheLoggerLogsTheListsAndSetStayDisabled) {
    MainWindowHarness harness(Language::kEnglish, loggerWith(60, true), true);
    ASSERT_TRUE(connectLogger(harness));
    auto* dialog = openDialog<IntervalDialog>(harness, CommandId::ID_INTERVAL_TIME);
    ASSERT_NE(dialog, nullptr);
    IntervalControls controls(dialog);
    // Gathers the state over the whole exchange, since a control enabled for a moment between two
    // messages would escape a single check at the end.
    bool everEnabled = false;
    harness.link.onMessage = [&] {
        // The list names QWidget* because combo boxes and a button have no common type that could
        // be deduced.
        for (QWidget* control : std::initializer_list<QWidget*>{controls.hours, controls.minutes,
                                                                controls.seconds, controls.set})
            everEnabled |= control->isEnabled();
    };
    // No stop condition is given, so that messages after the load are watched too.
    harness.link.pump(*harness.window, 3000);
    EXPECT_TRUE(dialog->conversation().phase().isLoaded());
    EXPECT_FALSE(everEnabled);
    // The lists still show the interval that was read, although they cannot be changed.
    EXPECT_EQ(controls.shown(), u"0:1:0"_s);
    dialog->reject();
    expectClosed(harness);
}

} // namespace
