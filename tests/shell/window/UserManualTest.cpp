// Help finds the manual page of the window's language beside an installed program and beside
// the program of a build tree, and names every place it looked when there is none.
#include "shell/window/UserManual.h"

#include "logdata/values/TextTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// QStrings in failure messages as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// A folder tree in a temporary folder: the program's folder and the pages written into it.
class ManualTree {
public:
    QString path(const char* relative) const { return root_.filePath(QString::fromUtf8(relative)); }
    QString program(const char* relative) const {
        EXPECT_TRUE(QDir().mkpath(path(relative)));
        return path(relative);
    }
    void writePage(const char* relative) const {
        const QString page = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(page).path()));
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html/>");
    }

private:
    QTemporaryDir root_;
};

struct Layout {
    const char* name;
    const char* program; // the program's folder, relative to the root
    const char* englishPage;
    const char* chinesePage;
};

class UserManualLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(UserManualLayout, FindsThePageOfEachLanguage) {
    const Layout layout = GetParam();
    ManualTree tree;
    tree.writePage(layout.englishPage);
    tree.writePage(layout.chinesePage);
    const QString binDir = tree.program(layout.program);

    EXPECT_EQ(UserManual::find(binDir, Language::kEnglish), tree.path(layout.englishPage));
    EXPECT_EQ(UserManual::find(binDir, Language::kChinese), tree.path(layout.chinesePage));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, UserManualLayout,
    ::testing::Values(Layout{"Installed", "usr/bin", "usr/share/doc/tavrix/manual/en/index.html",
                             "usr/share/doc/tavrix/manual/zh/index.html"},
                      Layout{"BuildTree", "build/src/app", "build/docs/manual/en/index.html",
                             "build/docs/manual/zh/index.html"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserManual, PrefersTheInstalledManualAndTakesOnlyFiles) {
    ManualTree tree;
    const QString binDir = tree.program("a/b/bin");
    // The build tree's place of a program in a/b/bin is a/docs/manual; the installed one
    // a/b/share/doc/tavrix/manual, which holds a folder where the page should be.
    tree.writePage("a/docs/manual/en/index.html");
    ASSERT_TRUE(QDir().mkpath(tree.path("a/b/share/doc/tavrix/manual/en/index.html")));
    EXPECT_EQ(UserManual::find(binDir, Language::kEnglish),
              tree.path("a/docs/manual/en/index.html"));

    tree.writePage("a/b/share/doc/tavrix/manual/zh/index.html");
    tree.writePage("a/docs/manual/zh/index.html");
    EXPECT_EQ(UserManual::find(binDir, Language::kChinese),
              tree.path("a/b/share/doc/tavrix/manual/zh/index.html"));
}

TEST(UserManual, MissingManualGivesNothingAndNamesBothPlaces) {
    ManualTree tree;
    const QString binDir = tree.program("prefix/bin");
    // A page of the other language is no page of this one.
    tree.writePage("prefix/share/doc/tavrix/manual/en/index.html");

    EXPECT_TRUE(UserManual::find(binDir, Language::kChinese).isEmpty());
    EXPECT_EQ(UserManual::candidates(binDir, Language::kChinese),
              QStringList({tree.path("prefix/share/doc/tavrix/manual/zh/index.html"),
                           tree.path("docs/manual/zh/index.html")}));
}

} // namespace
