#include "reports/pdf/ChineseReportFont.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <fontconfig/fontconfig.h>
#include <optional>

namespace {
// Faces known to render through the PDF writer's TrueType loader, best first.
const QStringList& renderingFaces() {
    static const QStringList kFaces = {QStringLiteral("wqy-zenhei.ttc"),
                                       QStringLiteral("gkai00mp.ttf"), QStringLiteral("uming.ttc"),
                                       QStringLiteral("ukai.ttc")};
    return kFaces;
}
// Faces that load but draw most glyphs blank.
const QStringList& blankFaces() {
    static const QStringList kFaces = {QStringLiteral("DroidSansFallback"),
                                       QStringLiteral("DroidSansFallbackFull"),
                                       QStringLiteral("wqy-microhei")};
    return kFaces;
}

// The tables that every TrueType font has and the writer reads first.
constexpr const char* kNeededTables[] = {"head", "cmap", "hmtx", "hhea", "maxp"};
constexpr int kMaxTables = 64;
constexpr int kOffsetTableSize = 12;
constexpr int kTableRecordSize = 16;

quint32 bigEndian32(const QByteArray& bytes, qsizetype at) {
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint16 bigEndian16(const QByteArray& bytes, qsizetype at) {
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

// The offset of the font's table directory: 0 for a font file, the first font's for a
// collection; none for anything else.
std::optional<quint32> directoryOffset(QFile& file) {
    const QByteArray head = file.read(kOffsetTableSize + 4);
    if (head.size() < kOffsetTableSize)
        return std::nullopt;
    if (!head.startsWith("ttcf"))
        return 0;
    if (head.size() < kOffsetTableSize + 4 || bigEndian32(head, 8) == 0)
        return std::nullopt;
    return bigEndian32(head, kOffsetTableSize);
}

bool isTrueTypeFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("ttf") || suffix == QLatin1String("ttc");
}
} // namespace

bool ChineseReportFont::isReadable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<quint32> offset = directoryOffset(file);
    if (!offset || !file.seek(*offset))
        return false;
    const QByteArray table = file.read(kOffsetTableSize);
    if (table.size() < kOffsetTableSize ||
        (bigEndian32(table, 0) != 0x00010000 && !table.startsWith("true")))
        return false;
    const int tables = bigEndian16(table, 4);
    if (tables == 0 || tables > kMaxTables)
        return false;
    const QByteArray records = file.read(qint64(tables) * kTableRecordSize);
    if (records.size() < qsizetype(tables) * kTableRecordSize)
        return false;
    QList<QByteArray> tags;
    for (int i = 0; i < tables; ++i) {
        const qsizetype at = qsizetype(i) * kTableRecordSize;
        const quint64 end = quint64(bigEndian32(records, at + 8)) + bigEndian32(records, at + 12);
        if (end > quint64(file.size()))
            return false;
        tags.append(records.mid(at, 4));
    }
    for (const char* needed : kNeededTables) {
        if (!tags.contains(QByteArray(needed)))
            return false;
    }
    return true;
}

const QString& ChineseReportFont::path() {
    static const QString kFound = choose(chineseFontFiles());
    return kFound;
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
