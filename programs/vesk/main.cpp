// The vesk program. Until the app's screens exist it reports its version and the sandbox it would use.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string defaultSandbox() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vesk";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vesk";
    return "./vesk-data";
}

}  // namespace

int main(int argc, char** argv) {
    std::string sandbox = defaultSandbox();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if ((arg == "--data-dir" || arg == "--sandbox") && i + 1 < argc) {
            sandbox = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: vesk [--data-dir DIR]\n");
            return 0;
        } else {
            std::fprintf(stderr, "vesk: unknown argument '%s'\n", argv[i]);
            return 2;
        }
    }
    std::printf("Vesk %s\nsandbox: %s\n", VESK_VERSION, sandbox.c_str());
    return 0;
}
