#pragma once

#include <QToolBar>

// The print preview's tool bar: print, page setup, fit page height, fit page width and close.
// Hidden until the preview opens.
class PrintPreviewToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit PrintPreviewToolBar(QWidget* parent = nullptr);

    // The captions in the current language.
    void retranslate();

signals:
    void commandTriggered(int commandId);
};
