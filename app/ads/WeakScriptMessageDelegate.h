#pragma once
// The privacy-policy page's bridge: the page's address on the app's domain, the web view configuration whose
// pages learn the stored consent choice ("setStyle({"status":"agree"});" at the end of the main document),
// and the "getStatus" handler through which the page records the user's choice.
//
// The handler accepts a choice only from the main frame of a page on the configured "app_domain" (same
// scheme, host and port); a message from a frame inside the page or from any other origin is logged and
// changes nothing, as is a body that is not the JSON text of a dictionary.
#include <memory>
#include <optional>
#include <string>

#include "platform/services/UserContentController.h"
#include "platform/services/WebView.h"

class WeakScriptMessageDelegate : public platform::ScriptMessageHandler {
public:
    static constexpr const char* kGetStatusHandlerName = "getStatus";

    // The page's address; none without a configured "app_domain".
    static std::optional<std::string> privacyPolicyUrl() { return privacyPolicyUrl(false); }
    static std::optional<std::string> privacyPolicyUrl(bool coloured);
    // No script windows; the stored choice injected at document end into the main frame.
    static std::shared_ptr<platform::WebViewConfiguration> webViewConfiguration();
    static void addGetStatusHandler(platform::WebViewConfiguration& configuration);
    static void removeGetStatusHandler(platform::WebViewConfiguration& configuration);
    // The script of the stored choice.
    static std::string statusScript();

    void userContentControllerDidReceiveScriptMessage(platform::UserContentController& controller,
                                                      const platform::ScriptMessage& message) override;
};
