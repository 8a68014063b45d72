#include "cli/CliTexts.h"

#include "cli/CliOutput.h"
#include "cli/SubcommandTable.h"
#include "cli/file/StatsTexts.h"
#include "logdata/values/TextTables.h"

using namespace Qt::StringLiterals;

namespace {

// What --help says after the subcommands: the files and options, and the formats.
constexpr TextPair kOptionsAndFormats = {
    u"  FILE, IN            a .CSV or .ZKF log file\n"
    u"  --lang en|zh        English or Chinese texts (default: the system language)\n"
    u"  --range FIRST LAST  statistics over the rows FIRST to LAST (counted from 0)\n"
    u"  --data              pdf: the data report, with every row of the log\n"
    u"  --wait SECONDS      how long device probe waits for the logger's answers, and how\n"
    u"                      long device status follows the logger and device download waits for "
    u"its\n"
    u"                      file; for the settings commands, how long the logger has to answer "
    u"(10)\n"
    u"  --json              info, stats, device list, probe, status: JSON on standard output "
    u"(below)\n"
    u"\n"
    u"export writes UTF-8 (no byte order mark), lines ending in CR LF, fields quoted as RFC 4180\n"
    u"asks. Header: time, then one column per channel named \"NAME (UNIT)\" as the data table\n"
    u"names it (\"Temp (C)\"). time is ISO 8601 with the UTC offset this computer's zone had\n"
    u"then (2024-03-05T08:00:00+01:00); a value is the log's own decimal text, empty for an\n"
    u"invalid sample. FILE is never overwritten; a failed export leaves no file.\n"
    u"\n"
    u"JSON keys (lower snake_case; times ISO 8601 with UTC offset; a figure that is missing,\n"
    u"an invalid sample or a limit that is off is null; values in the unit beside them):\n"
    u"  info: file, model, serial_number, name, note, log_start, log_stop,\n"
    u"    log_interval_seconds, log_duration_seconds, log_count,\n"
    u"    statistics_range {first_row, last_row, start, stop, duration_seconds, count},\n"
    u"    channels [{channel, name, unit, shown, alarm_max, alarm_min, valid_count,\n"
    u"    invalid_count, mean, maximum, minimum, std_dev}]\n"
    u"  device list: loggers [{path, vendor_id, product_id, error}] (error: null, or why the\n"
    u"    logger cannot be opened)\n"
    u"  device probe: protocol_kind, model, model_known, device_name, serial_number\n"
    u"  device status: JSON Lines, one object per line: first type \"identity\" with the\n"
    u"    keys of device probe, then per status type \"status\": received, clock,\n"
    u"    channels [{channel, name, value, unit, upper_alarm, lower_alarm}], has_error,\n"
    u"    memory_full, battery_percent, logging",
    u"  文件、输入文件      .CSV 或 .ZKF 记录文件\n"
    u"  --lang en|zh        英文或中文（默认：系统语言）\n"
    u"  --range 起始行 结束行  统计从起始行到结束行的数据（从 0 开始计数）\n"
    u"  --data              pdf：数据报告，包含记录的全部数据\n"
    u"  --wait 秒数         device probe 等待记录仪应答的时间，以及 device status\n"
    u"                      跟随记录仪、device download 等待文件的时间；设置类命令等待\n"
    u"                      记录仪应答的时间（10 秒）\n"
    u"  --json              info、stats、device list、probe、status：在标准输出给出 "
    u"JSON（见下文）\n"
    u"\n"
    u"export 写出 UTF-8（无字节顺序标记），行以 CR LF 结尾，字段按 RFC 4180 加引号。\n"
    u"表头：time，然后每个通道一列，按数据表的方式命名为“名称 (单位)”（“温度 (℃)”）。\n"
    u"time 为 ISO 8601 时间，带本机时区当时的 UTC 偏移（2024-03-05T08:00:00+01:00）；\n"
    u"数值为记录中的十进制文本，无效数据为空。不会覆盖输入文件；导出失败时不留下文件。\n"
    u"\n"
    u"JSON 键（小写下划线；时间为带 UTC 偏移的 ISO 8601；缺少的数值、无效数据或关闭的\n"
    u"限值为 null；数值的单位在其旁的 unit 中）：\n"
    u"  info：file、model、serial_number、name、note、log_start、log_stop、\n"
    u"    log_interval_seconds、log_duration_seconds、log_count、\n"
    u"    statistics_range {first_row、last_row、start、stop、duration_seconds、count}、\n"
    u"    channels [{channel、name、unit、shown、alarm_max、alarm_min、valid_count、\n"
    u"    invalid_count、mean、maximum、minimum、std_dev}]\n"
    u"  device list：loggers [{path、vendor_id、product_id、error}]（error：null，或无法\n"
    u"    打开记录仪的原因）\n"
    u"  device probe：protocol_kind、model、model_known、device_name、serial_number\n"
    u"  device status：JSON Lines，每行一个对象：先是 type 为 \"identity\" 的对象，键同\n"
    u"    device probe；之后每次状态一个 type 为 \"status\" 的对象：received、clock、\n"
    u"    channels [{channel、name、value、unit、upper_alarm、lower_alarm}]、has_error、\n"
    u"    memory_full、battery_percent、logging",
};

constexpr TextPair kUsage = {u"Usage: ", u"用法："};
// Under the "Usage: " in front of the first synopsis line.
constexpr TextPair kUsageIndent = {u"       ", u"      "};

constexpr TextPair kMissingCommand = {u"no subcommand given", u"没有指定子命令"};
constexpr TextPair kUnknownCommand = {u"unknown subcommand: ", u"未知的子命令："};
constexpr TextPair kUnknownOption = {u"unknown option: ", u"未知的选项："};
constexpr TextPair kMissingArgument = {u"missing argument: ", u"缺少参数："};
constexpr TextPair kExtraArgument = {u"unexpected argument: ", u"多余的参数："};
constexpr TextPair kBadLanguage = {u"--lang takes en or zh, not ",
                                   u"--lang 只能是 en 或 zh，而不是 "};
constexpr TextPair kBadRange = {u"--range takes two row indexes FIRST <= LAST, not ",
                                u"--range 需要两个行号，且起始行不大于结束行，而不是 "};
constexpr TextPair kBadWait = {u"--wait takes a number of seconds from 1 to 3600, not ",
                               u"--wait 需要 1 到 3600 之间的秒数，而不是 "};
constexpr TextPair kBadPart = {u"--part takes summary, data, graph or all, not ",
                               u"--part 只能是 summary、data、graph 或 all，而不是 "};
constexpr TextPair kBadActivationEnergy = {
    u"--activation-energy takes a number of kJ/mol above 0 and at most 1000, not ",
    u"--activation-energy 需要大于 0 且不超过 1000 的千焦每摩尔数，而不是 "};
constexpr TextPair kBadRule = {
    u"--rule takes above|below:LIMIT:single|cumulative:DELAY (DELAY a whole number and s, m, "
    u"h or d), not ",
    u"--rule 的格式为 above|below:限值:single|cumulative:延时（延时为整数加 s、m、h 或 d），"
    u"而不是 "};
constexpr TextPair kBadRuleSet = {u"--rules takes who-fridge, not ",
                                  u"--rules 只能是 who-fridge，而不是 "};
constexpr TextPair kNoLogger = {u"No logger found.", u"未找到记录仪。"};
constexpr TextPair kNoLoggerDrive = {
    u"No logger drive found (a volume labelled ZELKO with serial number 2071-0988).",
    u"未找到记录仪的 U 盘（卷标为 ZELKO、序列号为 2071-0988 的卷）。"};
constexpr TextPair kProbeLabels[] = {
    {u"Protocol kind: ", u"协议类型: "},
    {u"Model: ", u"型号: "},
    {u"Device name: ", u"设备名称: "},
    {u"Serial number: ", u"序列号: "},
};
constexpr TextPair kProbeItemNames[] = {
    {u"protocol kind", u"协议类型"},
    {u"model", u"型号"},
    {u"device name", u"设备名称"},
    {u"serial number", u"序列号"},
};
// The main window's own text for a model that is not in the model table.
constexpr TextPair kCannotOpen = {u"Could not open the logger %1.", u"无法打开记录仪 %1。"};
constexpr TextPair kNoAnswer = {u"No answer from the logger after %1 s; still missing: %2.",
                                u"等待 %1 秒后记录仪没有应答；仍缺少：%2。"};
constexpr TextPair kListSeparator = {u", ", u"、"};
constexpr TextPair kLoggerRemoved = {
    u"The logger is gone (unplugged, or in use by another program).",
    u"记录仪已断开（已拔出，或正被其他程序使用）。"};
constexpr TextPair kExported = {u"Exported %1 rows to %2.", u"已将 %1 行导出到 %2。"};
constexpr TextPair kExportedOne = {u"Exported 1 row to %1.", u"已将 1 行导出到 %1。"};
constexpr TextPair kOutputFailed = {u"could not write the output", u"无法写出结果"};
constexpr TextPair kStopped = {u"stopped: ", u"已中止："};

const QString kPrefix = QStringLiteral("tavrix-cli: ");

const TextPair* problemPair(CommandLine::Problem problem) {
    switch (problem) {
    case CommandLine::Problem::None:
        return nullptr;
    case CommandLine::Problem::MissingCommand:
        return &kMissingCommand;
    case CommandLine::Problem::UnknownCommand:
        return &kUnknownCommand;
    case CommandLine::Problem::UnknownOption:
        return &kUnknownOption;
    case CommandLine::Problem::MissingArgument:
        return &kMissingArgument;
    case CommandLine::Problem::ExtraArgument:
        return &kExtraArgument;
    case CommandLine::Problem::BadLanguage:
        return &kBadLanguage;
    case CommandLine::Problem::BadRange:
        return &kBadRange;
    case CommandLine::Problem::BadWait:
        return &kBadWait;
    case CommandLine::Problem::BadPart:
        return &kBadPart;
    case CommandLine::Problem::BadActivationEnergy:
        return &kBadActivationEnergy;
    case CommandLine::Problem::BadRule:
        return &kBadRule;
    case CommandLine::Problem::BadRuleSet:
        return &kBadRuleSet;
    }
    return nullptr;
}

QString subcommandDetails(int lang) {
    QStringList lines;
    for (const Subcommand& subcommand : SubcommandTable::all()) {
        if (!subcommand.details.english.isEmpty())
            lines.append(subcommand.details.get(lang));
    }
    return lines.join(u'\n');
}

} // namespace

