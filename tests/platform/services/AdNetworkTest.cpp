/*
 * Drives the simulated ad network on a main loop whose clock the tests move by hand, and checks
 * what loads, shows, banners and native ads report. A test scripts an ad unit on the shared
 * network, starts a load, lets the answer arrive with drain or advance, and then compares the
 * recorder's list with the exact order expected. The loaded helper attaches the recorder to a
 * full-screen ad after its load has answered, while the banner tests attach it before loading. The
 * network and the reachability state are shared across tests, so both are reset before and after
 * each one.
 */
#include "platform/services/AdNetwork.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/services/BannerAd.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/NativeAd.h"
#include "platform/services/Reachability.h"
#include "tests/platform/services/AdUiFixture.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

// Writes down every delegate call, in order.
struct Recorder : testsupport::FullScreenEventLog, BannerAdDelegate, NativeAdDelegate {
    // The inherited log has no override for expiry, so without this one an expired ad would leave
    // no trace in the list.
    void adDidExpire(FullScreenAd&) override { events.push_back("expire"); }

    void bannerViewDidReceiveAd(BannerAd&) override { events.push_back("received"); }
    // Keeps the code and drops the domain, so a no-fill can be told from another failure by
    // comparing strings.
    void bannerViewDidFailToReceiveAd(BannerAd&, const Error& e) override {
        events.push_back("failed:" + std::to_string(e.code));
    }
    void bannerViewDidRecordImpression(BannerAd&) override { events.push_back("impression"); }
    void bannerViewDidRecordClick(BannerAd&) override { events.push_back("click"); }
    void bannerViewWillPresentScreen(BannerAd&) override { events.push_back("willPresentScreen"); }
    void bannerViewWillDismissScreen(BannerAd&) override { events.push_back("willDismissScreen"); }
    void bannerViewDidDismissScreen(BannerAd&) override { events.push_back("didDismissScreen"); }

    // Banner, native and full-screen ads write the same word for an impression, so a list is clear
    // only while the recorder listens to one kind of ad.
    void nativeAdDidRecordImpression(NativeAd&) override { events.push_back("impression"); }
    void nativeAdDidRecordClick(NativeAd&) override { events.push_back("click"); }
};

using Events = std::vector<std::string>;

class AdNetworkTest : public testsupport::MainLoopFixture {
protected:
    // The base fixture starts first here and stops last in TearDown, so the resets run while the
    // main loop fixture is up.
    void SetUp() override {
        MainLoopFixture::SetUp();
        AdNetwork::resetForTesting();
        Reachability::resetForTesting();
        recorder = std::make_shared<Recorder>();
    }
    void TearDown() override {
        AdNetwork::resetForTesting();
        Reachability::resetForTesting();
        MainLoopFixture::TearDown();
    }

    // Before the answer, ad and error are both empty; answered is what tells a pending load from
    // one that came back.
    struct Loaded {
        bool answered = false;
        std::shared_ptr<FullScreenAd> ad;
        std::optional<Error> error;
    };
    // Starts a load; the result fills in when the answer comes.
    std::shared_ptr<Loaded> load(AdFormat format, const std::string& unit) {
        auto result = std::make_shared<Loaded>();
        // The callback holds its own reference to the result, because the answer may arrive long
        // after load has returned.
        FullScreenAd::load(format, unit, [result](std::shared_ptr<FullScreenAd> ad, const std::optional<Error>& e) {
            result->answered = true;
            result->ad = std::move(ad);
            result->error = e;
        });
        return result;
    }
    // Loads and waits for the answer in one step. A failed load is recorded with a non-fatal check
    // and gives null, since gtest's fatal assertions cannot be used in a function that returns a
    // value.
    std::shared_ptr<FullScreenAd> loaded(AdFormat format, const std::string& unit) {
        auto result = load(format, unit);
        drain();
        EXPECT_TRUE(result->ad) << (result->error ? result->error->description() : "no answer");
        // Attached after the answer, so the list begins with what happens to the loaded ad.
        if (result->ad) result->ad->setDelegate(recorder);
        return result->ad;
    }

    static AdNetwork& network() { return AdNetwork::shared(); }
    std::shared_ptr<Recorder> recorder;
};

