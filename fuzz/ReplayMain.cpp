// Runs a fuzz target's entry point once on every file of the folders and files given, without
// libFuzzer: the normal and the sanitizer test builds replay each target's corpus through it, so
// an input that once crashed a target is tried again on every test run. The name of each input
// is printed before it runs, so the last name in the log of a crash is the input at fault.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

bool replay(const fs::path& path) {
    std::error_code error;
    const auto size = size_t(fs::file_size(path, error));
    std::ifstream in(path, std::ios::binary);
    // Exactly as large as the input, so that a read past its end is caught by the sanitizers as
    // it is in the fuzzer.
    std::vector<uint8_t> input(error ? 0 : size);
    if (error || !in.read(reinterpret_cast<char*>(input.data()), std::streamsize(size))) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    std::printf("%s (%zu bytes)\n", path.c_str(), input.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    return true;
}

// The regular files of a folder in name order, so that runs print the same list; a file stands
// for itself.
std::vector<fs::path> inputsOf(const fs::path& path) {
    if (!fs::is_directory(path))
        return {path};
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER_OR_FILE...\n", argv[0]);
        return 2;
    }
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::vector<fs::path> inputs = inputsOf(argv[i]);
        if (inputs.empty()) {
            std::fprintf(stderr, "%s holds no input\n", argv[i]);
            return 1;
        }
        for (const fs::path& input : inputs) {
            if (!replay(input))
                return 1;
            ++replayed;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    return 0;
}
