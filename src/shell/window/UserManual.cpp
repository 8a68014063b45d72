#include "shell/window/UserManual.h"

#include "logdata/values/TextTables.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Both come from the build: the installed documentation folder and the build tree's copy of
// the manual, each relative to the folder of the program.
constexpr const char* kInstalledManual = TAVRIX_MANUAL_INSTALLED;
constexpr const char* kBuildTreeManual = TAVRIX_MANUAL_BUILD_TREE;
} // namespace

QString UserManual::languageFolder(int lang) {
    return lang == Language::kChinese ? QStringLiteral("zh") : QStringLiteral("en");
}

QStringList UserManual::candidates(const QString& binDir, int lang) {
    const QString page = languageFolder(lang) + QStringLiteral("/index.html");
    QStringList pages;
    for (const char* manual : {kInstalledManual, kBuildTreeManual})
        pages << QDir::cleanPath(binDir + u'/' + QString::fromUtf8(manual) + u'/' + page);
    return pages;
}

QString UserManual::find(const QString& binDir, int lang) {
    for (const QString& page : candidates(binDir, lang)) {
        if (QFileInfo(page).isFile())
            return page;
    }
    return {};
}
