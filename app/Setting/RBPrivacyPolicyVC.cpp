/*
 * Builds the policy web view once the screen has loaded and ties its script handler to the
 * screen's life: genWebView adds it, the destructor removes it.
 */
#include "app/Setting/RBPrivacyPolicyVC.h"

#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/ads/WeakScriptMessageDelegate.h"

RBPrivacyPolicyVC::~RBPrivacyPolicyVC() {
    // The screen can go before viewDidLoad has built the web view, so there may be nothing to
    // remove.
    if (webView_ && webView_->configuration()) WeakScriptMessageDelegate::removeGetStatusHandler(*webView_->configuration());
}

void RBPrivacyPolicyVC::viewDidLoad() {
    VeskSettingBaseViewController::viewDidLoad();
    setTitleName(localizedText("privacy_policy"));
    setEdgesForExtendedLayout(0);
    genWebView();
}

void RBPrivacyPolicyVC::genWebView() {
    const auto& root = view();
    const double bar = VeskScreen::statusBarAndNavigationBarHeight();
    const platform::Rect bounds = root->bounds();
    // With bounds 800 high and a bar of 100, the page starts at 100 and is 700 high.
    webView_ = std::make_shared<platform::WebView>(
        platform::Rect{0, bar, bounds.width(), bounds.height() - bar}, WeakScriptMessageDelegate::webViewConfiguration());
    webView_->setAutoresizingMask(platform::kAutoresizingFlexibleWidth | platform::kAutoresizingFlexibleHeight);
    webView_->setAccessibilityIdentifier("privacy.web");
    root->addSubview(webView_);
    if (const auto url = WeakScriptMessageDelegate::privacyPolicyUrl()) webView_->loadRequest(platform::HttpRequest(*url));
    WeakScriptMessageDelegate::addGetStatusHandler(*webView_->configuration());
}
