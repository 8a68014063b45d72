#pragma once

#include "SimOptions.h"

// tavrix-logger-sim: one simulated logger on its socket in real time until SIGINT or SIGTERM,
// or until it is unplugged after the time asked for. The socket and the volume file go when it
// ends; the drive folder keeps the files.
class SimProgram {
public:
    // The exit code: 0 after a clean end, 1 when the logger could not be plugged in.
    static int run(const SimOptions& options);

private:
    static void catchSignals();
    static bool stopRequested();
};
