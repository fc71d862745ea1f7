#include "tests/app/Tool/VeskAppUiFixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/Tool/RBInternationalHandler.h"
#include "app/ads/WVAdCustomManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/View.h"
#include "tests/app/Tool/VeskAppFonts.h"

void VeskAppUiFixture::SetUp() {
    AnimatedDriverFixture::SetUp();
    const char* build = std::getenv("VESK_BUILD_DIR");
    auto root = build ? std::filesystem::path(build) : std::filesystem::current_path();
    platform::Bundle::resetForTesting();
    platform::Bundle::setMainPath((root / "bundle").string());
    platform::Image::clearNamedCache();
    platform::UserDefaults::resetStandardForTesting(sandbox_.sandbox().preferencesPath());
    RBInternationalHandler::resetForTesting();
    WVAdCustomManager::resetForTesting();
    // The app's screens meet a network without fill: a test of an ad scripts its own.
    platform::AdNetwork::resetForTesting();
    platform::AdNetwork::shared().setDefaultScript(platform::AdScript::noFill());
    registerVeskAppFonts();
    setAppLanguage("en");
}

void VeskAppUiFixture::TearDown() {
    RBInternationalHandler::resetForTesting();
    WVAdCustomManager::resetForTesting();
    platform::AdNetwork::resetForTesting();
    platform::View::setDefaultSemanticContentAttribute(platform::SemanticContentAttribute::Unspecified);
    platform::UserDefaults::resetStandardForTesting();
    platform::Bundle::resetForTesting();
    AnimatedDriverFixture::TearDown();
}

void VeskAppUiFixture::setAppLanguage(const std::string& code) {
    platform::UserDefaults::standardUserDefaults().setObject("userLanguage", code);
    RBInternationalHandler::initUserLanguage();
    RBInternationalHandler::applyViewDirection();
}
