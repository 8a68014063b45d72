/*
 * Holds the wording of the stats subcommand as pairs of English and Chinese text and hands out the
 * one for the language asked for. The messages with numbers are templates whose places are filled
 * on each call; the others are returned as they stand. The callers decide when a message applies
 * and which exit code goes with it.
 */
#include "cli/file/StatsTexts.h"

#include "logdata/values/TextTables.h"

namespace {

// Describes behaviour that lives elsewhere, so a change to the JSON keys in StatsJson or the exit
// codes in StatsCommand has to be repeated here, in both languages. By its rules, four rows 10
// minutes apart, all above the limit, count as 30 minutes, since the last row adds nothing; in the
// mean kinetic temperature that last row still weighs 10 minutes. At the same spacing the clock
// jumps when a row comes more than 4 x 10 + 1 = 41 minutes after the one before, or earlier than
// it.
constexpr TextPair kHelp = {
    u"stats: the statistics lines over the statistics range (or --range), then the time above\n"
    u"the high and below the low alarm limit (a row counts until the next row's time, the last\n"
    u"row of the range not at all; a value at a limit counts as beyond it; a limit that is OFF\n"
    u"counts as none), the excursions (runs of rows beyond a limit; an invalid sample between\n"
    u"two rows beyond it counts as beyond, in the time, the runs and the rules alike), the\n"
    u"longest with its first and last row, the degree-minutes beyond each limit, the time of\n"
    u"invalid samples, and for each temperature channel the mean kinetic temperature (each\n"
    u"valid row weighing its time to the next, the last row the log interval). Where the clock\n"
    u"jumps (a row's time before the row's before it, or more than 4 intervals and a minute\n"
    u"after it, the interval being the spacing of the rows around it), the count and the rows,\n"
    u"and every verdict says it is not reliable.\n"
    u"  --activation-energy KJ_PER_MOL  the mean kinetic temperature's activation energy\n"
    u"                      (default 83.144; gas constant 8.3144621 J/(mol K))\n"
    u"  --rule SIDE:LIMIT:KIND:DELAY  an alarm rule, checked on every temperature channel:\n"
    u"                      SIDE above (at or above LIMIT) or below (at or below it), LIMIT in\n"
    u"                      the log's unit, KIND single (fails when one excursion lasts longer\n"
    u"                      than DELAY) or cumulative (fails when all of them together do),\n"
    u"                      DELAY a whole number and s, m, h or d; e.g. above:30:cumulative:10h,\n"
    u"                      below:-0.5:single:1h\n"
    u"  --rules who-fridge  the refrigerator monitor profile: above:45:single:1h,\n"
    u"                      above:30:cumulative:10h, above:10:cumulative:20h,\n"
    u"                      below:-0.5:single:1h (degrees C; the same limits in F for a log in F)\n"
    u"  --json              one JSON object in place of the lines\n"
    u"Exit status: 0 when every rule passes or none is given, 1 when a rule fails, when every\n"
    u"rule passes but the clock jumps in the range (no clean pass), or when the log cannot be\n"
    u"read or has nothing to check, 2 for a usage error.\n"
    u"JSON keys (times in ISO 8601 local time with the UTC offset, spans in seconds, values in\n"
    u"the channel's unit, null for a figure there is none of):\n"
    u"  file, first_row, last_row (counted from 0), start, stop, duration_seconds,\n"
    u"  activation_energy_kj_per_mol, pass (false when a rule fails; null without rules),\n"
    u"  verdict_reliable (false when the clock jumps; null without rules), clock_jump_count,\n"
    u"  clock_jumps (the first 10: row counted from 0, before, after),\n"
    u"  channels: channel (1 to 4), name, unit, temperature, shown, valid_count, invalid_count,\n"
    u"    invalid_seconds, mean, maximum, minimum, std_dev, mkt, above, below (null when the "
    u"limit\n"
    u"    is OFF; else limit, time_seconds, count, longest_seconds, longest_first, longest_last,\n"
    u"    degree_minutes),\n"
    u"  rules: rule, channel, channel_name, limit, time_seconds, count, longest_seconds, pass",
    u"stats：统计范围（或 --range）内的统计信息，然后是高于报警上限和低于报警下限的时长\n"
    u"（每行计到下一行的时间，范围的最后一行不计；等于限值也算超限；未设置的限值不计），\n"
    u"超限次数（连续超限的行算一次；夹在两个超限行之间的无效数据算作超限，时长、次数和\n"
    u"规则都如此），最长的一次及其首末行时间，超出各限值的度·分，无效数据的时长，以及每个\n"
    u"温度通道的平均动力学温度（每个有效行按到下一行的时间加权，最后一行按记录间隔）。\n"
    u"时钟跳变时（某行的时间早于前一行，或晚于前一行超过 4 个记录间隔加一分钟，记录间隔取\n"
    u"前后各行的间距），给出跳变次数和所在行，每个判定都注明不可靠。\n"
    u"  --activation-energy 千焦每摩尔  平均动力学温度的活化能（默认 83.144；\n"
    u"                      气体常数 8.3144621 J/(mol K)）\n"
    u"  --rule 方向:限值:类型:延时  报警规则，对每个温度通道检查：方向为 above（不低于\n"
    u"                      限值）或 below（不高于限值），限值使用记录的单位，类型为 single\n"
    u"                      （任一次超限长于延时即未通过）或 cumulative（累计超限长于延时即\n"
    u"                      未通过），延时为整数加 s、m、h 或 d；例如 above:30:cumulative:10h、\n"
    u"                      below:-0.5:single:1h\n"
    u"  --rules who-fridge  冰箱温度监测的报警配置：above:45:single:1h、\n"
    u"                      above:30:cumulative:10h、above:10:cumulative:20h、\n"
    u"                      below:-0.5:single:1h（摄氏度；华氏记录使用相同的华氏限值）\n"
    u"  --json              输出一个 JSON 对象，代替文本行\n"
    u"退出状态：所有规则通过或没有规则时为 0；有规则未通过、所有规则通过但范围内时钟跳变\n"
    u"（不算通过）、记录无法读取或没有可检查的数据时为 1；用法错误时为 2。\n"
    u"JSON 键（时间为带 UTC 偏移的 ISO 8601 本地时间，时长以秒计，数值使用通道的单位，\n"
    u"没有的数值为 null）：\n"
    u"  file、first_row、last_row（从 0 开始）、start、stop、duration_seconds、\n"
    u"  activation_energy_kj_per_mol、pass（有规则未通过时为 false；没有规则时为 null），\n"
    u"  verdict_reliable（时钟跳变时为 false；没有规则时为 null）、clock_jump_count、\n"
    u"  clock_jumps（前 10 次：row（从 0 开始）、before、after），\n"
    u"  channels：channel（1 至 4）、name、unit、temperature、shown、valid_count、invalid_count、\n"
    u"    invalid_seconds、mean、maximum、minimum、std_dev、mkt、above、below（限值未设置时为\n"
    u"    null；否则为 limit、time_seconds、count、longest_seconds、longest_first、longest_last、\n"
    u"    degree_minutes），\n"
    u"  rules：rule、channel、channel_name、limit、time_seconds、count、longest_seconds、pass",
};
// %1 is the start as given, counted from 0, and %2 the number of rows. "Row 100" of a log with 100
// rows is therefore outside, the last row being 99.
constexpr TextPair kRangeOutside = {
    u"tavrix-cli: --range starts at row %1, but the log has %2 rows",
    u"tavrix-cli：--range 从第 %1 行开始，但记录只有 %2 行"};
// StatsCommand tests for this before the range. Otherwise an empty log given a --range would be
// reported as a range error, because any start from 0 up is beyond zero rows.
constexpr TextPair kNoRows = {u"tavrix-cli: the log holds no rows",
                              u"tavrix-cli：记录中没有数据行"};
// Shown only when at least one rule was given; without rules, a log that has no temperature
// channel still gets its statistics.
constexpr TextPair kNoTemperatureChannel = {
    u"tavrix-cli: the rules need a temperature channel, and the log has none",
    u"tavrix-cli：报警规则需要温度通道，但记录中没有温度通道"};

// Belongs to a pass alone: when a rule fails, StatsCommand returns before it gets to this text.
// The number is the full count of jumps, not the length of the shortened list in the JSON.
constexpr TextPair kPassNotReliable = {
    u"tavrix-cli: every rule passes, but the log's clock jumps %1 times in the range: the "
    u"verdict is not reliable",
    u"tavrix-cli：所有规则都通过，但记录的时钟在范围内跳变 %1 次：判定不可靠"};

} // namespace

// No arg call follows, so the help text cannot contain numbered places; they would be printed
// literally.
QString StatsTexts::help(int lang) {
    return kHelp.get(lang);
}

// Each arg call fills the lowest-numbered place left, so first goes to %1 and rowCount to %2
// wherever a translation puts them. With 120 and 100 the English text reads "--range starts at row
// 120, but the log has 100 rows".
QString StatsTexts::rangeOutside(int first, int rowCount, int lang) {
    return kRangeOutside.get(lang).arg(first).arg(rowCount);
}

QString StatsTexts::noRows(int lang) {
    return kNoRows.get(lang);
}

QString StatsTexts::noTemperatureChannel(int lang) {
    return kNoTemperatureChannel.get(lang);
}

// The count fills the single place in either language; with 3 the English text says the clock
// "jumps 3 times in the range".
QString StatsTexts::passNotReliable(int jumps, int lang) {
    return kPassNotReliable.get(lang).arg(jumps);
}