TEST_F(AdNetworkTest, AFilledUnitAnswersAfterItsDelay) {
    network().setScript("I_FINISH", AdScript::filled(2.0));
    auto result = load(AdFormat::Interstitial, "I_FINISH");
    // 1.9 s is short of the scripted 2.0 s, and the further 0.1 s below reaches it, so the two
    // checks pin the delay from both sides.
    advance(1.9);
    EXPECT_FALSE(result->answered);
    advance(0.1);
    ASSERT_TRUE(result->ad);
    EXPECT_EQ(result->ad->format(), AdFormat::Interstitial);
    EXPECT_EQ(result->ad->adUnitID(), "I_FINISH");
    // The clock has not moved since the answer, so equality means the load time is taken when the
    // ad arrives and not when it was requested 2 s earlier.
    EXPECT_EQ(result->ad->loadTime().milliseconds(), clock().wallNowMs());
    EXPECT_FALSE(result->ad->responseInfo().responseIdentifier.empty());
    EXPECT_EQ(result->ad->label(), "Test ad · interstitial · I_FINISH");
    // Request and answer are counted under separate names, so a load that never came back would
    // show as 1 and 0.
    EXPECT_EQ(network().count("load", "I_FINISH"), 1u);
    EXPECT_EQ(network().count("loaded", "I_FINISH"), 1u);
}

TEST_F(AdNetworkTest, FailuresCarryTheirCodes) {
    network().setScript("empty", AdScript::noFill());
    // The lambda is called on the spot to build the script inside the argument list.
    network().setScript("broken", [] {
        AdScript s;
        s.loadError = Error(kAdErrorDomain, kAdErrorInternalError, "scripted");
        return s;
    }());
    auto noFill = load(AdFormat::Interstitial, "empty");
    auto broken = load(AdFormat::Rewarded, "broken");
    auto unnamed = load(AdFormat::AppOpen, "");
    drain();
    // Fatal, because the lines below dereference all three errors.
    ASSERT_TRUE(noFill->error && broken->error && unnamed->error);
    EXPECT_TRUE(noFill->error->is(kAdErrorDomain, kAdErrorNoFill));
    EXPECT_EQ(broken->error->localizedDescription, "scripted");
    EXPECT_TRUE(unnamed->error->is(kAdErrorDomain, kAdErrorInvalidRequest));
    EXPECT_FALSE(noFill->ad);

    // The unit "any" has no script, and unscripted units fill in other tests here, so the error
    // can be put down to the lost connection.
    Reachability::setNetworkStatus(ReachabilityStatus::NotReachable);
    auto offline = load(AdFormat::Interstitial, "any");
    drain();
    EXPECT_TRUE(offline->error->is(kAdErrorDomain, kAdErrorNetworkError));
    // The connection comes back first, so that the next failure has the unavailable network as its
    // cause.
    Reachability::setNetworkStatus(ReachabilityStatus::ReachableViaWiFi);
    network().setAvailable(false);
    auto down = load(AdFormat::Interstitial, "any");
    drain();
    EXPECT_TRUE(down->error->is(kAdErrorDomain, kAdErrorNetworkError));
}

TEST_F(AdNetworkTest, ASynchronousScriptAnswersInsideTheLoadCall) {
    AdScript sync = AdScript::noFill();
    sync.synchronous = true;
    network().setScript("f-i-h", sync);
    auto result = load(AdFormat::Interstitial, "f-i-h");
    // There is no drain between the load and this check; an answer queued on the main loop would
    // still be missing here.
    EXPECT_TRUE(result->answered);
    EXPECT_TRUE(result->error->is(kAdErrorDomain, kAdErrorNoFill));
}

TEST_F(AdNetworkTest, OneTimeScriptsComeBeforeTheStandingOne) {
    network().setScript("u", AdScript::filled());
    // The first load uses up the one-time script and fails, and the second falls back to the
    // standing script and fills, although both start before any answer arrives.
    network().scriptNext("u", AdScript::noFill());
    auto first = load(AdFormat::Interstitial, "u");
    auto second = load(AdFormat::Interstitial, "u");
    drain();
    EXPECT_TRUE(first->error);
    EXPECT_TRUE(second->ad);
}

