#include "cli/SubcommandTable.h"

#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/device/DeviceDownloadCommand.h"
#include "cli/device/DeviceDriveCommand.h"
#include "cli/device/DeviceListCommand.h"
#include "cli/device/DeviceStatusCommand.h"
#include "cli/device/settings/DeviceAlarmsCommand.h"
#include "cli/device/settings/DeviceClockCommand.h"
#include "cli/device/settings/DeviceDeleteAllCommand.h"
#include "cli/device/settings/DeviceErrorsCommand.h"
#include "cli/device/settings/DeviceIntervalCommand.h"
#include "cli/device/settings/DeviceNameCommand.h"
#include "cli/device/settings/DevicePasswordCommand.h"
#include "cli/device/settings/DevicePhonesCommand.h"
#include "cli/device/settings/DeviceStartCommand.h"
#include "cli/device/settings/DeviceStopCommand.h"
#include "cli/file/ConvertCommand.h"
#include "cli/file/ExportCommand.h"
#include "cli/file/InfoCommand.h"
#include "cli/file/PdfCommand.h"
#include "cli/file/PrintCommand.h"
#include "cli/file/StatsCommand.h"
#include "cli/file/TableCommand.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

int printHelp(const CommandLine& line, CliOutput& out) {
    out.line(CliTexts::usage(line.language()));
    return ExitSuccess;
}

int runProbe(const CommandLine& line, CliOutput& out) {
    return DeviceStatusCommand::run(line, out, DeviceStatusCommand::Until::Identity);
}

int runDeleteAll(const CommandLine& line, CliOutput& out) {
    return DeviceDeleteAllCommand::run(line, out);
}

int runStatus(const CommandLine& line, CliOutput& out) {
    return DeviceStatusCommand::run(line, out);
}

// The settings of the logger, each through its dialog's conversation.
constexpr unsigned kSettings = Subcommand::TakesOwnWords | Subcommand::TakesWait;

