#include "ChartMenus.h"

#include "CChart.h"
#include "logdata/KVFile.h"

#include <QMenu>

namespace {

QString text(const CChart& chart, const char* english, const char* chinese) {
    return QString::fromUtf8(chart.language() == 1 ? chinese : english);
}

void addItem(QMenu& menu, const QString& label, int id) {
    menu.addAction(label)->setData(id);
}

} // namespace

int ChartMenus::zoomAllId(const CChart& chart) {
    return chart.graphCount() + 1;
}

std::unique_ptr<QMenu> ChartMenus::graphMenu(const CChart& chart, QWidget* parent) {
    const KVFile* log = chart.currentLog();
    auto menu = std::make_unique<QMenu>(parent);
    for (int i = 0; i < chart.graphCount(); ++i) {
        const ChartGraph& graph = *chart.graph(i);
        const bool shown = log && log->isShown(graph.channel);
        const QString verb = shown ? text(chart, "Close", "关闭") : text(chart, "Open", "打开");
        addItem(*menu, verb + u' ' + graph.title, i + 1);
    }
    addItem(*menu, text(chart, "Zoom All", "显示完整曲线"), zoomAllId(chart));
    return menu;
}

std::unique_ptr<QMenu> ChartMenus::hiddenGraphsMenu(const CChart& chart, QWidget* parent) {
    auto menu = std::make_unique<QMenu>(parent);
    for (int i = 0; i < chart.graphCount(); ++i) {
        const ChartGraph& graph = *chart.graph(i);
        if (!graph.visible)
            addItem(*menu, text(chart, "Open ", "打开 ") + graph.title, i + 1);
    }
    if (menu->isEmpty())
        return nullptr;
    return menu;
}
