/*
 * Shows the splash full screen and chooses the next screen when its animation ends. Loading the
 * view creates the splash and makes this controller its delegate; the splash later calls
 * animationFinished, where the stored questionnaire state picks the route.
 */
#include "app/shell/VeskLaunchViewController.h"

#include "app/Guide/VeskGuideViewController.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskEventTracker.h"
#include "app/data/VeskDataManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"

const std::shared_ptr<VeskLaunchView>& VeskLaunchViewController::launchView() {
    if (!launchView_) {
        launchView_ = VeskLaunchView::make();
        // shared_from_this needs a controller already owned by a shared pointer. The splash keeps
        // its delegate weakly, so the two do not keep each other alive.
        launchView_->setDelegate(std::static_pointer_cast<VeskLaunchViewController>(shared_from_this()));
    }
    return launchView_;
}

void VeskLaunchViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    view()->setBackgroundColor(colorWithHexString("#354AD8"));
    // Set while loading, in time for the base class to apply it when the screen will appear.
    setIsNavigationBarHide(true);
    view()->addSubview(launchView());
    launchView()->mas_makeConstraints([&](platform::ConstraintMaker& make) { make.edges().equalTo(*view()); });
}

void VeskLaunchViewController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    VeskEventTracker::current()->addEventTracker("splash_show", std::nullopt);
    if (VeskDataManager::sharedInstance().newFirstLaunch()) {
        VeskEventTracker::current()->addEventTracker("splash_show_first", std::nullopt);
    }
}

void VeskLaunchViewController::animationFinished() {
    if (VeskDataManager::hasGuideComplete()) {
        if (auto delegate = AppDelegate::getDelegate()) delegate->setTabBarEntrance();
        return;
    }
    // A controller outside a navigation stack pushes nothing and stays on the splash.
    if (auto nav = navigationController())
        nav->pushViewController(platform::ViewController::make<VeskGuideViewController>(), true);
}