const Subcommand kSubcommands[] = {
    {u"info",
     u"FILE",
     Subcommand::TakesRange | Subcommand::TakesJson,
     {u"tavrix-cli info FILE [--lang en|zh] [--range FIRST LAST]",
      u"tavrix-cli info 文件 [--lang en|zh] [--range 起始行 结束行]"},
     {u"  info         the note, log setup and statistics lines of a log",
      u"  info         显示记录的注释、记录设置和统计信息"},
     &InfoCommand::run},
    // Excursions, mean kinetic temperature and alarm rules of a log.
    {u"stats",
     u"FILE",
     Subcommand::TakesRange | Subcommand::TakesStatsOptions | Subcommand::TakesJson,
     {u"tavrix-cli stats FILE [--range FIRST LAST] [--activation-energy KJ_PER_MOL]\n"
      u"      [--rule RULE ...] [--rules who-fridge] [--json] [--lang en|zh]",
      u"tavrix-cli stats 文件 [--range 起始行 结束行] [--activation-energy 千焦每摩尔]\n"
      u"      [--rule 规则 ...] [--rules who-fridge] [--json] [--lang en|zh]"},
     {u"  stats        the statistics lines of a log, then its excursions beyond the alarm\n"
      u"               limits, the mean kinetic temperature and the verdicts of alarm rules\n"
      u"               (see below)",
      u"  stats        显示记录的统计信息，以及超出报警限值的情况、平均动力学温度和\n"
      u"               报警规则的判定（见下文）"},
     &StatsCommand::run},
    {u"table",
     u"FILE",
     Subcommand::TakesNothing,
     {u"tavrix-cli table FILE [--lang en|zh]", u"tavrix-cli table 文件 [--lang en|zh]"},
     {u"  table        the data table of a log, cells separated by tabs",
      u"  table        显示记录的数据表，各列以制表符分隔"},
     &TableCommand::run},
    {u"convert",
     u"IN OUT",
     Subcommand::TakesNothing,
     {u"tavrix-cli convert IN OUT [--lang en|zh]",
      u"tavrix-cli convert 输入文件 输出文件 [--lang en|zh]"},
     {u"  convert      save a log as .ZKF (archive) or .CSV (the logger's own CSV text)",
      u"  convert      将记录保存为 .ZKF（存档）或 .CSV（记录仪的 CSV 文本）"},
     &ConvertCommand::run},
    {u"pdf",
     u"IN OUT",
     Subcommand::TakesDataReport,
     {u"tavrix-cli pdf IN OUT [--data] [--lang en|zh]",
      u"tavrix-cli pdf 输入文件 输出文件 [--data] [--lang en|zh]"},
     {u"  pdf          write the report of a log as a PDF file (OUT ends in .pdf): the summary\n"
      u"               page with a graph per channel; with --data also every row",
      u"  pdf          将记录的报告写成 PDF 文件（输出文件以 .pdf 结尾）：概要页及每个通道的\n"
      u"               曲线；加 --data 时还有全部记录数据"},
     &PdfCommand::run},
    // The log as a plain CSV table for spreadsheets and data tools.
    {u"export",
     u"FILE OUT.csv",
     Subcommand::TakesNothing,
     {u"tavrix-cli export FILE OUT.csv [--lang en|zh]",
      u"tavrix-cli export 文件 输出文件.csv [--lang en|zh]"},
     {u"  export       the log as a plain CSV table for spreadsheets and pandas (see below)",
      u"  export       将记录导出为供电子表格和 pandas 使用的普通 CSV 表格（见下文）"},
     &ExportCommand::run},
    {u"device list",
     u"",
     Subcommand::TakesJson,
     {u"tavrix-cli device list [--lang en|zh] [--json]",
      u"tavrix-cli device list [--lang en|zh] [--json]"},
     {u"  device list  every logger found, simulated ones included: its path, vendor and\n"
      u"               product, separated by tabs",
      u"  device list  列出找到的所有记录仪（包括模拟记录仪）：路径、厂商和产品，\n"
      u"               以制表符分隔"},
     &DeviceListCommand::run},
    {u"device probe",
     u"",
     Subcommand::TakesWait | Subcommand::TakesJson,
     {u"tavrix-cli device probe [--lang en|zh] [--wait SECONDS] [--json]",
      u"tavrix-cli device probe [--lang en|zh] [--wait 秒数] [--json]"},
     {u"  device probe the first logger found, asked over its link: its protocol kind, model,\n"
      u"               device name and serial number, one line each",
      u"  device probe 通过通信链路询问找到的第一台记录仪：协议类型、型号、设备名称和\n"
      u"               序列号，每项一行"},
     &runProbe},
    {u"device drive",
     u"",
     Subcommand::TakesNothing,
     {u"tavrix-cli device drive [--lang en|zh]", u"tavrix-cli device drive [--lang en|zh]"},
     {u"  device drive the logs on the USB drive of the first logger found: name and size in\n"
      u"               bytes, separated by a tab",
      u"  device drive 列出找到的第一台记录仪的 U 盘中的记录：名称和字节数，以制表符分隔"},
     &DeviceDriveCommand::run},
    {u"device status",
     u"",
     Subcommand::TakesWait | Subcommand::TakesJson,
     {u"tavrix-cli device status [--lang en|zh] [--wait SECONDS] [--json]",
      u"tavrix-cli device status [--lang en|zh] [--wait 秒数] [--json]"},
     {u"  device status the first logger found as the main window follows it: protocol kind,\n"
      u"               model, device name and serial number, then its live readings after\n"
      u"               every status it sends",
      u"  device status 像主窗口一样跟随找到的第一台记录仪：协议类型、型号、设备名称和\n"
      u"               序列号，然后是每次状态应答后的实时读数"},
     &runStatus},
    {u"device download",
     u"OUT",
     Subcommand::TakesWait,
     {u"tavrix-cli device download OUT [--lang en|zh] [--wait SECONDS]",
      u"tavrix-cli device download 输出文件 [--lang en|zh] [--wait 秒数]"},
     {u"  device download the live file of the first logger found while it logs, fetched as\n"
      u"               the main window keeps it, saved as OUT (.CSV or .ZKF)",
      u"  device download 在找到的第一台记录仪记录时下载其实时文件，保存为输出文件\n"
      u"               （.CSV 或 .ZKF）"},
     &DeviceDownloadCommand::run},
    {u"device clock",
     u"",
     kSettings,
     {u"tavrix-cli device clock [--sync] [--lang en|zh] [--wait SECONDS]",
      u"tavrix-cli device clock [--sync] [--lang en|zh] [--wait 秒数]"},
     {u"  device clock the logger's clock beside this computer's; --sync sets it to this\n"
      u"               computer's local time",
      u"  device clock 显示记录仪时钟和本机时间；--sync 将其设为本机本地时间"},
     &DeviceClockCommand::run},
    {u"device interval",
     u"",
     kSettings,
     {u"tavrix-cli device interval [SECONDS] [--lang en|zh] [--wait SECONDS]",
      u"tavrix-cli device interval [秒数] [--lang en|zh] [--wait 秒数]"},
     {u"  device interval the log interval; SECONDS sets it (1 to 89999)",
      u"  device interval 显示记录间隔；给出秒数则设置（1 到 89999）"},
     &DeviceIntervalCommand::run},
    {u"device alarms",
     u"",
     kSettings,
     {u"tavrix-cli device alarms [--set CH:UPPER:LOWER ...] [--lang en|zh] [--wait SECONDS]",
      u"tavrix-cli device alarms [--set 通道:上限:下限 ...] [--lang en|zh] [--wait 秒数]"},
     {u"  device alarms the alarm limits of every channel in its current unit; --set\n"
      u"               CH:UPPER:LOWER sets channel CH's (1-4), OFF switches a limit off",
      u"  device alarms 显示各通道当前单位的报警上下限；--set 通道:上限:下限 设置\n"
      u"               通道（1-4）的上下限，OFF 表示关闭该限值"},
     &DeviceAlarmsCommand::run},
    {u"device name",
     u"",
     kSettings,
     {u"tavrix-cli device name [NEW] [--lang en|zh] [--wait SECONDS]",
      u"tavrix-cli device name [新名称] [--lang en|zh] [--wait 秒数]"},
     {u"  device name  the logger's own name; NEW renames it (at most 32 characters, no\n"
      u"               control character such as a tab or a line break)",
      u"  device name  显示记录仪名称；给出新名称则重命名（最多 32 个字符，不能含有\n"
      u"               制表符、换行符等控制字符）"},
     &DeviceNameCommand::run},
    {u"device start",
     u"",
     kSettings,
     {u"tavrix-cli device start [--now | --at \"YYYY-MM-DD HH:MM:SS\"] [--lang en|zh] "
      u"[--wait SECONDS]",
      u"tavrix-cli device start [--now | --at \"YYYY-MM-DD HH:MM:SS\"] [--lang en|zh] "
      u"[--wait 秒数]"},
     {u"  device start the start page's summary; --now starts logging, --at arms the\n"
      u"               timed start",
      u"  device start 显示启动页面的摘要；--now 立即启动，--at 设置定时启动"},
     &DeviceStartCommand::run},
    {u"device stop",
     u"",
     kSettings,
     {u"tavrix-cli device stop [--lang en|zh] [--wait SECONDS]",
      u"tavrix-cli device stop [--lang en|zh] [--wait 秒数]"},
     {u"  device stop  stops logging behind the logger's password, read as one line from\n"
      u"               standard input (without echo on a terminal)",
      u"  device stop  凭记录仪密码停止记录，密码从标准输入读取一行（终端上不回显）"},
     &DeviceStopCommand::run},
    {u"device password",
     u"",
     kSettings,
     {u"tavrix-cli device password [--lang en|zh] [--wait SECONDS]",
      u"tavrix-cli device password [--lang en|zh] [--wait 秒数]"},
     {u"  device password changes the password: old, new and confirmation, one line each\n"
      u"               from standard input",
      u"  device password 修改密码：从标准输入依次读取原密码、新密码和确认，每行一个"},
     &DevicePasswordCommand::run},
    {u"device errors",
     u"",
     kSettings,
     {u"tavrix-cli device errors [--clear] [--lang en|zh] [--wait SECONDS]",
      u"tavrix-cli device errors [--clear] [--lang en|zh] [--wait 秒数]"},
     {u"  device errors the logger's errors and alarms; --clear clears them",
      u"  device errors 显示记录仪的错误和警告；--clear 清除"},
     &DeviceErrorsCommand::run},
    {u"device phones",
     u"",
     kSettings,
     {u"tavrix-cli device phones [--set N:DIGITS ...] [--lang en|zh] [--wait SECONDS]",
      u"tavrix-cli device phones [--set 编号:号码 ...] [--lang en|zh] [--wait 秒数]"},
     {u"  device phones the five alarm phone numbers; --set N:DIGITS sets number N (1-5)",
      u"  device phones 显示五个报警短信号码；--set 编号:号码 设置号码（1-5）"},
     &DevicePhonesCommand::run},
    {u"device delete-all",
     u"",
     kSettings,
     {u"tavrix-cli device delete-all [--yes] [--lang en|zh] [--wait SECONDS]",
      u"tavrix-cli device delete-all [--yes] [--lang en|zh] [--wait 秒数]"},
     {u"  device delete-all deletes every record in the logger after two confirmations\n"
      u"               (--yes: without asking); its logs are copied to a backup folder first",
      u"  device delete-all 经两次确认后删除记录仪中的全部记录（--yes：不询问）；\n"
      u"               删除前先将其记录复制到备份文件夹"},
     &runDeleteAll},
    // The printed report (a PDF file or a system printer).
    {u"print",
     u"IN OUT.pdf",
     Subcommand::TakesPrintOptions,
     {u"tavrix-cli print IN OUT.pdf [--part summary|data|graph|all] [--lang en|zh]\n"
      u"tavrix-cli print IN --printer NAME [--part summary|data|graph|all] [--lang en|zh]\n"
      u"tavrix-cli print --list-printers",
      u"tavrix-cli print 输入文件 输出文件.pdf [--part summary|data|graph|all] [--lang en|zh]\n"
      u"tavrix-cli print 输入文件 --printer 打印机名称 [--part summary|data|graph|all] "
      u"[--lang en|zh]\n"
      u"tavrix-cli print --list-printers"},
     {u"  print        the printed report (summary, data table and graph pages) as a PDF file\n"
      u"               of A4 pages, or on the system printer NAME; --part prints one part;\n"
      u"               --list-printers names the system's printers",
      u"  print        打印报告（概述、数据表和图表页），写成 A4 页面的 PDF 文件，或送到\n"
      u"               名为打印机名称的系统打印机；--part 只打印其中一部分；\n"
      u"               --list-printers 列出系统的打印机"},
     &PrintCommand::run},
    {u"--help",
     u"",
     Subcommand::TakesNothing,
     {u"tavrix-cli --help", u"tavrix-cli --help"},
     {},
     &printHelp},
};

// "device list" is the group "device" and its word "list"; "info" is in no group.
QStringView groupOf(QStringView words) {
    const qsizetype space = words.indexOf(u' ');
    return space < 0 ? QStringView() : words.first(space);
}

} // namespace

std::span<const Subcommand> SubcommandTable::all() {
    return kSubcommands;
}

const Subcommand& SubcommandTable::help() {
    return kSubcommands[std::size(kSubcommands) - 1];
}

const Subcommand* SubcommandTable::find(QStringView words) {
    const auto found = std::find_if(std::begin(kSubcommands), std::end(kSubcommands),
                                    [words](const Subcommand& row) { return row.words == words; });
    return found == std::end(kSubcommands) ? nullptr : &*found;
}

bool SubcommandTable::isGroup(QStringView word) {
    return std::any_of(
        std::begin(kSubcommands), std::end(kSubcommands),
        [word](const Subcommand& row) { return !word.isEmpty() && groupOf(row.words) == word; });
}

QString SubcommandTable::wordsOfGroup(QStringView group) {
    QStringList words;
    for (const Subcommand& row : kSubcommands) {
        if (groupOf(row.words) == group)
            words.append(row.words.sliced(group.size() + 1).toString());
    }
    return words.join(u'|');
}
