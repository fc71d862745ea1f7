// vesk-sample: writes a sample sandbox (a completed profile, its plans and, by sample, years of training)
// through the app's own data layer, and prints the rows it wrote per table.
//
//   vesk-sample NAME --data-dir DIR [--seed N] [--kg|--lb] [--language CODE] [--force]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/Sample/VeskSampleSandbox.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/Sandbox.h"

namespace {

// Hands the code back so that a caller can print and leave in one statement: 0 on stdout when help
// was asked for, 2 on stderr after a wrong command line.
int usage(FILE* out, int code) {
    std::fprintf(out,
                 "usage: vesk-sample NAME --data-dir DIR [--seed N] [--kg|--lb] [--language CODE] [--force]\n"
                 "  NAME: heavy (five years of training), month (its last month) or fresh-complete (no history)\n"
                 "  --force replaces a sandbox that is already in DIR\n");
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    VeskSampleSandbox::Options options;
    std::string root;
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that takes a value matches only when another argument follows. As the last
        // word it falls through to the unknown-argument branch, because its leading dash also
        // keeps it from being taken as the sample's name.
        if ((arg == "--data-dir" || arg == "--sandbox") && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            const std::string text = argv[++i];
            char* end = nullptr;
            options.seed = std::strtoull(text.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps the number round, so "-1" has to be turned
            // down here; the end pointer catches trailing text, as in "12x".
            if (text.empty() || *end != '\0' || text.front() == '-') {
                std::fprintf(stderr, "vesk-sample: the seed is a whole number, not '%s'\n", text.c_str());
                return 2;
            }
        } else if (arg == "--kg") {
            options.weightUnit = 1;
        } else if (arg == "--lb") {
            options.weightUnit = 0;
        } else if (arg == "--language" && i + 1 < argc) {
            options.language = argv[++i];
        } else if (arg == "--force") {
            force = true;
        } else if (arg == "--help" || arg == "-h") {
            return usage(stdout, 0);
        } else if (!arg.empty() && arg.front() != '-' && options.profile.empty()) {
            // Only the first bare word is the name; a second one finds the profile filled and is
            // reported as unknown.
            options.profile = arg;
        } else {
            std::fprintf(stderr, "vesk-sample: unknown argument '%s'\n", argv[i]);
            return usage(stderr, 2);
        }
    }
    if (options.profile.empty() || root.empty()) return usage(stderr, 2);
    // The name is checked before the folder is touched, so a misspelt one together with --force
    // leaves the existing sandbox as it was.
    if (!VeskSampleSandbox::isProfile(options.profile)) {
        std::fprintf(stderr, "vesk-sample: unknown sample '%s'\n", options.profile.c_str());
        return usage(stderr, 2);
    }
    std::string error;
    // The folder is prepared first and then made the current sandbox; fill below is not passed the
    // folder, so this must come before it. When the first step fails the second is skipped, and
    // error keeps the first message.
    if (!VeskSampleSandbox::prepareFolder(root, force, &error) ||
        !platform::Sandbox::setCurrent(std::make_shared<const platform::Sandbox>(root), &error)) {
        std::fprintf(stderr, "vesk-sample: %s\n", error.c_str());
        return 1;
    }
    // An empty variable counts as unset; with a value in it the main path is left alone here.
    if (const char* dir = std::getenv("VESK_BUNDLE_DIR"); !dir || !*dir) {
        platform::Bundle::setMainPath(VESK_BUILD_BUNDLE_DIR);
    }
    const bool terminal = isatty(STDERR_FILENO) != 0;
    // Rewrites one line in place by starting with a carriage return, which would only clutter a
    // log, hence the terminal check. done is a fraction: 0.42 prints as 42%.
    auto progress = [terminal](double done, const std::string& step) {
        if (!terminal) return;
        std::fprintf(stderr, "\rvesk-sample: %-12s %3d%%", step.c_str(), static_cast<int>(done * 100));
        std::fflush(stderr);
    };
    const auto started = std::chrono::steady_clock::now();
    auto report = VeskSampleSandbox::fill(options, progress, &error);
    // Wipes the progress line with 40 blanks; with a step name of up to 12 characters that line is
    // 30 long.
    if (terminal) std::fprintf(stderr, "\r%40s\r", "");
    if (!report) {
        std::fprintf(stderr, "vesk-sample: %s\n", error.c_str());
        return 1;
    }
    // Times the filling alone, without the argument parsing and the folder's preparation.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("sample %s (seed %llu, %s, %s) in %s\n", options.profile.c_str(),
                static_cast<unsigned long long>(options.seed), options.weightUnit == 1 ? "kg" : "lb",
                options.language.c_str(), platform::Sandbox::current()->root().c_str());
    for (const auto& [table, rows] : report->tables) std::printf("  %-24s %8lld\n", table.c_str(), static_cast<long long>(rows));
    std::printf("written in %s s\n", platform::numbers::fixed(seconds, 2).c_str());
    return 0;
}
