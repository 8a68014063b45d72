#pragma once

#include <QFile>
#include <QString>
#include <string>

// The bytes of a file of tests/fixtures; empty when it cannot be read.
inline std::string fixtureText(const char* name) {
    QFile file(QStringLiteral(TAVRIX_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}
