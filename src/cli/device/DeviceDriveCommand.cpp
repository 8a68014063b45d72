/*
 * Takes the path of the first logger found, lets LoggerDriveVolumes choose the volume source for
 * it and runs a DriveScan over that source, then prints the entries the scan lists. run() opens no
 * connection to the logger; the path is enough. A missing logger and a failed scan both end with
 * ExitNoLogger, with different messages.
 */
#include "cli/device/DeviceDriveCommand.h"

#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/device/LoggerDriveVolumes.h"
#include "link/LinkStack.h"
#include "logdata/record/LogList.h"
#include "protocol/LoggerHelpTexts.h"
#include "protocol/drive/DriveScan.h"
#include "protocol/drive/DriveScanView.h"

#include <memory>

namespace {

// The tool has no tree: the scan's items are only counted out.
class ListedTitles : public DriveScanView {
public:
    QStringList topLevelTitles() const override { return titles_; }
    void appendTopLevelItem(const QString& title) override { titles_.append(title); }
    void removeTopLevelItem(int index) override { titles_.removeAt(index); }

private:
    // Kept in the order appended, because removeTopLevelItem() addresses a title by its index.
    QStringList titles_;
};

} // namespace

int DeviceDriveCommand::run(const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    const std::vector<HidDevice::FoundInterface> loggers =
        LinkStack::listLoggers([&](const QString& text) { out.error(text); });
    if (loggers.empty()) {
        out.error(CliTexts::noLogger(lang));
        return ExitNoLogger;
    }
    const std::unique_ptr<VolumeSource> volumes = LoggerDriveVolumes::of(loggers.front().path);
    LogList logs;
    ListedTitles titles;
    DriveScan scan(*volumes, logs, titles);
    // The identity is a default one, as no conversation has been held that could tell model or
    // serial number.
    if (!scan.scan(LoggerIdentity{})) {
        out.error(CliTexts::noLoggerDrive(lang));
        // A second message, added only when the scan reports the drive itself as missing.
        if (scan.isDriveMissing())
            out.error(LoggerHelpTexts::driveNotMounted(lang));
        return ExitNoLogger;
    }
    for (const VolumeSource::Entry& entry : scan.listedEntries())
        out.line(CliOutput::escaped(entry.name) + u'\t' + QString::number(entry.size));
    return ExitSuccess;
}
