// tavrix-cli --json: the keys every command gives (so that they cannot change unnoticed), the
// facts under them, and JSON that stays JSON whatever a file or a logger holds.

#include "../link/TestSimServer.h"
#include "ToolProcess.h"
#include "logdata/files/LogFiles.h"
#include "logdata/record/Log.h"
#ifdef TAVRIX_SIM
#include "../link/LoggerSimProcess.h"
#endif

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kSample = QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV");

// Every key of a JSON value as a path: "statistics_range.count", "channels[].name".
void collectKeys(const QJsonValue& value, const QString& prefix, QStringList* keys) {
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString path = prefix.isEmpty() ? it.key() : prefix + u'.' + it.key();
            keys->append(path);
            collectKeys(it.value(), path, keys);
        }
    } else if (value.isArray()) {
        for (const QJsonValue element : value.toArray())
            collectKeys(element, prefix + u"[]"_s, keys);
    }
}

QStringList keysOf(const QJsonObject& object) {
    QStringList keys;
    collectKeys(object, {}, &keys);
    keys.removeDuplicates();
    keys.sort();
    return keys;
}

QStringList sorted(QStringList keys) {
    keys.sort();
    return keys;
}

// One JSON document from the whole of standard output, or a failure.
QJsonObject documentOf(const ToolRun& run) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(run.out.join(u'\n').toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(document.isObject());
    return document.object();
}

// One JSON object from a line of JSON Lines.
QJsonObject lineObject(const QString& line) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
    return document.object();
}

const QStringList kInfoKeys = {
    u"file"_s,
    u"model"_s,
    u"serial_number"_s,
    u"name"_s,
    u"note"_s,
    u"log_start"_s,
    u"log_stop"_s,
    u"log_interval_seconds"_s,
    u"log_duration_seconds"_s,
    u"log_count"_s,
    u"statistics_range"_s,
    u"statistics_range.first_row"_s,
    u"statistics_range.last_row"_s,
    u"statistics_range.start"_s,
    u"statistics_range.stop"_s,
    u"statistics_range.duration_seconds"_s,
    u"statistics_range.count"_s,
    u"channels"_s,
    u"channels[].channel"_s,
    u"channels[].name"_s,
    u"channels[].unit"_s,
    u"channels[].shown"_s,
    u"channels[].alarm_max"_s,
    u"channels[].alarm_min"_s,
    u"channels[].valid_count"_s,
    u"channels[].invalid_count"_s,
    u"channels[].mean"_s,
    u"channels[].maximum"_s,
    u"channels[].minimum"_s,
    u"channels[].std_dev"_s,
};
const QStringList kListKeys = {
    u"loggers"_s,         u"loggers[].path"_s, u"loggers[].vendor_id"_s, u"loggers[].product_id"_s,
    u"loggers[].error"_s,
};
const QStringList kIdentityKeys = {
    u"protocol_kind"_s, u"model"_s, u"model_known"_s, u"device_name"_s, u"serial_number"_s,
};
const QStringList kStatusKeys = {
    u"type"_s,
    u"received"_s,
    u"clock"_s,
    u"channels"_s,
    u"channels[].channel"_s,
    u"channels[].name"_s,
    u"channels[].value"_s,
    u"channels[].unit"_s,
    u"channels[].upper_alarm"_s,
    u"channels[].lower_alarm"_s,
    u"has_error"_s,
    u"memory_full"_s,
    u"battery_percent"_s,
    u"logging"_s,
};

TEST(JsonOutput, FileAndListCommandsKeepTheirDocumentedKeys) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TestSimServer logger(dir.path(), u"logger"_s);
    struct Case {
        QStringList args;
        QStringList keys;
    };
    const std::vector<Case> cases = {
        {{u"info"_s, kSample, u"--json"_s}, kInfoKeys},
        {{u"info"_s, kSample, u"--json"_s, u"--range"_s, u"3"_s, u"4"_s, u"--lang"_s, u"zh"_s},
         kInfoKeys},
        {{u"device"_s, u"list"_s, u"--json"_s}, kListKeys},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args, dir.path());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(keysOf(documentOf(run)), sorted(c.keys)) << c.args.join(u' ').toStdString();
    }
}

TEST(JsonOutput, EveryKeyIsNamedInTheHelpOfBothLanguages) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& lang : {u"en"_s, u"zh"_s}) {
        const ToolRun help = runTool({u"--help"_s, u"--lang"_s, lang}, dir.path());
        ASSERT_EQ(help.exitCode, 0);
        const QString text = help.out.join(u'\n');
        for (const QStringList& keys : {kInfoKeys, kListKeys, kIdentityKeys, kStatusKeys}) {
            for (const QString& path : keys) {
                const QString key = path.section(u'.', -1);
                const QRegularExpression word(u"\\b"_s + key + u"\\b"_s);
                EXPECT_TRUE(word.match(text).hasMatch())
                    << lang.toStdString() << ": " << key.toStdString();
            }
        }
    }
}

