#pragma once
// RBPrivacyPolicyVC: the privacy policy page in a web view under the settings bar, pushed from the general
// settings. The web view comes from the consent bridge's configuration, so the page learns the stored ad
// consent and can answer through its "getStatus" handler, registered after the load and removed when the
// screen goes. Without a configured "app_domain" there is no address and nothing is loaded.
#include <memory>
#include <string>

#include "app/Setting/VeskSettingBaseViewController.h"
#include "platform/services/WebView.h"

class RBPrivacyPolicyVC : public VeskSettingBaseViewController {
public:
    std::string className() const override { return "RBPrivacyPolicyVC"; }
    ~RBPrivacyPolicyVC() override;

    void viewDidLoad() override;
    void genWebView();

    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }

private:
    std::shared_ptr<platform::WebView> webView_;
};
