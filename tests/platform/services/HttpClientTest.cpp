/*
 * Runs an HTTP client against a server on the loopback address and checks both ends: what the
 * server received, and which result, error code and task state the caller gets. The fixture's
 * await starts a call and turns the main loop, because completions are queued there and would not
 * run while the test merely blocked. The run loop, the reachability status and the count of
 * unfinished tasks are shared by the whole process, so the fixture resets the first two around its
 * tests and the counting test first waits for quiet. The last part checks the query encoding as a
 * plain function, without a server.
 */
#include "platform/services/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/services/Reachability.h"
#include "platform/services/UrlError.h"
#include "tests/support/MainLoopWait.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;
using testsupport::LoopbackRoute;
using testsupport::LoopbackServer;
using testsupport::runMainLoopUntil;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTesting();
        Reachability::resetForTesting();
    }
    void TearDown() override {
        // The server stops first, then the loop is reset, which drops completions still queued;
        // they may refer to locals of the test that has ended.
        server.stop();
        Reachability::resetForTesting();
        RunLoop::main().resetForTesting();
    }

    // Starts a call and turns the main loop until its completion has run; records where it ran.
    template <class Start>
    HttpDataResult await(Start start) {
        // Stays empty until the completion runs, which is what ends the loop below; a failed call
        // also fills it.
        std::optional<HttpDataResult> result;
        start([&](const HttpDataResult& r) {
            completedOnMain = RunLoop::isMainThread();
            result = r;
        });
        EXPECT_TRUE(runMainLoopUntil([&] { return result.has_value(); }));
        // If the wait gave up, an empty result goes back, so the test fails on its checks instead
        // of reading an empty optional.
        return result.value_or(HttpDataResult{});
    }

    testsupport::CurrentSandbox sandbox;
    LoopbackServer server;
    HttpClient client;
    bool completedOnMain = false;
};

TEST_F(HttpClientTest, GetSendsParametersInTheQueryAndParsesJsonOnTheMainQueue) {
    server.route("GET", "/config", LoopbackRoute::json(R"({"update_interval": 5, "self_ad": []})"));
    auto result = await([&](auto done) {
        client.GET(server.url("/config"), Dict{{"b", "x y&z"}, {"a", 1}}, done);
    });
    ASSERT_TRUE(result.succeeded()) << result.error->description();
    EXPECT_TRUE(completedOnMain);
    ASSERT_TRUE(result.response);
    EXPECT_EQ(result.response->statusCode, 200);
    EXPECT_EQ(result.responseObject["update_interval"].integerValue(), 5);
    EXPECT_TRUE(result.responseObject["self_ad"].isArray());
    ASSERT_EQ(server.requests().size(), 1u);
    // Keys are sorted, so a comes before b although it was given second. The space becomes %20,
    // not a plus sign, and the ampersand inside the value becomes %26, so it cannot split the
    // pair.
    EXPECT_EQ(server.requests()[0].query, "a=1&b=x%20y%26z");
    EXPECT_EQ(result.task->state(), HttpTask::State::Completed);
}

TEST_F(HttpClientTest, PostSendsAUtf8FormWithTheClientsHeaders) {
    server.route("POST", "/promotion", LoopbackRoute::json(R"({"ok": true})"));
    client.setTimeoutInterval(20);
    client.setValue("application/x-www-form-urlencoded", "Content-Type");
    client.setValue("yes", "X-Probe");
    auto result = await([&](auto done) {
        client.POST(server.url("/promotion"), Dict{{"version", 1}, {"data", R"({"lan":"en","apm":"Zoë"})"}}, done);
    });
    ASSERT_TRUE(result.succeeded()) << result.error->description();
    EXPECT_TRUE(result.responseObject["ok"].boolValue());
    auto request = server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    // The form body uses the same encoding as a query: data sorts before version, and ë is written
    // as its two UTF-8 bytes, %C3%AB.
    EXPECT_EQ(request.body, "data=%7B%22lan%22%3A%22en%22%2C%22apm%22%3A%22Zo%C3%AB%22%7D&version=1");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.header("X-Probe"), "yes");
}

