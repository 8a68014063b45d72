#include "cli/CliRunner.h"

#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/device/DeviceDeleteAllCommand.h"
#include "cli/device/DeviceDownloadCommand.h"
#include "cli/device/DeviceDriveCommand.h"
#include "cli/device/DeviceListCommand.h"
#include "cli/device/DeviceStatusCommand.h"
#include "cli/device/settings/DeviceAlarmsCommand.h"
#include "cli/device/settings/DeviceClockCommand.h"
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
#include "logdata/values/TextTables.h"

#include <exception>

int CliRunner::run(const QStringList& args, CliOutput& out) {
    int code = ExitInvalidInput;
    try {
        code = runChecked(args, out);
    } catch (const std::exception& e) {
        out.error(CliTexts::stopped(QString::fromLocal8Bit(e.what()), Language::index()));
        code = ExitInvalidInput;
    }
    if (!out.flush() && code == ExitSuccess) {
        out.error(CliTexts::outputFailed(Language::index()));
        code = ExitInvalidInput;
    }
    return code;
}

int CliRunner::runChecked(const QStringList& args, CliOutput& out) {
    const CommandLine line = CommandLine::parse(args);
    const int lang = line.language();
    // The library's texts follow the process-wide index as well as the explicit language.
    Language::setIndex(lang);
    if (!line.isValid()) {
        out.error(line.problemText(lang));
        out.error(CliTexts::shortUsage(lang));
        return ExitUsage;
    }
    switch (line.command()) {
    case CommandLine::Command::Help:
        out.line(CliTexts::usage(lang));
        return ExitSuccess;
    case CommandLine::Command::Info:
        return InfoCommand::run(line, out);
    case CommandLine::Command::Stats:
        return StatsCommand::run(line, out);
    case CommandLine::Command::Table:
        return TableCommand::run(line, out);
    case CommandLine::Command::Convert:
        return ConvertCommand::run(line, out);
    case CommandLine::Command::Pdf:
        return PdfCommand::run(line, out);
    case CommandLine::Command::Export:
        return ExportCommand::run(line, out);
    case CommandLine::Command::DeviceList:
        return DeviceListCommand::run(line, out);
    case CommandLine::Command::DeviceProbe:
        return DeviceStatusCommand::run(line, out, DeviceStatusCommand::Until::Identity);
    case CommandLine::Command::DeviceStatus:
        return DeviceStatusCommand::run(line, out);
    case CommandLine::Command::DeviceDownload:
        return DeviceDownloadCommand::run(line, out);
    case CommandLine::Command::DeviceDrive:
        return DeviceDriveCommand::run(line, out);
    case CommandLine::Command::DeviceErrors:
        return DeviceErrorsCommand::run(line, out);
    case CommandLine::Command::DeviceAlarms:
        return DeviceAlarmsCommand::run(line, out);
    case CommandLine::Command::DevicePhones:
        return DevicePhonesCommand::run(line, out);
    case CommandLine::Command::DeviceName:
        return DeviceNameCommand::run(line, out);
    case CommandLine::Command::DeviceStart:
        return DeviceStartCommand::run(line, out);
    case CommandLine::Command::DeviceDeleteAll:
        return DeviceDeleteAllCommand::run(line, out);
    case CommandLine::Command::DeviceClock:
        return DeviceClockCommand::run(line, out);
    case CommandLine::Command::DeviceInterval:
        return DeviceIntervalCommand::run(line, out);
    case CommandLine::Command::DeviceStop:
        return DeviceStopCommand::run(line, out);
    case CommandLine::Command::DevicePassword:
        return DevicePasswordCommand::run(line, out);
    case CommandLine::Command::Print:
        return PrintCommand::run(line, out);
    case CommandLine::Command::None:
    case CommandLine::Command::Device:
        break;
    }
    return ExitUsage;
}
