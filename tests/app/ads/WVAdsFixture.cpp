/*
 * Prepares and clears the state that an ad test runs in. SetUp builds on the remote fixture's
 * package folder, copies both ad bundles into it, resets the process-wide ad, audio and device
 * state and opens a window on a new main screen. TearDown undoes this in roughly the reverse
 * order, with the base fixture last.
 */
#include "tests/app/ads/WVAdsFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ads/WVAdCustomManager.h"
#include "app/ads/WVAdsInitManager.h"
#include "platform/foundation/Device.h"
#include "platform/services/AudioSession.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace {

// Without the environment variable the bundle is looked for below the working directory.
std::filesystem::path buildBundle() {
    const char* build = std::getenv("VESK_BUILD_DIR");
    return (build ? std::filesystem::path(build) : std::filesystem::current_path()) / "bundle";
}

void resetAds() {
    WVAdsInitManager::resetForTesting();
    WVAdCustomManager::resetForTesting();
    platform::AudioSession::sharedInstance().resetForTesting();
    platform::Device::resetForTesting();
}

}  // namespace

void WVAdsFixture::SetUp() {
    WVRemoteFixture::SetUp();
    for (const char* bundle : {"WVAdsLibBundle.bundle", "WVAdsLib.bundle"}) {
        // A failed assertion here skips the test body, but TearDown still runs, so it must cope
        // with a null window.
        ASSERT_TRUE(std::filesystem::exists(buildBundle() / bundle)) << "no app bundle in " << buildBundle();
        std::filesystem::copy(buildBundle() / bundle, package_ / bundle, std::filesystem::copy_options::recursive);
    }
    resetAds();
    platform::Screen::resetMainForTesting();
    window_ = std::make_shared<platform::Window>(platform::Screen::main()->bounds(), platform::Screen::main());
    window_->makeKeyAndVisible();
}

void WVAdsFixture::TearDown() {
    // The registry outlives the test, so a name left in it would reach the next one.
    for (const auto& name : registered_) platform::ClassRegistry::shared().remove(name);
    window_.reset();
    platform::Screen::resetMainForTesting();
    platform::Application::shared().resetForTesting();
    resetAds();
    WVRemoteFixture::TearDown();
}
