#include "CliOutput.h"
#include "CliRunner.h"

#include <QFile>
#include <QStringList>
#include <cstdio>

// tavrix-cli: the log files of the loggers without a window.
int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QFile::decodeName(argv[i]));
    CliOutput out(stdout, stderr);
    return CliRunner::run(args, out);
}
