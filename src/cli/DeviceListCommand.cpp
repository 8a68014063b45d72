#include "DeviceListCommand.h"

#include "CliJson.h"
#include "CliOutput.h"
#include "CliTexts.h"
#include "CommandLine.h"
#include "ExitCode.h"
#include "link/LinkStack.h"

namespace {

QString hex4(std::uint16_t value) {
    return QStringLiteral("0x%1").arg(value, 4, 16, QLatin1Char('0'));
}

} // namespace

int DeviceListCommand::run(const CommandLine& line, CliOutput& out) {
    const std::vector<HidDevice::FoundInterface> loggers =
        LinkStack::listLoggers([&](const QString& text) { out.error(text); });
    if (line.json())
        out.json(CliJson::loggerList(loggers));
    if (loggers.empty()) {
        out.error(CliTexts::noLogger(line.language()));
        return ExitNoLogger;
    }
    if (line.json())
        return ExitSuccess;
    for (const HidDevice::FoundInterface& logger : loggers) {
        out.line(logger.path + u'\t' + hex4(logger.attributes.vendorId) + u'\t' +
                 hex4(logger.attributes.productId));
    }
    return ExitSuccess;
}