TEST_F(AdNetworkTest, ShowingReportsPresentImpressionClickAndCloseInOrder) {
    AdScript paid;
    paid.paidValue = AdValue{0.004, "USD", AdValue::Precision::Precise};
    network().setScript("I_FINISH", paid);
    auto ad = loaded(AdFormat::Interstitial, "I_FINISH");
    ASSERT_TRUE(ad);
    std::vector<double> revenue;
    ad->setPaidEventHandler([&](const AdValue& v) { revenue.push_back(v.value); });
    // The call returns the reason for a refusal, so an empty result means the ad may be shown.
    EXPECT_FALSE(ad->canPresentFromRootViewController(nullptr));

    ad->presentFromRootViewController(nullptr);
    // Only the will-present call is made inside the show call. The impression needs the main loop
    // to run, which is why the drain comes before the click.
    EXPECT_EQ(recorder->events, (Events{"willPresent"}));
    EXPECT_EQ(network().presentedAd(), ad);
    drain();
    ad->recordClick();
    ad->dismiss();
    EXPECT_EQ(recorder->events, (Events{"willPresent", "impression", "click", "willDismiss", "didDismiss"}));
    // One show gives one paid event; the click and the close add none.
    EXPECT_EQ(revenue, std::vector<double>{0.004});
    EXPECT_FALSE(network().presentedAd());
    EXPECT_TRUE(ad->wasPresented());

    // A full-screen ad is good for one show. The second attempt ends in the failure callback, with
    // a code of its own, and does not throw or stay silent.
    ad->presentFromRootViewController(nullptr);
    EXPECT_EQ(recorder->events.back(), "failToPresent:" + std::to_string(kAdErrorAdAlreadyUsed));
}

TEST_F(AdNetworkTest, AnAdClosedAtOnceStillReportsItsImpressionFirst) {
    auto ad = loaded(AdFormat::Interstitial, "u");
    ad->presentFromRootViewController(nullptr);
    // Closed before the main loop has run, so the impression is still pending. The close has to
    // bring it forward, or the list would show the dismissal ahead of it.
    ad->dismiss();
    drain();
    EXPECT_EQ(recorder->events, (Events{"willPresent", "impression", "willDismiss", "didDismiss"}));
}

TEST_F(AdNetworkTest, AScriptedShowFailureIsReportedAtOnceAndNothingElse) {
    AdScript failing;
    failing.presentError = Error(kAdErrorDomain, kAdErrorInternalError, "cannot show");
    network().setScript("u", failing);
    auto ad = loaded(AdFormat::Interstitial, "u");
    ad->presentFromRootViewController(nullptr);
    // Checked before the drain, so the failure must arrive within the show call, with no
    // will-present before it.
    EXPECT_EQ(recorder->events, (Events{"failToPresent:" + std::to_string(kAdErrorInternalError)}));
    drain();
    // The drain gives a late impression or dismissal the chance to appear; the size staying at 1
    // shows that none was queued.
    EXPECT_EQ(recorder->events.size(), 1u);
    EXPECT_FALSE(ad->isPresented());
    EXPECT_EQ(network().count("failToPresent", "u"), 1u);
}

TEST_F(AdNetworkTest, OnlyOneFullScreenAdShowsAtATime) {
    auto first = loaded(AdFormat::Interstitial, "a");
    // The second ad has another format, so the refusal below shows that the limit spans formats.
    auto second = loaded(AdFormat::AppOpen, "b");
    first->presentFromRootViewController(nullptr);
    auto refusal = second->canPresentFromRootViewController(nullptr);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->code, kAdErrorAnotherAdShowing);
    first->dismiss();
    // Being refused did not use the second ad up: once the first is closed, it may be shown.
    EXPECT_FALSE(second->canPresentFromRootViewController(nullptr));
}

