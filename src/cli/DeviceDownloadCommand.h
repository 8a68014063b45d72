#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device download OUT: opens the first logger found and, while it is logging, fetches
// its live file through the live download of the device connection, as the main window keeps
// it, until no new bytes have come for a while (the end of what the logger holds) or --wait
// seconds have passed; then saves it by OUT's extension (the CSV bytes, or the archive).
class DeviceDownloadCommand {
public:
    // No new bytes for this long: the download has caught up with the logger.
    static constexpr int kQuietMs = 5000;

    static int run(const CommandLine& line, CliOutput& out);
};
