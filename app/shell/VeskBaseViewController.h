#pragma once
// VeskBaseViewController: the base of the app's full screens. It gives the screen its background, shows or
// hides its stack's navigation bar as the screen asks, picks the status-bar style, owns the rules of the back
// swipe while it is on screen, and refreshes the banner on every appearance.
//
// The back swipe: once on screen the screen is the delegate of its stack's back-swipe recogniser. The swipe
// never starts on a stack of fewer than two screens; otherwise the screen's backGestureShouldRespond()
// answers (screens that must not be left by a swipe answer no, and those with their own back action run it
// there and answer no, so that a swipe acts like their back button).
//
// Observers the screen registers with the default notification centre are held by the screen weakly and
// end with it.
#include <string>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

class VeskBaseViewController : public platform::ViewController, public platform::GestureRecognizerDelegate {
public:
    VeskBaseViewController();
    ~VeskBaseViewController() override;
    std::string className() const override { return "VeskBaseViewController"; }

    // Whether the navigation bar is hidden while this screen shows (applied when it will appear).
    bool isNavigationBarHide() const { return isNavigationBarHide_; }
    void setIsNavigationBarHide(bool hide) { isNavigationBarHide_ = hide; }
    // Light status-bar content; dark otherwise.
    bool isStatusLight() const { return isStatusLight_; }
    void setIsStatusLight(bool light) { isStatusLight_ = light; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    platform::StatusBarStyle preferredStatusBarStyle() const override;

    // Asked on every appearance: the history screen listens for "GOTBANNER" and lays itself out around the
    // banner; every other screen stops the banner.
    virtual void refreshBanner();
    // The history screen's layout around a ready banner; nothing here.
    virtual void gotBanner() {}

    // Pops this screen's stack (animated) and tells "NOSpeechStop".
    void popView();

    // GestureRecognizerDelegate: the back swipe's rules.
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;
    bool gestureRecognizerShouldBeRequiredToFailBy(platform::GestureRecognizer& recognizer,
                                                   platform::GestureRecognizer& other) override;

private:
    bool isNavigationBarHide_ = false;
    bool isStatusLight_ = false;
};
