/*
 * Fills the screen with one result view and serves as its delegate: the view's start call leads to
 * goIntoHomePage, which has the app delegate install the tab bar.
 */
#include "app/Guide/VeskGuideResultController.h"

#include "app/data/VeskDataManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/services/CoreEvent.h"
#include "platform/ui/ConstraintMaker.h"

void VeskGuideResultController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    view()->setBackgroundColor(platform::Color::whiteColor());
    resultView_ = VeskGuideBaseView::make<VeskGuideResultView>();
    // shared_from_this needs a shared_ptr to own the controller already when the view loads.
    resultView_->setDelegate(std::static_pointer_cast<VeskGuideResultController>(shared_from_this()));
    view()->addSubview(resultView_);
    resultView_->mas_makeConstraints([&](platform::ConstraintMaker& make) { make.edges().equalTo(*view()); });
}

void VeskGuideResultController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    // Sent on each appearance, not once per controller.
    VeskDataManager::addTrackerWithEventName("guide_result_show", std::nullopt);
    platform::CoreEvent::sendCoreEvent("guide_result_show");
}

void VeskGuideResultController::goIntoHomePage() {
    // Without an app delegate the page simply stays.
    if (auto delegate = AppDelegate::getDelegate()) delegate->setTabBarEntrance();
}
