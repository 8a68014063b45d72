/*
 * Builds the main tool bar from one constant table and keeps its actions in a list with the same
 * indexes. A click leaves as commandTriggered() with the command number, and enabling comes back
 * in by that number, so callers need not know which buttons carry it. The connection label lies
 * outside the layout and is placed again whenever the bar is resized, laid out, shown or
 * retranslated.
 */
#include "shell/toolbar/MainToolBar.h"

#include "shell/toolbar/ConnectionStateLabel.h"
#include "shell/toolbar/ToolBarTexts.h"
#include "shell/window/CommandIds.h"
#include "shell/window/SharedFonts.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <algorithm>
#include <array>

namespace {
// One entry of the bar, in display order. The image is a position in the strips, and the caption
// holds both languages, so a language switch needs only the texts set again.
struct Button {
    int commandId; // 0 for the separator
    const char* objectName;
    int image;
    TextPair caption;
};

using namespace CommandId;
using namespace ToolBarTexts;
// The separator takes no image of the strips.
constexpr std::array<Button, MainToolBar::kButtonCount> kButtons{{
    {ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW_0", 0, kPrint},
    {ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW_1", 1, kPreview},
    {0, nullptr, -1, {}},
    {ID_START_LOG, "ID_START_LOG", 2, kStart},
    {ID_DEVICE_TIME, "ID_DEVICE_TIME", 3, kTime},
    {ID_INTERVAL_TIME, "ID_INTERVAL_TIME", 4, kInterval},
    {ID_ALARM, "ID_ALARM", 5, kAlarm},
    {ID_PROPERTIES, "ID_PROPERTIES", 6, kDevice},
}};
constexpr int kCaptionFont = 1;
} // namespace

MainToolBar::MainToolBar(QWidget* parent) : ImageStripToolBar(parent) {
    setObjectName(QStringLiteral("IDR_TOOLBAR"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFont(SharedFonts::font(kCaptionFont));
    // A failed load is not fatal: icon() then returns null icons and the buttons are still made.
    if (!loadStrips(kNormalStrip, kHotStrip, kDisabledStrip))
        qWarning("The tool-bar images could not be loaded; the buttons show their captions only.");
    // The images must be loaded by now, because each action takes its icon when it is made. Widths
    // come last, since they are measured with the captions in place.
    addButtons();
    addConnectionLabel();
    setCaptions();
    evenButtonWidths();
}

void MainToolBar::addButtons() {
    for (const Button& button : kButtons) {
        if (button.commandId == 0) {
            // The separator's action is stored too; without it, the indexes of buttons_ and
            // kButtons would part from entry 2 on.
            buttons_.append(addSeparator());
            continue;
        }
        QAction* action = addAction(icon(button.image), QString());
        action->setObjectName(QString::fromLatin1(button.objectName));
        action->setData(button.commandId);
        action->setEnabled(false);
        const int commandId = button.commandId;
        // The signal carries the command, not the button, so both print preview buttons report the
        // same number.
        connect(action, &QAction::triggered, this,
                [this, commandId] { emit commandTriggered(commandId); });
        buttons_.append(action);
    }
}

void MainToolBar::addConnectionLabel() {
    // A child outside the bar's layout: it is placed by hand after every layout change, so that
    // it takes all the room right of the buttons.
    connectionLabel_ = new ConnectionStateLabel(this);
    connectionLabel_->setObjectName(QStringLiteral("ConnectionStateLabel"));
    connectionLabel_->setFullText(QStringLiteral(" "));
}

QAction* MainToolBar::buttonAction(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

QList<QAction*> MainToolBar::actionsOf(int commandId) const {
    QList<QAction*> found;
    for (int i = 0; i < kButtonCount; ++i) {
        // The test for 0 keeps the separator out of the result, even when 0 is asked for.
        if (kButtons[size_t(i)].commandId == commandId && commandId != 0)
            found.append(buttons_[i]);
    }
    return found;
}

void MainToolBar::setCommandEnabled(int commandId, bool enabled) {
    for (QAction* action : actionsOf(commandId))
        action->setEnabled(enabled);
}

bool MainToolBar::isCommandEnabled(int commandId) const {
    const QList<QAction*> found = actionsOf(commandId);
    // std::all_of is true for an empty list, so a command without buttons has to be ruled out
    // first.
    return !found.isEmpty() &&
           std::all_of(found.begin(), found.end(), [](QAction* a) { return a->isEnabled(); });
}

void MainToolBar::setConnectionState(const QString& text) {
    connectionLabel_->setFullText(text);
}

QString MainToolBar::connectionState() const {
    return connectionLabel_->fullText();
}

void MainToolBar::setCaptions() {
    for (int i = 0; i < kButtonCount; ++i) {
        if (kButtons[size_t(i)].commandId != 0)
            buttons_[i]->setText(kButtons[size_t(i)].caption.get());
    }
}

// All buttons take the width of the widest caption, so the bar keeps an even rhythm in both
// languages.
void MainToolBar::evenButtonWidths() {
    QList<QWidget*> widgets;
    int widest = 0;
    for (QAction* action : buttons_) {
        // The separator is left out of the measuring and keeps its own width.
        QWidget* widget = action->isSeparator() ? nullptr : widgetForAction(action);
        if (!widget)
            continue;
        widget->setMinimumWidth(0);
        widest = qMax(widest, widget->sizeHint().width());
        widgets.append(widget);
    }
    // A second pass, because the widest is known only after the last button: hints of 48, 60 and
    // 52 give all three a minimum of 60.
    for (QWidget* widget : widgets)
        widget->setMinimumWidth(widest);
}

void MainToolBar::retranslate() {
    setCaptions();
    setIconSize(QSize(kImageSize, kImageSize));
    evenButtonWidths();
    // The layout is redone at once rather than in a later event, because the label is placed from
    // the last button's new geometry.
    layout()->invalidate();
    layout()->activate();
    placeConnectionLabel();
}

void MainToolBar::placeConnectionLabel() {
    const QWidget* last = widgetForAction(buttons_.last());
    // right() is the last pixel inside the button, hence the + 1. A button at 400 with width 60
    // has right() 459, so the label starts at 460 + 10 = 470.
    const int left = (last ? last->geometry().right() + 1 : 0) + kLabelGap;
    const int textHeight = connectionLabel_->fontMetrics().height();
    // In a bar 800 wide that label gets 330 pixels; if the buttons fill the bar, the width stops
    // at 0.
    connectionLabel_->setGeometry(left, (height() - textHeight) / 2, qMax(0, width() - left),
                                  textHeight);
}

bool MainToolBar::event(QEvent* event) {
    // The bar's layout has placed the buttons by the time these reach the bar itself.
    const bool handled = ImageStripToolBar::event(event);
    // The label is placed on top of the base class's handling, whose result is returned unchanged.
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::LayoutRequest:
    case QEvent::Show:
        placeConnectionLabel();
        break;
    default:
        break;
    }
    return handled;
}
