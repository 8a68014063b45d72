// The peak memory of tavrix-cli info and export, each run as the user runs it (a process of its
// own, output to /dev/null), on the million-row log and on a file made to claim the most memory
// per byte: a header of four channels and nothing but rows "1,,,,,\r", seven bytes that make a
// row with a date and four samples (and the same with rows "1,\r", whose four samples are
// invalid).
//
//     bench_memory [TAVRIX_CLI]   (the tool of this build unless another is named)
#include "BenchFile.h"
#include "BenchLogs.h"

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr double kInfoGoal = 10.0;       // info within ten times the file's size above start-up
constexpr int kHostileRows = 2'000'000;  // "1,,,,,\r": 14 MB
constexpr int kShortestRows = 4'000'000; // "1,\r", the shortest row there is: 12 MB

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

// The four-channel header, then rows of one text each.
std::string hostileCsv(const char* row, int rows) {
    std::string text = "Date,Time,T1.(C),H1.(%),T2.(C),H2.(%)\r\n";
    text.reserve(text.size() + size_t(rows) * std::strlen(row));
    for (int i = 0; i < rows; ++i)
        text += row;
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

bool writeCase(const std::string& text, const Case& c) {
    return BenchFile::write(c.path, text.data(), text.size());
}

double megabytesOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? double(info.st_size) / 1e6 : 0;
}

// The files are made in a process of their own: a process started from this one would begin
// with this one's peak in its count (at exec the kernel carries the peak of the memory it
// replaces over into ru_maxrss), and making them takes more than the tool's start-up.
bool writeFiles(const Case& tiny, const Case& ordinary, const Case& hostile, const Case& shortest) {
    const pid_t maker = fork();
    if (maker == 0) {
        LoggerCsv::Options small;
        small.rows = 10;
        LoggerCsv::Options million;
        million.rows = 1'000'000;
        const bool written = writeCase(LoggerCsv::generate(small), tiny) &&
                             writeCase(LoggerCsv::generate(million), ordinary) &&
                             writeCase(hostileCsv("1,,,,,\r", kHostileRows), hostile) &&
                             writeCase(hostileCsv("1,\r", kShortestRows), shortest);
        _exit(written ? 0 : 1);
    }
    int status = 0;
    return maker > 0 && waitpid(maker, &status, 0) == maker && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv) {
    // The tool of this build, or the one named on the command line (an earlier build's).
    const std::string tool = argc > 1 ? argv[1] : TAVRIX_CLI;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    QTemporaryDir dir(QStringLiteral("/tmp/tavrix-bench-memory-XXXXXX"));
    const std::string folder = dir.path().toStdString();
    Case tiny{"10x2", folder + "/TINY.CSV"};
    Case ordinary{"1000000x2", folder + "/MILLION.CSV"};
    Case hostile{"hostile", folder + "/HOSTILE.CSV"};
    Case shortest{"shortest", folder + "/SHORTEST.CSV"};
    if (!dir.isValid() || !writeFiles(tiny, ordinary, hostile, shortest)) {
        std::fprintf(stderr, "cannot write the files\n");
        return 1;
    }
    for (Case* c : {&tiny, &ordinary, &hostile, &shortest})
        c->megabytes = megabytesOf(c->path);
    // Start-up: the tool's libraries and a log of ten rows.
    const Peak startUp = runTool(tool, {"info", tiny.path, "--lang", "en"});
    if (!startUp.ran) {
        std::fprintf(stderr, "tavrix-cli info failed\n");
        return 1;
    }
    std::printf("start-up (info of a 10-row log): %.1f MB peak\n", startUp.megabytes);
    for (const Case* c : {&ordinary, &hostile, &shortest}) {
        std::printf("%s: %.1f MB\n", c->name.c_str(), c->megabytes);
        measure(tool, *c, folder, startUp.megabytes);
    }
    return 0;
}
