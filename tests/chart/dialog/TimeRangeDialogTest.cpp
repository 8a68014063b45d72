/*
 * Drives the dialog for picking a time window against small logs parsed from CSV text. The fixture
 * owns the log and hands it to the dialog. A test then calls prepare(), sets the four date and
 * time editors, clicks OK, and reads the outcome from three places: the dialog's result, the row
 * range left in the log, and the message boxes caught by an interceptor. prepare() comes before
 * the pickers are used, because it decides whether the dialog may open at all. The language index
 * and the interceptor are global state, so the fixture puts both back after each test.
 */
#include "chart/dialog/TimeRangeDialog.h"

#include "../../logdata/CsvTestLog.h"
#include "chart/dialog/TimeRangeSelection.h"
#include "logdata/values/TextTables.h"
#include "ui/MessageBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One channel; each entry is "yyyy-MM-dd HH:mm:ss" or, for the other date form, "yyyy/MM/dd ...".
std::string csvOf(const std::vector<std::string>& dateTimes) {
    // With no entries the text is this header alone, which is how the case without rows gets its
    // log.
    std::string text = "Date,Time,T.(C)\r\n";
    // Characters 0 to 9 are the date and those from 11 on the time, so the separator at 10 is
    // dropped: "2014-03-05 09:05:00" becomes "2014-03-05,09:05:00,21.5". An entry shorter than 11
    // characters makes substr throw.
    for (const std::string& dateTime : dateTimes)
        text += dateTime.substr(0, 10) + "," + dateTime.substr(11) + ",21.5\r\n";
    return text;
}

// Rows 0 to 3, at 0, 5, 10 and 15 minutes past nine. The row numbers and refused times expected
// below are worked out from these.
const std::vector<std::string> kFiveMinutes = {"2014-03-05 09:00:00", "2014-03-05 09:05:00",
                                               "2014-03-05 09:10:00", "2014-03-05 09:15:00"};
// Row 2 falls on midnight, so the time of day drops while the date goes up. A search by time of
// day alone would miss it.
const std::vector<std::string> kOverMidnight = {"2014/03/05 23:50:00", "2014/03/05 23:55:00",
                                                "2014/03/06 00:00:00", "2014/03/06 00:05:00"};
const QStringList kGraphs = {"T.", "H."};

