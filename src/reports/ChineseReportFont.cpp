#include "ChineseReportFont.h"

#include <QFileInfo>
#include <fontconfig/fontconfig.h>

namespace {
// Faces known to render through the PDF writer's TrueType loader, best first.
const QStringList& renderingFaces() {
    static const QStringList faces = {QStringLiteral("wqy-zenhei.ttc"),
                                      QStringLiteral("gkai00mp.ttf"), QStringLiteral("uming.ttc"),
                                      QStringLiteral("ukai.ttc")};
    return faces;
}
// Faces that load but draw most glyphs blank.
const QStringList& blankFaces() {
    static const QStringList faces = {QStringLiteral("DroidSansFallback"),
                                      QStringLiteral("DroidSansFallbackFull"),
                                      QStringLiteral("wqy-microhei")};
    return faces;
}

bool isTrueTypeFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("ttf") || suffix == QLatin1String("ttc");
}
} // namespace

const QString& ChineseReportFont::path() {
    static const QString found = choose(chineseFontFiles());
    return found;
}

QString ChineseReportFont::choose(const QStringList& candidates) {
    const QString preferred = QString::fromUtf16(kPreferredFile);
    for (const QString& file : candidates) {
        if (QFileInfo(file).fileName().compare(preferred, Qt::CaseInsensitive) == 0)
            return file;
    }
    for (const QString& face : renderingFaces()) {
        for (const QString& file : candidates) {
            if (QFileInfo(file).fileName().compare(face, Qt::CaseInsensitive) == 0)
                return file;
        }
    }
    for (const QString& file : candidates) {
        if (isTrueTypeFile(file) && !blankFaces().contains(QFileInfo(file).completeBaseName()))
            return file;
    }
    return {};
}

QStringList ChineseReportFont::chineseFontFiles() {
    QStringList files;
    // A configuration of our own, freed after the one listing, rather than fontconfig's
    // process-wide one.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return files;
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcObjectSet* fields = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* fonts = FcFontList(config, pattern, fields)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                files.append(QString::fromUtf8(reinterpret_cast<const char*>(file)));
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(fields);
    FcLangSetDestroy(languages);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    files.sort(); // fontconfig's order is the cache's, not a stable one
    return files;
}
