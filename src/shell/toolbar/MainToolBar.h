#pragma once

#include "shell/toolbar/ImageStripToolBar.h"

#include <QList>
#include <QString>

class ConnectionStateLabel;
class QAction;

// The main window's tool bar: print preview (twice), start logging, device clock, log interval,
// alarm limits and device properties, each with its caption under the image, followed by the
// label that shows the state of the connection with the logger. Every button starts disabled;
// the window enables the commands it serves. The captions take the first shared font, so
// SharedFonts::create() comes first.
class MainToolBar : public ImageStripToolBar {
    Q_OBJECT
public:
    // Buttons by index, the separator at index 2 included.
    static constexpr int kButtonCount = 8;
    static constexpr int kSeparatorIndex = 2;
    // The gap between the last button and the connection-state label.
    static constexpr int kLabelGap = 10;

    explicit MainToolBar(QWidget* parent = nullptr);

    // The action of button index; the separator's action at kSeparatorIndex, null out of range.
    QAction* buttonAction(int index) const;

    // Both print preview buttons carry the same command and change together.
    void setCommandEnabled(int commandId, bool enabled);
    // True when the bar has buttons of the command and all of them are enabled.
    bool isCommandEnabled(int commandId) const;

    // The whole text, however much of it the label shows.
    void setConnectionState(const QString& text);
    QString connectionState() const;

    // Sets the captions in the current language and the button size again.
    void retranslate();

signals:
    void commandTriggered(int commandId);

protected:
    bool event(QEvent* event) override;

private:
    void addButtons();
    void addConnectionLabel();
    void setCaptions();
    void evenButtonWidths();
    void placeConnectionLabel();
    QList<QAction*> actionsOf(int commandId) const;

    QList<QAction*> buttons_;
    ConnectionStateLabel* connectionLabel_ = nullptr;
};
