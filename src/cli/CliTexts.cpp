#include "cli/CliTexts.h"

#include "cli/CliOutput.h"
#include "cli/file/StatsTexts.h"
#include "logdata/values/TextTables.h"

using namespace Qt::StringLiterals;

namespace {

constexpr TextPair kSynopsis = {
    u"Usage: tavrix-cli info FILE [--lang en|zh] [--range FIRST LAST]\n"
    u"       tavrix-cli stats FILE [--range FIRST LAST] [--activation-energy KJ_PER_MOL]\n"
    u"             [--rule RULE ...] [--rules who-fridge] [--json] [--lang en|zh]\n"
    u"       tavrix-cli table FILE [--lang en|zh]\n"
    u"       tavrix-cli convert IN OUT [--lang en|zh]\n"
    u"       tavrix-cli pdf IN OUT [--data] [--lang en|zh]\n"
    u"       tavrix-cli export FILE OUT.csv [--lang en|zh]\n"
    u"       tavrix-cli device list [--lang en|zh] [--json]\n"
    u"       tavrix-cli device probe [--lang en|zh] [--wait SECONDS] [--json]\n"
    u"       tavrix-cli device drive [--lang en|zh]\n"
    u"       tavrix-cli device status [--lang en|zh] [--wait SECONDS] [--json]\n"
    u"       tavrix-cli device download OUT [--lang en|zh] [--wait SECONDS]\n"
    u"       tavrix-cli device clock [--sync] [--lang en|zh] [--wait SECONDS]\n"
    u"       tavrix-cli device interval [SECONDS] [--lang en|zh] [--wait SECONDS]\n"
    u"       tavrix-cli device alarms [--set CH:UPPER:LOWER ...] [--lang en|zh] [--wait SECONDS]\n"
    u"       tavrix-cli device name [NEW] [--lang en|zh] [--wait SECONDS]\n"
    u"       tavrix-cli device start [--now | --at \"YYYY-MM-DD HH:MM:SS\"] [--lang en|zh] "
    u"[--wait SECONDS]\n"
    u"       tavrix-cli device stop [--lang en|zh] [--wait SECONDS]\n"
    u"       tavrix-cli device password [--lang en|zh] [--wait SECONDS]\n"
    u"       tavrix-cli device errors [--clear] [--lang en|zh] [--wait SECONDS]\n"
    u"       tavrix-cli device phones [--set N:DIGITS ...] [--lang en|zh] [--wait SECONDS]\n"
    u"       tavrix-cli device delete-all [--yes] [--lang en|zh] [--wait SECONDS]\n"
    u"       tavrix-cli print IN OUT.pdf [--part summary|data|graph|all] [--lang en|zh]\n"
    u"       tavrix-cli print IN --printer NAME [--part summary|data|graph|all] [--lang en|zh]\n"
    u"       tavrix-cli print --list-printers\n"
    u"       tavrix-cli --help",
    u"用法：tavrix-cli info 文件 [--lang en|zh] [--range 起始行 结束行]\n"
    u"      tavrix-cli stats 文件 [--range 起始行 结束行] [--activation-energy 千焦每摩尔]\n"
    u"            [--rule 规则 ...] [--rules who-fridge] [--json] [--lang en|zh]\n"
    u"      tavrix-cli table 文件 [--lang en|zh]\n"
    u"      tavrix-cli convert 输入文件 输出文件 [--lang en|zh]\n"
    u"      tavrix-cli pdf 输入文件 输出文件 [--data] [--lang en|zh]\n"
    u"      tavrix-cli export 文件 输出文件.csv [--lang en|zh]\n"
    u"      tavrix-cli device list [--lang en|zh] [--json]\n"
    u"      tavrix-cli device probe [--lang en|zh] [--wait 秒数] [--json]\n"
    u"      tavrix-cli device drive [--lang en|zh]\n"
    u"      tavrix-cli device status [--lang en|zh] [--wait 秒数] [--json]\n"
    u"      tavrix-cli device download 输出文件 [--lang en|zh] [--wait 秒数]\n"
    u"      tavrix-cli device clock [--sync] [--lang en|zh] [--wait 秒数]\n"
    u"      tavrix-cli device interval [秒数] [--lang en|zh] [--wait 秒数]\n"
    u"      tavrix-cli device alarms [--set 通道:上限:下限 ...] [--lang en|zh] [--wait 秒数]\n"
    u"      tavrix-cli device name [新名称] [--lang en|zh] [--wait 秒数]\n"
    u"      tavrix-cli device start [--now | --at \"YYYY-MM-DD HH:MM:SS\"] [--lang en|zh] "
    u"[--wait 秒数]\n"
    u"      tavrix-cli device stop [--lang en|zh] [--wait 秒数]\n"
    u"      tavrix-cli device password [--lang en|zh] [--wait 秒数]\n"
    u"      tavrix-cli device errors [--clear] [--lang en|zh] [--wait 秒数]\n"
    u"      tavrix-cli device phones [--set 编号:号码 ...] [--lang en|zh] [--wait 秒数]\n"
    u"      tavrix-cli device delete-all [--yes] [--lang en|zh] [--wait 秒数]\n"
    u"      tavrix-cli print 输入文件 输出文件.pdf [--part summary|data|graph|all] [--lang en|zh]\n"
    u"      tavrix-cli print 输入文件 --printer 打印机名称 [--part summary|data|graph|all] "
    u"[--lang en|zh]\n"
    u"      tavrix-cli print --list-printers\n"
    u"      tavrix-cli --help",
};

constexpr TextPair kDetails = {
    u"  info         the note, log setup and statistics lines of a log\n"
    u"  stats        the statistics lines of a log, then its excursions beyond the alarm\n"
    u"               limits, the mean kinetic temperature and the verdicts of alarm rules\n"
    u"               (see below)\n"
    u"  table        the data table of a log, cells separated by tabs\n"
    u"  convert      save a log as .ZKF (archive) or .CSV (the logger's own CSV text)\n"
    u"  pdf          write the report of a log as a PDF file (OUT ends in .pdf): the summary\n"
    u"               page with a graph per channel; with --data also every row\n"
    u"  export       the log as a plain CSV table for spreadsheets and pandas (see below)\n"
    u"  device list  every logger found, simulated ones included: its path, vendor and\n"
    u"               product, separated by tabs\n"
    u"  device probe the first logger found, asked over its link: its protocol kind, model,\n"
    u"               device name and serial number, one line each\n"
    u"  device drive the logs on the USB drive of the first logger found: name and size in\n"
    u"               bytes, separated by a tab\n"
    u"  device status the first logger found as the main window follows it: protocol kind,\n"
    u"               model, device name and serial number, then its live readings after\n"
    u"               every status it sends\n"
    u"  device download the live file of the first logger found while it logs, fetched as\n"
    u"               the main window keeps it, saved as OUT (.CSV or .ZKF)\n"
    u"  device clock the logger's clock beside this computer's; --sync sets it to this\n"
    u"               computer's local time\n"
    u"  device interval the log interval; SECONDS sets it (1 to 89999)\n"
    u"  device alarms the alarm limits of every channel in its current unit; --set\n"
    u"               CH:UPPER:LOWER sets channel CH's (1-4), OFF switches a limit off\n"
    u"  device name  the logger's own name; NEW renames it (at most 32 characters, no\n"
    u"               control character such as a tab or a line break)\n"
    u"  device start the start page's summary; --now starts logging, --at arms the\n"
    u"               timed start\n"
    u"  device stop  stops logging behind the logger's password, read as one line from\n"
    u"               standard input (without echo on a terminal)\n"
    u"  device password changes the password: old, new and confirmation, one line each\n"
    u"               from standard input\n"
    u"  device errors the logger's errors and alarms; --clear clears them\n"
    u"  device phones the five alarm phone numbers; --set N:DIGITS sets number N (1-5)\n"
    u"  device delete-all deletes every record in the logger after two confirmations\n"
    u"               (--yes: without asking); its logs are copied to a backup folder first\n"
    u"  print        the printed report (summary, data table and graph pages) as a PDF file\n"
    u"               of A4 pages, or on the system printer NAME; --part prints one part;\n"
    u"               --list-printers names the system's printers\n"
    u"\n"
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
    u"  info         显示记录的注释、记录设置和统计信息\n"
    u"  stats        显示记录的统计信息，以及超出报警限值的情况、平均动力学温度和\n"
    u"               报警规则的判定（见下文）\n"
    u"  table        显示记录的数据表，各列以制表符分隔\n"
    u"  convert      将记录保存为 .ZKF（存档）或 .CSV（记录仪的 CSV 文本）\n"
    u"  pdf          将记录的报告写成 PDF 文件（输出文件以 .pdf 结尾）：概要页及每个通道的\n"
    u"               曲线；加 --data 时还有全部记录数据\n"
    u"  export       将记录导出为供电子表格和 pandas 使用的普通 CSV 表格（见下文）\n"
    u"  device list  列出找到的所有记录仪（包括模拟记录仪）：路径、厂商和产品，\n"
    u"               以制表符分隔\n"
    u"  device probe 通过通信链路询问找到的第一台记录仪：协议类型、型号、设备名称和\n"
    u"               序列号，每项一行\n"
    u"  device drive 列出找到的第一台记录仪的 U 盘中的记录：名称和字节数，以制表符分隔\n"
    u"  device status 像主窗口一样跟随找到的第一台记录仪：协议类型、型号、设备名称和\n"
    u"               序列号，然后是每次状态应答后的实时读数\n"
    u"  device download 在找到的第一台记录仪记录时下载其实时文件，保存为输出文件\n"
    u"               （.CSV 或 .ZKF）\n"
    u"  device clock 显示记录仪时钟和本机时间；--sync 将其设为本机本地时间\n"
    u"  device interval 显示记录间隔；给出秒数则设置（1 到 89999）\n"
    u"  device alarms 显示各通道当前单位的报警上下限；--set 通道:上限:下限 设置\n"
    u"               通道（1-4）的上下限，OFF 表示关闭该限值\n"
    u"  device name  显示记录仪名称；给出新名称则重命名（最多 32 个字符，不能含有\n"
    u"               制表符、换行符等控制字符）\n"
    u"  device start 显示启动页面的摘要；--now 立即启动，--at 设置定时启动\n"
    u"  device stop  凭记录仪密码停止记录，密码从标准输入读取一行（终端上不回显）\n"
    u"  device password 修改密码：从标准输入依次读取原密码、新密码和确认，每行一个\n"
    u"  device errors 显示记录仪的错误和警告；--clear 清除\n"
    u"  device phones 显示五个报警短信号码；--set 编号:号码 设置号码（1-5）\n"
    u"  device delete-all 经两次确认后删除记录仪中的全部记录（--yes：不询问）；\n"
    u"               删除前先将其记录复制到备份文件夹\n"
    u"  print        打印报告（概述、数据表和图表页），写成 A4 页面的 PDF 文件，或送到\n"
    u"               名为打印机名称的系统打印机；--part 只打印其中一部分；\n"
    u"               --list-printers 列出系统的打印机\n"
    u"\n"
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

} // namespace

QString CliTexts::usage(int lang) {
    return kSynopsis.get(lang) + u"\n\n"_s + kDetails.get(lang) + u"\n\n"_s +
           StatsTexts::help(lang);
}

QString CliTexts::shortUsage(int lang) {
    return kSynopsis.get(lang);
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
