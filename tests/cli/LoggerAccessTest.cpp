// The device commands in-process against a made-up platform whose logger keeps the user out
// (its hidraw node without the logger's udev rule): what they say and how they end.

#include "../link/FakeHidPlatform.h"
#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/device/DeviceListCommand.h"
#include "cli/device/LoggerLink.h"
#include "link/hid/HidDevice.h"
#include "logdata/values/TextTables.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr HidAttributes kLogger{0x0471, 0xFFF0};
const QString kRule = u"/usr/lib/udev/rules.d/70-tavrix-logger.rules"_s;

// What the tool writes, caught in temporary files.
class CapturedOutput {
public:
    CapturedOutput() : out_(std::tmpfile()), err_(std::tmpfile()), output_(out_, err_) {}
    ~CapturedOutput() {
        std::fclose(out_);
        std::fclose(err_);
    }
    CliOutput& output() { return output_; }
    QStringList outLines() { return text(out_).split(u'\n', Qt::SkipEmptyParts); }
    QString out() { return text(out_); }
    QString err() { return text(err_); }

private:
    static QString text(std::FILE* file) {
        std::fflush(file);
        std::rewind(file);
        QByteArray bytes;
        char buffer[4096];
        while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file))
            bytes.append(buffer, qsizetype(got));
        return QString::fromUtf8(bytes);
    }

    std::FILE* out_;
    std::FILE* err_;
    CliOutput output_;
};

// Loggers whose hidraw nodes keep the user out, as the platform tells it: the rest are listed,
// the fix is said once for each one kept out, and the exit code says not all are usable.
TEST(LoggerAccess, DeviceListNamesALoggerWithoutRightsWithItsFixAndFails) {
    struct Case {
        const char* what;
        std::vector<FakeInterface> interfaces;
        int lang;
        int exitCode;
        QStringList listed;
        QStringList deniedPaths;
        QStringList fixWords; // what the fix says besides the rule's path
    };
    const FakeInterface keyboard{u"/dev/hidraw0"_s, HidAttributes{0x046D, 0xC31C}};
    const std::vector<Case> cases = {
        {"the only logger, in English",
         {keyboard, {u"/dev/hidraw3"_s, kLogger, true, false, true}},
         Language::kEnglish,
         1,
         {},
         {u"/dev/hidraw3"_s},
         {u"no permission"_s, u"Install the Tavrix package"_s, u"unplug"_s}},
        {"beside one that opens, in Chinese",
         {keyboard, {u"/dev/hidraw3"_s, kLogger, true, false, true}, {u"/dev/hidraw5"_s, kLogger}},
         Language::kChinese,
         1,
         {u"/dev/hidraw5\t0x0471\t0xfff0"_s},
         {u"/dev/hidraw3"_s},
         {u"没有打开它的权限"_s, u"安装 Tavrix 软件包"_s, u"重新插入"_s}},
        {"two kept out",
         {{u"/dev/hidraw3"_s, kLogger, true, false, true},
          {u"/dev/hidraw4"_s, kLogger, true, false, true}},
         Language::kEnglish,
         1,
         {},
         {u"/dev/hidraw3"_s, u"/dev/hidraw4"_s},
         {u"no permission"_s}},
        {"every logger opens",
         {keyboard, {u"/dev/hidraw5"_s, kLogger}},
         Language::kEnglish,
         0,
         {u"/dev/hidraw5\t0x0471\t0xfff0"_s},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeHidPlatform platform;
        platform.interfaces = c.interfaces;
        CapturedOutput captured;
        EXPECT_EQ(DeviceListCommand::report(HidDevice::listLoggers(platform, {}), c.lang,
                                            captured.output()),
                  c.exitCode);
        EXPECT_EQ(captured.outLines(), c.listed);
        const QStringList errors = captured.err().split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(errors.size(), c.deniedPaths.size()) << captured.err().toStdString();
        for (qsizetype i = 0; i < errors.size(); ++i) {
            EXPECT_TRUE(errors[i].contains(c.deniedPaths[i])) << errors[i].toStdString();
            EXPECT_TRUE(errors[i].contains(kRule)) << errors[i].toStdString();
            for (const QString& word : c.fixWords)
                EXPECT_TRUE(errors[i].contains(word)) << errors[i].toStdString();
        }

        // In JSON every logger is listed; the one kept out carries its fix as "error".
        CapturedOutput json;
        EXPECT_EQ(DeviceListCommand::report(HidDevice::listLoggers(platform, {}), c.lang,
                                            json.output(), true),
                  c.exitCode);
        const QJsonArray loggers =
            QJsonDocument::fromJson(json.out().toUtf8()).object().value(u"loggers"_s).toArray();
        ASSERT_EQ(loggers.size(), c.listed.size() + c.deniedPaths.size())
            << json.out().toStdString();
        for (const QJsonValue logger : loggers) {
            const QString path = logger[u"path"_s].toString();
            const QJsonValue error = logger[u"error"_s];
            if (c.deniedPaths.contains(path))
                EXPECT_TRUE(error.toString().contains(kRule)) << path.toStdString();
            else
                EXPECT_TRUE(error.isNull()) << path.toStdString();
        }
    }
}

// device probe, status, download and the settings commands open the logger through LoggerLink.
TEST(LoggerAccess, ACommandThatOpensTheLoggerSaysWhatFixesTheRights) {
    struct Case {
        int lang;
        QString fixWords;
    };
    for (const Case& c : {Case{Language::kEnglish, u"unplug the logger"_s},
                          Case{Language::kChinese, u"拔下记录仪并重新插入"_s}}) {
        auto platform = std::make_unique<FakeHidPlatform>();
        platform->interfaces = {{u"/dev/hidraw3"_s, kLogger, true, false, true}};
        FakeHidPlatform& fake = *platform;
        CapturedOutput captured;
        LoggerLink link(captured.output(), std::move(platform));
        QObject receiver;
        EXPECT_EQ(link.open(&receiver, c.lang), ExitDeviceFailed);
        const QString err = captured.err();
        EXPECT_TRUE(err.contains(u"/dev/hidraw3"_s)) << err.toStdString();
        EXPECT_TRUE(err.contains(kRule)) << err.toStdString();
        EXPECT_TRUE(err.contains(c.fixWords)) << err.toStdString();
        EXPECT_EQ(fake.receiver, nullptr) << "the notices end with the failed open";
    }
}

} // namespace
