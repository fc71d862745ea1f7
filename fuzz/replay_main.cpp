// Runs inputs through a fuzz target, as the fuzzer would, without the fuzzer: every file under the folders
// and files named after the target's name (folders recursively; with --ext, only names ending in it).
//
//     fuzz_replay TARGET [--ext .plist] PATH...
//
// Fails when the target is unknown, when no input was found, or (by aborting) when a check fails.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace vesk::fuzz {

std::map<std::string, TargetFunction>& targets() {
    static std::map<std::string, TargetFunction> all;
    return all;
}

Registration::Registration(const char* name, TargetFunction function) { targets()[name] = function; }

}  // namespace vesk::fuzz

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET [--ext SUFFIX] PATH...\n");
        return 2;
    }
    vesk::fuzz::quiet();
    auto& targets = vesk::fuzz::targets();
    auto target = targets.find(argv[1]);
    if (target == targets.end()) {
        std::fprintf(stderr, "fuzz_replay: no target %s; there are:", argv[1]);
        for (const auto& [name, _] : targets) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::string ext;
    std::vector<fs::path> inputs;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--ext" && i + 1 < argc) {
            ext = argv[++i];
            continue;
        }
        auto wanted = [&](const fs::path& p) { return ext.empty() || p.string().ends_with(ext); };
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            for (const auto& e : fs::recursive_directory_iterator(arg, ec)) {
                if (e.is_regular_file() && wanted(e.path())) inputs.push_back(e.path());
            }
        } else if (fs::is_regular_file(arg, ec) && wanted(arg)) {
            inputs.push_back(arg);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "fuzz_replay: no inputs for %s\n", argv[1]);
        return 1;
    }
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        target->second(bytes.data(), bytes.size());
    }
    std::printf("fuzz_replay %s: %zu inputs\n", argv[1], inputs.size());
    return 0;
}
