/*
 * Builds the tab window from three text pages that share one log list, and a slot for the chart.
 * Each text page goes into a scroll area, then into an inset holder, and the holder is what
 * becomes the tab. Tabs are added without captions; retranslate() fills these in and can run again
 * for another language.
 */
#include "shell/pages/PageTabs.h"

#include "shell/pages/NotePage.h"
#include "shell/pages/SetupPage.h"
#include "shell/pages/StatisticsPage.h"
#include "shell/window/ShellTexts.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <array>

namespace {
// Read by tab number in retranslate(), so the entries must keep the order of the Tab enum.
constexpr std::array<TextPair, PageTabs::kTabCount> kCaptions{
    ShellTexts::kLogSupport, ShellTexts::kLogSetup, ShellTexts::kLogStatistics,
    ShellTexts::kLogGraph};
} // namespace

PageTabs::PageTabs(LogList& logs, QWidget* parent)
    : QTabWidget(parent), notePage_(new NotePage(logs)), setupPage_(new SetupPage(logs)),
      statisticsPage_(new StatisticsPage(logs)), chartPage_(new QWidget) {
    setObjectName(QStringLiteral("IDC_TAB_WINDOW"));
    for (LogTextPage* page : std::array<LogTextPage*, 3>{notePage_, setupPage_, statisticsPage_})
        addTab(addInsetPage(scrolled(page)), QString());
    addTab(addInsetPage(chartPage_), QString());
    retranslate();
}

// A text page wider or taller than the tab window scrolls; otherwise it fills the room.
QWidget* PageTabs::scrolled(QWidget* page) {
    auto* area = new QScrollArea;
    area->setObjectName(page->objectName() + QStringLiteral("_SCROLL"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

QWidget* PageTabs::addInsetPage(QWidget* page) {
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(kPageInset, kPageInset, kPageInset, kPageInset);
    layout->addWidget(page);
    return holder;
}

void PageTabs::setChartPage(QWidget* chart) {
    if (!chart || chart == chartPage_)
        return;
    // The tab's widget is the inset holder, so the new chart takes the old page's place inside the
    // holder's layout.
    QLayout* layout = widget(ChartTab)->layout();
    delete layout->replaceWidget(chartPage_, chart); // the layout hands back the old item
    // replaceWidget() only takes the old page out of the layout; it would live on as the holder's
    // child.
    delete chartPage_;
    chartPage_ = chart;
}

void PageTabs::retranslate() {
    for (int tab = 0; tab < kTabCount; ++tab)
        setTabText(tab, kCaptions[size_t(tab)].get());
}

void PageTabs::refreshPages() {
    notePage_->refresh();
    setupPage_->refresh();
    statisticsPage_->refresh();
}
