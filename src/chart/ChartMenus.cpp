#include "chart/ChartMenus.h"

#include "chart/ChartState.h"
#include "logdata/record/Log.h"

#include <QMenu>

namespace {

QString text(const ChartState& state, const char* english, const char* chinese) {
    return QString::fromUtf8(state.language == 1 ? chinese : english);
}

void addItem(QMenu& menu, const QString& label, int id) {
    menu.addAction(label)->setData(id);
}

} // namespace

int ChartMenus::zoomAllId(const ChartState& state) {
    return state.graphs.count() + 1;
}

std::unique_ptr<QMenu> ChartMenus::graphMenu(const ChartState& state, const Log* log,
                                             QWidget* parent) {
    auto menu = std::make_unique<QMenu>(parent);
    for (int i = 0; i < state.graphs.count(); ++i) {
        const ChartGraph& graph = state.graphs[i];
        const bool shown = log && log->isShown(graph.channel);
        const QString verb = shown ? text(state, "Close", "关闭") : text(state, "Open", "打开");
        addItem(*menu, verb + u' ' + graph.title, i + 1);
    }
    addItem(*menu, text(state, "Zoom All", "显示完整曲线"), zoomAllId(state));
    return menu;
}

std::unique_ptr<QMenu> ChartMenus::hiddenGraphsMenu(const ChartState& state, QWidget* parent) {
    auto menu = std::make_unique<QMenu>(parent);
    for (int i = 0; i < state.graphs.count(); ++i) {
        const ChartGraph& graph = state.graphs[i];
        if (!graph.visible)
            addItem(*menu, text(state, "Open ", "打开 ") + graph.title, i + 1);
    }
    if (menu->isEmpty())
        return nullptr;
    return menu;
}
