#pragma once

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// One run of a program: its exit code (-1 when it crashed or did not end in time) and output.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs program with args in the English locale and UTC, with the further variables of extraEnv.
inline ProgramRun runProgram(const QString& program, const QStringList& args,
                             const QProcessEnvironment& extraEnv = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    env.insert(extraEnv);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    ProgramRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The Debian package that the PackageBuild test made of this build, unpacked with dpkg-deb
// into a scratch root once per test program, its maintainer scripts into DEBIAN/.
class UnpackedPackage {
public:
    static const UnpackedPackage& instance() {
        static const std::unique_ptr<UnpackedPackage> kPackage(new UnpackedPackage);
        return *kPackage;
    }

    // Why the tests cannot run here (a tool the machine lacks); empty when they can.
    QString skipReason;
    // Why the package could not be unpacked; empty once it is.
    QString problem;
    QString debFile;

    QString path(const QString& inRoot) const { return root_.filePath(inRoot); }

private:
    UnpackedPackage() {
        for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                skipReason = QStringLiteral("%1 is not installed: no package was made").arg(tool);
        if (!skipReason.isEmpty())
            return;
        const QStringList debs = QDir(QStringLiteral(TAVRIX_PACKAGE_DIR))
                                     .entryList({QStringLiteral("tavrix_*.deb")}, QDir::Files);
        if (debs.size() != 1) {
            problem =
                QStringLiteral("not one package in " TAVRIX_PACKAGE_DIR ": ") + debs.join(u' ');
            return;
        }
        debFile = QStringLiteral(TAVRIX_PACKAGE_DIR "/") + debs.front();
        for (const QString& part : {QStringLiteral("-x"), QStringLiteral("-e")}) {
            const QString into = part == u"-x" ? root_.path() : path(QStringLiteral("DEBIAN"));
            const ProgramRun unpack = runProgram(QStringLiteral("dpkg-deb"), {part, debFile, into});
            if (unpack.exitCode != 0) {
                problem = QStringLiteral("dpkg-deb %1 failed: ").arg(part) + unpack.err;
                return;
            }
        }
    }

    QTemporaryDir root_;
};

// Skips the test where the machine cannot make the package, fails it where it was not made.
#define REQUIRE_UNPACKED_PACKAGE()                                                                 \
    do {                                                                                           \
        if (!UnpackedPackage::instance().skipReason.isEmpty())                                     \
            GTEST_SKIP() << UnpackedPackage::instance().skipReason.toStdString();                  \
        ASSERT_TRUE(UnpackedPackage::instance().problem.isEmpty())                                 \
            << UnpackedPackage::instance().problem.toStdString();                                  \
    } while (false)
