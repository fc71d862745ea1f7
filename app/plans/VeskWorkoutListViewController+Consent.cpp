// The consent and tracking-permission steps of the training tab: the consent form when the consent service
// asks for one, then the tracking pre-prompt when it is due.
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/ads/WVAdCommManager.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskWorkoutListViewController.h"
#include "app/shell/AppDelegate.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Screen.h"

// The screen is held weakly, because the answer may come after it has gone.
void VeskWorkoutListViewController::showGDPRIfNeed() {
    std::weak_ptr<VeskWorkoutListViewController> weak = self();
    WVAdCommManager::shareAdManger().showConsentView([weak](bool shown) {
        // After a form the pre-prompt waits for the next trigger.
        if (shown) return;
        // Goes through the main queue, since showATT puts up interface, and looks the screen up
        // only there.
        platform::DispatchQueue::main().async([weak] {
            if (auto screen = weak.lock()) screen->showATT();
        });
    });
}

// The entries carry no names, so their order matters. Only the first depends on the screen: 28 up
// to a width of 320, 30 above it.
std::vector<platform::FontPtr> VeskWorkoutListViewController::attFonts() {
    const bool narrow = platform::Screen::main()->bounds().width() <= 320;
    return {veskFontOf(15, narrow ? 28 : 30), veskFontOf(10, 13), veskFontOf(15, 18), veskFontOf(10, 15),
            veskFontOf(10, 15),           veskFontOf(15, 15), veskFontOf(15, 20), veskFontOf(12, 16)};
}

std::vector<platform::Color> VeskWorkoutListViewController::attColors() {
    const platform::Color accent = *platform::Color::fromHex("#354AD8");
    // Turns a 0–255 level into the 0–1 range: 74 becomes about 0.29.
    auto grey = [](double g) { return platform::Color::white(g / 255); };
    return {accent,
            platform::Color::whiteColor(),
            platform::Color::blackColor(),
            accent,
            platform::Color::rgb(114.0 / 255, 122.0 / 255, 195.0 / 255),
            grey(74),
            platform::Color::blackColor(),
            platform::Color::whiteColor(),
            accent,
            accent,
            grey(121)};
}

// Reached both from showGDPRIfNeed and from the "wvads_gdpr_hidden" notification; the flag keeps a
// prompt that was shown from coming up twice.
void VeskWorkoutListViewController::showATT() {
    if (isATTShowed_) return;
    // A missing launch count reads as 0, so without the first-launch mark nothing happens yet. The
    // flag stays unset and a later trigger can try again.
    const bool due = VeskDataManager::sharedInstance().newFirstLaunch() ||
                     platform::UserDefaults::standardUserDefaults().integerForKey(AppDelegate::kLaunchTimeKey) > 0;
    if (!due) return;
    // The app language's name, else the English one.
    isATTShowed_ = WVAdCommManager::showATTWithAppName(localizedText("app_name"), attFonts(), platform::Color::whiteColor(), attColors(),
                                                       RBInternationalHandler::userLanguage(), std::nullopt,
                                                       std::nullopt);
}
