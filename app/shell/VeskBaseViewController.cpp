/*
 * Gives screens their shared behaviour: each appearance sets the navigation bar and then the ad
 * banner, and once on screen the controller becomes the delegate of the stack's back swipe. The
 * gesture answers at the end therefore come from whichever screen appeared last.
 */
#include "app/shell/VeskBaseViewController.h"

#include "app/Tool/VeskColor.h"
#include "app/ads/WVAdCustomManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

using platform::NotificationCenter;

namespace {
const char* const kGotBanner = "GOTBANNER";
const char* const kHistoryScreen = "VeskHistoryViewController";
}  // namespace

VeskBaseViewController::VeskBaseViewController() = default;

VeskBaseViewController::~VeskBaseViewController() { NotificationCenter::defaultCenter().removeObserver(*this); }

void VeskBaseViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(colorWithHexString("#F2F2F4"));
}

void VeskBaseViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    auto parent = parentViewController();
    bool inImagePicker = parent && parent->className() == "UIImagePickerController";
    if (!inImagePicker) {
        auto nav = navigationController();
        // Only a direct child of the stack sets the bar; a screen embedded in another controller
        // would otherwise override its container's choice.
        if (nav && platform::same(nav, parent)) nav->setNavigationBarHidden(isNavigationBarHide_, animated);
    }
    refreshBanner();
}

void VeskBaseViewController::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    if (auto nav = navigationController()) {
        auto self = platform::sharedFrom(this);
        nav->interactivePopGestureRecognizer()->setDelegate(
            std::weak_ptr<platform::GestureRecognizerDelegate>(std::shared_ptr<platform::GestureRecognizerDelegate>(self)));
    }
}

platform::StatusBarStyle VeskBaseViewController::preferredStatusBarStyle() const {
    return isStatusLight_ ? platform::StatusBarStyle::LightContent : platform::StatusBarStyle::DarkContent;
}

void VeskBaseViewController::refreshBanner() {
    // A substring match, so a longer class name containing kHistoryScreen also gets the banner;
    // when a screen with any other name appears, the banner is stopped.
    if (className().find(kHistoryScreen) != std::string::npos) {
        auto& center = NotificationCenter::defaultCenter();
        // Registered once however often the screen appears, so a ready banner lays the screen out once.
        center.removeObserver(*this, kGotBanner);
        auto self = platform::sharedFrom(this);
        center.addObserver<VeskBaseViewController>(
            self, kGotBanner, nullptr, [](VeskBaseViewController& screen, const platform::Notification&) {
                screen.gotBanner();
            });
        auto& ads = WVAdCustomManager::shareAdManger();
        ads.addBanner(self);
        // A banner that is already there is laid out at once instead of waiting for a notice.
        if (ads.hasBanner()) gotBanner();
        return;
    }
    WVAdCustomManager::shareAdManger().stopBanner();
}

void VeskBaseViewController::popView() {
    // The notice below goes out even when there is no stack to pop.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    NotificationCenter::defaultCenter().post("NOSpeechStop");
}

bool VeskBaseViewController::gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) {
    auto nav = navigationController();
    if (!nav || &recognizer != nav->interactivePopGestureRecognizer().get()) return true;
    // With only the root on the stack there is nothing to go back to, so the swipe needs at least
    // two screens.
    if (nav->viewControllers().size() < 2) return false;
    // A stack still moving its screens finishes that first.
    if (nav->isTransitioning()) return false;
    return backGestureShouldRespond();
}

bool VeskBaseViewController::gestureRecognizerShouldBeRequiredToFailBy(platform::GestureRecognizer&,
                                                                       platform::GestureRecognizer&) {
    // Other recognizers wait until the one this screen is delegate of has failed, so the back
    // swipe takes precedence over, say, a scroll view's pan.
    return true;
}
