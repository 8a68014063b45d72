#include "KVTabWnd.h"

#include "CLogTag.h"
#include "KVLogInf.h"
#include "KVLogStatsticsWnd.h"
#include "ShellTexts.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <array>

namespace {
constexpr std::array<TextPair, KVTabWnd::kTabCount> kCaptions{
    ShellTexts::kLogSupport, ShellTexts::kLogSetup, ShellTexts::kLogStatistics,
    ShellTexts::kLogGraph};
} // namespace

KVTabWnd::KVTabWnd(LogList& logs, QWidget* parent)
    : QTabWidget(parent), notePage_(new CLogTag(logs)), setupPage_(new KVLogInf(logs)),
      statisticsPage_(new KVLogStatsticsWnd(logs)), chartPage_(new QWidget) {
    setObjectName(QStringLiteral("IDC_TAB_WINDOW"));
    for (LogTextPage* page : std::array<LogTextPage*, 3>{notePage_, setupPage_, statisticsPage_})
        addTab(addInsetPage(scrolled(page)), QString());
    addTab(addInsetPage(chartPage_), QString());
    retranslate();
}

// A text page wider or taller than the tab window scrolls; otherwise it fills the room.
QWidget* KVTabWnd::scrolled(QWidget* page) {
    auto* area = new QScrollArea;
    area->setObjectName(page->objectName() + QStringLiteral("_SCROLL"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

QWidget* KVTabWnd::addInsetPage(QWidget* page) {
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(kPageInset, kPageInset, kPageInset, kPageInset);
    layout->addWidget(page);
    return holder;
}

void KVTabWnd::setChartPage(QWidget* chart) {
    if (!chart || chart == chartPage_)
        return;
    QLayout* layout = widget(ChartTab)->layout();
    delete layout->replaceWidget(chartPage_, chart); // the layout hands back the old item
    delete chartPage_;
    chartPage_ = chart;
}

void KVTabWnd::retranslate() {
    for (int tab = 0; tab < kTabCount; ++tab)
        setTabText(tab, kCaptions[size_t(tab)].get());
}

void KVTabWnd::refreshPages() {
    notePage_->refresh();
    setupPage_->refresh();
    statisticsPage_->refresh();
}
