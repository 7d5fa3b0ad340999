// fuzz_replay TARGET PATH...: runs the target over each file, and over every file of each
// folder in the order of their names, as libFuzzer would run them. Each input is named on
// standard error before it runs, so a crash or a check that does not hold (an abort with the
// sanitizers' report) follows the name of its input; otherwise it says how many inputs it ran.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace {

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& path) {
    if (!std::filesystem::is_directory(path)) return {path};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

int usage() {
    std::fprintf(stderr, "usage: fuzz_replay TARGET FILE-OR-FOLDER...\ntargets:");
    for (const auto& name : fuzz::targetNames()) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    fuzz::Reader reader = fuzz::findTarget(argv[1]);
    if (!reader) return usage();
    size_t count = 0;
    for (int i = 2; i < argc; ++i) {
        if (!std::filesystem::exists(argv[i])) {
            std::fprintf(stderr, "fuzz_replay: %s: no such file or folder\n", argv[i]);
            return 2;
        }
        for (const auto& file : inputsOf(argv[i])) {
            std::fprintf(stderr, "fuzz_replay: %s\n", file.c_str());
            std::ifstream in(file, std::ios::binary);
            std::string input((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
            reader(input);
            ++count;
        }
    }
    if (count == 0) {
        std::fprintf(stderr, "fuzz_replay: no inputs for %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %zu inputs replayed\n", argv[1], count);
    return 0;
}
