#include "tests/app/shell/AppShellFixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/remote/WVDownload/WVDownloadManager.h"
#include "app/Guide/VeskGuideAccountSync.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskEventTracker.h"
#include "app/Tool/VeskManager.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdCustomManager.h"
#include "app/data/VeskDataManager.h"
#include "app/remote/WVRemoteManager.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncHandeler.h"
#include "app/sync/WVSyncManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/graphics/Image.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppServices.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/CloudStorage.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/Reachability.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "tests/app/Tool/VeskAppFonts.h"

namespace {

// VESK_BUILD_DIR names the build folder; without it the working directory is used, so the tests
// then have to be run from the build folder.
std::string bundleFolder() {
    const char* build = std::getenv("VESK_BUILD_DIR");
    return ((build ? std::filesystem::path(build) : std::filesystem::current_path()) / "bundle").string();
}

// A new shared manager with state that outlives a test belongs in this list, or that state leaks
// into the next test and through relaunch(). The application is reset first, ahead of the managers
// its delegate wired.
void resetServices() {
    platform::Application::shared().resetForTesting();
    VeskEventTracker::install(nullptr);
    VeskManager::resetForTesting();
    platform::Reachability::resetForTesting();
    WVWorkoutLibCoreManager::resetForTesting();
    // Only the delegate is cleared here; the shared download manager itself is not reset.
    WVDownloadManager::sharedManager().setWv_downloadDelegate({});
    WVSyncManager::resetForTesting();
    WVSyncHandeler::resetForTesting();
    VeskGuideAccountSync::install(nullptr);
    WVSyncConfig::resetForTesting();
    platform::CloudAuth::resetForTesting();
    platform::CloudStorage::resetForTesting();
    VeskWorkoutLibApi::resetForTesting();
    VeskDataManager::resetForTesting();
    RBInternationalHandler::resetForTesting();
    platform::AppServices::resetForTesting();
    platform::CrashReporter::resetForTesting();
    platform::RemoteConfig::resetForTesting();
    WVRemoteManager::resetForTesting();
    WVAdCommManager::resetForTesting();
    WVAdCustomManager::resetForTesting();
    platform::Analytics::resetForTesting();
    platform::Device::resetForTesting();
    // This default applies to views across the process, so a layout direction set for one language
    // would otherwise carry over into the next test.
    platform::View::setDefaultSemanticContentAttribute(platform::SemanticContentAttribute::Unspecified);
}

}  // namespace

void AppShellFixture::SetUp() {
    UiDriverFixture::SetUp();
    registerVeskAppFonts();
    platform::Bundle::resetForTesting();
    // Must come before the defaults are opened, because their domain is the identifier of this
    // bundle.
    platform::Bundle::setMainPath(bundleFolder());
    // A fatal failure in SetUp() keeps GoogleTest from running the test body, so a missing bundle
    // is reported once and clearly.
    ASSERT_TRUE(std::filesystem::exists(bundleFolder() + "/en.lproj")) << "no app bundle in " << bundleFolder();
    platform::UserDefaults::resetStandardForTesting(sandbox_.sandbox().preferencesPath(),
                                                    platform::Bundle::main()->identifier());
    resetServices();
    // Set after resetServices(), which resets the crash reporter as well.
    platform::CrashReporter::crashlytics().setFileOutputEnabled(false);
}

void AppShellFixture::TearDown() {
    resetServices();
    platform::UserDefaults::resetStandardForTesting();
    platform::Bundle::resetForTesting();
    platform::Image::clearNamedCache();
    UiDriverFixture::TearDown();
}

// The defaults must reach their file before the standard object is replaced, since the new one
// knows only what was written there.
void AppShellFixture::relaunch() {
    ASSERT_TRUE(defaults().synchronize());
    platform::UserDefaults::resetStandardForTesting(sandbox_.sandbox().preferencesPath(),
                                                    platform::Bundle::main()->identifier());
    resetServices();
}

// Null before a delegate has been set. With a delegate the window is dereferenced, so the app must
// have been launched.
platform::ViewControllerPtr AppShellFixture::root() const {
    auto delegate = AppDelegate::getDelegate();
    return delegate ? platform::rootViewController(*delegate->window()) : nullptr;
}

void AppShellFixture::passLaunchAnimation() {
    drain();
    // Just past the 2 s animation. The drain that follows runs the hand-over it queued, and the
    // last 0.5 s lets the change of screens finish.
    advance(2.1);
    drain();
    advance(0.5);
}

// Storing the code alone would leave the loaded texts as they are. Screens already open need the
// language-changed notification too, which the caller posts.
void AppShellFixture::setAppLanguage(const std::string& code) {
    defaults().setObject("userLanguage", code);
    RBInternationalHandler::initUserLanguage();
}
