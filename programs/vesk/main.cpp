// The vesk program. Until the app's screens exist it reports its version and the sandbox it uses.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"

int main(int argc, char** argv) {
    std::string root = platform::Sandbox::defaultRoot();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if ((arg == "--data-dir" || arg == "--sandbox") && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: vesk [--data-dir DIR]\n");
            return 0;
        } else {
            std::fprintf(stderr, "vesk: unknown argument '%s'\n", argv[i]);
            return 2;
        }
    }
    std::string error;
    if (!platform::Sandbox::setCurrent(std::make_shared<const platform::Sandbox>(root), &error)) {
        std::fprintf(stderr, "vesk: %s\n", error.c_str());
        return 1;
    }
    // The build packs the app bundle into its own folder; $VESK_BUNDLE_DIR still points elsewhere.
    if (const char* dir = std::getenv("VESK_BUNDLE_DIR"); !dir || !*dir) {
        platform::Bundle::setMainPath(VESK_BUILD_BUNDLE_DIR);
    }
    std::printf("Vesk %s\nsandbox: %s\nbundle: %s\n", VESK_VERSION, platform::Sandbox::current()->root().c_str(),
                platform::Bundle::main()->path().c_str());
    return 0;
}
