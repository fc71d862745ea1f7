/*
 * Drives a web view through scripted loads and script messages on the manual clock. A load reports
 * to the navigation delegate in steps on the main queue, and user scripts are injected at the
 * matching steps. Messages go from the page to a handler registered by name and carry the frame
 * and origin they came from. Load scripts and reachability are shared by all web views, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/Reachability.h"
#include "platform/services/UrlError.h"
#include "platform/services/WebView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

// Writes down every navigation call as one text.
struct RecordingNavigationDelegate : NavigationDelegate {
    std::vector<std::string> events;
    // Kept apart from the event texts, so that tests can compare the order of calls and the error
    // codes separately.
    std::vector<Error> errors;
    // Only the start carries its address, which is enough to tell two loads apart.
    void webViewDidStartProvisionalNavigation(WebView&, const Navigation& n) override { events.push_back("start " + n.url()); }
    void webViewDidFailProvisionalNavigation(WebView&, const Navigation&, const Error& e) override {
        events.push_back("failProvisional");
        errors.push_back(e);
    }
    void webViewDidCommitNavigation(WebView&, const Navigation&) override { events.push_back("commit"); }
    void webViewDidFinishNavigation(WebView&, const Navigation&) override { events.push_back("finish"); }
    void webViewDidFailNavigation(WebView&, const Navigation&, const Error& e) override {
        events.push_back("fail");
        errors.push_back(e);
    }
};

// Keeps a copy of each message, as the reference is only handed in for the call.
struct RecordingHandler : ScriptMessageHandler {
    std::vector<ScriptMessage> messages;
    void userContentControllerDidReceiveScriptMessage(UserContentController&, const ScriptMessage& m) override {
        messages.push_back(m);
    }
};

class WebViewTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        WebView::resetForTesting();
        Reachability::resetForTesting();
        // Made after the resets, so the new view starts without a leftover load script or network
        // status.
        web = std::make_shared<WebView>(Rect(0, 0, 320, 480));
        web->setNavigationDelegate(delegate);
    }
    void TearDown() override {
        WebView::resetForTesting();
        Reachability::resetForTesting();
        MainLoopFixture::TearDown();
    }

    // The test owns the recorder and keeps it for the whole life of the view.
    std::shared_ptr<RecordingNavigationDelegate> delegate = std::make_shared<RecordingNavigationDelegate>();
    std::shared_ptr<WebView> web;
};

TEST_F(WebViewTest, LoadStartsCommitsAndFinishesWithItsScriptsAtTheirTimes) {
    auto contents = web->configuration()->userContentController();
    // One script for each injection time; the test then follows at which step each of them
    // appears.
    contents->addUserScript({"early();", UserScriptInjectionTime::AtDocumentStart, true});
    contents->addUserScript({"setStyle({});", UserScriptInjectionTime::AtDocumentEnd, true});
    // The latency lies between commit and finish: start and commit come with the first drain, the
    // finish only after 2 seconds.
    WebView::scriptNextLoad({.latency = 2, .title = "Privacy"});

    auto navigation = web->loadRequest(HttpRequest("https://example.com/privacypolicy.html?pkg=x"));
    ASSERT_TRUE(navigation);
    // The address and the loading flag change within the call itself, while the delegate hears of
    // the load later.
    EXPECT_EQ(web->url(), "https://example.com/privacypolicy.html?pkg=x");
    EXPECT_TRUE(web->isLoading());
    EXPECT_TRUE(delegate->events.empty()) << "the platform tells of a load later, never inside loadRequest";

    drain();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start " + navigation->url(), "commit"}));
    // At commit only the script for the document start has run. The other one waits for the
    // finish.
    ASSERT_EQ(web->injectedScripts().size(), 1u);
    EXPECT_EQ(web->injectedScripts()[0].source, "early();");

    advance(2);
    EXPECT_EQ(delegate->events.back(), "finish");
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(web->title(), "Privacy");
    ASSERT_EQ(web->injectedScripts().size(), 2u);
    EXPECT_EQ(web->injectedScripts()[1].source, "setStyle({});");
    EXPECT_EQ(web->injectedScripts()[1].url, navigation->url());
    EXPECT_TRUE(web->injectedScripts()[1].mainFrame);
}

// One failing load: its address, network and optional script, then the events expected after the
// start and the error code.
struct FailureCase {
    const char* name;
    std::string url;
    bool offline;
    std::optional<WebLoadScript> script;
    std::vector<std::string> events;
    int64_t code;
};

// Takes the web view fixture and adds the parameter through the interface class, since the fixture
// itself has none.
class WebViewFailureTest : public WebViewTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebViewFailureTest, FailsAtTheRightStepWithItsError) {
    const auto& c = GetParam();
    // Has to be set before the load, as does the script below.
    if (c.offline) Reachability::setNetworkStatus(ReachabilityStatus::NotReachable);
    // No injection time is given, so the default applies, which is the document end. A load that
    // fails after its commit must still not inject it.
    web->configuration()->userContentController()->addUserScript({"end();"});
    if (c.script) WebView::scriptNextLoad(*c.script);
    web->loadRequest(HttpRequest(c.url));
    // Longer than the longest latency in the table, 0.5, so each case has ended by now.
    advance(1);
    // Every case reports a start first, even the one with an empty address, so the table lists
    // only what follows.
    std::vector<std::string> expected{"start " + c.url};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(delegate->events, expected);
    ASSERT_EQ(delegate->errors.size(), 1u);
    EXPECT_EQ(delegate->errors[0].code, c.code);
    EXPECT_FALSE(web->isLoading());
    EXPECT_TRUE(web->injectedScripts().empty()) << "a page that failed never reached its document end";
}

// Shared by both scripted rows, which shows that the same error leads to different calls before
// and after the commit.
Error serverError() { return Error(kURLErrorDomain, kURLErrorCannotFindHost, "A server with the specified hostname could not be found."); }

// Without a commit the failure is provisional. The last row fails 0.5 seconds in, after its
// commit, and so gets "commit" and "fail" instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebViewFailureTest,
    ::testing::Values(
        FailureCase{"NoAddress", "", false, std::nullopt, {"failProvisional"}, kURLErrorUnsupportedURL},
        FailureCase{"OtherScheme", "javascript:alert(1)", false, std::nullopt, {"failProvisional"}, kURLErrorUnsupportedURL},
        FailureCase{"Offline", "https://example.com/", true, std::nullopt, {"failProvisional"}, kURLErrorNotConnectedToInternet},
        FailureCase{"ScriptedBeforeContent", "https://example.com/", false, WebLoadScript{.error = serverError()},
                    {"failProvisional"}, kURLErrorCannotFindHost},
        FailureCase{"ScriptedAfterCommit", "https://example.com/", false,
                    WebLoadScript{.latency = 0.5, .error = serverError(), .failsAfterCommit = true}, {"commit", "fail"},
                    kURLErrorCannotFindHost}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebViewTest, ANewLoadCancelsTheOneStillRunning) {
    // At 1 second this load has been committed but is 4 seconds short of its finish, so the next
    // one interrupts it.
    WebView::scriptNextLoad({.latency = 5});
    web->loadRequest(HttpRequest("https://example.com/a"));
    advance(1);
    web->loadRequest(HttpRequest("https://example.com/b"));
    // The cancellation is reported inside the second loadRequest, before the queue runs again. The
    // error is a plain "fail" because the first page was already committed.
    ASSERT_EQ(delegate->errors.size(), 1u);
    EXPECT_EQ(delegate->errors[0].code, kURLErrorCancelled);
    // Passes the time at which the first load would have finished. The list below has only one
    // "finish", so the cancelled load stays silent.
    advance(10);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start https://example.com/a", "commit", "fail",
                                                          "start https://example.com/b", "commit", "finish"}));
    EXPECT_EQ(web->url(), "https://example.com/b");
}

TEST_F(WebViewTest, HandlersSeeEveryMessageWithItsFrameAndOrigin) {
    auto contents = web->configuration()->userContentController();
    auto handler = std::make_shared<RecordingHandler>();
    ASSERT_TRUE(contents->addScriptMessageHandler(handler, "getStatus"));
    // The second handler is turned away and the first stays in place; the messages below still
    // reach it.
    EXPECT_FALSE(contents->addScriptMessageHandler(std::make_shared<RecordingHandler>(), "getStatus"))
        << "one handler per name";
    web->loadRequest(HttpRequest("https://policy.example.com/privacypolicy.html"));
    drain();

    // True means that a handler for the name exists, not that the message has already been
    // delivered.
    EXPECT_TRUE(web->postScriptMessage("getStatus", Value(R"({"status":"agree"})")));
    // Sent as if from a frame inside the page. Its origin comes from the frame's own address, not
    // from the page's.
    EXPECT_TRUE(web->postScriptMessage("getStatus", Value(R"({"status":"disagree"})"),
                                       WebView::subframeInfo("https://ads.other.net:8443/frame.html")));
    EXPECT_FALSE(web->postScriptMessage("openWindow", Value("x"))) << "no handler, no message";
    EXPECT_TRUE(handler->messages.empty()) << "messages arrive on a later turn of the main queue";
    drain();

    ASSERT_EQ(handler->messages.size(), 2u);
    const auto& fromPage = handler->messages[0];
    EXPECT_EQ(fromPage.name, "getStatus");
    EXPECT_EQ(fromPage.body.stringValue(), R"({"status":"agree"})");
    EXPECT_TRUE(fromPage.frameInfo.mainFrame);
    // A port that is not written in the address is kept as 0 and not filled in with the usual one
    // for the scheme.
    EXPECT_EQ(fromPage.frameInfo.securityOrigin, (SecurityOrigin{"https", "policy.example.com", 0}));
    EXPECT_EQ(fromPage.webView.lock(), web);
    const auto& fromFrame = handler->messages[1];
    EXPECT_FALSE(fromFrame.frameInfo.mainFrame);
    EXPECT_EQ(fromFrame.frameInfo.securityOrigin, (SecurityOrigin{"https", "ads.other.net", 8443}));

    // After the removal a message under this name is refused, and no name is left in the list.
    contents->removeScriptMessageHandlerForName("getStatus");
    EXPECT_FALSE(web->postScriptMessage("getStatus", Value("{}")));
    EXPECT_TRUE(contents->handlerNames().empty());
}

TEST(SecurityOriginTest, ComesFromTheAddressAlone) {
    // Scheme and host are put in small letters and the port is kept, while user, password, path,
    // query and fragment are dropped.
    EXPECT_EQ(SecurityOrigin::ofURL("HTTPS://User:pw@Example.COM:8080/a?b#c"), (SecurityOrigin{"https", "example.com", 8080}));
    // The host ends at the first slash after it, so an address inside the path has no effect.
    EXPECT_EQ(SecurityOrigin::ofURL("https://evil.example.net/https://good.example.com/"),
              (SecurityOrigin{"https", "evil.example.net", 0}));
    // What stands before the @ is user information; the host is what follows it.
    EXPECT_EQ(SecurityOrigin::ofURL("https://good.example.com@evil.example.net/"),
              (SecurityOrigin{"https", "evil.example.net", 0}));
    // Text that is not an address gives an empty origin.
    EXPECT_EQ(SecurityOrigin::ofURL("not an address"), SecurityOrigin{});
}

TEST_F(WebViewTest, ShowsTheAddressAndScrollsOverItsWholeBounds) {
    // Set before the load and the layout, and checked again at the end: neither may put it back.
    web->scrollView()->setBounces(false);
    web->loadRequest(HttpRequest("https://example.com/help_ios_icloud.html"));
    web->setFrame(Rect(0, 88, 375, 690));
    web->layoutIfNeeded();
    // The scroll view uses the view's own coordinates, so it starts at 0 although the view itself
    // sits at 88.
    EXPECT_EQ(web->scrollView()->frame(), Rect(0, 0, 375, 690));
    // The page is represented by a label with its address, found by its accessibility identifier.
    auto address = std::dynamic_pointer_cast<Label>(web->viewWithAccessibilityIdentifier("webview.address"));
    ASSERT_TRUE(address);
    EXPECT_EQ(address->text(), "https://example.com/help_ios_icloud.html");
    EXPECT_GT(address->frame().height(), 0);
    EXPECT_FALSE(web->scrollView()->bounces());
}

}  // namespace
