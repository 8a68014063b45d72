#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

// Turns the program's logging categories on (or leaves them as they start) and keeps what they
// write while it lives, as "category: text".
class LogCapture {
public:
    explicit LogCapture(bool categoriesOn) {
        if (categoriesOn)
            QLoggingCategory::setFilterRules(QStringLiteral("tavrix.*=true"));
        lines().clear();
        previous_ = qInstallMessageHandler(&LogCapture::keep);
    }
    ~LogCapture() {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static QStringList& lines() {
        static QStringList kept;
        return kept;
    }

private:
    static void keep(QtMsgType, const QMessageLogContext& context, const QString& text) {
        lines().append(QString::fromLatin1(context.category) + QStringLiteral(": ") + text);
    }

    QtMessageHandler previous_ = nullptr;
};
