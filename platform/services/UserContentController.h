#pragma once
// UserContentController: what a web view's pages get from the app (the platform's user content controller):
// user scripts injected into each page, and named script message handlers that pages post to
// (window.webkit.messageHandlers.<name>.postMessage(body)).
//
// Handlers are held strongly, as the platform holds them; a name can have one handler, and adding a second
// under a taken name is refused (logged). A message names its frame (main or not) and the frame's security
// origin, so a handler can refuse what does not come from the page it expects. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {

class UserContentController;
class WebView;

// WKUserScriptInjectionTime.
enum class UserScriptInjectionTime : int { AtDocumentStart = 0, AtDocumentEnd = 1 };

struct UserScript {
    std::string source;
    UserScriptInjectionTime injectionTime = UserScriptInjectionTime::AtDocumentEnd;
    bool forMainFrameOnly = true;
};

// A frame's security origin: scheme, host and port (0 for the scheme's default).
struct SecurityOrigin {
    std::string protocol;
    std::string host;
    int64_t port = 0;

    // The origin of an address ("https://example.com:8443/x" → https, example.com, 8443); empty parts when
    // the address has none.
    static SecurityOrigin ofURL(const std::string& url);
    bool operator==(const SecurityOrigin&) const = default;
};

struct FrameInfo {
    bool mainFrame = true;
    SecurityOrigin securityOrigin;
    // The address the frame loaded.
    std::string requestURL;
};

struct ScriptMessage {
    std::string name;
    Value body;
    FrameInfo frameInfo;
    std::weak_ptr<WebView> webView;
};

class ScriptMessageHandler {
public:
    virtual ~ScriptMessageHandler() = default;
    // userContentController:didReceiveScriptMessage:
    virtual void userContentControllerDidReceiveScriptMessage(UserContentController& controller,
                                                              const ScriptMessage& message) = 0;
};

class UserContentController : public Object {
public:
    void addUserScript(UserScript script);
    const std::vector<UserScript>& userScripts() const { return scripts_; }
    void removeAllUserScripts() { scripts_.clear(); }

    // addScriptMessageHandler:name: — false (and logged) when the name already has a handler.
    bool addScriptMessageHandler(std::shared_ptr<ScriptMessageHandler> handler, const std::string& name);
    // removeScriptMessageHandlerForName:
    void removeScriptMessageHandlerForName(const std::string& name);
    std::shared_ptr<ScriptMessageHandler> handlerForName(const std::string& name) const;
    std::vector<std::string> handlerNames() const;

    // A page's postMessage: the handler of the name gets it; a name without a handler drops it (the page
    // sees no such handler). True when a handler got it.
    bool deliver(const ScriptMessage& message);

    std::string className() const override { return "WKUserContentController"; }

private:
    std::vector<UserScript> scripts_;
    std::vector<std::pair<std::string, std::shared_ptr<ScriptMessageHandler>>> handlers_;
};

}  // namespace platform
