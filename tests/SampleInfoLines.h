#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// The page lines of the sample log as they must come out, kept once for the library's tests and
// the tool's: tests/fixtures/QM-05_SAMPLE.info-*.txt, one line each, blanks kept.
inline QStringList sampleInfoLines(const QString& variant) {
    QFile file(QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.info-") + variant +
               QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("missing fixture ") + file.fileName()};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}
