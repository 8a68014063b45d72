/*
 * Builds the preview's buttons from one table of command ids, object names, icons and captions. A
 * click sends the button's id out through commandTriggered(); the bar runs no command itself. The
 * actions start without text, and retranslate() finds them again by object name to set their
 * captions.
 */
#include "shell/printing/PrintPreviewToolBar.h"

#include "logdata/values/TextTables.h"
#include "shell/window/CommandIds.h"

#include <QAction>
#include <QStyle>
#include <array>

namespace {

struct Button {
    int commandId; // 0 for a separator
    // The key by which retranslate() finds the action, so it must be unique within the bar; null
    // for a separator.
    const char* objectName;
    QStyle::StandardPixmap image;
    TextPair caption;
};

using namespace CommandId;
// The size counts the separators too. Too large a number would leave zeroed entries at the end,
// and these would become separators.
const std::array<Button, 7> kButtons{{
    {ID_FILE_PRINT, "ID_FILE_PRINT", QStyle::SP_DialogSaveButton, {u"Print", u"打印"}},
    {ID_FILE_PRINT_SETUP,
     "ID_FILE_PRINT_SETUP",
     QStyle::SP_FileDialogDetailedView,
     {u"Page Setup", u"页面设置"}},
    {0, nullptr, QStyle::SP_CustomBase, {}},
    {ID_PREVIEW_FIT_HEIGHT,
     "ID_PREVIEW_FIT_HEIGHT",
     QStyle::SP_ArrowDown,
     {u"Fit Height", u"适合高度"}},
    {ID_PREVIEW_FIT_WIDTH,
     "ID_PREVIEW_FIT_WIDTH",
     QStyle::SP_ArrowRight,
     {u"Fit Width", u"适合宽度"}},
    {0, nullptr, QStyle::SP_CustomBase, {}},
    {ID_PREVIEW_CLOSE, "ID_PREVIEW_CLOSE", QStyle::SP_DialogCloseButton, {u"Close", u"关闭"}},
}};

} // namespace

PrintPreviewToolBar::PrintPreviewToolBar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("IDR_PREVIEW_TOOLBAR"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(32, 32));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const Button& button : kButtons) {
        if (button.commandId == 0) {
            addSeparator();
            continue;
        }
        QAction* action = addAction(style()->standardIcon(button.image), QString());
        action->setObjectName(QString::fromLatin1(button.objectName));
        action->setData(button.commandId);
        // The lambda keeps its own copy of the id, so it does not depend on the loop variable.
        connect(action, &QAction::triggered, this,
                [this, id = button.commandId] { emit commandTriggered(id); });
    }
    retranslate();
    hide();
}

void PrintPreviewToolBar::retranslate() {
    for (const Button& button : kButtons) {
        if (button.commandId == 0)
            continue;
        if (auto* action = findChild<QAction*>(QString::fromLatin1(button.objectName)))
            action->setText(button.caption.get());
    }
}
