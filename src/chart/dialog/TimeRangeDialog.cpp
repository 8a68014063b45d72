/*
 * Lets the user choose a start and a stop time and turns them into the log's statistics range. The
 * constructor only builds the controls; the start checks run once, from prepare() or exec(), and
 * fill the span and the pickers that the OK handler relies on. OK turns the pickers into seconds,
 * has the span check them and map them to rows, and writes the rows to the log just before
 * accepting. A cancelled or refused choice leaves the log as it was.
 */
#include "chart/dialog/TimeRangeDialog.h"

#include "logdata/record/Log.h"
#include "logdata/values/LocalTime.h"
#include "ui/MessageBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

namespace {

constexpr TextPair kCaption{u"Statistics Select", u"设置水平坐标范围"};
constexpr TextPair kOk{u"OK", u"确定"};
constexpr TextPair kCancel{u"Cancel", u"取消"};
constexpr TextPair kStart{u"Start:", u"开始："};
constexpr TextPair kStop{u"Stop:", u"结束："};
constexpr TextPair kGraph{u"Wave:", u"曲线："};

// The pickers and the log both count in the machine's local time, converted the way the log's
// row times are (mktime), so a picker showing a row's time gives back exactly that row's time.
int64_t localSeconds(const QDate& date, const QTime& time) {
    return LocalTime::viaMktime(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                                time.second());
}

// Local time, to match the mktime conversion in localSeconds(): broken down as UTC, the pickers
// would be off by the zone's offset.
std::tm calendarFields(int64_t seconds) {
    std::tm fields{};
    const std::time_t time = std::time_t(seconds);
    // A time that cannot be converted gives all-zero fields, which dateOf() turns into an invalid
    // date (day 0) and timeOf() into midnight.
    if (!localtime_r(&time, &fields))
        fields = std::tm{};
    return fields;
}

QDate dateOf(int64_t seconds) {
    const std::tm fields = calendarFields(seconds);
    // tm counts years from 1900 and months from 0: tm_year 124, tm_mon 0 and tm_mday 15 make 15
    // January 2024.
    return QDate(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday);
}

QTime timeOf(int64_t seconds) {
    const std::tm fields = calendarFields(seconds);
    // tm_sec may be 60 in a leap second, which QTime treats as invalid, so it is shown as 59.
    return QTime(fields.tm_hour, fields.tm_min, std::min(fields.tm_sec, 59));
}

// The locale's short date, with the year in full so that no century has to be guessed.
QString shortDateFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // dd/MM/yy becomes dd/MM/yyyy. A format that already has four letters is left alone, since
    // replacing each yy in it would make eight.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QDateEdit* datePicker(const char* name, QWidget* parent) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(shortDateFormat(picker->locale()));
    picker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return picker;
}

QTimeEdit* timePicker(const char* name, QWidget* parent) {
    auto* picker = new QTimeEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    picker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return picker;
}

