/*
 * Simulates a page load as a chain of main-queue steps: loadRequest() queues start(), which either
 * reports an early failure or commits and schedules finish(). Each step carries the generation
 * number it was queued under and does nothing once that differs from the view's, which is how
 * stopping or replacing a load cancels work already queued. Delegate calls can re-enter the view,
 * so state is updated before the delegate is told, and start() compares the number again after its
 * calls. Load scripts sit in one queue shared by all web views.
 */
#include "platform/services/WebView.h"

#include <deque>
#include <utility>

#include "platform/foundation/DispatchQueue.h"
#include "platform/graphics/Font.h"
#include "platform/services/Reachability.h"
#include "platform/services/UrlError.h"
#include "platform/services/detail/Deliver.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace platform {

namespace {

std::deque<WebLoadScript>& loadScripts() {
    static std::deque<WebLoadScript> scripts;
    return scripts;
}

// Removes the oldest script. With none queued the default one is used: no error, no latency, an
// empty title.
WebLoadScript takeLoadScript() {
    auto& scripts = loadScripts();
    if (scripts.empty()) return {};
    WebLoadScript next = std::move(scripts.front());
    scripts.pop_front();
    return next;
}

Error urlError(int64_t code, const std::string& text, const std::string& url) {
    return Error(kURLErrorDomain, code, text, Dict{{kErrorFailingURLStringKey, Value(url)}});
}

// Why a load fails before anything arrives, if it does.
std::optional<Error> provisionalFailure(const std::string& url, const WebLoadScript& script) {
    // The order decides which error wins: an unsupported scheme first, then a missing network,
    // then the scripted error. A file or about address skips the network check, so it loads
    // offline too.
    auto scheme = SecurityOrigin::ofURL(url).protocol;
    bool web = scheme == "http" || scheme == "https";
    if (!web && scheme != "file" && url.rfind("about:", 0) != 0) {
        return urlError(kURLErrorUnsupportedURL, "unsupported URL", url);
    }
    if (web && Reachability::isOffline()) {
        return urlError(kURLErrorNotConnectedToInternet, "The Internet connection appears to be offline.", url);
    }
    // An error marked as coming after the commit is left for finish() to report.
    if (script.error && !script.failsAfterCommit) return script.error;
    return std::nullopt;
}

}  // namespace

WebView::WebView(const Rect& frame, std::shared_ptr<WebViewConfiguration> configuration)
    : View(frame),
      configuration_(configuration ? std::move(configuration) : std::make_shared<WebViewConfiguration>()),
      scrollView_(std::make_shared<ScrollView>()),
      addressLabel_(std::make_shared<Label>()) {
    setBackgroundColor(Color::whiteColor());
    addressLabel_->setFont(Font::systemFontOfSize(13));
    addressLabel_->setTextColor(Color::grayColor());
    addressLabel_->setNumberOfLines(0);
    addressLabel_->setAccessibilityIdentifier("webview.address");
    scrollView_->addSubview(addressLabel_);
    addSubview(scrollView_);
}

WebView::~WebView() = default;

template <class F>
void WebView::tell(F&& f) {
    // The lock keeps the delegate alive during the call; with no delegate left, the call is
    // skipped.
    if (auto delegate = delegate_.lock()) f(*delegate);
}

void WebView::layoutSubviews() {
    View::layoutSubviews();
    scrollView_->setFrame(bounds());
    // Leaves a margin of 16 on each side: a view 320 wide gives the label 288. The content height
    // adds the same margins above and below the fitted text, so a long address can scroll.
    double width = std::max(0.0, bounds().width() - 32);
    Size fitted = addressLabel_->sizeThatFits({width, 0});
    addressLabel_->setFrame(Rect(16, 16, width, fitted.height));
    scrollView_->setContentSize({bounds().width(), fitted.height + 32});
}

std::shared_ptr<Navigation> WebView::loadRequest(const HttpRequest& request) {
    // Ends the running load before url_ and current_ change, so the delegate hears of the
    // cancellation while the view still holds the old address.
    stopLoading();
    auto navigation = std::make_shared<Navigation>(request.url);
    url_ = request.url;
    title_.clear();
    loading_ = true;
    current_ = navigation;
    addressLabel_->setText(url_);
    setNeedsLayout();
    // Replacing a running load moves the number twice, once in stopLoading() and once here: a load
    // queued under 1 finds 3 and gives up.
    uint64_t generation = ++generation_;
    // The view must be owned by a shared_ptr; otherwise this pointer is empty and the queued start
    // never runs.
    std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(weak_from_this().lock());
    // The script is taken now, not when the block runs, so scripts pair with loads in the order of
    // the requests.
    DispatchQueue::main().async([weak, generation, navigation, script = takeLoadScript()] {
        if (auto self = weak.lock()) self->start(generation, navigation, script);
    });
    return navigation;
}

