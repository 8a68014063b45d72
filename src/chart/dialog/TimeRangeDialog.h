#pragma once

#include "chart/dialog/TimeRangeSelection.h"

#include <QDialog>
#include <QStringList>
#include <optional>

class Log;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;

// The time range dialog: the user picks a start and a stop date and time, and OK makes the rows
// between them the log's statistics range. The chart hands over its graph titles, its current
// graph and the number of divisions of that graph's row axis.
//
// The start checks can end the dialog before it is shown (a log too short to zoom, or one whose
// first and last rows carry the same time). exec() runs them first, and when they cancel the
// dialog it returns Rejected at once without showing it; a caller that wants the checks without
// the event loop, as the tests do, calls prepare() itself.
class TimeRangeDialog : public QDialog {
    Q_OBJECT
public:
    TimeRangeDialog(Log& log, const QStringList& graphTitles, int currentGraph,
                    int currentGraphRowDivisions, QWidget* parent = nullptr);

    // The start checks. False when the dialog cancelled itself (its result is then Rejected).
    // Runs once; later calls give the first answer.
    bool prepare();
    // prepare() when it has not run yet; Rejected at once when it cancelled the dialog.
    int exec() override;

    int selectedGraph() const { return selectedGraph_; }

private:
    void buildControls();
    void setTexts(int lang);
    void disableChoice();
    bool runStartChecks();
    void showLoggedSpan(const TimeRangeSelection& span);
    void acceptWindow();
    int64_t startTime() const;
    int64_t stopTime() const;
    void warn(const TimeRangeMessage& message);
    void refuse(const TimeRangeMessage& message);

    Log& log_;
    QStringList graphTitles_;
    int selectedGraph_ = -1;
    int rowDivisions_ = 0;
    std::optional<bool> prepared_;
    std::optional<TimeRangeSelection> span_;

    QLabel* startLabel_ = nullptr;
    QLabel* stopLabel_ = nullptr;
    QLabel* graphLabel_ = nullptr;
    QComboBox* graphList_ = nullptr;
    QDateEdit* startDate_ = nullptr;
    QTimeEdit* startTimeEdit_ = nullptr;
    QDateEdit* stopDate_ = nullptr;
    QTimeEdit* stopTimeEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