QLabel* label(const char* name, QWidget* parent) {
    auto* made = new QLabel(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

} // namespace

TimeRangeDialog::TimeRangeDialog(Log& log, const QStringList& graphTitles, int currentGraph,
                                 int currentGraphRowDivisions, QWidget* parent)
    : QDialog(parent), log_(log), graphTitles_(graphTitles), selectedGraph_(currentGraph),
      rowDivisions_(currentGraphRowDivisions) {
    setObjectName(QStringLiteral("IDD_SET_AXIS_X"));
    setModal(true);
    // The controls must exist before setTexts(), which writes to them through their pointers.
    buildControls();
    setTexts(Language::index());
}

void TimeRangeDialog::buildControls() {
    startLabel_ = label("IDC_START_LABEL", this);
    stopLabel_ = label("IDC_STOP_LABEL", this);
    graphLabel_ = label("IDC_GRAPH_LABEL", this);
    graphList_ = new QComboBox(this);
    graphList_->setObjectName(QStringLiteral("IDC_GRAPH_LIST"));
    startDate_ = datePicker("IDC_START_DATE", this);
    startTimeEdit_ = timePicker("IDC_START_TIME", this);
    stopDate_ = datePicker("IDC_STOP_DATE", this);
    stopTimeEdit_ = timePicker("IDC_STOP_TIME", this);
    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("IDOK"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("IDCANCEL"));

    // The graph list stays hidden: the dialog works on the chart's current graph.
    graphLabel_->hide();
    graphList_->hide();

    auto* grid = new QGridLayout;
    grid->addWidget(startLabel_, 0, 0);
    grid->addWidget(startDate_, 0, 1);
    grid->addWidget(startTimeEdit_, 0, 2);
    grid->addWidget(stopLabel_, 1, 0);
    grid->addWidget(stopDate_, 1, 1);
    grid->addWidget(stopTimeEdit_, 1, 2);
    grid->addWidget(graphLabel_, 2, 0);
    grid->addWidget(graphList_, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // OK goes through acceptWindow() and not straight to accept(), so that a refused window keeps
    // the dialog open.
    connect(okButton_, &QPushButton::clicked, this, &TimeRangeDialog::acceptWindow);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(graphList_, &QComboBox::currentIndexChanged, this,
            [this](int index) { selectedGraph_ = index; });
}

void TimeRangeDialog::setTexts(int lang) {
    setWindowTitle(kCaption.get(lang));
    okButton_->setText(kOk.get(lang));
    cancelButton_->setText(kCancel.get(lang));
    startLabel_->setText(kStart.get(lang));
    stopLabel_->setText(kStop.get(lang));
    graphLabel_->setText(kGraph.get(lang));
}

bool TimeRangeDialog::prepare() {
    // The answer is kept because the checks show message boxes and fill the pickers: a second run
    // would repeat the warning and overwrite what the user has entered.
    if (!prepared_)
        prepared_ = runStartChecks();
    if (!*prepared_)
        setResult(Rejected);
    return *prepared_;
}

int TimeRangeDialog::exec() {
    if (!prepare())
        return Rejected;
    return QDialog::exec();
}

void TimeRangeDialog::disableChoice() {
    for (QWidget* control : std::initializer_list<QWidget*>{graphList_, startDate_, startTimeEdit_,
                                                            stopDate_, stopTimeEdit_, okButton_})
        control->setEnabled(false);
}

// Without graphs there is no row axis to zoom: only Cancel is left. Rows less than a second
// apart (or running backwards) keep the dialog open too, and OK then repeats their message.
bool TimeRangeDialog::runStartChecks() {
    if (graphTitles_.isEmpty()) {
        // span_ stays empty on this path, which acceptWindow() takes as nothing to apply.
        disableChoice();
        return true;
    }
    const int currentGraph = selectedGraph_; // filling the list selects its first item
    graphList_->addItems(graphTitles_);
    // Goes through the connected handler: with graph 2 current, addItems() into the empty list
    // sets selectedGraph_ to 0 and this sets it back to 2.
    graphList_->setCurrentIndex(currentGraph);

    // With 10 divisions a log of 10 rows is refused and one of 11 passes. This comes before the
    // times are read: given a division count of zero or more, it turns away an empty log, which
    // has no first or last time.
    if (TimeRangeSelection::tooFewRows(log_.rowCount(), rowDivisions_)) {
        warn(TimeRangeSelection::tooFewRowsMessage());
        return false;
    }
    span_.emplace(log_.times().first(), log_.times().last(), log_.rowCount());
    showLoggedSpan(*span_);
    // Equal first and last times end the dialog, while a span that only lacks a whole-second
    // interval is warned about and stays open: 101 rows over 50 seconds give 50 / 100 = 0.
    if (span_->spansNoTime()) {
        warn(TimeRangeSelection::loggedTimeErrorMessage());
        return false;
    }
    if (!span_->hasInterval())
        warn(TimeRangeSelection::loggedTimeErrorMessage());
    return true;
}

// Starts the pickers at the widest window check() accepts: with a positive interval, OK pressed
// unchanged selects the first row through the last.
void TimeRangeDialog::showLoggedSpan(const TimeRangeSelection& span) {
    startDate_->setDate(dateOf(span.firstLogged()));
    startTimeEdit_->setTime(timeOf(span.firstLogged()));
    stopDate_->setDate(dateOf(span.lastLogged()));
    stopTimeEdit_->setTime(timeOf(span.lastLogged()));
}

void TimeRangeDialog::acceptWindow() {
    // Unset when the start checks have not run or stopped before reading the log's times, as they
    // do without graphs.
    if (!span_)
        return;
    // No positive interval to divide by.
    if (!span_->hasInterval()) {
        warn(TimeRangeSelection::loggedTimeErrorMessage());
        return;
    }
    const int64_t start = startTime();
    const int64_t stop = stopTime();
    const TimeRangeSelection::Fault fault = span_->check(start, stop);
    if (fault != TimeRangeSelection::Fault::None) {
        refuse(TimeRangeSelection::message(fault));
        return;
    }
    // The interval is positive and check() has passed, the two conditions rows() needs; the first
    // row then does not come after the last.
    const TimeRangeSelection::Rows rows = span_->rows(start, stop);
    log_.setRangeStart(rows.first);
    log_.setRangeEnd(rows.last);
    accept();
}

int64_t TimeRangeDialog::startTime() const {
    return localSeconds(startDate_->date(), startTimeEdit_->time());
}

int64_t TimeRangeDialog::stopTime() const {
    return localSeconds(stopDate_->date(), stopTimeEdit_->time());
}

// For faults of the log itself, which no choice in the pickers can change; refuse() is for a
// window the user can correct.
void TimeRangeDialog::warn(const TimeRangeMessage& message) {
    MessageBoxes::show(this, message.text.get(), message.caption.get(),
                       MessageBoxes::Icon::Warning);
}

void TimeRangeDialog::refuse(const TimeRangeMessage& message) {
    MessageBoxes::show(this, message.text.get(), message.caption.get(), MessageBoxes::Icon::Error);
}
