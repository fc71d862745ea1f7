/*
 * Builds one web page under the app's own title bar and then only reacts to events. viewDidLoad
 * reads ruleUrl and the title once, so a value set later has no effect on what is shown. After
 * that the web view's navigation callbacks switch the shared network indicator on and off, and the
 * bar's delegate call back() pops the screen.
 */
#include "app/sync/FZUserServerRuleViewController.h"

#include "app/Tool/VeskScreen.h"
#include "platform/foundation/Object.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusBar.h"

void FZUserServerRuleViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    const auto& root = view();
    const double top = VeskScreen::statusBarAndNavigationBarHeight();
    // The platform's own bar has no back button: the page brings the app's bar.
    setIsNavigationBarHide(true);
    navigationView_ = std::make_shared<VeskBackTitleNavigationView>(platform::Rect(0, 0, VeskScreen::width(), top));
    navigationView_->setDelegate(std::static_pointer_cast<FZUserServerRuleViewController>(
        platform::sharedFrom(static_cast<platform::ViewController*>(this))));
    navigationView_->configWithTitle(title());
    navigationView_->backButton()->setAccessibilityIdentifier("serverRule.back");
    root->addSubview(navigationView_);
    const double bottom = VeskScreen::hasNotch() ? 34 : 0;
    // The page fills what is left under the bar, less 34 points on a notched screen: a root 800
    // high with a bar of 88 gives 800 - 88 - 34 = 678.
    webView_ = std::make_shared<platform::WebView>(
        platform::Rect(0, top, VeskScreen::width(), root->bounds().height() - top - bottom));
    webView_->setAccessibilityIdentifier("serverRule.web");
    // Set before loadRequest, so that the first load's start already reaches this screen.
    webView_->setNavigationDelegate(
        std::static_pointer_cast<FZUserServerRuleViewController>(platform::sharedFrom(static_cast<platform::ViewController*>(this))));
    // The page keeps still at its ends; scroll views here never adjust their insets by themselves.
    webView_->scrollView()->setBounces(false);
    root->addSubview(webView_);
    if (!ruleUrl.empty()) webView_->loadRequest(platform::HttpRequest(ruleUrl));
    root->setBackgroundColor(platform::Color::whiteColor());
    if (auto stray = root->viewWithTag(kRemovedViewTag)) stray->removeFromSuperview();
}

void FZUserServerRuleViewController::webViewDidStartProvisionalNavigation(platform::WebView&, const platform::Navigation&) {
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(true);
}

// A load that fails at this stage never reaches webViewDidFinishNavigation, so the indicator has
// to be switched off here too.
void FZUserServerRuleViewController::webViewDidFailProvisionalNavigation(platform::WebView&, const platform::Navigation&,
                                                                         const platform::Error&) {
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
}

void FZUserServerRuleViewController::webViewDidFinishNavigation(platform::WebView&, const platform::Navigation&) {
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
}

void FZUserServerRuleViewController::back() {
    // Outside a navigation stack there is nothing to pop, and the tap has no effect.
    if (auto stack = navigationController()) stack->popViewControllerAnimated(true);
}