TEST_F(HttpClientTest, JsonRequestSerializerSendsAJsonBody) {
    server.route("POST", "/json", LoopbackRoute::json("{}"));
    client.setRequestSerializer(HttpClient::RequestSerializer::Json);
    auto result = await([&](auto done) { client.POST(server.url("/json"), Dict{{"n", 2}, {"t", "a"}}, done); });
    ASSERT_TRUE(result.succeeded());
    auto request = server.requests().at(0);
    EXPECT_EQ(request.body, R"({"n":2,"t":"a"})");
    // The test sets no header itself; the content type comes with the choice of serializer.
    EXPECT_EQ(request.header("Content-Type"), "application/json");
}

// The server did answer, so error, response and parsed body are all present together. The error
// code is the general one for a bad response, and the 404 itself travels in userInfo.
TEST_F(HttpClientTest, RefusedStatusCarriesItsCodeAndKeepsTheBody) {
    server.route("GET", "/missing", LoopbackRoute::json(R"({"error": "gone"})", 404));
    auto result = await([&](auto done) { client.GET(server.url("/missing"), {}, done); });
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->is(kURLErrorDomain, kURLErrorBadServerResponse));
    EXPECT_EQ(result.error->userInfo.get(kResponseErrorCodeKey).integerValue(), 404);
    EXPECT_EQ(result.error->localizedDescription, "Request failed: not found (404)");
    EXPECT_EQ(result.response->statusCode, 404);
    EXPECT_EQ(result.responseObject["error"].stringValue(), "gone");
}

// Parsing decides the outcome here, since both answers have a successful status. The HTML body
// fails as corrupt but its bytes stay in data, while the empty 204 body succeeds with a null
// object.
TEST_F(HttpClientTest, BodyThatIsNotJsonFailsButAnEmptyBodyDoesNot) {
    server.route("GET", "/html", LoopbackRoute::text("<html>maintenance</html>", 200, "text/html"));
    server.route("GET", "/empty", LoopbackRoute::text("", 204));
    auto html = await([&](auto done) { client.GET(server.url("/html"), {}, done); });
    ASSERT_TRUE(html.error);
    EXPECT_TRUE(html.error->is(kCocoaErrorDomain, kPropertyListReadCorruptError));
    EXPECT_EQ(html.data.toString(), "<html>maintenance</html>");

    auto empty = await([&](auto done) { client.GET(server.url("/empty"), {}, done); });
    EXPECT_TRUE(empty.succeeded());
    EXPECT_TRUE(empty.responseObject.isNull());

    // With the Data serializer nothing is parsed, so the same HTML that failed above now succeeds.
    client.setResponseSerializer(HttpClient::ResponseSerializer::Data);
    auto raw = await([&](auto done) { client.GET(server.url("/html"), {}, done); });
    EXPECT_TRUE(raw.succeeded());
    EXPECT_EQ(raw.data.toString(), "<html>maintenance</html>");
}

TEST_F(HttpClientTest, NoAnswerWithinTheTimeoutFailsAsTimedOut) {
    LoopbackRoute slow = LoopbackRoute::json("{}");
    // The server takes the request but holds back its answer, so the timeout is what ends the
    // call.
    slow.held = true;
    server.route("GET", "/slow", slow);
    client.setTimeoutInterval(0.2);
    auto started = std::chrono::steady_clock::now();
    auto result = await([&](auto done) { client.GET(server.url("/slow"), {}, done); });
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->is(kURLErrorDomain, kURLErrorTimedOut));
    EXPECT_FALSE(result.response);
    // The bound is far above the 0.2 seconds set, to leave room for a busy machine while still
    // showing that the short timeout was used.
    EXPECT_LT(took, 3.0);
}