QString CliTexts::usage(int lang) {
    return shortUsage(lang) + u"\n\n"_s + subcommandDetails(lang) + u"\n\n"_s +
           kOptionsAndFormats.get(lang) + u"\n\n"_s + StatsTexts::help(lang);
}

QString CliTexts::shortUsage(int lang) {
    QStringList lines;
    for (const Subcommand& subcommand : SubcommandTable::all())
        lines.append(subcommand.synopsis.get(lang).split(u'\n'));
    const QString indent = kUsageIndent.get(lang);
    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i].prepend(i == 0 ? kUsage.get(lang) : indent);
    return lines.join(u'\n');
}

QString CliTexts::problem(CommandLine::Problem problem, const QString& argument, int lang) {
    const TextPair* pair = problemPair(problem);
    return pair ? kPrefix + pair->get(lang) + CliOutput::escaped(argument) : QString();
}

QString CliTexts::noLogger(int lang) {
    return kNoLogger.get(lang);
}

QString CliTexts::noLoggerDrive(int lang) {
    return kNoLoggerDrive.get(lang);
}

QString CliTexts::probeLabel(ProbeItem item, int lang) {
    return kProbeLabels[int(item)].get(lang);
}

QString CliTexts::probeItemName(ProbeItem item, int lang) {
    return kProbeItemNames[int(item)].get(lang);
}

QString CliTexts::cannotOpen(const QString& path, int lang) {
    return kCannotOpen.get(lang).arg(CliOutput::escaped(path));
}

QString CliTexts::noAnswer(int seconds, const QList<ProbeItem>& missing, int lang) {
    QStringList names;
    for (const ProbeItem item : missing)
        names.append(probeItemName(item, lang));
    return kNoAnswer.get(lang).arg(seconds).arg(names.join(kListSeparator.get(lang)));
}

QString CliTexts::loggerRemoved(int lang) {
    return kLoggerRemoved.get(lang);
}

QString CliTexts::exported(int rows, const QString& path, int lang) {
    const QString shownPath = CliOutput::escaped(path);
    if (rows == 1)
        return kExportedOne.get(lang).arg(shownPath);
    return kExported.get(lang).arg(rows).arg(shownPath);
}

QString CliTexts::outputFailed(int lang) {
    return kPrefix + kOutputFailed.get(lang);
}

QString CliTexts::stopped(const QString& reason, int lang) {
    return kPrefix + kStopped.get(lang) + reason;
}
