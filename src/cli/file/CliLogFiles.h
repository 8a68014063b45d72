#pragma once

#include <QString>
#include <memory>

class CliOutput;
class Log;

// Opens and saves logs for the subcommands, with the messages the program shows for a file
// that cannot be read or written.
class CliLogFiles {
public:
    // The log of a .CSV or .ZKF file (the extension in any letter case), titled with the file
    // name; none, with the message on standard error, when it cannot be read: the program's
    // message, then on a line of its own the system's reason when there is one.
    static std::unique_ptr<Log> load(const QString& path, int lang, CliOutput& out);
    // Saves as the archive for .ZKF and as the log's CSV text for .CSV; false, with the
    // message on standard error, for any other extension or a file that cannot be written.
    static bool save(const Log& log, const QString& path, int lang, CliOutput& out);
};
