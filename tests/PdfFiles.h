#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

// What a written PDF file holds, read back with poppler's tools (pdfinfo, pdftotext, pdftoppm),
// as a reader of the report would see it.
namespace PdfFiles {

inline QByteArray runTool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The number of pages, 0 when the file is no PDF.
inline int pageCount(const QString& path) {
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {path}));
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(info);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The lines of page first .. last as laid out on the page.
inline QStringList layoutLines(const QString& path, int first, int last) {
    const QByteArray text =
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(first),
                 QStringLiteral("-l"), QString::number(last), path, QStringLiteral("-")});
    return QString::fromUtf8(text).split(u'\n');
}

// The first line of the page's text that matches pattern, empty when none does.
inline QString lineMatching(const QStringList& lines, const QString& pattern) {
    const QRegularExpression expression(pattern);
    for (const QString& line : lines) {
        if (expression.match(line).hasMatch())
            return line;
    }
    return {};
}

// A word of a page with its box, in points from the top left of the page.
struct Word {
    QString text;
    double left = 0;
    double top = 0;
};

inline std::vector<Word> words(const QString& path, int page) {
    const QString html = QString::fromUtf8(
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                 QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")}));
    static const QRegularExpression kWord(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" "
                       "yMax=\"[\\d.]+\">([^<]*)</word>"));
    std::vector<Word> found;
    for (const QRegularExpressionMatch& match : kWord.globalMatch(html))
        found.push_back(
            {match.captured(3), match.captured(1).toDouble(), match.captured(2).toDouble()});
    return found;
}

// A page drawn at 72 dots per inch: one pixel per point, rows from the top of the page.
struct Picture {
    int width = 0;
    int height = 0;
    QByteArray rgb;

    struct Colour {
        int red = 0;
        int green = 0;
        int blue = 0;
    };
    // The pixel at (x, y) in points from the page's bottom left, as the report places things.
    Colour at(int x, int yFromBottom) const {
        const int y = height - 1 - yFromBottom;
        if (x < 0 || x >= width || y < 0 || y >= height)
            return {};
        const qsizetype i = (qsizetype(y) * width + x) * 3;
        return {uchar(rgb[i]), uchar(rgb[i + 1]), uchar(rgb[i + 2])};
    }
};

inline Picture render(const QString& path, int page) {
    const QByteArray ppm =
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                 QString::number(page), QStringLiteral("-l"), QString::number(page), path});
    // "P6\n<width> <height>\n255\n" and the pixels.
    static const QRegularExpression kHeader(QStringLiteral("^P6\\s+(\\d+)\\s+(\\d+)\\s+255\\s"));
    const QRegularExpressionMatch match = kHeader.match(QString::fromLatin1(ppm.left(40)));
    Picture picture;
    if (!match.hasMatch())
        return picture;
    picture.width = match.captured(1).toInt();
    picture.height = match.captured(2).toInt();
    picture.rgb = ppm.mid(match.capturedLength(0));
    return picture;
}

} // namespace PdfFiles
