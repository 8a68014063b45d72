#pragma once

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>

// What every benchmark program does first: a fixed time zone (with TZ unset glibc's mktime
// looks at /etc/localtime on every call) and Google Benchmark's own arguments. False for an
// argument it does not know.
inline bool startBenchmarks(int* argc, char** argv) {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    benchmark::Initialize(argc, argv);
    return !benchmark::ReportUnrecognizedArguments(*argc, argv);
}
