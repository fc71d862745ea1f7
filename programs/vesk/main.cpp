// The vesk program: the app on the host, in a window when a display is there, else headless. Until the app's
// screens exist its window shows the app's name, and it reports its version and the sandbox it uses.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/Tool/RBInternationalHandler.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Font.h"
#include "platform/host/Host.h"
#include "platform/services/ConsentFormView.h"
#include "platform/services/DeviceAudioOutput.h"
#include "platform/services/FullScreenAdView.h"
#include "platform/services/TrackingPromptView.h"
#include "platform/services/URLOpener.h"
#include "platform/services/admob/MobileAds.h"
#include "platform/services/inmobi/InMobiAds.h"
#include "platform/services/max/MaxAds.h"
#include "platform/services/meta/MetaFullScreenAd.h"
#include "platform/services/mytarget/MyTargetAds.h"
#include "platform/services/pangle/PangleSdk.h"
#include "platform/services/vungle/VungleAds.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyboardHost.h"
#include "platform/ui/TextLayer.h"
#include "platform/ui/Window.h"

namespace {

// The first screen until the app's own exist: the app's name in the middle of a white screen.
std::shared_ptr<platform::Window> makeWindow(const std::shared_ptr<platform::Screen>& screen) {
    auto window = platform::Window::make(screen);
    auto root = std::make_shared<platform::View>(window->bounds());
    root->setBackgroundColor(platform::Color::whiteColor());
    auto name = platform::TextLayer::make();
    name->setString("Vesk");
    name->setFont(platform::Font::boldSystemFontOfSize(32));
    name->setFontSize(32);
    name->setForegroundColor(platform::Color::blackColor());
    name->setAlignmentMode(platform::TextLayer::AlignmentMode::Center);
    name->setContentsScale(screen->scale());
    name->setFrame({0, window->bounds().height() / 2 - 20, window->bounds().width(), 40});
    root->layer().addSublayer(name);
    root->setAccessibilityLabel("Vesk");
    window->setRootView(root);
    window->makeKeyAndVisible();
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = platform::Sandbox::defaultRoot();
    platform::HostOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string hostError;
        if (options.parseArgument(i, argc, argv, &hostError)) {
            if (!hostError.empty()) {
                std::fprintf(stderr, "vesk: %s\n", hostError.c_str());
                return 2;
            }
        } else if ((arg == "--data-dir" || arg == "--sandbox") && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: vesk [--data-dir DIR] [host options]\n%s", platform::HostOptions::usage());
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
    platform::AnimationEngine::install();
    platform::Application::shared().setURLOpener({platform::URLOpener::canOpenURL, platform::URLOpener::openURL});
    platform::Host host(options);
    // The keyboard key of the desktop shows or hides the drawn keyboard.
    platform::Host::setKeyboardToggle([] { platform::KeyboardHost::shared().toggleDrawnKeyboard(); });
    // The language, its bundles and the first run's units are settled before any view exists, and every view
    // then starts in the language's direction.
    RBInternationalHandler::initUserLanguage();
    RBInternationalHandler::applyViewDirection();
    // Sound goes to the desktop's device when there is one; headless runs keep recording it.
    if (!host.isHeadless()) {
        if (auto device = platform::DeviceAudioOutput::open()) platform::AudioPlayer::setOutput(device);
    }
    // Ads, the consent form and the tracking prompt show their own screens over the app.
    platform::FullScreenAdView::install();
    platform::ConsentFormView::install();
    platform::TrackingPromptView::install();
    platform::admob::registerAdmobClasses();
    platform::meta::registerMetaClasses();
    platform::vungle::registerVungleClasses();
    platform::mytarget::registerMyTargetClasses();
    platform::pangle::registerPangleClasses();
    platform::inmobi::registerInMobiClasses();
    platform::max::registerMaxClasses();
    auto window = makeWindow(host.screen());
    return host.run();
}
