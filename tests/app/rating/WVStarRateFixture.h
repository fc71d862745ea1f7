#pragma once
// The star-rating library on a driven headless screen with the app's package: the app's host as the core
// delegate (texts by the stored app language), the store review, URL opener and mail composer stand-ins
// fresh, and a plain root controller to present from.
#include <memory>
#include <string>

#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/rating/WVStarRateManager.h"
#include "app/rating/WVStarRatingVC.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreConfig.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "platform/services/MailComposeController.h"
#include "platform/services/StoreReviewController.h"
#include "platform/services/URLOpener.h"
#include "platform/services/UserNotificationCenter.h"
#include "platform/ui/Application.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

class WVStarRateFixture : public VeskAppUiFixture {
protected:
    static constexpr const char* kStoreUrl = "itms-apps://store.example/app/id1000000001?action=write-review";
    static constexpr const char* kEmail = "support@vesk.example";

    void SetUp() override {
        VeskAppUiFixture::SetUp();
        WVWorkoutLibCoreConfig::resetForTesting();
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(VeskWorkoutLibApi::sharePointer());
        WVStarRateManager::resetForTesting();
        platform::StoreReviewController::resetForTesting();
        platform::MailComposeController::resetForTesting();
        platform::URLOpener::resetForTesting();
        notifications().resetForTesting();
        platform::Application::shared().setURLOpener({platform::URLOpener::canOpenURL, platform::URLOpener::openURL});
        root_ = platform::ViewController::make<platform::ViewController>();
        platform::setRootViewController(window(), root_);
        drain();
    }
    void TearDown() override {
        root_.reset();
        platform::Application::shared().setURLOpener({});
        notifications().resetForTesting();
        platform::URLOpener::resetForTesting();
        platform::MailComposeController::resetForTesting();
        platform::StoreReviewController::resetForTesting();
        WVStarRateManager::resetForTesting();
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(nullptr);
        WVWorkoutLibCoreConfig::resetForTesting();
        VeskAppUiFixture::TearDown();
    }

    static platform::UserNotificationCenter& notifications() {
        return platform::UserNotificationCenter::currentNotificationCenter();
    }
    static std::shared_ptr<WVStarRateConfig> makeConfig(std::string email = kEmail, std::string appName = "Vesk") {
        auto config = std::make_shared<WVStarRateConfig>();
        config->email = std::move(email);
        config->storeUrl = kStoreUrl;
        config->appName = std::move(appName);
        return config;
    }
    // Shows the rating screen and lets its presentation finish.
    std::shared_ptr<WVStarRatingVC> open() {
        WVStarRateManager::share().showVcWithConfig(makeConfig());
        advance(0.6);
        return std::dynamic_pointer_cast<WVStarRatingVC>(root_->presentedViewController());
    }
    // A finger put down and lifted on a star of the screen's control.
    void pick(const std::shared_ptr<WVStarRatingVC>& screen, int index) {
        ASSERT_TRUE(driver().tap(screen->starRatingView()->stars()[static_cast<size_t>(index)]));
        advance(0.5);
    }
    void tapId(const std::string& id, double settle = 0.5) {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(id)));
        advance(settle);
    }

    platform::ViewControllerPtr root_;
};