TEST(JsonOutput, InfoGivesThePagesFactsAsNumbersTimesAndNulls) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList utc = {u"TZ=UTC0"_s};
    const QJsonObject whole =
        documentOf(runTool({u"info"_s, kSample, u"--json"_s}, dir.path(), 60000, utc));
    EXPECT_EQ(whole[u"file"_s].toString(), kSample);
    EXPECT_EQ(whole[u"model"_s].toString(), u"QM-05"_s);
    EXPECT_EQ(whole[u"serial_number"_s].toString(), u"QM05-2403-0117"_s);
    EXPECT_EQ(whole[u"name"_s].toString(), u"Cold Room 2"_s);
    EXPECT_EQ(whole[u"log_start"_s].toString(), u"2024-03-05T08:00:00+00:00"_s);
    EXPECT_EQ(whole[u"log_stop"_s].toString(), u"2024-03-05T11:15:00+00:00"_s);
    EXPECT_EQ(whole[u"log_interval_seconds"_s].toInt(), 300);
    EXPECT_EQ(whole[u"log_duration_seconds"_s].toInt(), 3 * 3600 + 15 * 60);
    EXPECT_EQ(whole[u"log_count"_s].toInt(), 40);
    // The figures of the statistics page ("Log Avr.: Temp: 26.9[C]" ...), as numbers.
    const QJsonObject temp = whole[u"channels"_s][0].toObject();
    const QJsonObject expectedTemp = {
        {u"channel"_s, 1},      {u"name"_s, u"Temp"_s},  {u"unit"_s, u"C"_s},
        {u"shown"_s, true},     {u"alarm_max"_s, 30},    {u"alarm_min"_s, 10},
        {u"valid_count"_s, 39}, {u"invalid_count"_s, 1}, {u"mean"_s, 26.9},
        {u"maximum"_s, 32},     {u"minimum"_s, 24},      {u"std_dev"_s, 2.487},
    };
    EXPECT_EQ(temp, expectedTemp);
    EXPECT_EQ(whole[u"channels"_s][1][u"minimum"_s].toDouble(), 14.3);

    // --range: the statistics over rows 10 to 29 only.
    const QJsonObject range = documentOf(runTool(
        {u"info"_s, kSample, u"--json"_s, u"--range"_s, u"10"_s, u"29"_s}, dir.path(), 60000, utc));
    const QJsonObject expectedRange = {
        {u"first_row"_s, 10},
        {u"last_row"_s, 29},
        {u"start"_s, u"2024-03-05T08:50:00+00:00"_s},
        {u"stop"_s, u"2024-03-05T10:25:00+00:00"_s},
        {u"duration_seconds"_s, 95 * 60},
        {u"count"_s, 20},
    };
    EXPECT_EQ(range[u"statistics_range"_s].toObject(), expectedRange);
    EXPECT_EQ(range[u"channels"_s][0][u"mean"_s].toDouble(), 28.6);
    EXPECT_EQ(range[u"log_count"_s].toInt(), 40);

    // A limit that is off and a channel without a valid sample give null; one row has no
    // interval.
    QFile csv(dir.filePath(u"OFF.CSV"_s));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Date,Time,T.(C),H.(%)\r\n2024-03-05,08:00:00,21.5,N/A\r\nModel,QM-05\r\n"
              "Alarm Max.,,30,OFF\r\nAlarm Min.,,OFF,10\r\n");
    csv.close();
    const QJsonObject off =
        documentOf(runTool({u"info"_s, csv.fileName(), u"--json"_s}, dir.path(), 60000, utc));
    EXPECT_TRUE(off[u"log_interval_seconds"_s].isNull());
    EXPECT_EQ(off[u"log_duration_seconds"_s].toInt(-1), 0);
    const QJsonObject humid = off[u"channels"_s][1].toObject();
    for (const QString& key : {u"alarm_max"_s, u"mean"_s, u"maximum"_s, u"minimum"_s, u"std_dev"_s})
        EXPECT_TRUE(humid[key].isNull()) << key.toStdString();
    EXPECT_EQ(humid[u"alarm_min"_s].toDouble(), 10);
    EXPECT_TRUE(off[u"channels"_s][0][u"alarm_min"_s].isNull());
    EXPECT_EQ(off[u"channels"_s][0][u"mean"_s].toDouble(), 21.5);
}

