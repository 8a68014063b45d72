#pragma once

#include <QTabWidget>

class NotePage;
class SetupPage;
class StatisticsPage;
class LogList;

// The tab window of the main window: the note page, the log setup page, the statistics page and
// the chart, in this order, each inset a little from the tab's area; the text pages scroll when
// their lines need more room than the tab has. Selecting a tab shows its
// page and hides the others. The chart comes from its own view; until it is set, tab 3 holds an
// empty page.
class PageTabs : public QTabWidget {
    Q_OBJECT
public:
    enum Tab { NoteTab, SetupTab, StatisticsTab, ChartTab, kTabCount };
    static constexpr int kPageInset = 3;

    explicit PageTabs(LogList& logs, QWidget* parent = nullptr);

    NotePage* notePage() const { return notePage_; }
    SetupPage* setupPage() const { return setupPage_; }
    StatisticsPage* statisticsPage() const { return statisticsPage_; }
    QWidget* chartPage() const { return chartPage_; }
    // The tab window takes the chart; the empty page or an earlier chart is destroyed.
    void setChartPage(QWidget* chart);

    // Sets the four captions in the current language again.
    void retranslate();
    // Redraws the three text pages for the current log.
    void refreshPages();

private:
    static QWidget* scrolled(QWidget* page);
    QWidget* addInsetPage(QWidget* page);

    NotePage* notePage_;
    SetupPage* setupPage_;
    StatisticsPage* statisticsPage_;
    QWidget* chartPage_;
};
