#pragma once
// WebView: a view that shows a web page (the platform's web view), with its configuration and navigation
// delegate. There is no HTML engine here: the view shows the address it loads, runs the page's life as the
// platform tells it to the app (start, commit, finish or failure on the main queue), records the user
// scripts each page gets, and lets tests and the desktop post script messages as a page would.
//
// A load starts on the next turn of the main queue (didStartProvisionalNavigation), then either fails before
// any content arrived (didFailProvisionalNavigation: an address that is not http, https, file or about, no
// network for http and https, or a scripted error), or commits, gets its document-start scripts, and after the
// scripted latency its document-end scripts and didFinishNavigation (or didFailNavigation when the script
// says the failure comes after the commit). A new load while one runs ends the old one with
// kURLErrorCancelled (a provisional failure before its commit, a failure after it). The page is the main
// frame, and every user script runs there; frames inside it exist only as the origin of messages that tests
// post.
//
// postScriptMessage() is a page's postMessage: the message, with its frame and that frame's origin, reaches the
// configuration's handler of that name on the next turn of the main queue. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/services/Error.h"
#include "platform/services/HttpRequest.h"
#include "platform/services/UserContentController.h"
#include "platform/ui/View.h"

namespace platform {

class Label;
class ScrollView;
class WebView;

struct WebViewPreferences {
    // javaScriptCanOpenWindowsAutomatically
    bool javaScriptCanOpenWindowsAutomatically = false;
};

class WebViewConfiguration : public Object {
public:
    WebViewConfiguration() : userContentController_(std::make_shared<UserContentController>()) {}

    WebViewPreferences& preferences() { return preferences_; }
    const WebViewPreferences& preferences() const { return preferences_; }
    const std::shared_ptr<UserContentController>& userContentController() const { return userContentController_; }
    void setUserContentController(std::shared_ptr<UserContentController> controller) {
        if (controller) userContentController_ = std::move(controller);
    }

    std::string className() const override { return "WKWebViewConfiguration"; }

private:
    WebViewPreferences preferences_;
    std::shared_ptr<UserContentController> userContentController_;
};

// One load (the platform's navigation object).
class Navigation : public Object {
public:
    explicit Navigation(std::string url) : url_(std::move(url)) {}
    const std::string& url() const { return url_; }
    std::string className() const override { return "WKNavigation"; }

private:
    std::string url_;
};

class NavigationDelegate {
public:
    virtual ~NavigationDelegate() = default;
    virtual void webViewDidStartProvisionalNavigation(WebView&, const Navigation&) {}
    virtual void webViewDidFailProvisionalNavigation(WebView&, const Navigation&, const Error&) {}
    virtual void webViewDidCommitNavigation(WebView&, const Navigation&) {}
    virtual void webViewDidFinishNavigation(WebView&, const Navigation&) {}
    virtual void webViewDidFailNavigation(WebView&, const Navigation&, const Error&) {}
};

// How the next load goes (tests, the desktop).
struct WebLoadScript {
    // Seconds from the commit to the finish (or the failure), on the run loop's clock.
    double latency = 0;
    std::optional<Error> error = std::nullopt;
    // The failure comes after content arrived (didFailNavigation) rather than before (provisional).
    bool failsAfterCommit = false;
    std::string title = {};
};

// A script a page got: its text, the page's address and whether it ran in the main frame.
struct InjectedScript {
    std::string source;
    std::string url;
    bool mainFrame = true;
};

class WebView : public View {
public:
    // initWithFrame:configuration: (a null configuration: a new default one).
    explicit WebView(const Rect& frame = Rect(), std::shared_ptr<WebViewConfiguration> configuration = nullptr);
    ~WebView() override;
    std::string className() const override { return "WKWebView"; }

    const std::shared_ptr<WebViewConfiguration>& configuration() const { return configuration_; }
    void setNavigationDelegate(std::weak_ptr<NavigationDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }

    // loadRequest: the load's navigation object.
    std::shared_ptr<Navigation> loadRequest(const HttpRequest& request);
    void stopLoading();
    // The address shown (set when a load starts).
    const std::string& url() const { return url_; }
    const std::string& title() const { return title_; }
    bool isLoading() const { return loading_; }

    // Every script the pages of this view got, in order.
    const std::vector<InjectedScript>& injectedScripts() const { return injected_; }

    // ---- What pages do (tests, the desktop) ----
    // The main frame of the page shown now.
    FrameInfo mainFrameInfo() const;
    // A frame inside the page, loaded from another address.
    static FrameInfo subframeInfo(const std::string& url);
    // A page's postMessage to the handler `name`; false when the configuration has no such handler.
    bool postScriptMessage(const std::string& name, Value body, std::optional<FrameInfo> frame = std::nullopt);
    // Scripts for the loads that follow, one each; later loads finish at once.
    static void scriptNextLoad(WebLoadScript script);
    static void resetForTesting();

    void layoutSubviews() override;

private:
    void start(uint64_t generation, std::shared_ptr<Navigation> navigation, WebLoadScript script);
    void finish(uint64_t generation, std::shared_ptr<Navigation> navigation, WebLoadScript script);
    void inject(UserScriptInjectionTime time);
    template <class F>
    void tell(F&& f);

    std::shared_ptr<WebViewConfiguration> configuration_;
    std::weak_ptr<NavigationDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<Label> addressLabel_;
    std::string url_;
    std::string title_;
    bool loading_ = false;
    bool committed_ = false;
    uint64_t generation_ = 0;
    std::shared_ptr<Navigation> current_;
    std::vector<InjectedScript> injected_;
};

}  // namespace platform
