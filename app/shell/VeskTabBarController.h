#pragma once
// The app's main frame once the questionnaire is done: five tabs (training, custom, exercises, report,
// mine), each the root of its own navigation stack. Other parts switch to the report tab ("kGoToHistory") or
// the training tab ("kGoTrainingVC"); selecting by code behaves like a tap, so the selection observers hear
// it too. Leaving one of the two workout-list tabs gives a pending end-of-workout interstitial its second
// chance.
//
// All five titles share one font: the widest title decides how small it must be to fit a fifth of the bar.
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Observable.h"
#include "platform/graphics/Font.h"
#include "platform/ui/TabBarController.h"

class VeskTabBarController : public platform::TabBarController {
public:
    VeskTabBarController() = default;
    ~VeskTabBarController() override;
    std::string className() const override { return "VeskTabBarController"; }

    // The five tabs in order: title key, root class, normal and selected image.
    struct Tab {
        const char* titleKey;
        const char* rootClassName;
        const char* image;
        const char* selectedImage;
    };
    static const Tab kTabs[5];

    void viewDidLoad() override;
    void configTabBar();
    void setContent();
    // The root screen of a tab; a tab whose screen is not there yet shows its header alone.
    static platform::ViewControllerPtr makeRoot(const Tab& tab);
    void setNotification();
    // The one title font of the five, normal or selected.
    static platform::FontPtr getItemTitleFont(bool selected);
    // The two workout-list tabs.
    static bool isFromTrain(std::string_view className);

protected:
    // A tab was left whose root is a workout-list screen: the end-of-workout interstitial that was not shown
    // at the finish shows now when it is ready.
    virtual void retryEndInterstitial();

private:
    void goToHistory();
    void goTrainingVC();

    platform::Observation selectionObservation_;
};