// Reads the dashed form only; other text gives an invalid QDateTime. Picks are written with dashes
// even for the log whose rows use slashes.
QDateTime dateTime(const char* text) {
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Looks a control up by object name and type together, so a right name with the wrong T also
// counts as not found. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
// function that returns a value.
template <typename T> T* control(TimeRangeDialog& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Shared set-up for the dialog tests. Dialogs are locals of the test bodies, so they are destroyed
// before the log held here.
class TimeRangeDialogTest : public ::testing::Test {
protected:
    // Answering each request with Ok keeps a message box from waiting for a user and stalling the
    // run. The lambda holds this, so it must not stay installed once the fixture is gone.
    void SetUp() override {
        MessageBoxes::setInterceptor([this](const MessageBoxes::Request& request) {
            boxes.push_back(request);
            return MessageBoxes::Answer::Ok;
        });
    }
    // Restoring the language matters beyond this fixture's own loops: some tests compare with
    // English texts without setting a language first.
    void TearDown() override {
        MessageBoxes::setInterceptor(nullptr);
        Language::setIndex(savedLanguage_);
    }

    // Assigning the new log destroys the one before it, so a dialog from an earlier call must be
    // gone by then; the loops below ensure this by keeping the dialog local to one pass. The 0
    // preselects the first graph, and the default of 2 divisions is below the four rows of the
    // usual logs.
    std::unique_ptr<TimeRangeDialog> dialogFor(const std::vector<std::string>& rows,
                                               int divisions = 2,
                                               const QStringList& graphs = kGraphs) {
        log = parsedLog(csvOf(rows));
        return std::make_unique<TimeRangeDialog>(*log, graphs, 0, divisions);
    }

    // Goes through the editors, so their link to the range check is tested too. Refusal cases pick
    // times outside the logged span, which works only as long as the editors do not clamp them.
    static void pick(TimeRangeDialog& dialog, const char* start, const char* stop) {
        control<QDateEdit>(dialog, "IDC_START_DATE")->setDate(dateTime(start).date());
        control<QTimeEdit>(dialog, "IDC_START_TIME")->setTime(dateTime(start).time());
        control<QDateEdit>(dialog, "IDC_STOP_DATE")->setDate(dateTime(stop).date());
        control<QTimeEdit>(dialog, "IDC_STOP_TIME")->setTime(dateTime(stop).time());
    }

    // click() does nothing on a disabled button, so the outcome also shows that OK was enabled.
    static void clickOk(TimeRangeDialog& dialog) { control<QPushButton>(dialog, "IDOK")->click(); }

    std::unique_ptr<Log> log;
    // Boxes in the order they were raised. It fills up over a whole test, so loops clear it before
    // each case.
    std::vector<MessageBoxes::Request> boxes;

private:
    // Read when the fixture is constructed, before a test body can change the language.
    int savedLanguage_ = Language::index();
};

TEST_F(TimeRangeDialogTest, TextsFollowTheLanguage) {
    struct Case {
        int lang;
        const char16_t* caption;
        const char16_t* start;
        const char16_t* stop;
        const char16_t* graph;
        const char16_t* ok;
        const char16_t* cancel;
    };
    for (const Case& c : {Case{Language::kEnglish, u"Statistics Select", u"Start:", u"Stop:",
                               u"Wave:", u"OK", u"Cancel"},
                          Case{Language::kChinese, u"设置水平坐标范围", u"开始：", u"结束：",
                               u"曲线：", u"确定", u"取消"}}) {
        // The language is set before the dialog is built, and prepare() is not called: the texts
        // must be in place after construction.
        Language::setIndex(c.lang);
        auto dialog = dialogFor(kFiveMinutes);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf16(c.caption));
        EXPECT_EQ(control<QLabel>(*dialog, "IDC_START_LABEL")->text(), QString::fromUtf16(c.start));
        EXPECT_EQ(control<QLabel>(*dialog, "IDC_STOP_LABEL")->text(), QString::fromUtf16(c.stop));
        EXPECT_EQ(control<QLabel>(*dialog, "IDC_GRAPH_LABEL")->text(), QString::fromUtf16(c.graph));
        EXPECT_EQ(control<QPushButton>(*dialog, "IDOK")->text(), QString::fromUtf16(c.ok));
        EXPECT_EQ(control<QPushButton>(*dialog, "IDCANCEL")->text(), QString::fromUtf16(c.cancel));
    }
}

TEST_F(TimeRangeDialogTest, PickersShowTheLoggedSpanAndTheListTheGraphs) {
    // The log is parsed inside the argument list so that the fixture still owns it, while the
    // dialog gets graph 1 preselected, which dialogFor does not offer.
    auto dialog =
        std::make_unique<TimeRangeDialog>(*(log = parsedLog(csvOf(kFiveMinutes))), kGraphs, 1, 2);
    ASSERT_TRUE(dialog->prepare());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(control<QDateEdit>(*dialog, "IDC_START_DATE")->date(), QDate(2014, 3, 5));
    EXPECT_EQ(control<QTimeEdit>(*dialog, "IDC_START_TIME")->time(), QTime(9, 0, 0));
    EXPECT_EQ(control<QDateEdit>(*dialog, "IDC_STOP_DATE")->date(), QDate(2014, 3, 5));
    EXPECT_EQ(control<QTimeEdit>(*dialog, "IDC_STOP_TIME")->time(), QTime(9, 15, 0));
    EXPECT_EQ(control<QTimeEdit>(*dialog, "IDC_STOP_TIME")->displayFormat(), "HH:mm:ss");
    EXPECT_TRUE(control<QDateEdit>(*dialog, "IDC_START_DATE")->alignment() & Qt::AlignRight);

    auto* list = control<QComboBox>(*dialog, "IDC_GRAPH_LIST");
    // isHidden() tells whether the control itself was hidden. isVisible() would be false for all
    // of them here, since the dialog is never shown.
    EXPECT_TRUE(list->isHidden());
    EXPECT_TRUE(control<QLabel>(*dialog, "IDC_GRAPH_LABEL")->isHidden());
    // Though hidden, the list is still filled and keeps the preselected graph, which
    // selectedGraph() reports.
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(dialog->selectedGraph(), 1);
}

TEST_F(TimeRangeDialogTest, AcceptedWindowBecomesTheStatisticsRange) {
    struct Case {
        const std::vector<std::string>* rows;
        const char* start;
        const char* stop;
        int first;
        int last;
    };
    // A time between two rows counts as the row before it. 09:09:59 lies between row 1 at 09:05
    // and row 2 at 09:10 and gives 1; 09:14:59 gives 2 in the same way. Equal start and stop are
    // allowed and select a single row.
    for (const Case& c : {
             Case{&kFiveMinutes, "2014-03-05 09:00:00", "2014-03-05 09:15:00", 0, 3},
             Case{&kFiveMinutes, "2014-03-05 09:05:00", "2014-03-05 09:05:00", 1, 1},
             Case{&kFiveMinutes, "2014-03-05 09:15:00", "2014-03-05 09:15:00", 3, 3},
             Case{&kFiveMinutes, "2014-03-05 09:09:59", "2014-03-05 09:14:59", 1, 2},
             Case{&kOverMidnight, "2014-03-06 00:00:00", "2014-03-06 00:05:00", 2, 3},
         }) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.stop);
        auto dialog = dialogFor(*c.rows);
        ASSERT_TRUE(dialog->prepare());
        pick(*dialog, c.start, c.stop);
        clickOk(*dialog);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(log->rangeStart(), c.first);
        EXPECT_EQ(log->rangeEnd(), c.last);
        // Both ends belong to the range, so rows 1 to 2 count as two.
        EXPECT_EQ(log->rowsInRange(), c.last - c.first + 1);
    }
}