TEST_F(AdNetworkTest, AppOpenAdsExpireFourHoursAfterLoading) {
    auto ad = loaded(AdFormat::AppOpen, "a-s-h");
    // Stops 60 s before the end of the lifetime, where the ad is still usable. The next 60 s make
    // its age equal to the lifetime, and that already counts as expired.
    advance(kAppOpenAdLifetime - 60);
    EXPECT_FALSE(ad->isExpired());
    EXPECT_FALSE(ad->canPresentFromRootViewController(nullptr));
    advance(60);
    EXPECT_TRUE(ad->isExpired());
    ad->presentFromRootViewController(nullptr);
    EXPECT_EQ(recorder->events, (Events{"failToPresent:" + std::to_string(kAdErrorAdExpired)}));

    auto interstitial = loaded(AdFormat::Interstitial, "a-i-h");
    // A full day, 86400 s, passes without expiry, so an interstitial has no lifetime unless a
    // script gives it one.
    advance(24 * 3600);
    EXPECT_FALSE(interstitial->isExpired());
}

TEST_F(AdNetworkTest, ANetworkThatReportsExpiryTellsTheDelegate) {
    AdScript ageing;
    ageing.lifetime = 3600;
    // Expiry is silent without this flag: the app open ad in the test above expired and its
    // delegate heard only the failed show.
    ageing.reportsExpiry = true;
    network().setScript("f-i-h", ageing);
    auto ad = loaded(AdFormat::Interstitial, "f-i-h");
    // 3599 s is one second short of the lifetime, and the next second reaches 3600 exactly, which
    // is when the delegate is told.
    advance(3599);
    EXPECT_TRUE(recorder->events.empty());
    advance(1);
    EXPECT_EQ(recorder->events, (Events{"expire"}));
}

TEST_F(AdNetworkTest, ARewardedAdRewardsBeforeItCloses) {
    auto ad = loaded(AdFormat::Rewarded, "a-v-r");
    std::vector<std::string> order;
    // The handler reads the reward from the ad when it runs; the script sets none, so "coins" is
    // the default type.
    ad->presentFromRootViewController(nullptr, [&] { order.push_back("reward:" + ad->adReward().type); });
    drain();
    ad->dismiss();
    EXPECT_EQ(recorder->events, (Events{"willPresent", "impression", "willDismiss", "didDismiss"}));
    EXPECT_EQ(order, (std::vector<std::string>{"reward:coins"}));
    // With no unit given, the count runs over all units, so it has to be taken before the second
    // rewarded ad is shown.
    EXPECT_EQ(network().count("reward"), 1u);

    AdScript skipped;
    // With this off, closing the ad gives no reward, and the handler passed to the show is not
    // run.
    skipped.rewardOnClose = false;
    network().setScript("skip", skipped);
    auto other = loaded(AdFormat::Rewarded, "skip");
    bool rewarded = false;
    other->presentFromRootViewController(nullptr, [&] { rewarded = true; });
    other->dismiss();
    EXPECT_FALSE(rewarded);
}

TEST_F(AdNetworkTest, TheInstalledScreenIsToldOfEachShownAdAndScriptsCanCloseOnTheirOwn) {
    std::shared_ptr<FullScreenAd> shown;
    // The presenter receives the ad itself, so a screen can close it through the same object the
    // app holds.
    network().setFullScreenPresenter([&](const std::shared_ptr<FullScreenAd>& ad, const std::shared_ptr<Object>&) {
        shown = ad;
    });
    auto ad = loaded(AdFormat::Interstitial, "u");
    ad->presentFromRootViewController(nullptr);
    EXPECT_EQ(shown, ad);
    shown->dismiss();
    EXPECT_EQ(recorder->events.back(), "didDismiss");

    // An empty function takes the presenter away, so the next ad has no screen and closes through
    // its script.
    network().setFullScreenPresenter({});
    AdScript closing;
    closing.closeAfter = 5;
    network().setScript("auto", closing);
    auto selfClosing = loaded(AdFormat::Interstitial, "auto");
    selfClosing->presentFromRootViewController(nullptr);
    // 4.9 s leaves the ad up, and 0.1 s more reaches the scripted 5 s and closes it.
    advance(4.9);
    EXPECT_TRUE(selfClosing->isPresented());
    advance(0.1);
    EXPECT_FALSE(selfClosing->isPresented());
}

