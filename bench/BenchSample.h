#pragma once
// The sample the benchmarks over records and start-up run on: a sandbox of its own, filled once per program
// in the app bundle the build packed, made the current one, and removed when the program ends.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Sample/VeskSampleSandbox.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"

// The sandbox's folder; the program ends when the sample cannot be written.
inline const std::string& benchSampleSandbox(const std::string& profile = "heavy") {
    static const std::string root = [&] {
        auto made = platform::FileManager::makeTemporaryDirectory(std::filesystem::temp_directory_path().string(),
                                                                  "vesk-bench-");
        if (!made) std::abort();
        platform::Sandbox::setCurrent(std::make_shared<const platform::Sandbox>(*made));
        platform::Bundle::setMainPath(VESK_BENCH_BUNDLE_DIR);
        platform::UserDefaults::resetStandardForTesting(platform::Sandbox::current()->preferencesPath(),
                                                        platform::Bundle::main()->identifier());
        std::string error;
        if (!VeskSampleSandbox::fill({.profile = profile}, {}, &error)) {
            std::fprintf(stderr, "the %s sample: %s\n", profile.c_str(), error.c_str());
            std::abort();
        }
        platform::UserDefaults::standardUserDefaults().synchronize();
        // Five years of training take over 100 MB: the folder goes when the program ends.
        static std::string folder = *made;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return *made;
    }();
    return root;
}