TEST_F(TimeRangeDialogTest, RefusedWindowKeepsTheDialogOpenWithItsError) {
    struct Case {
        const char* start;
        const char* stop;
        TimeRangeSelection::Fault fault;
    };
    using Fault = TimeRangeSelection::Fault;
    // 2014-03-04 09:10:00 has a time of day inside the logged span, so only a comparison of date
    // and time together refuses it. One second outside either end is already too much.
    const Case cases[] = {
        {"2014-03-05 08:59:59", "2014-03-05 09:15:00", Fault::StartBeforeFirst},
        {"2014-03-04 09:10:00", "2014-03-05 09:15:00", Fault::StartBeforeFirst}, // earlier day
        {"2014-03-05 09:10:00", "2014-03-05 09:05:00", Fault::StartAfterStop},
        {"2014-03-05 09:00:00", "2014-03-05 09:15:01", Fault::StopAfterLast},
        {"2014-03-05 09:00:00", "2014-03-06 09:00:00", Fault::StopAfterLast}, // later day
        // A stop before the first row is always caught by one of the start checks first.
        {"2014-03-05 08:50:00", "2014-03-05 08:55:00", Fault::StartBeforeFirst},
        {"2014-03-05 09:00:00", "2014-03-05 08:55:00", Fault::StartAfterStop},
    };
    for (int lang : {Language::kEnglish, Language::kChinese})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.start) + " to " + c.stop + " lang " + std::to_string(lang));
            Language::setIndex(lang);
            boxes.clear();
            auto dialog = dialogFor(kFiveMinutes);
            ASSERT_TRUE(dialog->prepare());
            pick(*dialog, c.start, c.stop);
            clickOk(*dialog);
            // The expected texts come from the same table the dialog uses, so this test is about
            // which fault is chosen. The wording is pinned in EveryRefusalHasItsTexts.
            const TimeRangeMessage& expected = TimeRangeSelection::message(c.fault);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, expected.text.get(lang));
            EXPECT_EQ(boxes[0].caption, expected.caption.get(lang));
            // A refused window is an error, while the checks made on opening raise warnings.
            EXPECT_EQ(boxes[0].icon, MessageBoxes::Icon::Error);
            EXPECT_NE(dialog->result(), QDialog::Accepted);
            // 0 and -1 are the values of a log whose range was not set, so a refused OK must write
            // neither end.
            EXPECT_EQ(log->rangeStart(), 0);
            EXPECT_EQ(log->rangeEnd(), -1);
        }
}

// Reads the message table directly, without a dialog. That is the only way to cover
// StopBeforeFirst, which the start checks keep the dialog from reaching. Texts are fetched by
// language index, so the current language plays no part.
TEST(TimeRangeSelection, EveryRefusalHasItsTexts) {
    using Fault = TimeRangeSelection::Fault;
    struct Case {
        Fault fault;
        const char16_t* english;
        const char16_t* englishCaption;
        const char16_t* chinese;
        const char16_t* chineseCaption;
    };
    for (const Case& c : {
             Case{Fault::StartBeforeFirst, u"Start time must not be earlier then the logged time!",
                  u"Start Time Error!", u"开始时间不能比记录的时间更早！", u"开始时间超范围"},
             Case{Fault::StartAfterStop, u"Start time must not be later then the logged time!",
                  u"Start Time Error!", u"开始时间不能比记录的时间更晚！", u"开始时间超范围"},
             Case{Fault::StopAfterLast, u"Stop time must not be later then the logged time!",
                  u"Stop Time Error!", u"结束时间不能比记录的时间更晚！", u"结束时间超范围"},
             Case{Fault::StopBeforeFirst, u"Stop time must not be earlier then the logged time!",
                  u"Stop Time Error!", u"结束时间不能比记录的时间更早！", u"结束时间出错"},
         }) {
        const TimeRangeMessage& message = TimeRangeSelection::message(c.fault);
        EXPECT_EQ(message.text.get(Language::kEnglish), QString::fromUtf16(c.english));
        EXPECT_EQ(message.caption.get(Language::kEnglish), QString::fromUtf16(c.englishCaption));
        EXPECT_EQ(message.text.get(Language::kChinese), QString::fromUtf16(c.chinese));
        EXPECT_EQ(message.caption.get(Language::kChinese), QString::fromUtf16(c.chineseCaption));
    }
}

