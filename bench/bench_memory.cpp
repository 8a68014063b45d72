// The peak memory of tavrix-cli info and export, each run as the user runs it (a process of its
// own, output to /dev/null), on the million-row log and on a file made to claim the most memory
// per byte: a header of four channels and nothing but rows "1,,,,,\r", seven bytes that make a
// row with a date and four samples.
//
//     bench_memory [TAVRIX_CLI]   (the tool of this build unless another is named)
#include "BenchFile.h"
#include "BenchLogs.h"

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr double kInfoGoal = 10.0; // info within ten times the file's size above start-up
constexpr int kHostileRows = 2'000'000;

struct Peak {
    bool ran = false; // the tool ended with exit code 0
    double megabytes = 0;
};

// Runs tavrix-cli once with its output to /dev/null; its peak resident memory from the
// kernel's own count (ru_maxrss, in KiB).
Peak runTool(const std::string& path, const std::vector<std::string>& args) {
    std::string tool = path;
    std::vector<char*> argv;
    argv.push_back(tool.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return {};
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, double(usage.ru_maxrss) * 1024 / 1e6};
}

std::string hostileCsv() {
    std::string text = "Date,Time,T1.(C),H1.(%),T2.(C),H2.(%)\r\n";
    text.reserve(text.size() + size_t(kHostileRows) * 7);
    for (int row = 0; row < kHostileRows; ++row)
        text += "1,,,,,\r";
    return text;
}

struct Case {
    std::string name;
    std::string path;
    double megabytes = 0;
};

void measure(const std::string& tool, const Case& c, const std::string& folder, double startUp) {
    const std::string out = folder + "/EXPORT.csv";
    const Peak info = runTool(tool, {"info", c.path, "--lang", "en"});
    const Peak exported = runTool(tool, {"export", c.path, out, "--lang", "en"});
    std::remove(out.c_str());
    const auto line = [&](const char* command, const Peak& peak) {
        if (!peak.ran) {
            std::printf("%-10s %-7s failed\n", c.name.c_str(), command);
            return;
        }
        std::printf("%-10s %-7s %8.1f MB peak, %5.1fx the file above start-up\n", c.name.c_str(),
                    command, peak.megabytes, (peak.megabytes - startUp) / c.megabytes);
    };
    line("info", info);
    line("export", exported);
    if (info.ran) {
        const bool met = info.megabytes - startUp <= kInfoGoal * c.megabytes;
        std::printf("%-10s info goal %.0fx: %s\n", c.name.c_str(), kInfoGoal,
                    met ? "met" : "MISSED");
    }
}

bool writeCase(const std::string& text, Case& c) {
    c.megabytes = double(text.size()) / 1e6;
    return BenchFile::write(c.path, text.data(), text.size());
}

} // namespace

int main(int argc, char** argv) {
    // The tool of this build, or the one named on the command line (an earlier build's).
    const std::string tool = argc > 1 ? argv[1] : TAVRIX_CLI;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    QTemporaryDir dir(QStringLiteral("/tmp/tavrix-bench-memory-XXXXXX"));
    const std::string folder = dir.path().toStdString();
    LoggerCsv::Options small;
    small.rows = 10;
    LoggerCsv::Options million;
    million.rows = 1'000'000;
    Case tiny{"10x2", folder + "/TINY.CSV"};
    Case ordinary{"1000000x2", folder + "/MILLION.CSV"};
    Case hostile{"hostile", folder + "/HOSTILE.CSV"};
    if (!dir.isValid() || !writeCase(LoggerCsv::generate(small), tiny) ||
        !writeCase(LoggerCsv::generate(million), ordinary) || !writeCase(hostileCsv(), hostile)) {
        std::fprintf(stderr, "cannot write the files\n");
        return 1;
    }
    // Start-up: the tool's libraries and a log of ten rows.
    const Peak startUp = runTool(tool, {"info", tiny.path, "--lang", "en"});
    if (!startUp.ran) {
        std::fprintf(stderr, "tavrix-cli info failed\n");
        return 1;
    }
    std::printf("start-up (info of a 10-row log): %.1f MB peak\n", startUp.megabytes);
    for (const Case* c : {&ordinary, &hostile}) {
        std::printf("%s: %.1f MB\n", c->name.c_str(), c->megabytes);
        measure(tool, *c, folder, startUp.megabytes);
    }
    return 0;
}