void WebView::stopLoading() {
    if (!loading_ || !current_) return;
    // Everything is reset before the delegate is told, so a new load begun from its callback is
    // not overwritten. Moving current_ out also keeps the navigation alive for the call.
    auto navigation = std::move(current_);
    ++generation_;
    loading_ = false;
    auto cancelled = urlError(kURLErrorCancelled, "cancelled", navigation->url());
    // Reads and clears the flag in one step; its old value picks the failure callback that fits
    // how far the load had got.
    if (std::exchange(committed_, false)) {
        tell([&](NavigationDelegate& d) { d.webViewDidFailNavigation(*this, *navigation, cancelled); });
    } else {
        tell([&](NavigationDelegate& d) { d.webViewDidFailProvisionalNavigation(*this, *navigation, cancelled); });
    }
}

void WebView::start(uint64_t generation, std::shared_ptr<Navigation> navigation, WebLoadScript script) {
    if (generation != generation_) return;
    tell([&](NavigationDelegate& d) { d.webViewDidStartProvisionalNavigation(*this, *navigation); });
    // The delegate may have stopped this load or begun another in the callback.
    if (generation != generation_) return;
    if (auto failure = provisionalFailure(navigation->url(), script)) {
        loading_ = false;
        current_.reset();
        tell([&](NavigationDelegate& d) { d.webViewDidFailProvisionalNavigation(*this, *navigation, *failure); });
        return;
    }
    // Set before the delegate hears of the commit, so that a stopLoading() from that callback
    // reports a failure after the commit.
    committed_ = true;
    tell([&](NavigationDelegate& d) { d.webViewDidCommitNavigation(*this, *navigation); });
    if (generation != generation_) return;
    inject(UserScriptInjectionTime::AtDocumentStart);
    std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(weak_from_this().lock());
    detail::deliverOnMain(script.latency, [weak, generation, navigation, script] {
        if (auto self = weak.lock()) self->finish(generation, navigation, script);
    });
}

void WebView::finish(uint64_t generation, std::shared_ptr<Navigation> navigation, WebLoadScript script) {
    if (generation != generation_) return;
    loading_ = false;
    committed_ = false;
    current_.reset();
    // Only an error with failsAfterCommit set gets this far, since start() ends the load on the
    // others. The title stays empty in that case.
    if (script.error) {
        tell([&](NavigationDelegate& d) { d.webViewDidFailNavigation(*this, *navigation, *script.error); });
        return;
    }
    title_ = script.title;
    inject(UserScriptInjectionTime::AtDocumentEnd);
    tell([&](NavigationDelegate& d) { d.webViewDidFinishNavigation(*this, *navigation); });
}

void WebView::inject(UserScriptInjectionTime time) {
    for (const auto& script : configuration_->userContentController()->userScripts()) {
        // The list is never cleared between loads; the address stored with each entry tells which
        // page got it.
        if (script.injectionTime == time) injected_.push_back({script.source, url_, true});
    }
}

FrameInfo WebView::mainFrameInfo() const { return {true, SecurityOrigin::ofURL(url_), url_}; }

FrameInfo WebView::subframeInfo(const std::string& url) { return {false, SecurityOrigin::ofURL(url), url}; }

bool WebView::postScriptMessage(const std::string& name, Value body, std::optional<FrameInfo> frame) {
    auto controller = configuration_->userContentController();
    if (!controller->handlerForName(name)) return false;
    // The default frame is worked out now, so a load begun before delivery does not change the
    // message's origin.
    ScriptMessage message{name, std::move(body), frame.value_or(mainFrameInfo()),
                          std::static_pointer_cast<WebView>(weak_from_this().lock())};
    // Captures the controller checked above, so replacing the configuration's controller meanwhile
    // does not redirect the message.
    DispatchQueue::main().async([controller, message] { controller->deliver(message); });
    return true;
}

void WebView::scriptNextLoad(WebLoadScript script) { loadScripts().push_back(std::move(script)); }

void WebView::resetForTesting() { loadScripts().clear(); }

}  // namespace platform
