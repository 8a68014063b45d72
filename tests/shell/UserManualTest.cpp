// Help finds the manual page of the window's language beside an installed program and beside
// the program of a build tree, and names every place it looked when there is none.
#include "shell/UserManual.h"

#include "logdata/TextTables.h"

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

void writePage(const QString& path) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html/>");
}

struct Layout {
    const char* name;
    const char* program;    // the program's folder, relative to the root
    const char* manualRoot; // where the manual's language folders are, relative to the root
};

class UserManualLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(UserManualLayout, FindsThePageOfEachLanguage) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const Layout layout = GetParam();
    const QString manual = root.filePath(QString::fromUtf8(layout.manualRoot));
    writePage(manual + "/en/index.html");
    writePage(manual + "/zh/index.html");
    const QString binDir = root.filePath(QString::fromUtf8(layout.program));
    ASSERT_TRUE(QDir().mkpath(binDir));

    EXPECT_EQ(UserManual::find(binDir, Language::English), manual + "/en/index.html");
    EXPECT_EQ(UserManual::find(binDir, Language::Chinese), manual + "/zh/index.html");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, UserManualLayout,
    ::testing::Values(Layout{"Installed", "usr/bin", "usr/share/doc/tavrix/manual"},
                      Layout{"BuildTree", "build/src/app", "build/docs/manual"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserManual, PrefersTheInstalledManualAndTakesOnlyFiles) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString binDir = root.filePath("a/b/bin");
    ASSERT_TRUE(QDir().mkpath(binDir));
    // The build tree's place of a program in a/b/bin is a/docs/manual; the installed one
    // a/b/share/doc/tavrix/manual, which holds a folder where the page should be.
    writePage(root.filePath("a/docs/manual/en/index.html"));
    ASSERT_TRUE(QDir().mkpath(root.filePath("a/b/share/doc/tavrix/manual/en/index.html")));
    EXPECT_EQ(UserManual::find(binDir, Language::English),
              root.filePath("a/docs/manual/en/index.html"));

    writePage(root.filePath("a/b/share/doc/tavrix/manual/zh/index.html"));
    writePage(root.filePath("a/docs/manual/zh/index.html"));
    EXPECT_EQ(UserManual::find(binDir, Language::Chinese),
              root.filePath("a/b/share/doc/tavrix/manual/zh/index.html"));
}

TEST(UserManual, MissingManualGivesNothingAndNamesBothPlaces) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString binDir = root.filePath("prefix/bin");
    ASSERT_TRUE(QDir().mkpath(binDir));
    // A page of the other language is no page of this one.
    writePage(root.filePath("prefix/share/doc/tavrix/manual/en/index.html"));

    EXPECT_TRUE(UserManual::find(binDir, Language::Chinese).isEmpty());
    EXPECT_EQ(UserManual::candidates(binDir, Language::Chinese),
              QStringList({root.filePath("prefix/share/doc/tavrix/manual/zh/index.html"),
                           root.filePath("docs/manual/zh/index.html")}));
}

} // namespace
