#pragma once

// The fixture of the tool's tests against simulated loggers: a simulator folder of the test's
// own, and the test skipped where a real logger is plugged in, since the tool takes the first
// logger it finds and real ones come first.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class SimulatedLoggerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(simDir_.isValid());
        static const bool kRealLogger = realLoggerPresent();
        if (kRealLogger)
            GTEST_SKIP() << "a real logger is plugged in";
    }

    QString simDir() const { return simDir_.path(); }

private:
    static bool realLoggerPresent() {
        QTemporaryDir empty;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVRIX_SIM_DIR"), empty.path());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TAVRIX_CLI),
                      {QStringLiteral("device"), QStringLiteral("list")});
        return process.waitForFinished(60000) && process.exitCode() == 0;
    }

    QTemporaryDir simDir_;
};