TEST(JsonOutput, TextsFromAFileNeverBreakTheJson) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile csv(dir.filePath(u"ESC.CSV"_s));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // ESC, BEL, a quote, a backslash, DEL and a C1 control (CSI) in the name.
    csv.write("Date,Time,T.(C)\r\n2024-03-05,08:00:00,1\r\nModel,QM-01\r\n"
              "Name,\x1b]0;\"t\\\x7f\x07\x9b\r\n");
    csv.close();
    QProcess process;
    startTool(process, {u"info"_s, csv.fileName(), u"--json"_s}, dir.path());
    ASSERT_TRUE(process.waitForFinished(60000));
    const QByteArray out = process.readAllStandardOutput();
    QJsonParseError error{};
    const QJsonObject document = QJsonDocument::fromJson(out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << out.toStdString();
    EXPECT_EQ(document[u"name"_s].toString(), u"\x1b]0;\"t\\\x7f\x07\x9b"_s);
    // Nothing that a terminal acts on reaches it: no C0 control but the line feeds, no DEL
    // and no C1 control (0xC2 0x80 to 0x9F in UTF-8).
    const QString text = QString::fromUtf8(out);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        EXPECT_FALSE((u < 0x20 && u != u'\n') || (u >= 0x7F && u <= 0x9F)) << int(u);
    }
}

