#pragma once
// FZUserServerRuleViewController: a plain web page under a bar with the screen's title and a back button, the
// iCloud help page among them. Set ruleUrl (and forIcloud) before the view loads; without an address nothing
// is loaded. While a load runs the status bar's network activity indicator shows; a failed load leaves the
// page blank, without a message. The screen places no banner.
#include <memory>
#include <string>

#include "app/Tool/VeskBackTitleNavigationView.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/services/WebView.h"

class FZUserServerRuleViewController : public VeskBaseViewController,
                                       public platform::NavigationDelegate,
                                       public VeskBackTitleNavigationViewDelegate {
public:
    // The tag of a view the base screen may have added, which this page removes.
    static constexpr int64_t kRemovedViewTag = 223456;

    std::string className() const override { return "FZUserServerRuleViewController"; }

    bool forIcloud = false;
    std::string ruleUrl;

    void viewDidLoad() override;
    void gotBanner() override {}
    // VeskBackTitleNavigationViewDelegate: one level back.
    void back() override;

    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }

    // NavigationDelegate
    void webViewDidStartProvisionalNavigation(platform::WebView& webView, const platform::Navigation& navigation) override;
    void webViewDidFailProvisionalNavigation(platform::WebView& webView, const platform::Navigation& navigation,
                                             const platform::Error& error) override;
    void webViewDidFinishNavigation(platform::WebView& webView, const platform::Navigation& navigation) override;

    const std::shared_ptr<VeskBackTitleNavigationView>& navigationView() const { return navigationView_; }

private:
    std::shared_ptr<VeskBackTitleNavigationView> navigationView_;
    std::shared_ptr<platform::WebView> webView_;
};