TEST_F(HttpClientTest, TheTimeoutIsBetweenPiecesNotForTheWholeTransfer) {
    LoopbackRoute trickle = LoopbackRoute::json(R"({"pieces": "aaaaaaaaaaaaaaaaaaaaaaaa"})");
    trickle.chunked = true;
    // The body is 38 bytes, sent as four pieces of 8 and one of 6. The four pauses of 0.1 s add up
    // to 0.4 s, more than the timeout, yet no single gap reaches 0.3 s.
    trickle.chunkSize = 8;
    trickle.pauseBetweenChunks = 0.1;
    server.route("GET", "/trickle", trickle);
    client.setTimeoutInterval(0.3);  // longer than each pause, shorter than the whole transfer (about 0.4 s)
    auto result = await([&](auto done) { client.GET(server.url("/trickle"), {}, done); });
    ASSERT_TRUE(result.succeeded()) << result.error->description();
    EXPECT_EQ(result.responseObject["pieces"].stringValue().size(), 24u);
}

// A task counts as unfinished from its start until its completion has run on its queue, or was dropped with
// it: a held answer, its processing and its queued completion all keep it.
TEST_F(HttpClientTest, ATaskIsUnfinishedUntilItsCompletionHasRunOrBeenDropped) {
    // The count covers the whole process, so work left from earlier has to finish before zero can
    // be expected.
    ASSERT_TRUE(testsupport::runMainLoopUntilQuiet());
    ASSERT_EQ(HttpClient::unfinishedTasks(), 0u);
    LoopbackRoute held = LoopbackRoute::json("{}");
    held.held = true;
    server.route("GET", "/held", held);
    std::optional<HttpDataResult> result;
    auto task = client.GET(server.url("/held"), {}, [&](const HttpDataResult& r) { result = r; });
    // Waits on the server's side without turning the main loop, so the count is read while the
    // request is known to be under way.
    ASSERT_TRUE(server.waitForRequests(1, 5));
    EXPECT_EQ(HttpClient::unfinishedTasks(), 1u);
    server.release();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Yields instead of turning the main loop. The task can thus reach Completed while its
    // completion is still queued, which is the state that the next checks need.
    while (task->state() != HttpTask::State::Completed && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
    }
    ASSERT_EQ(task->state(), HttpTask::State::Completed);
    EXPECT_EQ(HttpClient::unfinishedTasks(), 1u) << "its completion has not run";
    EXPECT_TRUE(testsupport::runMainLoopUntilQuiet());
    EXPECT_TRUE(result && result->succeeded());
    EXPECT_EQ(HttpClient::unfinishedTasks(), 0u);

    // With no network the call is refused at once, but its completion is still queued and not run
    // inside GET, so the task counts until the loop gets to it.
    Reachability::setNetworkStatus(ReachabilityStatus::NotReachable);
    bool called = false;
    client.GET(server.url("/held"), {}, [&](const HttpDataResult&) { called = true; });
    EXPECT_EQ(HttpClient::unfinishedTasks(), 1u) << "a refusal waits on the main queue";
    // Resetting the loop throws the queued completion away; the count must drop with it, or a
    // later wait for quiet would not end properly.
    RunLoop::main().resetForTesting();
    EXPECT_EQ(HttpClient::unfinishedTasks(), 0u);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CancelEndsTheTaskWithCancelled) {
    LoopbackRoute slow = LoopbackRoute::json("{}");
    slow.held = true;
    server.route("GET", "/slow", slow);
    std::shared_ptr<HttpTask> task;
    auto result = await([&](auto done) {
        task = client.GET(server.url("/slow"), {}, done);
        // Cancelling waits until the server has the request, so it hits a call in progress. A
        // failed ASSERT returns from this lambda alone, not from the test.
        ASSERT_TRUE(server.waitForRequests(1, 5));
        task->cancel();
    });
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->is(kURLErrorDomain, kURLErrorCancelled));
    EXPECT_EQ(task->state(), HttpTask::State::Completed);
}

