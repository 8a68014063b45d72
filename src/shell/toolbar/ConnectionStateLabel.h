#pragma once

#include <QLabel>
#include <QString>

class QFontMetrics;

// The tool bar's connection-state label. A text wider than the label keeps its end whole when
// it ends with the logger's clock and battery (the live readings): the channel readings before
// them are cut short instead. Any other text is cut at its end. A cut text has the whole text as
// its tooltip.
class ConnectionStateLabel : public QLabel {
    Q_OBJECT
public:
    explicit ConnectionStateLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return fullText_; }

    // The text as it fits into the width.
    static QString fitted(const QString& text, const QFontMetrics& metrics, int width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFitted();

    QString fullText_;
};
