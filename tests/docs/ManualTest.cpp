// The user manual: each page is well-formed, every local link and image of it resolves (a link
// into a page names one of that page's ids), the English and the Chinese page have the same
// sections in the same order, the build tree holds the same copy that Help opens there, and
// each page shows every usage that the command-line tool's help lists.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

const QString kManual = QStringLiteral(TAVRIX_MANUAL_SOURCE);
const QString kBuildTreeManual = QStringLiteral(TAVRIX_MANUAL_BUILD_TREE);

struct Page {
    QString path;
    QString lang;
    QStringList ids;      // every id, in document order
    QStringList sections; // the ids of the h2 and h3 headings, in document order
    QStringList links;    // href of a and link, src of img, as written
    QString error;        // the parser's complaint, with its line
};

Page readPage(const QString& path) {
    Page page{path, {}, {}, {}, {}, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        page.error = "cannot open " + path;
        return page;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        const QString name = xml.name().toString();
        if (name == "html")
            page.lang = attributes.value("lang").toString();
        if (attributes.hasAttribute("id")) {
            page.ids << attributes.value("id").toString();
            if (name == "h2" || name == "h3")
                page.sections << page.ids.last();
        }
        if ((name == "a" || name == "link") && attributes.hasAttribute("href"))
            page.links << attributes.value("href").toString();
        if (name == "img")
            page.links << attributes.value("src").toString();
    }
    if (xml.hasError())
        page.error = QString("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
    return page;
}

QStringList manualPages() {
    QStringList pages;
    QDirIterator it(kManual, {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        pages << it.next();
    pages.sort();
    return pages;
}

TEST(Manual, EveryPageIsWellFormedWithUniqueIds) {
    const QStringList pages = manualPages();
    ASSERT_GE(pages.size(), 2);
    for (const QString& path : pages) {
        const Page page = readPage(path);
        EXPECT_TRUE(page.error.isEmpty()) << page.error.toStdString();
        EXPECT_FALSE(page.sections.isEmpty()) << path.toStdString();
        QStringList seen;
        for (const QString& id : page.ids) {
            EXPECT_FALSE(seen.contains(id))
                << path.toStdString() << ": id " << id.toStdString() << " twice";
            seen << id;
        }
    }
}

TEST(Manual, EveryLocalLinkAndImageResolves) {
    QMap<QString, Page> pages;
    for (const QString& path : manualPages())
        pages.insert(QFileInfo(path).canonicalFilePath(), readPage(path));
    for (const Page& page : pages) {
        for (const QString& link : page.links) {
            const QUrl url(link);
            if (!url.scheme().isEmpty()) {
                EXPECT_TRUE(url.scheme() == "https" || url.scheme() == "http")
                    << page.path.toStdString() << ": " << link.toStdString();
                continue;
            }
            const QString target =
                url.path().isEmpty()
                    ? QFileInfo(page.path).canonicalFilePath()
                    : QFileInfo(QFileInfo(page.path).dir(), url.path()).canonicalFilePath();
            if (target.isEmpty()) {
                ADD_FAILURE() << page.path.toStdString() << ": " << link.toStdString()
                              << " is not there";
                continue;
            }
            // A page may only reach what the manual's folder holds: that is what gets installed.
            EXPECT_TRUE(target.startsWith(QDir(kManual).canonicalPath() + '/'))
                << page.path.toStdString() << ": " << link.toStdString();
            if (url.hasFragment()) {
                EXPECT_TRUE(pages.contains(target) && pages[target].ids.contains(url.fragment()))
                    << page.path.toStdString() << ": no id for " << link.toStdString();
            }
        }
    }
}

TEST(Manual, EnglishAndChinesePagesHaveTheSameSections) {
    const Page english = readPage(kManual + "/en/index.html");
    const Page chinese = readPage(kManual + "/zh/index.html");
    ASSERT_TRUE(english.error.isEmpty()) << english.error.toStdString();
    ASSERT_TRUE(chinese.error.isEmpty()) << chinese.error.toStdString();
    EXPECT_EQ(english.lang, "en");
    EXPECT_EQ(chinese.lang, "zh-CN");
    EXPECT_EQ(english.sections, chinese.sections);
    EXPECT_EQ(english.ids, chinese.ids);
}

QMap<QString, QByteArray> fileDigests(const QString& folder) {
    QMap<QString, QByteArray> digests;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            digests.insert(QDir(folder).relativeFilePath(file.fileName()),
                           QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return digests;
}

TEST(Manual, TheBuildTreeHoldsTheSameCopy) {
    const auto source = fileDigests(kManual);
    const auto copy = fileDigests(kBuildTreeManual);
    EXPECT_EQ(source.keys(), copy.keys());
    for (auto it = source.begin(); it != source.end(); ++it)
        EXPECT_EQ(copy.value(it.key()), it.value()) << it.key().toStdString() << " differs";
}

// The usage lines of `tavrix-cli --help`, "tavrix-cli info FILE [--lang en|zh] ..." and so on.
QStringList cliUsageLines() {
    QProcess cli;
    cli.start(QStringLiteral(TAVRIX_CLI), {QStringLiteral("--help")});
    EXPECT_TRUE(cli.waitForFinished(30000));
    QStringList usages;
    static const QRegularExpression kUsage(QStringLiteral("^(Usage:)? *(tavrix-cli .*)$"));
    for (const QString& line : QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n')) {
        if (const auto match = kUsage.match(line); match.hasMatch())
            usages << match.captured(2).trimmed();
    }
    return usages;
}

TEST(Manual, EveryPageShowsEveryUsageOfTheCommandLineTool) {
    const QStringList usages = cliUsageLines();
    ASSERT_GT(usages.size(), 20);
    for (const char* page : {"/en/index.html", "/zh/index.html"}) {
        QFile file(kManual + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QString& usage : usages)
            EXPECT_TRUE(text.contains(usage)) << page << " lacks " << usage.toStdString();
    }
}

} // namespace
