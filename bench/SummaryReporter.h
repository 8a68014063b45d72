#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

// The console report, keeping the best wall time per iteration of every benchmark so that
// main can set figures of one run against another once all have run.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a report piped to a file stays plain text.
    SummaryReporter()
        : benchmark::ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            auto [at, added] = seconds_.try_emplace(plainName(run.benchmark_name()), seconds);
            if (!added && seconds < at->second)
                at->second = seconds;
        }
    }

    // Seconds per iteration of the benchmark of that name, or 0 when it did not run.
    double seconds(const std::string& name) const {
        const auto at = seconds_.find(name);
        return at == seconds_.end() ? 0.0 : at->second;
    }

private:
    // The name as registered, without the "/real_time" or "/manual_time" that wall-time and
    // manually timed benchmarks get.
    static std::string plainName(std::string name) {
        for (const std::string suffix : {"/real_time", "/manual_time"})
            if (name.size() > suffix.size() && name.ends_with(suffix))
                name.resize(name.size() - suffix.size());
        return name;
    }

    std::map<std::string, double> seconds_;
};
