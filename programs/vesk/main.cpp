// The vesk program: the app on the host, in a window when a display is there, else headless (running a tour
// when one is given). It reports its version and the sandbox it uses, then starts the app through its
// application delegate.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/Sample/VeskSampleSandbox.h"
#include "app/data/VeskFileManager.h"
#include "app/data/VeskLanguageModel.h"
#include "app/debug/VeskDebugViewController.h"
#include "app/shell/AppDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/FontRegistry.h"
#include "platform/host/Host.h"
#include "platform/host/TestDriver.h"
#include "platform/services/CloudStorage.h"
#include "platform/services/ConsentFormView.h"
#include "platform/services/DeviceAudioOutput.h"
#include "platform/services/DocumentSync.h"
#include "platform/services/FullScreenAdView.h"
#include "platform/services/HttpClient.h"
#include "platform/services/PermissionPromptView.h"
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
#include "platform/ui/Renderer.h"

namespace {

// A code the app has texts for: "en", or one that names one of the other languages.
bool isAppLanguage(const std::string& code) { return code == "en" || VeskLanguageModel::languageIdWithCode(code) != 1; }

// Headless, for timing start-up: lets the launch play out on the manual clock until the tab bar shows, draws
// that frame and reports the time since main began.
int runToFirstFrame(platform::Host& host, std::chrono::steady_clock::time_point began) {
    platform::TestDriver driver(host.screen());
    driver.drain();
    for (int step = 0; step < 100 && !driver.byId("tab.title"); ++step) driver.advance(0.1);
    if (!driver.byId("tab.title")) {
        std::fprintf(stderr, "vesk: no tab bar after 10 s of the launch\n");
        return 1;
    }
    host.renderer().renderFrame();
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    std::printf("first frame of the tab bar: %.1f ms after start\n", ms);
    return 0;
}

// Exercise media come from a server's address, or from a folder of the server's files read through "file://"
// addresses; the deployment's address stays when the folder is not there.
void useResourceServer(const std::string& where) {
    if (where.starts_with("http://") || where.starts_with("https://")) {
        VeskFileManager::setResourceHost(where);
    } else if (std::error_code ec; std::filesystem::is_directory(where, ec)) {
        std::string folder = std::filesystem::absolute(where, ec).lexically_normal().string();
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        platform::HttpClient::allowFileAddressesUnder(folder);
        VeskFileManager::setResourceHost("file://" + folder);
    } else {
        std::fprintf(stderr, "vesk: no resource server folder %s; exercise media come from %s\n", where.c_str(),
                     VeskFileManager::resourceHost().c_str());
        return;
    }
    std::printf("resource server: %s\n", VeskFileManager::resourceHost().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const auto began = std::chrono::steady_clock::now();
    bool exitAfterFirstFrame = false;
    bool debugTools = false;
    bool iCloudOff = false;
    std::string root;
    std::string language;
    std::string sample;
    std::string cloudDir;
    std::string resourceServer;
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
        } else if (arg == "--cloud-dir" && i + 1 < argc) {
            cloudDir = argv[++i];
        } else if (arg == "--resource-server" && i + 1 < argc) {
            resourceServer = argv[++i];
        } else if (arg == "--sample" && i + 1 < argc) {
            sample = argv[++i];
            if (!VeskSampleSandbox::isProfile(sample)) {
                std::fprintf(stderr, "vesk: unknown sample '%s' (heavy, month or fresh-complete)\n", sample.c_str());
                return 2;
            }
        } else if (arg == "--language" && i + 1 < argc) {
            language = argv[++i];
            if (!isAppLanguage(language)) {
                std::fprintf(stderr, "vesk: unknown language '%s'\n", language.c_str());
                return 2;
            }
        } else if (arg == "--debug-tools") {
            debugTools = true;
        } else if (arg == "--icloud-off") {
            iCloudOff = true;
        } else if (arg == "--exit-after-first-frame") {
            exitAfterFirstFrame = true;
            options.mode = platform::HostOptions::Mode::Headless;
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: vesk [--data-dir DIR] [--cloud-dir DIR] [--language CODE] [--sample NAME]\n"
                        "            [--resource-server URL | DIR] [host options]\n"
                        "  --cloud-dir DIR  keeps the cloud storage's objects in DIR instead of the sandbox, so that\n"
                        "                   two sandboxes given one folder share a cloud account's backups\n"
                        "  --sample NAME  fills an empty sandbox with a sample (heavy, month, fresh-complete); without\n"
                        "                 --data-dir a temporary one, removed at the end\n"
                        "  --resource-server URL | DIR  where exercise covers and videos come from: a server's address,\n"
                        "                 or a folder of its files (by default the build's own, %s)\n"
                        "  --debug-tools  the developer screens: the debug switches open over the tab bar once it shows\n"
                        "  --icloud-off   the device's iCloud is switched off: choosing iCloud shows its help page\n"
                        "  --exit-after-first-frame  headless: ends once the tab bar is drawn, with the time it took\n%s",
                        VESK_BUILD_MEDIA_DIR,
                        platform::HostOptions::usage());
            return 0;
        } else {
            std::fprintf(stderr, "vesk: unknown argument '%s'\n", argv[i]);
            return 2;
        }
    }
    std::string error;
    // A sample goes into a new sandbox: a fresh temporary one, or the folder given when it is empty.
    std::string temporarySandbox;
    if (!sample.empty() && root.empty()) {
        auto temporary = platform::FileManager::makeTemporaryDirectory(
            std::filesystem::temp_directory_path().string(), "vesk-sample-");
        if (!temporary) {
            std::fprintf(stderr, "vesk: cannot make a temporary sandbox\n");
            return 1;
        }
        root = temporarySandbox = *temporary;
    }
    if (root.empty()) root = platform::Sandbox::defaultRoot();
    if (!cloudDir.empty()) {
        if (!platform::FileManager::createDirectory(cloudDir, &error)) {
            std::fprintf(stderr, "vesk: cannot use the cloud folder %s: %s\n", cloudDir.c_str(), error.c_str());
            return 1;
        }
        platform::CloudStorage::setFolder(cloudDir);
    }
    if (!sample.empty() && !VeskSampleSandbox::prepareFolder(root, false, &error)) {
        std::fprintf(stderr, "vesk: %s\n", error.c_str());
        return 1;
    }
    if (!platform::Sandbox::setCurrent(std::make_shared<const platform::Sandbox>(root), &error)) {
        std::fprintf(stderr, "vesk: %s\n", error.c_str());
        return 1;
    }
    if (iCloudOff) platform::DocumentSync::shared().setAvailable(false);
    // The build packs the app bundle into its own folder; $VESK_BUNDLE_DIR still points elsewhere.
    if (const char* dir = std::getenv("VESK_BUNDLE_DIR"); !dir || !*dir) {
        platform::Bundle::setMainPath(VESK_BUILD_BUNDLE_DIR);
    }
    std::printf("Vesk %s\nsandbox: %s\nbundle: %s\n", VESK_VERSION, platform::Sandbox::current()->root().c_str(),
                platform::Bundle::main()->path().c_str());
    useResourceServer(resourceServer.empty() ? VESK_BUILD_MEDIA_DIR : resourceServer);
    if (!sample.empty()) {
        VeskSampleSandbox::Options options;
        options.profile = sample;
        if (!language.empty()) options.language = language;
        auto report = VeskSampleSandbox::fill(options, {}, &error);
        if (!report) {
            std::fprintf(stderr, "vesk: %s\n", error.c_str());
            return 1;
        }
        std::printf("sample %s: %s\n", sample.c_str(), VeskSampleSandbox::describe(*report).c_str());
    }
    // The app's own fonts, from the package's font folder.
    platform::FontRegistry::shared().registerFontsInFolder(platform::Bundle::main()->path() + "/Fonts");
    platform::AnimationEngine::install();
    platform::Application::shared().setURLOpener({platform::URLOpener::canOpenURL, platform::URLOpener::openURL});
    platform::Host host(options);
    // The keyboard key of the desktop shows or hides the drawn keyboard.
    platform::Host::setKeyboardToggle([] { platform::KeyboardHost::shared().toggleDrawnKeyboard(); });
    // The app language asked for is stored before start-up, which loads its bundles.
    if (!language.empty()) platform::UserDefaults::standardUserDefaults().setObject("userLanguage", language);
    // Sound goes to the desktop's device when there is one; headless runs keep recording it.
    if (!host.isHeadless()) {
        if (auto device = platform::DeviceAudioOutput::open()) platform::AudioPlayer::setOutput(device);
    }
    // Ads, the consent form and the tracking prompt show their own screens over the app.
    platform::FullScreenAdView::install();
    platform::ConsentFormView::install();
    platform::TrackingPromptView::install();
    platform::PermissionPromptView::install();
    platform::admob::registerAdmobClasses();
    platform::meta::registerMetaClasses();
    platform::vungle::registerVungleClasses();
    platform::mytarget::registerMyTargetClasses();
    platform::pangle::registerPangleClasses();
    platform::inmobi::registerInMobiClasses();
    platform::max::registerMaxClasses();
    auto delegate = std::make_shared<AppDelegate>();
    platform::Application::shared().setDelegate(delegate);
    platform::Application::shared().launch();
    if (debugTools) VeskDebugTools::openWhenTabBarShows();
    const int code = exitAfterFirstFrame ? runToFirstFrame(host, began) : host.run();
    // A temporary sample sandbox goes with the run.
    if (!temporarySandbox.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temporarySandbox, ignored);
    }
    return code;
}
