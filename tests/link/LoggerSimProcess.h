#pragma once

// tavrix-logger-sim as a process of its own, for the end-to-end tests: started with its
// simulator directory in TAVRIX_SIM_DIR, taken as plugged in once it says so (its socket then
// takes connections), unplugged with SIGTERM, as a user ends it. Header-only, so that the
// tool's tests can use it too.

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <chrono>

class LoggerSimProcess {
public:
    // Far beyond what a start or an end takes, even on a loaded machine.
    static constexpr int kDeadlineMs = 30000;

    LoggerSimProcess(const QString& directory, const QString& name, const QStringList& options)
        : socketPath_(QDir(directory).filePath(name + QStringLiteral(".sock"))) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVRIX_SIM_DIR"), directory);
        process_.setProcessEnvironment(env);
        process_.setReadChannel(QProcess::StandardError);
        process_.start(QStringLiteral(TAVRIX_SIM),
                       QStringList{QStringLiteral("--name"), name} + options);
    }

    ~LoggerSimProcess() { stop(); }
    LoggerSimProcess(const LoggerSimProcess&) = delete;
    LoggerSimProcess& operator=(const LoggerSimProcess&) = delete;

    const QString& socketPath() const { return socketPath_; }
    // What the simulator has said on standard error so far.
    const QString& messages() const { return messages_; }

    // Waits until the simulator reports its logger plugged in; false when it ends or stays
    // silent past the deadline.
    bool waitUntilPluggedIn() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
        while (!messages_.contains(QStringLiteral("plugged in at"))) {
            if (process_.state() == QProcess::NotRunning || std::chrono::steady_clock::now() > end)
                return false;
            process_.waitForReadyRead(100);
            messages_ += QString::fromLocal8Bit(process_.readAllStandardError());
        }
        return true;
    }

    // Unplugs the logger and ends the program; true when it ended on its own, cleanly.
    bool stop() {
        if (process_.state() == QProcess::NotRunning)
            return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
        process_.terminate();
        if (!process_.waitForFinished(kDeadlineMs)) {
            process_.kill();
            process_.waitForFinished(kDeadlineMs);
            return false;
        }
        messages_ += QString::fromLocal8Bit(process_.readAllStandardError());
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }

    // Ends the program at once, as a crash would: its socket file stays behind.
    void kill() {
        process_.kill();
        process_.waitForFinished(kDeadlineMs);
    }

private:
    QString socketPath_;
    QProcess process_;
    QString messages_;
};
