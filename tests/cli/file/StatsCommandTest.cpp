/*
 * Runs the tool's stats command on the sample log and on small logs written for one test, and
 * checks its text lines, its JSON and its exit codes. The runs go through runStats, which fixes
 * the time zone so that times do not depend on the computer; statsJson adds --json and parses the
 * output. The small logs come from writtenLog and isolate one condition each: no temperature, no
 * rows, no valid readings, an empty field, the repeated autumn hour, a jumping clock. The exit
 * code carries the verdict: 0 without a failed rule, 1 for a failed or unreliable verdict or an
 * unusable log, 2 for wrong usage.
 */
#include "../../SampleInfoLines.h"
#include "../ToolProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kSample = QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV");

// The zone is a POSIX TZ string. UTC0 gives the offset +00:00 in the JSON; tests of local time
// pass a rule with summer time instead.
ToolRun runStats(QStringList args, const QString& zone = u"UTC0"_s) {
    args.prepend(u"stats"_s);
    return runTool(args, QString(), 60000, {u"TZ="_s + zone});
}

// The non-empty lines of a fixture file.
QStringList fixtureLines(const QString& name) {
    // A fixture that cannot be opened gives one line with its name, so the comparison in the test
    // fails with a readable reason instead of an empty list.
    QFile file(QStringLiteral(TAVRIX_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {u"missing fixture "_s + name};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A log file of the text given in a folder of its own.
QString writtenLog(const QTemporaryDir& dir, const char* name, const QByteArray& text) {
    // Gives an empty path when the file cannot be opened or is written only in part. The file is
    // closed, and so flushed, when the function returns, which has to happen before the tool reads
    // it. The folder belongs to the caller and must outlive the run.
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

// The statistics page's lines as info prints them, then the block under them, then the rules'
// verdicts; the block's figures of the sample were worked out by hand.
TEST(StatsCommand, PrintsTheStatisticsLinesTheBlockAndTheVerdicts) {
    const ToolRun run = runStats({kSample, u"--lang"_s, u"en"_s, u"--rules"_s, u"who-fridge"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, fixtureLines(u"QM-05_SAMPLE.stats-en-who-fridge.txt"_s));
    // Without rules the output is 20 lines: the last 10 lines of info, then the 10 of the block.
    // Taking the lines from info keeps the two commands in step when a text changes.
    for (const QString& lang : {u"en"_s, u"zh"_s}) {
        const QStringList info = sampleInfoLines(lang);
        const ToolRun stats = runStats({kSample, u"--lang"_s, lang});
        EXPECT_EQ(stats.exitCode, 0);
        ASSERT_EQ(stats.out.size(), 20) << lang.toStdString();
        EXPECT_EQ(stats.out.mid(0, 10), info.mid(info.size() - 10)) << lang.toStdString();
    }
    const ToolRun chinese = runStats({kSample, u"--lang"_s, u"zh"_s});
    // The output is a list of lines and contains() compares a whole line, so the blanks at the end
    // are part of what is expected.
    EXPECT_TRUE(
        chinese.out.contains(u"超上限时长:    温度: 0 天 00: 35: 00   湿度: 0 天 00: 00: 00   "_s));
    EXPECT_TRUE(chinese.out.contains(u"平均动力学温度（ΔH 83.144 kJ/mol）:    温度: 27.22 ℃   "_s));
}

// Rows count from 0 here: the sample starts at 08:00 with a row every 5 minutes, so row 10 is
// 08:50. The sample's one invalid temperature lies outside rows 10 to 29, hence an invalid time of
// zero.
TEST(StatsCommand, RangeAndActivationEnergyChangeTheFigures) {
    const ToolRun run =
        runStats({kSample, u"--range"_s, u"10"_s, u"29"_s, u"--activation-energy"_s, u"100"_s});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(
        u"Invalid Time:    Temp: 0 day 00: 00: 00   Humid: 0 day 00: 00: 00   "_s));
    EXPECT_TRUE(run.out.contains(u"MKT (ΔH 100 kJ/mol):    Temp: 28.90[C]  "_s));
    EXPECT_TRUE(run.out.contains(u"Start Time:    2024-03-05  08:50:00"_s));
}

struct ExitCase {
    QStringList args;
    int exitCode;
    QString error; // the first line on standard error, empty for none
};

TEST(StatsCommand, ExitsZeroWhenEveryRulePassesOneWhenOneFailsTwoForUsage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString humidity =
        writtenLog(dir, "H.CSV", "Date,Time,H.(%)\r\n2024-03-05,08:00:00,40\r\n");
    const QString empty = writtenLog(dir, "E.CSV", "Date,Time,T.(C)\r\nModel,QM-01\r\n");
    // The sample stays above 30 for 35 minutes at a stretch. A rule fails only when its delay is
    // exceeded, so 35m passes and 34m fails. A failed rule gives exit code 1 with nothing on
    // standard error, unlike a log that cannot be judged. With rows counted from 0, the last of
    // the 40 is row 39, so a range from 40 starts past the end.
    const std::vector<ExitCase> cases = {
        {{kSample}, 0, {}},
        {{kSample, u"--rule"_s, u"above:30:single:35m"_s}, 0, {}},
        {{kSample, u"--rule"_s, u"above:30:single:34m"_s}, 1, {}},
        {{kSample, u"--rules"_s, u"who-fridge"_s, u"--rule"_s, u"below:24:cumulative:0s"_s}, 1, {}},
        {{humidity}, 0, {}},
        {{humidity, u"--rules"_s, u"who-fridge"_s},
         1,
         u"tavrix-cli: the rules need a temperature channel, and the log has none"_s},
        {{empty}, 1, u"tavrix-cli: the log holds no rows"_s},
        {{kSample, u"--range"_s, u"40"_s, u"50"_s},
         2,
         u"tavrix-cli: --range starts at row 40, but the log has 40 rows"_s},
        {{kSample, u"--rule"_s, u"above:30:single"_s},
         2,
         u"tavrix-cli: --rule takes above|below:LIMIT:single|cumulative:DELAY (DELAY a whole "
         u"number and s, m, h or d), not above:30:single"_s},
        {{kSample, u"--rule"_s}, 2, u"tavrix-cli: missing argument: --rule RULE"_s},
        {{kSample, u"--rules"_s, u"fridge"_s},
         2,
         u"tavrix-cli: --rules takes who-fridge, not fridge"_s},
        {{kSample, u"--activation-energy"_s, u"0"_s},
         2,
         u"tavrix-cli: --activation-energy takes a number of kJ/mol above 0 and at most 1000, "
         u"not 0"_s},
        {{kSample, u"--activation-energy"_s, u"nan"_s},
         2,
         u"tavrix-cli: --activation-energy takes a number of kJ/mol above 0 and at most 1000, "
         u"not nan"_s},
        {{kSample, u"--activation-energy"_s, u"1001"_s},
         2,
         u"tavrix-cli: --activation-energy takes a number of kJ/mol above 0 and at most 1000, "
         u"not 1001"_s},
        {{kSample, u"--activation-energy"_s},
         2,
         u"tavrix-cli: missing argument: --activation-energy KJ_PER_MOL"_s},
        {{}, 2, u"tavrix-cli: missing argument: FILE"_s},
        {{dir.filePath(u"none.csv"_s)}, 1, u"none.csv is invalid!"_s},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ToolRun run = runStats(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // Only the first line is compared, so further lines may follow it. For a case without an
        // error this line has to be empty.
        EXPECT_EQ(run.err.section(u'\n', 0, 0), c.error);
        // A failed rule still prints its statistics, so empty output is asked for only where an
        // error text is expected.
        if (!c.error.isEmpty()) {
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
    // The options belong to stats alone.
    const ToolRun info = runTool({u"info"_s, kSample, u"--rules"_s, u"who-fridge"_s}, QString());
    EXPECT_EQ(info.exitCode, 2);
    EXPECT_EQ(info.err.section(u'\n', 0, 0), u"tavrix-cli: unknown option: --rules"_s);
}

// The exit code is left unchecked, since a failing rule gives 1 and still prints the JSON. Output
// that does not parse is recorded as a failure and yields an empty object. Lookups in it then
// return their defaults, which is why the tests pass a default that differs from the expected
// value where 0 or false is expected.
QJsonObject statsJson(const QStringList& args, const QString& zone = u"UTC0"_s) {
    const ToolRun run = runStats(args + QStringList{u"--json"_s}, zone);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.join(u'\n').toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.join(u'\n').toStdString();
    return document.object();
}

TEST(StatsCommand, JsonHoldsTheSameFiguresWithTimesInIsoLocalTime) {
    // The rule is chosen to fail, 35 minutes against 34, so that the verdict is false and not
    // merely absent.
    const QJsonObject stats = statsJson({kSample, u"--rule"_s, u"above:30:single:34m"_s});
    EXPECT_EQ(stats[u"first_row"_s].toInt(-1), 0);
    EXPECT_EQ(stats[u"last_row"_s].toInt(), 39);
    EXPECT_EQ(stats[u"start"_s].toString(), u"2024-03-05T08:00:00+00:00"_s);
    EXPECT_EQ(stats[u"stop"_s].toString(), u"2024-03-05T11:15:00+00:00"_s);
    // From row 0 to row 39 there are 39 steps of 300 s: 11700 s.
    EXPECT_EQ(stats[u"duration_seconds"_s].toInteger(), 11700);
    EXPECT_EQ(stats[u"activation_energy_kj_per_mol"_s].toDouble(), 83.144);
    EXPECT_FALSE(stats[u"pass"_s].toBool(true));

    const QJsonArray channels = stats[u"channels"_s].toArray();
    ASSERT_EQ(channels.size(), 2);
    const QJsonObject temp = channels[0].toObject();
    EXPECT_EQ(temp[u"name"_s].toString(), u"Temp"_s);
    EXPECT_EQ(temp[u"unit"_s].toString(), u"C"_s);
    // Names and units in the language chosen, as info gives them.
    const QJsonObject chinese =
        statsJson({kSample, u"--lang"_s, u"zh"_s})[u"channels"_s].toArray()[0].toObject();
    EXPECT_EQ(chinese[u"name"_s].toString(), u"温度"_s);
    EXPECT_EQ(chinese[u"unit"_s].toString(), u"℃"_s);
    EXPECT_TRUE(temp[u"temperature"_s].toBool());
    EXPECT_EQ(temp[u"valid_count"_s].toInt(), 39);
    EXPECT_EQ(temp[u"invalid_count"_s].toInt(), 1);
    EXPECT_EQ(temp[u"invalid_seconds"_s].toInteger(), 300);
    // Exact comparison of doubles works because the JSON gives rounded decimals, which parse to
    // the same double as the literal here.
    EXPECT_EQ(temp[u"mean"_s].toDouble(), 26.9);
    EXPECT_EQ(temp[u"maximum"_s].toDouble(), 32);
    EXPECT_EQ(temp[u"std_dev"_s].toDouble(), 2.487);
    EXPECT_EQ(temp[u"mkt"_s].toDouble(), 27.22);
    const QJsonObject above = temp[u"above"_s].toObject();
    EXPECT_EQ(above[u"limit"_s].toDouble(), 30);
    // Seven readings from 09:30 to 10:00 are above the limit. Each counts until the next row, so
    // the time is 7 x 300 = 2100 s, although first and last are only 1800 s apart.
    EXPECT_EQ(above[u"time_seconds"_s].toInteger(), 2100);
    EXPECT_EQ(above[u"count"_s].toInt(), 1);
    EXPECT_EQ(above[u"longest_seconds"_s].toInteger(), 2100);
    EXPECT_EQ(above[u"longest_first"_s].toString(), u"2024-03-05T09:30:00+00:00"_s);
    EXPECT_EQ(above[u"longest_last"_s].toString(), u"2024-03-05T10:00:00+00:00"_s);
    EXPECT_EQ(above[u"degree_minutes"_s].toDouble(), 43.5);
    const QJsonObject below = temp[u"below"_s].toObject();
    // isNull() is false for a key that is not there, so this also checks that the key is written
    // when there was no excursion.
    EXPECT_TRUE(below[u"longest_first"_s].isNull());
    EXPECT_EQ(below[u"count"_s].toInt(-1), 0);

    const QJsonObject humid = channels[1].toObject();
    EXPECT_FALSE(humid[u"temperature"_s].toBool(true));
    // The mean kinetic temperature has no meaning for humidity, so the key stays and its value is
    // null.
    EXPECT_TRUE(humid[u"mkt"_s].isNull());
    EXPECT_EQ(humid[u"below"_s].toObject()[u"degree_minutes"_s].toDouble(), 106.5);

    const QJsonArray rules = stats[u"rules"_s].toArray();
    ASSERT_EQ(rules.size(), 1);
    const QJsonObject rule = rules[0].toObject();
    EXPECT_EQ(rule[u"rule"_s].toString(), u"above:30:single:34m"_s);
    // Channels count from 1 in a rule's result: this is the temperature, channels[0] above, with
    // the same longest time of 2100 s.
    EXPECT_EQ(rule[u"channel"_s].toInt(-1), 1);
    EXPECT_EQ(rule[u"longest_seconds"_s].toInteger(), 2100);
    EXPECT_FALSE(rule[u"pass"_s].toBool(true));

    // Without rules there is no verdict; the offset is this computer's at that moment.
    const QJsonObject plain = statsJson({kSample}, u"CET-1CEST,M3.5.0,M10.5.0/3"_s);
    EXPECT_TRUE(plain[u"pass"_s].isNull());
    EXPECT_TRUE(plain[u"rules"_s].toArray().isEmpty());
    EXPECT_EQ(plain[u"start"_s].toString(), u"2024-03-05T08:00:00+01:00"_s);
}

// A limit switched off and a channel without valid samples give nulls, never made-up figures.
TEST(StatsCommand, JsonGivesNullForWhatTheLogDoesNotHave) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writtenLog(dir, "N.CSV",
                                    "Date,Time,T.(C),H.(%)\r\n"
                                    "2024-07-01,08:00:00,N/A,40\r\n"
                                    "2024-07-01,08:05:00,N/A,41\r\n"
                                    "Model,QM-05\r\nAlarm Max.,,OFF,80\r\nAlarm Min.,,OFF,OFF\r\n");
    // 1 July is summer time under the same zone rule, so the offset is +02:00.
    const QJsonObject stats = statsJson({path}, u"CET-1CEST,M3.5.0,M10.5.0/3"_s);
    EXPECT_EQ(stats[u"start"_s].toString(), u"2024-07-01T08:00:00+02:00"_s);
    const QJsonObject temp = stats[u"channels"_s].toArray()[0].toObject();
    for (const QString& key :
         {u"mean"_s, u"maximum"_s, u"minimum"_s, u"std_dev"_s, u"mkt"_s, u"above"_s, u"below"_s})
        EXPECT_TRUE(temp[key].isNull()) << key.toStdString();
    // Two invalid rows give 300 s and not 600: a reading counts until the next row, and the last
    // row has none after it.
    EXPECT_EQ(temp[u"invalid_seconds"_s].toInteger(), 300);
    const QJsonObject humid = stats[u"channels"_s].toArray()[1].toObject();
    EXPECT_EQ(humid[u"above"_s].toObject()[u"limit"_s].toDouble(), 80);
    // Each limit is null by itself: humidity has its upper limit of 80 and a lower one that is
    // off.
    EXPECT_TRUE(humid[u"below"_s].isNull());
}

// An empty value field is a reading the logger did not write: no 0 below the low limit.
TEST(StatsCommand, AnEmptyValueFieldIsAMissingReading) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writtenLog(dir, "E.CSV",
                                    "Date,Time,T.(C),H.(%)\r\n"
                                    "2026-03-01,08:00:00,5.0,50.0\r\n"
                                    "2026-03-01,08:05:00,5.0,50.0\r\n"
                                    "2026-03-01,08:10:00,,50.0\r\n"
                                    "2026-03-01,08:15:00,5.0,50.0\r\n"
                                    "Model,QM-05\r\nAlarm Max.,,8,OFF\r\nAlarm Min.,,2,OFF\r\n");
    // If the empty field were read as 0, the minimum would be 0, and the 300 s from 08:10 to 08:15
    // would count as below the limit of 2.
    const QJsonObject temp = statsJson({path})[u"channels"_s].toArray()[0].toObject();
    EXPECT_EQ(temp[u"valid_count"_s].toInt(), 3);
    EXPECT_EQ(temp[u"invalid_count"_s].toInt(), 1);
    EXPECT_EQ(temp[u"invalid_seconds"_s].toInteger(), 300);
    EXPECT_EQ(temp[u"minimum"_s].toDouble(), 5);
    const QJsonObject below = temp[u"below"_s].toObject();
    EXPECT_EQ(below[u"time_seconds"_s].toInteger(), 0);
    EXPECT_EQ(below[u"count"_s].toInt(-1), 0);
}

// A log through the repeated hour of the autumn change: the second pass is winter time.
TEST(StatsCommand, JsonTimesIncreaseThroughTheRepeatedHour) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The clock goes back from 03:00 to 02:00 on this day, so 02:00 to 03:00 occurs twice. The
    // step from 02:30 back to 02:00 tells the passes apart: the rows before it are summer time,
    // those from it on winter time.
    const QString path = writtenLog(dir, "R.CSV",
                                    "Date,Time,T.(C)\r\n"
                                    "2026-10-25,01:30:00,9\r\n"
                                    "2026-10-25,02:30:00,9\r\n"
                                    "2026-10-25,02:00:00,9\r\n"
                                    "2026-10-25,02:30:00,5\r\n"
                                    "Model,QM-01\r\nAlarm Max.,,8\r\nAlarm Min.,,OFF\r\n");
    const QJsonObject stats = statsJson({path}, u"CET-1CEST,M3.5.0,M10.5.0/3"_s);
    EXPECT_EQ(stats[u"start"_s].toString(), u"2026-10-25T01:30:00+02:00"_s);
    EXPECT_EQ(stats[u"stop"_s].toString(), u"2026-10-25T02:30:00+01:00"_s);
    // In UTC the rows are 23:30, 00:30, 01:00 and 01:30, two hours in all. Taken from the wall
    // clock alone, start and stop would be one hour apart.
    EXPECT_EQ(stats[u"duration_seconds"_s].toInteger(), 7200);
    const QJsonObject above = stats[u"channels"_s].toArray()[0].toObject()[u"above"_s].toObject();
    // The three readings of 9 last 3600, 1800 and 1800 s until their next rows. The 5 in the last
    // row ends the excursion, so the last reading above is 02:00 in winter time.
    EXPECT_EQ(above[u"time_seconds"_s].toInteger(), 7200);
    EXPECT_EQ(above[u"longest_last"_s].toString(), u"2026-10-25T02:00:00+01:00"_s);
}

// One row two years ahead of its neighbours, of a log that passes every rule otherwise.
constexpr const char* kJumpingLog = "Date,Time,T.(C)\r\n"
                                    "2026-03-01,08:00:00,5.0\r\n"
                                    "2026-03-01,08:05:00,5.0\r\n"
                                    "2026-03-01,08:10:00,5.0\r\n"
                                    "2028-03-01,08:15:00,5.0\r\n"
                                    "2026-03-01,08:20:00,5.0\r\n"
                                    "Model,QM-01\r\nAlarm Max.,,8\r\nAlarm Min.,,2\r\n";

struct JumpTextCase {
    QString lang;
    QString countLine;
    QString firstJumpLine;
    QString notReliable; // what every verdict line ends with
    QString error;
};

// A pass over a clock that jumps is reported as no clean pass, in the lines and the exit code.
TEST(StatsCommand, AClockJumpIsShownAndMakesEveryVerdictUnreliable) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writtenLog(dir, "J.CSV", kJumpingLog);
    // The one odd row makes two jumps, one forward into 2028 and one back. The text numbers rows
    // from 1, so the row that JSON calls 3 is No 4 here.
    const std::vector<JumpTextCase> cases = {
        {u"en"_s, u"Clock Jumps:    2"_s,
         u"Clock Jump:    No 4: 2026-03-01  08:10:00 -> 2028-03-01  08:15:00"_s,
         u", not reliable: the clock jumps"_s,
         u"tavrix-cli: every rule passes, but the log's clock jumps 2 times in the range: the "
         u"verdict is not reliable"_s},
        {u"zh"_s, u"时钟跳变次数:    2"_s,
         u"时钟跳变:    序号 4：2026-03-01  08:10:00 -> 2028-03-01  08:15:00"_s,
         u"，不可靠：时钟跳变"_s,
         u"tavrix-cli：所有规则都通过，但记录的时钟在范围内跳变 2 次：判定不可靠"_s},
    };
    for (const JumpTextCase& c : cases) {
        SCOPED_TRACE(c.lang.toStdString());
        const ToolRun run = runStats({path, u"--lang"_s, c.lang, u"--rules"_s, u"who-fridge"_s});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.trimmed(), c.error);
        // The 20 usual lines, then the count and the two jumps, then five verdict lines. The fixed
        // indices below rely on this, so a different size has to stop the test.
        ASSERT_EQ(run.out.size(), 20 + 3 + 5);
        EXPECT_EQ(run.out[20], c.countLine);
        EXPECT_EQ(run.out[21], c.firstJumpLine);
        for (const QString& verdict : run.out.mid(23))
            EXPECT_TRUE(verdict.endsWith(c.notReliable)) << verdict.toStdString();
        // Without rules there is no verdict to doubt.
        const ToolRun plain = runStats({path, u"--lang"_s, c.lang});
        EXPECT_EQ(plain.exitCode, 0);
        EXPECT_TRUE(plain.out.contains(c.firstJumpLine));
    }
    // A rule that fails still fails.
    EXPECT_EQ(runStats({path, u"--rule"_s, u"above:4:single:1m"_s}).exitCode, 1);

    const QJsonObject stats = statsJson({path, u"--rules"_s, u"who-fridge"_s});
    // In JSON the two facts stay apart: the rules pass, and the verdict is not reliable. The exit
    // code above merges them into 1, so a script that reads only "pass" misses the jump. Comparing
    // with a QJsonValue also tells false from null and from a missing key.
    EXPECT_EQ(stats[u"pass"_s], QJsonValue(true));
    EXPECT_EQ(stats[u"verdict_reliable"_s], QJsonValue(false));
    EXPECT_EQ(stats[u"clock_jump_count"_s].toInt(), 2);
    const QJsonArray jumps = stats[u"clock_jumps"_s].toArray();
    ASSERT_EQ(jumps.size(), 2);
    // The whole object is compared, so an added key fails too. The brackets around it keep the
    // macro from splitting the list at its commas.
    EXPECT_EQ(jumps[0].toObject(), (QJsonObject{{"row", 3},
                                                {"before", "2026-03-01T08:10:00+00:00"},
                                                {"after", "2028-03-01T08:15:00+00:00"}}));
    EXPECT_EQ(jumps[1].toObject()[u"row"_s].toInt(), 4);

    const QJsonObject sample = statsJson({kSample, u"--rules"_s, u"who-fridge"_s});
    EXPECT_EQ(sample[u"verdict_reliable"_s], QJsonValue(true));
    EXPECT_EQ(sample[u"clock_jump_count"_s].toInt(-1), 0);
    // A log without jumps gives an empty array, not null or a missing key.
    EXPECT_EQ(sample[u"clock_jumps"_s], QJsonValue(QJsonArray()));
    // Null says that there was no verdict to rely on, which is different from false.
    EXPECT_EQ(statsJson({kSample})[u"verdict_reliable"_s], QJsonValue(QJsonValue::Null));
}

TEST(StatsCommand, HelpGivesTheSyntaxTheExitStatusAndTheJsonKeys) {
    for (const QString& lang : {u"en"_s, u"zh"_s}) {
        const ToolRun run = runTool({u"--help"_s, u"--lang"_s, lang}, QString());
        EXPECT_EQ(run.exitCode, 0);
        const QString help = run.out.join(u'\n');
        // Option names, rule examples and JSON keys are words to be typed or parsed, so they have
        // to appear untranslated in both languages.
        for (const QString& piece :
             {u"tavrix-cli stats"_s, u"--activation-energy"_s, u"above:30:cumulative:10h"_s,
              u"below:-0.5:single:1h"_s, u"who-fridge"_s, u"activation_energy_kj_per_mol"_s,
              u"longest_first"_s, u"degree_minutes"_s, u"channel_name"_s, u"clock_jumps"_s,
              u"verdict_reliable"_s})
            EXPECT_TRUE(help.contains(piece)) << lang.toStdString() << " " << piece.toStdString();
    }
}

} // namespace
