/*
 * Turns the interfaces found by the link stack into output lines or JSON, plus an exit code. run()
 * does the search and report() the rest, so a report can be made from a given list without
 * searching.
 */
#include "cli/device/DeviceListCommand.h"

#include "cli/CliJson.h"
#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "link/LinkStack.h"
#include "protocol/LoggerHelpTexts.h"

namespace {

// Pads with zeros to four digits, in lower case: 1240 gives 0x04d8.
QString hex4(std::uint16_t value) {
    return QStringLiteral("0x%1").arg(value, 4, 16, QLatin1Char('0'));
}

} // namespace

int DeviceListCommand::run(const CommandLine& line, CliOutput& out) {
    return report(LinkStack::listLoggers([&](const QString& text) { out.error(text); }),
                  line.language(), out, line.json());
}

int DeviceListCommand::report(const std::vector<HidDevice::FoundInterface>& loggers, int lang,
                              CliOutput& out, bool json) {
    // Comes before the empty check, so that an empty list still yields a document.
    if (json)
        out.json(CliJson::loggerList(loggers, lang));
    if (loggers.empty()) {
        out.error(CliTexts::noLogger(lang));
        return ExitNoLogger;
    }
    int exitCode = ExitSuccess;
    for (const HidDevice::FoundInterface& logger : loggers) {
        // Does not end the loop: with one logger denied and one usable, the usable one is still
        // listed and the exit code is ExitDeviceFailed.
        if (logger.access == HidAccess::Denied) {
            out.error(LoggerHelpTexts::accessDenied(CliOutput::escaped(logger.path), lang));
            exitCode = ExitDeviceFailed;
            continue;
        }
        if (!json)
            out.line(CliOutput::escaped(logger.path) + u'\t' + hex4(logger.attributes.vendorId) +
                     u'\t' + hex4(logger.attributes.productId));
    }
    return exitCode;
}
