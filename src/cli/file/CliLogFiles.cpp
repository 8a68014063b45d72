#include "cli/file/CliLogFiles.h"

#include "cli/CliOutput.h"
#include "logdata/files/LogFiles.h"
#include "logdata/record/Log.h"

#include <QFileInfo>

namespace {

// The messages of a file name the file by its full path or, for a CSV file, by its name.
QString shownMessage(const QString& message, const QString& path) {
    const QFileInfo info(path);
    return CliOutput::escapedIn(message, {path, info.absoluteFilePath(), info.fileName()});
}

} // namespace

std::unique_ptr<Log> CliLogFiles::load(const QString& path, int lang, CliOutput& out) {
    LogFiles::LoadResult result = LogFiles::load(path, lang);
    if (!result.log) {
        // The program's message as the window shows it, then the system's reason.
        out.error(shownMessage(result.error, path));
        if (!result.reason.isEmpty())
            out.error(shownMessage(result.reason, path));
        return nullptr;
    }
    return std::move(result.log);
}

bool CliLogFiles::save(const Log& log, const QString& path, int lang, CliOutput& out) {
    const QString error = LogFiles::save(log, path, lang);
    if (!error.isEmpty()) {
        out.error(shownMessage(error, path));
        return false;
    }
    return true;
}
