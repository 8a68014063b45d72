#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device download OUT: opens the first logger found and, while it is logging, fetches
// its live file through the live download of the device connection, as the main window keeps
// it, until the download has caught up with the logger: then OUT gets every row the logger held
// at that moment (the CSV bytes, or the archive, by OUT's extension), and the exit code is 0.
//
// A logger that goes away is waited for: when it comes back the download goes on from the bytes
// held. A download that is not complete when --wait runs out (or when another logger takes the
// place of the first) is never saved under OUT: what came is kept beside it as
// NAME.partial.EXT, the message says how many bytes that is, and the exit code is not 0. So it
// is when the logger comes back with a new live file (the first one then never comes whole), or
// when its blocks keep coming damaged.
class DeviceDownloadCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};
