// vesk-gallery: the platform's widgets, one screen each, reached from a list. In a window it is for looking
// at them; headless it writes the list and every screen as PNG files into the shots folder.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/graphics/FontRegistry.h"
#include "platform/host/Host.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/KeyboardHost.h"
#include "programs/vesk-gallery/GalleryApp.h"

int main(int argc, char** argv) {
    platform::HostOptions options;
    options.title = "Vesk gallery";
    for (int i = 1; i < argc; ++i) {
        std::string error;
        if (options.parseArgument(i, argc, argv, &error)) {
            if (!error.empty()) {
                std::fprintf(stderr, "vesk-gallery: %s\n", error.c_str());
                return 2;
            }
            continue;
        }
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("usage: vesk-gallery [options]\n%s"
                        "Headless without a tour, every screen is written as PNG into the shots folder.\n",
                        platform::HostOptions::usage());
            return 0;
        }
        std::fprintf(stderr, "vesk-gallery: unknown argument '%s'\n", argv[i]);
        return 2;
    }
    platform::FontRegistry::shared().registerFontsInFolder(VESK_BUILD_FONTS_DIR);
    platform::AnimationEngine::install();
    platform::Host host(options);
    // The keyboard key of the desktop shows or hides the drawn keyboard.
    platform::Host::setKeyboardToggle([] { platform::KeyboardHost::shared().toggleDrawnKeyboard(); });
    gallery::GalleryApp app(host.screen());
    if (host.isHeadless() && options.tourPath.empty()) {
        std::string folder = options.shotsDir.empty() ? "gallery" : options.shotsDir;
        int failures = app.renderAll(host, folder);
        if (failures == 0) std::printf("vesk-gallery: screens written to %s\n", folder.c_str());
        return failures == 0 ? 0 : 1;
    }
    return host.run();
}
