/*
 * Builds the whole screen in viewDidLoad: it hides the navigation bar and pins a header, filled
 * with the localized text of titleKey_, across the top of the view.
 */
#include "app/shell/VeskTabPlaceholderViewController.h"

#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTrainNavigationView.h"
#include "platform/ui/ConstraintMaker.h"

void VeskTabPlaceholderViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    navigationView_ = std::make_shared<VeskTrainNavigationView>();
    navigationView_->configWithTitle(localizedText(titleKey_), nullptr);
    navigationView_->setAccessibilityIdentifier("tab.header");
    navigationView_->titleLabel()->setAccessibilityIdentifier("tab.title");
    view()->addSubview(navigationView_);
    navigationView_->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.top().leading().trailing().equalTo(*view());
        // The header starts at the view's own top edge, so its height has to cover the status bar
        // as well as the navigation bar.
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight());
    });
}
