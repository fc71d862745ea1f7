#include "app/ads/WeakScriptMessageDelegate.h"

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdsLibUserDefault.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"

std::optional<std::string> WeakScriptMessageDelegate::privacyPolicyUrl(bool coloured) {
    auto domain = WVAdCommManager::shareAdManger().getAppDomain();
    if (!domain || domain->empty()) return std::nullopt;
    std::string address = *domain;
    if (address.back() != '/') address += '/';
    address += "privacypolicy.html?ios_mretheod=1&pkg=" + platform::Bundle::main()->identifier();
    if (coloured) address += "&color=1";
    return address;
}

std::string WeakScriptMessageDelegate::statusScript() {
    const platform::Value status(
        platform::Dict{{"status", platform::Value(WVAdsLibUserDefault::getConsentStatus() ? "agree" : "disagree")}});
    return "setStyle(" + platform::Json::toText(status) + ");document.body.style.webkitTouchCallout='none';";
}

std::shared_ptr<platform::WebViewConfiguration> WeakScriptMessageDelegate::webViewConfiguration() {
    auto configuration = std::make_shared<platform::WebViewConfiguration>();
    configuration->preferences().javaScriptCanOpenWindowsAutomatically = false;
    platform::UserScript script;
    script.source = statusScript();
    script.injectionTime = platform::UserScriptInjectionTime::AtDocumentEnd;
    script.forMainFrameOnly = true;
    configuration->userContentController()->addUserScript(std::move(script));
    return configuration;
}

void WeakScriptMessageDelegate::addGetStatusHandler(platform::WebViewConfiguration& configuration) {
    configuration.userContentController()->addScriptMessageHandler(std::make_shared<WeakScriptMessageDelegate>(),
                                                                   kGetStatusHandlerName);
}

void WeakScriptMessageDelegate::removeGetStatusHandler(platform::WebViewConfiguration& configuration) {
    configuration.userContentController()->removeScriptMessageHandlerForName(kGetStatusHandlerName);
}

void WeakScriptMessageDelegate::userContentControllerDidReceiveScriptMessage(platform::UserContentController& controller,
                                                                             const platform::ScriptMessage& message) {
    (void)controller;
    if (message.name != kGetStatusHandlerName) return;
    // Only the privacy page itself may change the stored consent.
    const auto domain = WVAdCommManager::shareAdManger().getAppDomain();
    const bool fromPage = domain && !domain->empty() && message.frameInfo.mainFrame &&
                          message.frameInfo.securityOrigin == platform::SecurityOrigin::ofURL(*domain);
    if (!fromPage) {
        platform::Log::warning("getStatus ignored from " + message.frameInfo.requestURL);
        return;
    }
    const std::string* text = message.body.asString();
    const auto body = text ? platform::Json::dictFromText(*text) : std::nullopt;
    if (!body) return;
    const platform::Value* status = body->find("status");
    const std::string* choice = status ? status->asString() : nullptr;
    if (!choice) return;
    if (*choice == "agree") {
        WVAdCommManager::shareAdManger().grantConsent();
    } else if (*choice == "disagree") {
        WVAdCommManager::shareAdManger().revokeConsent();
    }
}
