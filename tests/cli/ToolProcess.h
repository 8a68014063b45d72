#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One run of the built tavrix-cli, as the device tests make it.
struct ToolRun {
    int exitCode = -1; // -1 when the tool did not end in time or crashed
    QStringList out;   // the non-empty lines of standard output
    QString err;
};

// Starts the tool in the English locale with the simulated loggers of simDir; extraEnv holds
// further variables as NAME=value.
inline void startTool(QProcess& process, const QStringList& args, const QString& simDir,
                      const QStringList& extraEnv = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : extraEnv)
        env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    env.insert(QStringLiteral("TAVRIX_SIM_DIR"), simDir);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TAVRIX_CLI), args);
}

// Runs the tool in the English locale with the simulated loggers of simDir; input is written to
// its standard input, which is then closed.
inline ToolRun runTool(const QStringList& args, const QString& simDir, int timeoutMs = 60000,
                       const QStringList& extraEnv = {}, const QByteArray& input = {}) {
    QProcess process;
    startTool(process, args, simDir, extraEnv);
    if (process.waitForStarted(timeoutMs)) {
        process.write(input);
        process.closeWriteChannel();
    }
    ToolRun run;
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