// An archive keeps its texts as UTF-16, half of a surrogate pair too. Such a half has no UTF-8
// form and its JSON escape "\ud800" is refused by strict readers: it is shown as U+FFFD, in
// the JSON and in the lines.
TEST(JsonOutput, HalfASurrogatePairIsShownAsTheReplacementCharacter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LogFiles::LoadResult sample = LogFiles::load(kSample, 0);
    ASSERT_TRUE(sample.log) << sample.error.toStdString();
    const QString pair = u"\U0001F321"_s;
    sample.log->setLoggerName(u"a"_s + QChar(0xD800) + u"b"_s + pair);
    sample.log->setNote(QChar(0xDC00) + u"c"_s + QChar(0xD83C));
    const QString zkf = dir.filePath(u"HALF.ZKF"_s);
    ASSERT_EQ(LogFiles::save(*sample.log, zkf, 0), QString());
    const QString name = u"a\uFFFDb"_s + pair;
    const QString note = u"\uFFFDc\uFFFD"_s;

    QProcess process;
    startTool(process, {u"info"_s, zkf, u"--json"_s}, dir.path());
    ASSERT_TRUE(process.waitForFinished(60000));
    const QByteArray out = process.readAllStandardOutput();
    EXPECT_FALSE(
        QRegularExpression(u"\\\\u[dD][89a-fA-F]"_s).match(QString::fromLatin1(out)).hasMatch())
        << out.toStdString();
    QJsonParseError error{};
    const QJsonObject document = QJsonDocument::fromJson(out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << out.toStdString();
    EXPECT_EQ(document[u"name"_s].toString(), name);
    EXPECT_EQ(document[u"note"_s].toString(), note);

    const ToolRun lines = runTool({u"info"_s, zkf, u"--lang"_s, u"en"_s}, dir.path());
    EXPECT_EQ(lines.exitCode, 0) << lines.err.toStdString();
    EXPECT_TRUE(lines.out.contains(u"Name: "_s + name)) << lines.out.join(u'\n').toStdString();
    EXPECT_TRUE(lines.out.contains(u"Note: "_s + note)) << lines.out.join(u'\n').toStdString();
}

#ifdef TAVRIX_SIM

TEST(JsonOutput, ProbeAndStatusGiveTheLoggerAsJson) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The commands take the first logger found, and real ones come first.
    QTemporaryDir empty;
    if (runTool({u"device"_s, u"list"_s}, empty.path()).exitCode == 0)
        GTEST_SKIP() << "a real logger is plugged in";
    LoggerSimProcess sim(dir.path(), u"json"_s,
                         {u"--model"_s, u"QM-05"_s, u"--device-name"_s, u"Cold \"Room\" 2"_s,
                          u"--serial"_s, u"SN-42"_s, u"--battery"_s, u"8"_s, u"--clock"_s,
                          u"2024-03-05 08:00:00"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const QStringList zone = {u"TZ=UTC0"_s};

    const ToolRun probe = runTool({u"device"_s, u"probe"_s, u"--json"_s}, dir.path(), 60000, zone);
    EXPECT_EQ(probe.exitCode, 0) << probe.err.toStdString();
    const QJsonObject identity = {
        {u"protocol_kind"_s, 1},          {u"model"_s, u"QM-05"_s},
        {u"model_known"_s, true},         {u"device_name"_s, u"Cold \"Room\" 2"_s},
        {u"serial_number"_s, u"SN-42"_s},
    };
    EXPECT_EQ(documentOf(probe), identity);
    EXPECT_EQ(keysOf(identity), sorted(kIdentityKeys));

    const ToolRun status =
        runTool({u"device"_s, u"status"_s, u"--json"_s, u"--lang"_s, u"en"_s, u"--wait"_s, u"7"_s},
                dir.path(), 60000, zone);
    EXPECT_EQ(status.exitCode, 0) << status.err.toStdString();
    ASSERT_GE(status.out.size(), 1 + 2) << "a few status responses after the identity";
    QJsonObject first = lineObject(status.out[0]);
    EXPECT_EQ(first.take(u"type"_s).toString(), u"identity"_s);
    EXPECT_EQ(first, identity);
    const QRegularExpression iso(uR"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+00:00$)"_s);
    for (const QString& line : status.out.mid(1)) {
        SCOPED_TRACE(line.toStdString());
        const QJsonObject object = lineObject(line);
        EXPECT_EQ(keysOf(object), sorted(kStatusKeys));
        EXPECT_EQ(object[u"type"_s].toString(), u"status"_s);
        EXPECT_TRUE(iso.match(object[u"received"_s].toString()).hasMatch());
        EXPECT_TRUE(object[u"clock"_s].toString().startsWith(u"2024-03-05T08:00:"_s));
        EXPECT_TRUE(object[u"clock"_s].toString().endsWith(u"+00:00"_s));
        EXPECT_EQ(object[u"battery_percent"_s].toInt(), 80);
        EXPECT_EQ(object[u"has_error"_s].toBool(true), false);
        EXPECT_EQ(object[u"memory_full"_s].toBool(true), false);
        EXPECT_EQ(object[u"logging"_s].toBool(true), false);
        const QJsonArray channels = object[u"channels"_s].toArray();
        ASSERT_EQ(channels.size(), 2);
        EXPECT_EQ(channels[0][u"name"_s].toString(), u"Temp"_s);
        EXPECT_EQ(channels[0][u"unit"_s].toString(), u"℃"_s);
        EXPECT_EQ(channels[1][u"name"_s].toString(), u"Humid"_s);
        EXPECT_EQ(channels[1][u"unit"_s].toString(), u"％"_s);
        for (const QJsonValue channel : channels)
            EXPECT_TRUE(channel[u"value"_s].isDouble());
    }
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

// A reader of a pipe gets every line as it is complete, not once the tool ends.
TEST(JsonOutput, StatusLinesReachAPipeWhileTheToolRuns) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QTemporaryDir empty;
    if (runTool({u"device"_s, u"list"_s}, empty.path()).exitCode == 0)
        GTEST_SKIP() << "a real logger is plugged in";
    LoggerSimProcess sim(dir.path(), u"pipe"_s, {});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    QProcess tool;
    startTool(tool, {u"device"_s, u"status"_s, u"--json"_s, u"--wait"_s, u"120"_s}, dir.path());
    // Output that waits for a full stdio buffer comes in pieces of 4096 bytes cut anywhere;
    // flushed lines come one by one, each piece ending at a line's end.
    ASSERT_TRUE(tool.waitForReadyRead(60000));
    const QByteArray first = tool.readAllStandardOutput();
    EXPECT_TRUE(first.endsWith('\n')) << first.toStdString();
    EXPECT_LT(first.size(), 4096);
    QByteArray out = first;
    while (out.count('\n') < 2 && tool.waitForReadyRead(60000))
        out += tool.readAllStandardOutput();
    EXPECT_EQ(tool.state(), QProcess::Running);
    const QList<QByteArray> lines = out.split('\n');
    ASSERT_GE(lines.size(), 3) << out.toStdString();
    EXPECT_EQ(lineObject(QString::fromUtf8(lines[0]))[u"type"_s].toString(), u"identity"_s);
    EXPECT_EQ(lineObject(QString::fromUtf8(lines[1]))[u"type"_s].toString(), u"status"_s);
    tool.kill();
    tool.waitForFinished(30000);
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

#endif

TEST(JsonOutput, NoLoggerStillGivesAnEmptyListAndFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ToolRun run =
        runTool({u"device"_s, u"list"_s, u"--json"_s, u"--lang"_s, u"en"_s}, dir.path());
    const QJsonObject document = documentOf(run);
    if (!document[u"loggers"_s].toArray().isEmpty())
        GTEST_SKIP() << "a real logger is plugged in";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, u"No logger found.\n"_s);
}

} // namespace
