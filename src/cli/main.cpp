#include "cli/CliOutput.h"
#include "cli/CliRunner.h"

#include <QFile>
#include <QStringList>
#include <csignal>
#include <cstdio>

// tavrix-cli: the log files of the loggers without a window.
int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QFile::decodeName(argv[i]));
    // A write beyond the file size limit fails with its reason rather than ending the tool.
    std::signal(SIGXFSZ, SIG_IGN);
    CliOutput out(stdout, stderr);
    return CliRunner::run(args, out);
}
