#pragma once

#include <QToolBar>

// The print preview's tool bar: print, page setup, fit page height, fit page width and close.
// Hidden until the preview opens.
class CKVPreViewToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit CKVPreViewToolBar(QWidget* parent = nullptr);

    // The captions in the current language.
    void retranslate();

signals:
    void commandTriggered(int commandId);
};
