/*
 * Keeps the config and presents the rating screen from the end of the chain of presented
 * controllers, starting at the key window's root.
 */
#include "app/rating/WVStarRateManager.h"

#include "app/rating/WVStarRatingVC.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

WVStarRateManager& WVStarRateManager::share() {
    static WVStarRateManager manager;
    return manager;
}

void WVStarRateManager::resetForTesting() { share().config_.reset(); }

void WVStarRateManager::showVcWithConfig(std::shared_ptr<WVStarRateConfig> config) {
    // Stored before the screen is made, because its parts read it from here.
    config_ = std::move(config);
    auto screen = platform::ViewController::make<WVStarRatingVC>();
    screen->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
    auto window = platform::Screen::main()->keyWindow();
    auto presenter = window ? platform::rootViewController(*window) : nullptr;
    while (presenter && presenter->presentedViewController()) presenter = presenter->presentedViewController();
    // Without a window or root nothing shows, yet the config stays replaced.
    if (presenter) presenter->presentViewController(screen, true);
}