// prepare() must find more rows than divisions and a time span above zero. Otherwise it raises one
// warning and rejects the dialog.
TEST_F(TimeRangeDialogTest, StartChecks) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int divisions;
        int lang;
        bool opens;
        const char16_t* text; // nullptr: no box
        const char16_t* caption;
    };
    const std::vector<std::string> three = {"2014-03-05 09:00:00", "2014-03-05 09:05:00",
                                            "2014-03-05 09:10:00"};
    const std::vector<std::string> sameSecond = {"2014-03-05 09:00:00", "2014-03-05 09:00:00"};
    const std::vector<std::string> withinASecond = {"2014-03-05 09:00:00", "2014-03-05 09:00:00",
                                                    "2014-03-05 09:00:01"};
    // Three rows open with 2 divisions but not with 3. A single row with 0 divisions passes the
    // count check and then fails on time, as it spans none. Three rows within one second have half
    // a second between them on average: that warns, yet the dialog opens, which is why opens and
    // text are separate columns.
    const Case cases[] = {
        {"fewer rows than divisions allow", three, 2, Language::kEnglish, true, nullptr, nullptr},
        {"as many divisions as rows", three, 3, Language::kEnglish, false,
         u"Data number is too small to zoom!", u"Zoom Error"},
        {"as many divisions as rows", three, 3, Language::kChinese, false,
         u"数据量太小，不必要缩放", u"缩放水平轴"},
        {"no rows",
         {},
         0,
         Language::kEnglish,
         false,
         u"Data number is too small to zoom!",
         u"Zoom Error"},
        {"one row", {three[0]}, 0, Language::kEnglish, false, u"Logged time error", u"Zoom Error"},
        {"rows at one second", sameSecond, 1, Language::kEnglish, false, u"Logged time error",
         u"Zoom Error"},
        {"rows at one second", sameSecond, 1, Language::kChinese, false, u"载入数据有错误！",
         u"缩放水平轴"},
        {"interval below a second", withinASecond, 2, Language::kEnglish, true,
         u"Logged time error", u"Zoom Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Language::setIndex(c.lang);
        boxes.clear();
        auto dialog = dialogFor(c.rows, c.divisions);
        EXPECT_EQ(dialog->prepare(), c.opens);
        if (!c.opens) {
            EXPECT_EQ(dialog->result(), QDialog::Rejected);
        }
        if (!c.text) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QString::fromUtf16(c.text));
        EXPECT_EQ(boxes[0].caption, QString::fromUtf16(c.caption));
        EXPECT_EQ(boxes[0].icon, MessageBoxes::Icon::Warning);
    }
}

// Four rows with 4 divisions fail the count check. exec() has to run that check itself and return
// without an event loop, or the test would hang, as nobody closes the dialog.
TEST_F(TimeRangeDialogTest, ExecOfADialogThatCancelledItselfReturnsAtOnce) {
    auto dialog = dialogFor(kFiveMinutes, 4);
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Data number is too small to zoom!");
}

TEST_F(TimeRangeDialogTest, IntervalBelowASecondRefusesOk) {
    auto dialog = dialogFor({"2014-03-05 09:00:00", "2014-03-05 09:00:00", "2014-03-05 09:00:01"});
    ASSERT_TRUE(dialog->prepare());
    // prepare() has already warned about the interval. Dropping that box leaves only the one
    // raised by OK.
    boxes.clear();
    // This window is exactly the logged span, so the refusal can only come from the interval.
    pick(*dialog, "2014-03-05 09:00:00", "2014-03-05 09:00:01");
    clickOk(*dialog);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Logged time error");
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(log->rangeStart(), 0);
    EXPECT_EQ(log->rangeEnd(), -1);
}

// An empty graph list is no error: prepare() succeeds without a box, but the inputs and OK are
// disabled.
TEST_F(TimeRangeDialogTest, WithoutGraphsOnlyCancelIsLeft) {
    auto dialog = dialogFor(kFiveMinutes, 2, {});
    EXPECT_TRUE(dialog->prepare());
    EXPECT_TRUE(boxes.empty());
    // Asking for QWidget finds these controls of different classes, because findChild also matches
    // subclasses.
    for (const char* name : {"IDC_START_DATE", "IDC_START_TIME", "IDC_STOP_DATE", "IDC_STOP_TIME",
                             "IDC_GRAPH_LIST", "IDOK"})
        EXPECT_FALSE(control<QWidget>(*dialog, name)->isEnabled()) << name;
    EXPECT_TRUE(control<QPushButton>(*dialog, "IDCANCEL")->isEnabled());
    control<QPushButton>(*dialog, "IDCANCEL")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(log->rangeEnd(), -1);
}

} // namespace
