#include "../SampleInfoLines.h"
#include "UnpackedPackage.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList kPrograms = {u"usr/bin/tavrix"_s, u"usr/bin/tavrix-cli"_s,
                               u"usr/bin/tavrix-logger-sim"_s};

TEST(Package, HoldsWhatTheDesktopLooksFor) {
    REQUIRE_UNPACKED_PACKAGE();
    const UnpackedPackage& package = UnpackedPackage::instance();
    QStringList files = kPrograms;
    files << u"usr/share/applications/io.tavrix.Tavrix.desktop"_s
          << u"usr/share/metainfo/io.tavrix.Tavrix.metainfo.xml"_s
          << u"usr/share/mime/packages/tavrix-zkf.xml"_s
          << u"usr/share/icons/hicolor/scalable/apps/tavrix.svg"_s
          << u"usr/lib/udev/rules.d/70-tavrix-logger.rules"_s
          << u"usr/share/man/man1/tavrix-cli.1.gz"_s
          << u"usr/share/man/man1/tavrix-logger-sim.1.gz"_s
          << u"usr/share/man/zh_CN/man1/tavrix-cli.1.gz"_s
          << u"usr/share/doc/tavrix/examples/QM-05_SAMPLE.CSV"_s;
    for (int size : {32, 48, 64, 128, 256})
        files << u"usr/share/icons/hicolor/%1x%1/apps/tavrix.png"_s.arg(size);
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo(package.path(file)).isFile()) << file.toStdString();
    for (const QString& program : kPrograms)
        EXPECT_TRUE(QFileInfo(package.path(program)).isExecutable()) << program.toStdString();
}

TEST(Package, ProgramsAreStrippedOfTheirDebugInformation) {
    REQUIRE_UNPACKED_PACKAGE();
    if (QStandardPaths::findExecutable(u"file"_s).isEmpty())
        GTEST_SKIP() << "file(1) is not installed";
    for (const QString& program : kPrograms) {
        const ProgramRun run =
            runProgram(u"file"_s, {u"-b"_s, UnpackedPackage::instance().path(program)});
        EXPECT_TRUE(run.out.contains(u"ELF"_s) && !run.out.contains(u"not stripped"_s) &&
                    !run.out.contains(u"debug_info"_s))
            << program.toStdString() << ": " << run.out.toStdString();
    }
}

TEST(Package, DependsOnTheLibrariesItsProgramsLoad) {
    REQUIRE_UNPACKED_PACKAGE();
    const ProgramRun run =
        runProgram(u"dpkg-deb"_s, {u"-f"_s, UnpackedPackage::instance().debFile, u"Depends"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Found by dpkg-shlibdeps in the programs, and the window's platform plugins besides.
    for (const QString& dependency :
         {u"libc6 "_s, u"libqt6core6 "_s, u"libqt6widgets6 "_s, u"libqt6printsupport6 "_s,
          u"libhpdf-"_s, u"libhidapi-"_s, u"libudev1 "_s, u"qt6-qpa-plugins"_s})
        EXPECT_TRUE(run.out.contains(dependency))
            << dependency.toStdString() << " not in " << run.out.toStdString();
}

// Where udev does not run or udevadm is missing (a chroot, a container, a build root), the
// maintainer scripts must neither fail nor try anything: a failing script fails the install.
TEST(Package, MaintainerScriptsSucceedWithoutUdev) {
    REQUIRE_UNPACKED_PACKAGE();
    const UnpackedPackage& package = UnpackedPackage::instance();
    QTemporaryDir emptyPath;
    QProcessEnvironment noUdevadm;
    noUdevadm.insert(u"PATH"_s, emptyPath.path());
    const std::vector<QStringList> calls = {
        {u"postinst"_s, u"configure"_s, u"0.1.0"_s},
        {u"postinst"_s, u"abort-upgrade"_s},
        {u"postrm"_s, u"remove"_s},
        {u"postrm"_s, u"purge"_s},
        {u"postrm"_s, u"upgrade"_s, u"0.1.0"_s},
    };
    for (const QStringList& call : calls) {
        const QString script = package.path(u"DEBIAN/"_s + call.front());
        EXPECT_TRUE(QFileInfo(script).isExecutable()) << script.toStdString();
        const ProgramRun run =
            runProgram(u"/bin/sh"_s, QStringList{script} + call.mid(1), noUdevadm);
        EXPECT_EQ(run.exitCode, 0)
            << call.join(u' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(run.err, QString()) << call.join(u' ').toStdString();
    }
}

TEST(Package, UnpackedToolRunsOnTheExampleLog) {
    REQUIRE_UNPACKED_PACKAGE();
    const UnpackedPackage& package = UnpackedPackage::instance();
    const QString tool = package.path(u"usr/bin/tavrix-cli"_s);

    const ProgramRun help = runProgram(tool, {u"--help"_s});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(u"Usage: tavrix-cli info FILE"_s)) << help.out.toStdString();

    const ProgramRun info = runProgram(
        tool, {u"info"_s, package.path(u"usr/share/doc/tavrix/examples/QM-05_SAMPLE.CSV"_s)});
    EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
    QString lines = info.out;
    if (lines.endsWith(u'\n'))
        lines.chop(1);
    EXPECT_EQ(lines.split(u'\n'), sampleInfoLines(u"en"_s));
}

// Runs of white space as one space, for comparing text that man has laid out again.
QString folded(const QString& text) {
    return text.simplified();
}

// Each page must say every line of the help it was made of, in its language: a line lost or
// cut on the way from the help text to roff shows here.
TEST(Package, ManPagesSayWhatTheProgramsHelpSays) {
    REQUIRE_UNPACKED_PACKAGE();
    if (QStandardPaths::findExecutable(u"man"_s).isEmpty())
        GTEST_SKIP() << "man is not installed";
    const UnpackedPackage& package = UnpackedPackage::instance();
    struct PageCase {
        QString program;
        QString lang;
        QString page;
    };
    const std::vector<PageCase> cases = {
        {u"tavrix-cli"_s, u"C.UTF-8"_s, u"usr/share/man/man1/tavrix-cli.1.gz"_s},
        {u"tavrix-cli"_s, u"zh_CN.UTF-8"_s, u"usr/share/man/zh_CN/man1/tavrix-cli.1.gz"_s},
        {u"tavrix-logger-sim"_s, u"C.UTF-8"_s, u"usr/share/man/man1/tavrix-logger-sim.1.gz"_s},
    };
    for (const PageCase& c : cases) {
        QProcessEnvironment env;
        env.insert(u"LANG"_s, c.lang);
        const ProgramRun help =
            runProgram(package.path(u"usr/bin/"_s + c.program), {u"--help"_s}, env);
        ASSERT_EQ(help.exitCode, 0) << c.program.toStdString();
        env.insert(u"LANG"_s, u"C.UTF-8"_s);
        env.insert(u"MANWIDTH"_s, u"250"_s);
        const ProgramRun page = runProgram(u"man"_s, {u"-l"_s, package.path(c.page)}, env);
        ASSERT_EQ(page.exitCode, 0) << c.page.toStdString() << ": " << page.err.toStdString();
        const QString shown = folded(page.out);
        QStringList lines = help.out.split(u'\n', Qt::SkipEmptyParts);
        // The synopsis shows the usage lines without the word before the first.
        lines.front() = lines.front().mid(lines.front().indexOf(c.program));
        for (const QString& line : lines)
            EXPECT_TRUE(shown.contains(folded(line)))
                << c.page.toStdString() << " lacks: " << line.toStdString();
    }
}

} // namespace
