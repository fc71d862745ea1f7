/*
 * Drives the interstitial, app-open and rewarded managers through load, show and close against
 * scripted adapters. A test sets the remote waterfall, starts a preload and moves the clock; the
 * manager then requests entries in turn and posts notices, which the fixture records. Expectations
 * compare the adapters' shared log with those notices. Time moves only through advance(), so what
 * is checked before it must have happened inside the call itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdCustomManager.h"
#include "app/ads/WVAdNotices.h"
#include "app/ads/WVAdsLibUserDefault.h"
#include "app/ads/WVInterstitalAdManager.h"
#include "app/ads/WVOpenAdManager.h"
#include "app/ads/WVRewardAdManager.h"
#include "app/ads/WVRewardedVideoReward.h"
#include "platform/foundation/Clock.h"
#include "platform/services/AudioSession.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Window.h"
#include "tests/app/ads/WVFullScreenFixture.h"
#include "tests/support/DateEnvironment.h"

namespace {

using testads::adapterLog;
using Strings = std::vector<std::string>;

// Notices are recorded and compared by these exact texts, so a manager that posts under another
// spelling shows up as a missing notice.
const char* const kReady = "wv_interstital_ads_ready";
const char* const kFailed = "wv_interstital_ads_failed";
const char* const kWillClose = "interstital_ads_will_close";
const char* const kClose = "interstital_ads_close";

// Reads the shared audio session: 1 is the untouched volume, a third is the lowered one.
float fullScreenVolume() { return platform::AudioSession::sharedInstance().outputVolume(); }

class WVInterstitialTest : public WVFullScreenFixture {
protected:
    void SetUp() override {
        WVFullScreenFixture::SetUp();
        // Observers are added before a test loads anything, because only notices posted after this
        // point are kept.
        record({kReady, kFailed, "interstital_ads_show", "interstital_ads_REWARD", kWillClose, kClose,
                WVAdNotices::kAdClick});
        // Midday, so a lowered volume is a third.
        clock().setWallMs(testsupport::wallTime(2024, 1, 15, 12, 0).milliseconds());
    }
    // The remote settings of placement P: its waterfall and, optionally, its rates and AdMob loading time.
    void configure(const std::string& list, const std::string& rates = "", double loadingSeconds = 0) {
        // The list is spliced in as JSON text, so ["a-i-h"] becomes {"P": ["a-i-h"]}. The rates
        // below are built the same way and stay out of the settings when empty.
        platform::Dict values{{"ad_config_ios", R"({"P": )" + list + "}"}};
        if (!rates.empty()) values.set("ad_config_rate_ios", R"({"P": )" + rates + "}");
        if (loadingSeconds > 0)
            values.set("interstital_loading_time_config_ios",
                       R"({"admob_i_loading_time": {"P": )" + std::to_string(loadingSeconds) + "}}");
        startWithRemoteValues(values);
    }
    // Gives access to the test adapter's network side, such as expire() or close(). Call it only
    // while the manager holds an adapter; after a close the manager has none.
    testads::TestInterstitial& loader() {
        auto* adapter = dynamic_cast<testads::TestInterstitial*>(manager_->interstitialAdLoader().get());
        EXPECT_NE(adapter, nullptr);
        return *adapter;
    }
    // A loaded "a-i-h" interstitial.
    void load(double loadingSeconds = 0) {
        configure(R"(["a-i-h"])", "", loadingSeconds);
        manager_->preLoadInterstitalAd("P");
        // The adapter answers 0.1 s after its request, so this step is just long enough for one
        // load.
        advance(0.1);
        ASSERT_TRUE(manager_->interstitialReady());
    }

    std::shared_ptr<WVInterstitalAdManager> manager_ = WVInterstitalAdManager::make();
};

// ---- The walk ----

struct WalkCase {
    const char* name;
    const char* list;
    const char* rates;
    // Requests made by the start alone, then by the time the walk ended.
    Strings atOnce;
    // Cumulative: it repeats the requests of atOnce and adds those made after a delayed failure.
    Strings atEnd;
    // The name of the single notice the walk may post.
    const char* outcome;
};

class WVInterstitialWalkTest : public WVInterstitialTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WVInterstitialWalkTest, WalksTheWaterfall) {
    const auto& c = GetParam();
    configure(c.list, c.rates);
    manager_->preLoadInterstitalAd("P");
    // Read before the clock moves, so it holds the first request and those that skipped entries or
    // failures inside a request lead to at once.
    EXPECT_EQ(adapterLog().requests, c.atOnce);
    // Each delayed answer takes 0.1 s. The slowest walk here, a late failure followed by a load,
    // is over after 0.2 s.
    advance(0.5);
    EXPECT_EQ(adapterLog().requests, c.atEnd);
    // Compares the full list, so an entry that is skipped or fails on the way must not post a
    // failure of its own.
    EXPECT_EQ(noticeNames(), Strings{c.outcome});
    EXPECT_FALSE(manager_->isLoading());
    EXPECT_EQ(last(c.outcome)->userInfo["key"].stringValue(), "P");
    EXPECT_EQ(manager_->interstitialReady(), std::string(c.outcome) == kReady);
}

// The rates show both ends: 0 skips an entry and 10000 lets it through. The doubled "f-i-r" is
// requested twice, so equal entries are not merged, and all three requests of that case come
// before the clock moves. In the last case "f-i-h" fails late, "f-i-r" fails inside its request
// and "a-i-m" has no unit id, which leaves two requests and one failed notice.
INSTANTIATE_TEST_SUITE_P(
    Entries, WVInterstitialWalkTest,
    ::testing::Values(
        WalkCase{"FirstLoads", R"(["a-i-h", "a-i-r"])", "", {"u/a-i-h"}, {"u/a-i-h"}, kReady},
        WalkCase{"NoUnitIdRequestsTheNextAtOnce", R"(["a-i-m", "a-i-h"])", "", {"u/a-i-h"}, {"u/a-i-h"}, kReady},
        WalkCase{"RateOfZeroSkips", R"(["a-i-h", "a-i-r"])", R"({"a-i-h": 0, "a-i-r": 10000})", {"u/a-i-r"},
                 {"u/a-i-r"}, kReady},
        WalkCase{"NameWithoutClassSkips", R"(["f-i-m", "a-i-h"])", "", {"u/a-i-h"}, {"u/a-i-h"}, kReady},
        WalkCase{"FailureMovesOn", R"(["f-i-h", "a-i-h"])", "", {"u/f-i-h"}, {"u/f-i-h", "u/a-i-h"}, kReady},
        WalkCase{"FailuresInsideTheRequestRecurseDownTheList", R"(["f-i-r", "f-i-r", "a-i-h"])", "",
                 {"u/f-i-r", "u/f-i-r", "u/a-i-h"}, {"u/f-i-r", "u/f-i-r", "u/a-i-h"}, kReady},
        WalkCase{"UsedUpListFails", R"(["f-i-h", "f-i-r", "a-i-m"])", "", {"u/f-i-h"}, {"u/f-i-h", "u/f-i-r"},
                 kFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WVInterstitialTest, TheClickCapReachedBeforeTheStartFailsWithoutAnAdapter) {
    startWithRemoteValues({{"ad_config_ios", R"({"P": ["a-i-h"]})"}, {"click_time_config_ios", "3"}});
    WVAdsLibUserDefault::setAdClickTimeFlagDate(platform::Clock::now());
    // The count equals the cap, 3 of 3: reaching it is enough to stop the start, it need not be
    // passed.
    WVAdsLibUserDefault::setAdClickCount(3);
    manager_->preLoadInterstitalAd("P");
    EXPECT_TRUE(adapterLog().requests.empty());
    EXPECT_EQ(manager_->interstitialAdLoader(), nullptr);
    EXPECT_EQ(noticeNames(), Strings{kFailed});
}

TEST_F(WVInterstitialTest, AnEmptyDebugListFailsAtOnce) {
    WVAdCommManager::setDebugMode(true);
    // The debug list takes the place of remote settings here. An empty one leaves nothing to wait
    // for, so the failure is expected without moving the clock.
    WVAdCommManager::setDebugAdsOrderList(std::vector<std::string>{}, WVAdTypeInterstitial);
    manager_->preLoadInterstitalAd("P");
    EXPECT_EQ(noticeNames(), Strings{kFailed});
    EXPECT_FALSE(manager_->isLoading());
}

TEST_F(WVInterstitialTest, PreloadingTwiceStartsOneWalk) {
    configure(R"(["a-i-h"])");
    manager_->preLoadInterstitalAd("P");
    // The second call arrives while the first walk is still waiting for its adapter. It is dropped
    // whole: no request, and the key stays "P" instead of turning into "Q".
    manager_->preLoadInterstitalAd("Q");
    EXPECT_EQ(adapterLog().requests, Strings{"u/a-i-h"});
    EXPECT_EQ(manager_->adKey(), "P");
    advance(0.1);
    EXPECT_EQ(noticeNames(), Strings{kReady});
    EXPECT_EQ(last(kReady)->userInfo, platform::Value(platform::Dict{{"key", "P"}, {"isLandScape", false}}));
}

TEST_F(WVInterstitialTest, PreloadingWhileReadyPostsReadyAtOnceAndKeepsTheAd) {
    load();
    auto loaded = manager_->interstitialAdLoader();
    manager_->preLoadInterstitalAd("P");
    EXPECT_EQ(count(kReady), 2u);
    // This repeated notice carries the key alone, while the one posted by a load also has
    // isLandScape. An observer cannot count on that entry.
    EXPECT_EQ(last(kReady)->userInfo, platform::Value(platform::Dict{{"key", "P"}}));
    EXPECT_EQ(manager_->interstitialAdLoader(), loaded);
    EXPECT_EQ(adapterLog().requests.size(), 1u);
}

TEST_F(WVInterstitialTest, AnExpiryRestartsFromTheFirstEntry) {
    configure(R"(["f-i-h", "a-i-h"])");
    manager_->preLoadInterstitalAd("P");
    // The first entry fails at 0.1 s and the second loads at 0.2 s, so the ad is ready by now.
    advance(0.25);
    ASSERT_EQ(adapterLog().requests, (Strings{"u/f-i-h", "u/a-i-h"}));
    loader().expire();
    // The restart happens inside the expiry report, and it goes back to "f-i-h" although "a-i-h"
    // was the entry that had worked.
    EXPECT_EQ(adapterLog().requests, (Strings{"u/f-i-h", "u/a-i-h", "u/f-i-h"}));
    advance(0.25);
    EXPECT_EQ(adapterLog().requests.back(), "u/a-i-h");
    EXPECT_TRUE(manager_->interstitialReady());
}

TEST_F(WVInterstitialTest, ATapCountsAClickAndNamesThePlacement) {
    load();
    // Starting from 4 shows that a tap adds to the stored count and does not begin a new one.
    WVAdsLibUserDefault::setAdClickCount(4);
    auto& adapter = loader();
    // The test adapter has no method for a tap, so the report goes straight to its delegate.
    adapter.delegate()->interstitialLoaderDidReceiveTapEvent(adapter);
    EXPECT_EQ(WVAdsLibUserDefault::getAdClickCount(), 5);
    auto text = std::dynamic_pointer_cast<WVAdNoticeText>(last(WVAdNotices::kAdClick)->object);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "P");
}

// ---- Show ----

TEST_F(WVInterstitialTest, ALoadingTimeShowsTheWindowFirstAndPresentsAfterIt) {
    // Two seconds of loading time put a window in front of the ad. The optionals below stay empty
    // until their block runs, which tells "not called" from "called with zero or false".
    load(2);
    std::optional<double> shownWith;
    std::optional<bool> completed;
    EXPECT_TRUE(manager_->showInterstitialAdWithShowBlock([&](double t) { shownWith = t; },
                                                          [&](bool presented) { completed = presented; }));
    // The show block has run by the time the call returns, and it gets the length of the wait in
    // seconds.
    EXPECT_EQ(shownWith, 2.0);
    // A reference of its own, because the manager lets go of the window once the ad is presented
    // and the test still has to see it hidden.
    auto window = manager_->window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowLevel(), platform::Window::kLevelAlert + 1);
    EXPECT_FALSE(window->isKeyWindow()) << "the ad is presented from the app's screens";
    auto hud = platform::ProgressHud::HUDForView(window);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->mode(), platform::ProgressHudMode::Indeterminate);
    EXPECT_EQ(hud->detailsLabel()->text(), "Showing ad…");
    // Just short of the two seconds; the next step goes to 2.4 s and so past them.
    advance(1.9);
    EXPECT_EQ(adapterLog().shows, 0);
    // Checks that the optional is empty, so the completion has not run yet, with either answer.
    EXPECT_FALSE(completed);
    advance(0.5);
    EXPECT_EQ(adapterLog().shows, 1);
    EXPECT_EQ(completed, true);
    EXPECT_EQ(manager_->window(), nullptr);
    EXPECT_TRUE(window->isHidden());
    // The one notice is the ready one. The adapter has accepted the show but reports nothing more
    // until a test calls appear() or close().
    EXPECT_TRUE(notices_.size() == 1) << "no close while the ad is on its way";
}

TEST_F(WVInterstitialTest, WithoutLoadingTimeItPresentsAtOnceAndLowersTheVolumeHalfASecondLater) {
    load();
    std::optional<double> shownWith;
    EXPECT_TRUE(manager_->showInterstitialAdWithShowBlock([&](double t) { shownWith = t; }, nullptr));
    EXPECT_EQ(shownWith, 0.0);
    EXPECT_EQ(adapterLog().shows, 1);
    EXPECT_EQ(manager_->window(), nullptr);
    // The two checks lie on either side of 0.6 s: at 0.55 s the volume is still 1, at 0.65 s it is
    // a third.
    advance(0.55);
    EXPECT_FLOAT_EQ(fullScreenVolume(), 1) << "lowered 0.1 s after the 0.5 s";
    advance(0.1);
    EXPECT_FLOAT_EQ(fullScreenVolume(), 1.0f / 3);
    loader().appear();
    loader().close();
    EXPECT_EQ(noticeNames(), (Strings{kReady, "interstital_ads_show", kWillClose, kClose}));
    // The adapter is dropped with the close, so loader() must not be used from here on.
    EXPECT_EQ(manager_->interstitialAdLoader(), nullptr);
    advance(0.1);
    EXPECT_FLOAT_EQ(fullScreenVolume(), 1) << "restored after the close";
}

TEST_F(WVInterstitialTest, ARefusedPresentationCompletesWithNoAndLeavesTheVolume) {
    load();
    // The answer is shared by the test adapters and must be set before the show that is to be
    // refused.
    testads::TestInterstitial::showAnswer() = false;
    std::optional<bool> completed;
    EXPECT_FALSE(manager_->showInterstitialAdWithShowBlock(nullptr, [&](bool presented) { completed = presented; }));
    EXPECT_EQ(completed, false);
    // Runs well past the 0.6 s at which an accepted show lowers the volume.
    advance(1);
    EXPECT_FLOAT_EQ(fullScreenVolume(), 1);
    EXPECT_EQ(noticeNames(), Strings{kReady}) << "the caller was told NO and waits for nothing";
}

TEST_F(WVInterstitialTest, NothingReadyShowsNothing) {
    EXPECT_FALSE(manager_->showInterstitialAd());
    EXPECT_EQ(adapterLog().shows, 0);
}

TEST_F(WVInterstitialTest, TheRewardKeyIsPostedAfterTheShow) {
    load();
    // The reward key is separate from the placement key: the notice carries "coins", not "P".
    // Without a reward key a show posts no such notice, as the full list in the volume test above
    // shows.
    manager_->setRewardKey("coins");
    manager_->showInterstitialAd();
    loader().appear();
    EXPECT_EQ(last("interstital_ads_REWARD")->userInfo, platform::Value(platform::Dict{{"key", "coins"}}));
}

// A presentation that was answered YES and then does not happen ends as a close.
struct LostShowCase {
    const char* name;
    // True: the adapter answers no when the window's time is up. False: it answers yes and reports
    // a failure afterwards.
    bool refusedAfterWindow;
};

class WVInterstitialLostShowTest : public WVInterstitialTest, public ::testing::WithParamInterface<LostShowCase> {};

TEST_P(WVInterstitialLostShowTest, PostsBothCloseNoticesOnce) {
    load(2);
    testads::TestInterstitial::showAnswer() = !GetParam().refusedAfterWindow;
    // The caller hears yes even in the refused case, because the answer is given when the window
    // opens, two seconds before the adapter is asked.
    ASSERT_TRUE(manager_->showInterstitialAd());
    // Keeps the adapter alive beyond the manager's own reference, both to let it fail later and to
    // look at its delegate at the end.
    auto adapter = manager_->interstitialAdLoader();
    advance(2.5);
    if (!GetParam().refusedAfterWindow) {
        // An accepted show is not yet lost; the close may come only with the failure report below.
        EXPECT_EQ(count(kWillClose), 0u);
        // The same report as for a failed load. With a show already under way the manager has to
        // end it as a close and post no failed notice.
        static_cast<testads::TestInterstitial&>(*adapter).fail();
    }
    EXPECT_EQ(noticeNames(), (Strings{kReady, kWillClose, kClose}));
    EXPECT_EQ(last(kWillClose)->userInfo, last(kClose)->userInfo);
    EXPECT_EQ(last(kClose)->userInfo, platform::Value(platform::Dict{{"key", "P"}, {"isLandScape", false}}));
    EXPECT_EQ(manager_->interstitialAdLoader(), nullptr);
    // The delegate is cleared as well, so a later report from this adapter no longer reaches the
    // manager.
    EXPECT_EQ(adapter->delegate(), nullptr);
    EXPECT_FALSE(manager_->showInterstitialAd());
    // Another second gives a delayed volume change or a second pair of close notices the time to
    // appear; neither may.
    advance(1);
    EXPECT_FLOAT_EQ(fullScreenVolume(), 1);
    EXPECT_EQ(noticeNames().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Faults, WVInterstitialLostShowTest,
                         ::testing::Values(LostShowCase{"RefusedAfterTheLoadingWindow", true},
                                           LostShowCase{"ReportedAsFailedAfterYes", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The end-of-workout placement ----

TEST_F(WVInterstitialTest, AFinishWhileTheAdStillLoadsLeavesALaterChanceThatShowsItOnceReady) {
    startWithRemoteValues({{"ad_config_ios", R"({"I_FINISH": ["a-i-h"]})"}});
    auto& ads = WVAdCustomManager::shareAdManger();
    ads.preLoadEndInterstitalAd();
    EXPECT_EQ(ads.finishAdShowed(), 0u);
    EXPECT_EQ(adapterLog().requests, Strings{"u/finish/a-i-h"});
    // The load needs 0.1 s and the clock has not moved, so there is nothing to show yet.
    EXPECT_FALSE(ads.showEndInterstitial());
    // The counter goes up for a finish that showed nothing too: 0 to 1 here, and 1 to 2 with the
    // ad that is shown. The ad type stays empty until an ad is really shown.
    EXPECT_EQ(ads.finishAdShowed(), 1u);
    EXPECT_EQ(ads.adType(), "");
    advance(0.1);
    EXPECT_TRUE(ads.showEndInterstitial());
    EXPECT_EQ(ads.finishAdShowed(), 2u);
    EXPECT_EQ(ads.adType(), "a-i-h");
    EXPECT_EQ(adapterLog().shows, 1);
}

// ---- App open ----

TEST_F(WVFullScreenFixture, AppOpenRequestsWithTheOrientationAndClosesALostShow) {
    record({"wv_open_ads_ready", "open_ads_will_close", "open_ads_close"});
    startWithRemoteValues({{"ad_config_ios", R"({"P": ["a-o-h"]})"}});
    testads::TestInterstitial::showAnswer() = false;
    auto manager = WVOpenAdManager::make();
    // Orientation 4 reaches the adapter unchanged and comes back as isLandScape true in the ready
    // notice.
    manager->preLoadAppOpenAd("P", 4);
    EXPECT_EQ(adapterLog().lastInfo, (platform::Dict{{"adUnitID", "u/a-o-h"}, {"orientation", 4}}));
    advance(0.1);
    EXPECT_EQ(last("wv_open_ads_ready")->userInfo, platform::Value(platform::Dict{{"key", "P"}, {"isLandScape", true}}));
    EXPECT_FALSE(manager->showAppOpenAd()) << "refused at once: the caller knows";
    // A refusal that the return value already tells is not posted as a close too; that would
    // report the same end twice.
    EXPECT_EQ(count("open_ads_close"), 0u);
}

// ---- Rewarded ----

TEST_F(WVFullScreenFixture, RewardedWithoutAnyKeyUsesAllRewardAndPostsAnEmptyKey) {
    record({"ads_ready"});
    startWithRemoteValues({{"ad_config_ios", R"({"allReward": ["a-v-h"]})"}});
    auto manager = WVRewardAdManager::make();
    // With no key the units come from "allReward", while the reward key stays unset and the notice
    // carries an empty text in its place.
    manager->preloadRewardVideoAd(std::nullopt);
    EXPECT_EQ(manager->adKey(), "allReward");
    EXPECT_EQ(manager->rewardKey(), std::nullopt);
    EXPECT_EQ(adapterLog().requests, Strings{"u/all/a-v-h"});
    advance(0.1);
    EXPECT_EQ(last("ads_ready")->userInfo, platform::Value(platform::Dict{{"key", ""}}));
}

TEST_F(WVFullScreenFixture, RewardedGetRewardCarriesTheReward) {
    record({"reward_ads_show", "get_reward"});
    startWithRemoteValues({{"ad_config_ios", R"({"P": ["a-v-h"]})"}});
    auto manager = WVRewardAdManager::make();
    manager->preloadRewardVideoAd("P");
    // The preload takes its placement as the reward key, and the show below replaces it with "R"
    // for both notices.
    EXPECT_EQ(manager->rewardKey(), "P");
    advance(0.1);
    ASSERT_TRUE(manager->rewardVideoAdReady());
    // The adapter reports its appearance and the reward inside the present call, so both notices
    // can be read without moving the clock.
    EXPECT_TRUE(manager->showRewardVideoAd("R"));
    EXPECT_EQ(last("reward_ads_show")->userInfo, platform::Value(platform::Dict{{"key", "R"}}));
    const auto* reward = last("get_reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->userInfo["key"].stringValue(), "R");
    EXPECT_EQ(reward->userInfo["reward"], platform::Value(platform::Dict{{"currencyType", "coins"}, {"amount", 5}}));
    // The reward travels twice, as a dictionary in the user info and as this object, and the two
    // must agree.
    auto object = std::dynamic_pointer_cast<WVRewardedVideoReward>(reward->object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->currencyType(), "coins");
}

TEST(WVRewardedVideoRewardTest, AnAmountAloneHasTheUnspecifiedType) {
    WVRewardedVideoReward reward(3);
    EXPECT_EQ(reward.currencyType(), "WVRewardedVideoRewardCurrencyTypeUnspecified");
    EXPECT_EQ(reward.amount().integerValue(), 3);
}

}  // namespace