TEST_F(AdNetworkTest, ABannerReportsEachLoadAndOneImpressionPerAd) {
    AdScript paid;
    paid.paidValue = AdValue{0.001};
    network().setScript("B_HISTORY", paid);
    auto banner = std::make_shared<BannerAd>(AdSize{375, 50});
    banner->setAdUnitID("B_HISTORY");
    banner->setDelegate(recorder);
    int paidEvents = 0;
    banner->setPaidEventHandler([&](const AdValue&) { ++paidEvents; });
    banner->load();
    drain();
    EXPECT_TRUE(banner->isLoaded());
    // The second call for the same loaded ad is ignored: the list has one impression and the paid
    // handler has run once.
    banner->recordImpression();
    banner->recordImpression();
    banner->recordClick();
    // The click has opened the ad's screen, which is why willPresentScreen follows it in the list;
    // this call closes that screen.
    banner->dismissScreen();
    EXPECT_EQ(recorder->events, (Events{"received", "impression", "click", "willPresentScreen", "willDismissScreen",
                                        "didDismissScreen"}));
    EXPECT_EQ(paidEvents, 1);

    network().scriptNext("B_HISTORY", AdScript::noFill());
    banner->load();
    drain();
    EXPECT_EQ(recorder->events.back(), "failed:" + std::to_string(kAdErrorNoFill));
    // The failed refill counts too, so the number is of loads started and not of ads received.
    EXPECT_EQ(banner->loadCount(), 2u);
}

TEST_F(AdNetworkTest, ANewerBannerLoadReplacesAnOlderOneOnItsWay) {
    // The older load takes the no-fill due at 5 s and the newer one the ad due at 1 s. Advancing
    // 10 s passes both, so an older answer that was not dropped would add a failure after
    // "received".
    network().scriptNext("B", AdScript::noFill(5));
    network().scriptNext("B", AdScript::filled(1));
    auto banner = std::make_shared<BannerAd>();
    banner->setAdUnitID("B");
    banner->setDelegate(recorder);
    banner->load();
    banner->load();
    advance(10);
    EXPECT_EQ(recorder->events, (Events{"received"}));
}

TEST_F(AdNetworkTest, NativeAdsCarryTheirAssetsAndOptionsAndMayComeWithout) {
    AdScript script;
    script.nativeAssets.headline = "Lift more";
    network().setScript("a-n-h", script);
    AdScript empty;
    empty.nativeWithoutAd = true;
    network().setScript("a-n-r", empty);

    std::shared_ptr<NativeAd> ad;
    bool answeredEmpty = false;
    std::optional<Error> emptyError;
    NativeAd::load("a-n-h", NativeAdOptions{.adChoicesPosition = 3, .mediaAspectRatio = 2},
                   [&](std::shared_ptr<NativeAd> a, const std::optional<Error>&) { ad = std::move(a); });
    // This unit answers with neither an ad nor an error, so a caller must test the ad itself. The
    // flag starts false, so a callback that never ran would fail the check too.
    NativeAd::load("a-n-r", {}, [&](std::shared_ptr<NativeAd> a, const std::optional<Error>& e) {
        answeredEmpty = !a;
        emptyError = e;
    });
    drain();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->assets().headline, "Lift more");
    EXPECT_EQ(ad->options().adChoicesPosition, 3);
    EXPECT_TRUE(answeredEmpty);
    EXPECT_FALSE(emptyError);

    ad->setDelegate(recorder);
    ad->recordImpression();
    // As with banners, a repeated impression of one ad is reported once.
    ad->recordImpression();
    ad->recordClick();
    EXPECT_EQ(recorder->events, (Events{"impression", "click"}));
}

TEST_F(AdNetworkTest, TheSdkStartAnswersAfterItsLatency) {
    network().setStartLatency(0.5);
    network().setApplicationMuted(true);
    // Stays empty until the handler runs, which tells "not answered" from an empty set of
    // statuses.
    std::optional<Dict> statuses;
    network().start([&](const Dict& s) { statuses = s; });
    // 0.4 s falls short of the 0.5 s latency and 0.1 s more reaches it; the started flag changes
    // only then.
    advance(0.4);
    EXPECT_FALSE(network().isStarted());
    advance(0.1);
    EXPECT_TRUE(network().isStarted());
    ASSERT_TRUE(statuses);
    EXPECT_FALSE(statuses->empty());
    // Muting was set before the start and must survive it.
    EXPECT_TRUE(network().isApplicationMuted());
}

}  // namespace
