#include "SimOptions.h"
#include "SimProgram.h"

#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    const std::optional<SimOptions> options = SimOptions::parse(arguments, &error);
    if (!options) {
        std::fprintf(stderr, "tavrix-logger-sim: %s\n%s", qPrintable(error),
                     qPrintable(SimOptions::usage()));
        return 2;
    }
    if (options->help) {
        std::fputs(qPrintable(SimOptions::usage()), stdout);
        return 0;
    }
    return SimProgram::run(*options);
}
