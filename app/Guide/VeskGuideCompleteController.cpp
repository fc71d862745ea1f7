/*
 * Runs the generating step as a chain: the page appears, the content view animates, and its
 * delegate call back to this controller pushes the result page.
 */
#include "app/Guide/VeskGuideCompleteController.h"

#include "app/Guide/VeskGuideResultController.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"

void VeskGuideCompleteController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    view()->setBackgroundColor(platform::Color::whiteColor());
    contentView_ = VeskGuideCompleteView::make();
    // shared_from_this works only when a shared_ptr already owns the controller, so it must not be
    // created on the stack.
    contentView_->setDelegate(std::static_pointer_cast<VeskGuideCompleteController>(shared_from_this()));
    view()->addSubview(contentView_);
    contentView_->mas_makeConstraints([&](platform::ConstraintMaker& make) { make.edges().equalTo(*view()); });
}

void VeskGuideCompleteController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    // Runs on each appearance, not just the first, and so does the event below.
    contentView_->startAnimate();
    VeskDataManager::addTrackerWithEventName("guide_generating_show", std::nullopt);
}

void VeskGuideCompleteController::progressFinished() {
    // Outside a navigation controller the end of the progress leads nowhere.
    if (auto nav = navigationController())
        nav->pushViewController(platform::ViewController::make<VeskGuideResultController>(), true);
}