TEST_F(HttpClientTest, DroppedAndRefusedConnectionsReportTheirCodes) {
    LoopbackRoute drop;
    drop.drop = true;
    server.route("GET", "/drop", drop);
    auto dropped = await([&](auto done) { client.GET(server.url("/drop"), {}, done); });
    ASSERT_TRUE(dropped.error);
    EXPECT_TRUE(dropped.error->is(kURLErrorDomain, kURLErrorNetworkConnectionLost));

    // The address is taken while the server runs and used after it stops, so it names a port where
    // nobody listens any more. That gives a refused connection, unlike the drop above, where the
    // connection was made and then lost.
    std::string closedUrl = server.url("/nothing");
    server.stop();
    auto refused = await([&](auto done) { client.GET(closedUrl, {}, done); });
    ASSERT_TRUE(refused.error);
    EXPECT_TRUE(refused.error->is(kURLErrorDomain, kURLErrorCannotConnectToHost));
}

TEST_F(HttpClientTest, WithoutANetworkNothingIsSent) {
    server.route("GET", "/config", LoopbackRoute::json("{}"));
    Reachability::setNetworkStatus(ReachabilityStatus::NotReachable);
    auto result = await([&](auto done) { client.GET(server.url("/config"), {}, done); });
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->is(kURLErrorDomain, kURLErrorNotConnectedToInternet));
    EXPECT_TRUE(completedOnMain);
    // An empty request list shows that the refusal came before anything was sent, not from a
    // failed attempt.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, OnlyHttpAddressesAreFetched) {
    // Besides the two foreign schemes, an empty string and an address without a host count as
    // unsupported, and they reach the caller through the completion as well.
    for (std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "http://"}) {
        auto result = await([&](auto done) { client.GET(url, {}, done); });
        ASSERT_TRUE(result.error) << url;
        EXPECT_TRUE(result.error->is(kURLErrorDomain, kURLErrorUnsupportedURL)) << url;
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedToTheFinalAddress) {
    LoopbackRoute moved = LoopbackRoute::text("", 302);
    // The Location header holds a bare path, so the client has to resolve it against the address
    // it asked for; the response then reports the final address, not the first.
    moved.headers.emplace_back("Location", "/final");
    server.route("GET", "/old", moved);
    server.route("GET", "/final", LoopbackRoute::json(R"({"here": 1})"));
    auto result = await([&](auto done) { client.GET(server.url("/old"), {}, done); });
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.response->url, server.url("/final"));
    EXPECT_EQ(result.responseObject["here"].integerValue(), 1);
}

// The name becomes part of the test's name, so it must be unique within the suite and made of
// letters and digits.
struct QueryCase {
    const char* name;
    Dict parameters;
    const char* expected;
};

class HttpQueryStringTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(HttpQueryStringTest, EncodesLikeTheFormSerializer) {
    EXPECT_EQ(HttpClient::queryString(GetParam().parameters), GetParam().expected);
}

// The nested case gives n before a and expects a first, so inner keys are sorted too. Brackets are
// encoded as %5B and %5D, an array repeats its key for its items in their given order, true is
// written as 1, and a null leaves the bare key without an equals sign.
INSTANTIATE_TEST_SUITE_P(
    Forms, HttpQueryStringTest,
    ::testing::Values(QueryCase{"empty", Dict{}, ""},
                      QueryCase{"sortedKeys", Dict{{"z", 1}, {"a", "b"}}, "a=b&z=1"},
                      QueryCase{"reserved", Dict{{"q", "a+b=c&d;e"}}, "q=a%2Bb%3Dc%26d%3Be"},
                      QueryCase{"keepsSlashAndQuestion", Dict{{"p", "/x?y"}}, "p=/x?y"},
                      QueryCase{"utf8", Dict{{"t", "é 中"}}, "t=%C3%A9%20%E4%B8%AD"},
                      QueryCase{"numbers", Dict{{"b", true}, {"d", 2.5}, {"i", -3}}, "b=1&d=2.5&i=-3"},
                      QueryCase{"nested", Dict{{"u", Dict{{"n", "x"}, {"a", 1}}}}, "u%5Ba%5D=1&u%5Bn%5D=x"},
                      QueryCase{"array", Dict{{"ids", Array{1, 2}}}, "ids%5B%5D=1&ids%5B%5D=2"},
                      QueryCase{"null", Dict{{"k", Value()}}, "k"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
