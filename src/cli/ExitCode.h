#pragma once

// The exit status of tavrix-cli.
enum ExitCode : int {
    ExitSuccess = 0,
    ExitInvalidInput = 1, // a log that cannot be read or written; the message says which
    ExitNoLogger = 1,     // a device subcommand found no logger
    ExitDeviceFailed = 1, // the logger could not be opened, did not answer in time or went away
    ExitUsage = 2,        // an unknown subcommand or option, a missing argument
};
