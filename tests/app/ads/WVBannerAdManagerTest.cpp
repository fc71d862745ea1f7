// The banner manager's walk between native and classic banners, its refresh timer on the manual clock, the
// pausable timer itself, and the history screen's banner placement.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ads/WVAdCustomManager.h"
#include "app/ads/WVAdLoaderInfo.h"
#include "app/ads/WVAdNotices.h"
#include "app/ads/WVAdsLibUserDefault.h"
#include "app/ads/WVBannerAdManager.h"
#include "app/ads/WVNativeAd.h"
#include "app/ads/WVNativeAdManager.h"
#include "app/ads/WVNativeCards.h"
#include "app/ads/WVTimer.h"
#include "app/Tool/VeskScreen.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/ui/Screen.h"
#include "tests/app/ads/WVAdsFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Load delivers a banner and Fail reports an error. Silent makes no callback at all, which leaves
// the manager's walk open for as long as a test needs it.
enum class Answer { Load, Fail, Silent };

// One request as a test loader received it. The native loader fills in an empty size and no
// adaptive flag, so those two fields carry meaning for classic requests only.
struct BannerRequest {
    std::string kind;  // "classic" or the native loader's card class
    std::string unit;
    platform::Size size;
    bool adaptive = false;
};

// Both loaders append here, so the order of the entries is the order of the walk. The list is
// static and outlives a test; the fixture clears it in SetUp.
std::vector<BannerRequest>& bannerRequests() {
    static std::vector<BannerRequest> list;
    return list;
}
// How each unit answers (Load unless set).
std::map<std::string, Answer>& answers() {
    static std::map<std::string, Answer> map;
    return map;
}
// Looks before it reads, because indexing the map with an unknown unit would insert an entry.
Answer answerOf(const std::string& unit) { return answers().count(unit) ? answers()[unit] : Answer::Load; }

// A classic banner that answers 0.1 s after the request on the main queue. Tests see the time
// between request and answer until they move the clock.
class TestClassicBanner : public WVBaseBanner {
public:
    std::string className() const override { return "TestClassicBanner"; }
    void requestAdWithSize(platform::Size size, const std::string& unit) override {
        bannerRequests().push_back({"classic", unit, size, isAdaptiveBanner()});
        // The answer is fixed at the moment of the request, so changing the map afterwards affects
        // later requests only.
        const Answer answer = answerOf(unit);
        if (answer == Answer::Silent) return;
        // The delayed block must not keep the banner alive. If the manager has dropped it by then,
        // the lock fails and no callback is made.
        std::weak_ptr<TestClassicBanner> weak = platform::weakFrom(this);
        platform::DispatchQueue::main().after(0.1, [weak, answer] {
            auto self = weak.lock();
            auto d = self ? self->delegate() : nullptr;
            if (!d) return;
            if (answer == Answer::Fail)
                d->bannerObjectDidFailToLoadAdWithError(*self, platform::Error("Test", 1, "no fill"));
            else
                d->bannerObjectDidLoadAd(*self, std::make_shared<platform::View>());
        });
    }
};

// Supplies a title and a body text, enough for a native card to be filled.
class BannerNativeAdapter : public WVNativeAdapter {
public:
    WVNativeProperties properties() const override {
        return {{"title", platform::Value("Banner")}, {"text", platform::Value("Body")}};
    }
};

// Keeps the adapter of the latest loaded native ad within reach, so that a test can send a click
// through its delegate.
std::shared_ptr<BannerNativeAdapter>& lastNativeAdapter() {
    static std::shared_ptr<BannerNativeAdapter> adapter;
    return adapter;
}

// A native source that answers inside the request call, unlike the classic banner above. A walk
// that starts with it can therefore reach its second entry before the first call returns.
class TestNativeBannerLoader : public WVBaseNative {
public:
    std::string className() const override { return "TestNativeBannerLoader"; }
    void requestAdWithLoaderInfo(const platform::Dict& info) override {
        const std::string unit = info.get(WVAdLoaderInfo::kAdUnitID).stringValue();
        // The card class arrives in the loader info and is recorded as the kind, which lets tests
        // check which card the manager asked for.
        bannerRequests().push_back({info.get(WVAdLoaderInfo::kRenderClass).stringValue(), unit, {}, false});
        // A silent source returns before it touches the delegate, and a failing one leaves the
        // last adapter unchanged.
        const Answer answer = answerOf(unit);
        if (answer == Answer::Silent) return;
        auto d = delegate();
        if (!d) return;
        if (answer == Answer::Fail) {
            d->nativeObjectDidFailToLoadAdWithError(*this, platform::Error("Test", 1, "no fill"));
            return;
        }
        lastNativeAdapter() = std::make_shared<BannerNativeAdapter>();
        d->nativeObjectDidLoadAd(*this, WVNativeAd::initWithAdAdapter(lastNativeAdapter()));
    }
};

// Full unit identifiers as the loaders receive them. The last part is the entry in the waterfall
// list, and the part before it is the ad key.
const char* const kUnitNative = "vesk-0/banner/B_HISTORY/a-n-h";
const char* const kUnitClassic = "vesk-0/banner/B_HISTORY/a-b-h";

// Gives every banner test both recording loaders, counters for two notifications and a way to set
// the waterfall.
class WVBannerTest : public WVAdsFixture {
protected:
    void SetUp() override {
        WVAdsFixture::SetUp();
        // These three are static, so requests, answers and the adapter of an earlier test would
        // otherwise show up in this one.
        bannerRequests().clear();
        answers().clear();
        lastNativeAdapter().reset();
        registerClass<TestClassicBanner>("TestClassicBanner");
        registerClass<TestNativeBannerLoader>("TestNativeBannerLoader");
        registerWVNativeCards();
        // The manager finds a loader's class name in this table by waterfall entry. The section
        // matters too: entries under "banner" lead to the classic class and those under
        // "native_banner" to the native one.
        hub().setAppAdClassDic(platform::Dict{
            {"banner", platform::Dict{{"a-b-h", "TestClassicBanner"}, {"a-b-r", "TestClassicBanner"}}},
            {"native_banner", platform::Dict{{"a-n-h", "TestNativeBannerLoader"}, {"vk", "TestNativeBannerLoader"}}}});
        center().addObserver(WVBannerAdManager::kReadyNotification, [this](const platform::Notification&) { ++ready; });
        center().addObserver(WVAdNotices::kAdClick, [this](const platform::Notification&) { ++clicks; });
    }
    static platform::NotificationCenter& center() { return platform::NotificationCenter::defaultCenter(); }
    // The history waterfall, and the refresh switch with its interval.
    void configure(const std::string& list, int64_t refresh = 0) {
        // The list is JSON text that is put into the waterfall object as it stands, so the
        // argument needs its own brackets and quotes.
        startWithRemoteValues({{"ad_config_ios", R"({"B_HISTORY": )" + list + "}"}});
        // A refresh of 0 turns automatic loading off and 1 turns it on. The interval is 40 s in
        // both cases, and the refresh tests do their timing with that number.
        manager().setRemoteConfigDic(std::make_shared<const platform::Dict>(
            platform::Dict{{"banner_auto_request_switch", refresh}, {"banner_auto_request_interval", 40}}));
    }
    // Reduces the log to the units, for tests that care about the order of the walk alone.
    Strings units() const {
        Strings list;
        for (const auto& r : bannerRequests()) list.push_back(r.unit);
        return list;
    }
    static double screenWidth() { return platform::Screen::main()->bounds().width(); }

    int ready = 0;
    int clicks = 0;
};

// ---- The walk ----

TEST_F(WVBannerTest, TheFirstKeyStaysAndNoKeyIsAllBanner) {
    configure(R"(["a-b-h"])");
    auto manager = WVBannerAdManager::bannerAdManager();
    manager->loadBannerWithKey("B_HISTORY");
    advance(0.1);
    // The manager already has a key, so the second one is ignored and "B_HISTORY" stays.
    manager->loadBannerWithKey("B_INTRO");
    EXPECT_EQ(manager->adKey(), "B_HISTORY");
    auto other = WVBannerAdManager::bannerAdManager();
    // A missing key is replaced by "allbanner"; the content view exists even though no waterfall
    // is configured for that key.
    other->loadBannerWithKey(std::nullopt);
    EXPECT_EQ(other->adKey(), "allbanner");
    EXPECT_EQ(other->contentView()->tag(), 20161026);
}

// The card class to set on the manager, or none, and the card that the native request should then
// name.
struct FallbackCase {
    const char* name;
    std::optional<std::string> cardClass;
    const char* usedCard;
};

class WVBannerFallbackTest : public WVBannerTest, public ::testing::WithParamInterface<FallbackCase> {};

// The native source fails within the load call, so the classic request is logged in that same call
// and both are checked before the clock moves.
TEST_P(WVBannerFallbackTest, ANativeBannerThatFindsNothingFallsBackToAClassicBanner) {
    configure(R"(["a-n-h", "a-b-h"])");
    answers()[kUnitNative] = Answer::Fail;
    auto manager = WVBannerAdManager::bannerAdManager();
    // Has to be set before loading, because the class name goes out with the native request.
    manager->setBannerViewClassName(GetParam().cardClass);
    manager->loadBannerWithKey("B_HISTORY");
    ASSERT_EQ(bannerRequests().size(), 2u);
    EXPECT_EQ(bannerRequests()[0].kind, GetParam().usedCard);
    EXPECT_EQ(bannerRequests()[0].unit, kUnitNative);
    EXPECT_EQ(bannerRequests()[1].kind, "classic");
    EXPECT_EQ(bannerRequests()[1].unit, kUnitClassic);
    // Without an adaptive size the classic banner is asked for at the full screen width and 50
    // points high.
    EXPECT_EQ(bannerRequests()[1].size, (platform::Size{screenWidth(), 50}));
    EXPECT_FALSE(bannerRequests()[1].adaptive);
    // Lets the classic banner's delayed answer arrive. The failed native attempt posts nothing, so
    // the ready count is 1 and not 2.
    advance(0.1);
    EXPECT_TRUE(manager->isBannerReady());
    EXPECT_EQ(manager->contentView()->subviews().size(), 1u);
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(manager->inLoading());
}

// The rows' names become the test names, as the optional card class would not print readably.
INSTANTIATE_TEST_SUITE_P(Cards, WVBannerFallbackTest,
                         ::testing::Values(FallbackCase{"DefaultCard", std::nullopt, "RBBannerView"},
                                           FallbackCase{"ConfiguredCard", "KRBannerView", "KRBannerView"}),
                         [](const auto& info) { return std::string(info.param.name); });

// "vk" has an entry in the native table only. The load is complete without moving the clock, since
// the native source answers at once.
TEST_F(WVBannerTest, VkAlwaysTakesTheNativePath) {
    configure(R"(["vk"])");
    auto manager = WVBannerAdManager::bannerAdManager();
    manager->loadBannerWithKey("B_HISTORY");
    ASSERT_EQ(bannerRequests().size(), 1u);
    EXPECT_EQ(bannerRequests()[0].kind, "RBBannerView");
    ASSERT_EQ(manager->contentView()->subviews().size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<RBBannerView>(manager->contentView()->subviews()[0]), nullptr);
}

// In the adaptive variant the caller places the view. It gets it through the block, the manager's
// own content view stays empty, and the given size goes to the loader unchanged.
TEST_F(WVBannerTest, AnAdaptiveSizeIsAskedForAndTheViewGoesToTheBlock) {
    configure(R"(["a-b-h"])");
    auto manager = WVBannerAdManager::bannerAdManager();
    platform::ViewPtr delivered;
    manager->loadAdaptiveBannerWithKey("B_HISTORY", {320, 100}, [&](const platform::ViewPtr& v) { delivered = v; });
    ASSERT_EQ(bannerRequests().size(), 1u);
    EXPECT_EQ(bannerRequests()[0].size, (platform::Size{320, 100}));
    EXPECT_TRUE(bannerRequests()[0].adaptive);
    advance(0.1);
    EXPECT_NE(delivered, nullptr);
    EXPECT_TRUE(manager->contentView()->subviews().empty());
}

// ---- Refresh ----

class WVBannerRefreshTest : public WVBannerTest {
protected:
    // Brings the manager to a finished first walk with a banner on display and a refresh timer
    // running. The refresh wish is set before the load, and the clock stands at 0.1 s when a test
    // begins.
    void SetUp() override {
        WVBannerTest::SetUp();
        configure(R"(["a-b-h", "a-b-r"])", 1);
        manager_ = WVBannerAdManager::bannerAdManager();
        manager_->setNeedAutomaticallyRefreshingContents(true);
        manager_->loadBannerWithKey("B_HISTORY");
        advance(0.1);
        ASSERT_TRUE(manager_->isBannerReady());
        // Kept so that a test can tell by identity whether the banner was replaced.
        shown_ = manager_->contentView()->subviews().front();
        // Drops the first walk's request, so the tests count only what a refresh asks for.
        bannerRequests().clear();
    }
    std::shared_ptr<WVBannerAdManager> manager_;
    platform::ViewPtr shown_;
};

TEST_F(WVBannerRefreshTest, AFireAfterAFinishedWalkStartsAgainAtTheFirstEntry) {
    // Brings the clock to 39.9 s, just short of the interval; the next step reaches 40.1 s. The
    // request is for "a-b-h" and not the next entry "a-b-r", so a finished walk does not continue
    // where it stopped.
    advance(39.8);
    EXPECT_TRUE(bannerRequests().empty());
    advance(0.2);
    EXPECT_EQ(units(), Strings{kUnitClassic});
}

TEST_F(WVBannerRefreshTest, AFireWhileAWalkRunsDoesNothing) {
    // The refresh walk gets stuck at its first entry. When the timer is due a second time the
    // manager is still loading, and neither a repeat nor the second entry is asked for.
    answers()[kUnitClassic] = Answer::Silent;
    advance(40);
    ASSERT_EQ(units(), Strings{kUnitClassic});
    advance(40);
    EXPECT_EQ(units(), Strings{kUnitClassic}) << "the walk still waits";
}

TEST_F(WVBannerRefreshTest, AFailedRefreshKeepsTheBannerOnDisplay) {
    answers()[kUnitClassic] = Answer::Fail;
    answers()["vesk-0/banner/B_HISTORY/a-b-r"] = Answer::Fail;
    // 40.3 s covers the interval and the two answers of 0.1 s each that follow one another, so the
    // walk has run out of entries when it is checked.
    advance(40.3);
    EXPECT_EQ(bannerRequests().size(), 2u);
    EXPECT_FALSE(manager_->inLoading());
    EXPECT_TRUE(manager_->isBannerReady());
    ASSERT_EQ(manager_->contentView()->subviews().size(), 1u);
    // The same view object is still in place; a walk without a result must not clear the
    // container.
    EXPECT_EQ(manager_->contentView()->subviews()[0], shown_);
}

// The resume starts a new interval of 40 s. Ten seconds had passed at the pause, so if the rest
// were counted, a request would come after 30 s and the check at 39.9 s would fail.
TEST_F(WVBannerRefreshTest, TheBackgroundPausesAndTheForegroundResumesOneFullIntervalLater) {
    advance(10);
    center().post(platform::UIApplicationDidEnterBackgroundNotification);
    EXPECT_TRUE(manager_->timer()->isPaused());
    advance(100);
    EXPECT_TRUE(bannerRequests().empty());
    center().post(platform::UIApplicationWillEnterForegroundNotification);
    advance(39.9);
    EXPECT_TRUE(bannerRequests().empty());
    advance(0.2);
    EXPECT_EQ(bannerRequests().size(), 1u);
}

TEST_F(WVBannerRefreshTest, WithRefreshingOffTheForegroundKeepsItPaused) {
    // Switched off after the load, when the timer already exists. Returning to the foreground then
    // leaves the timer paused, and 200 s bring no request.
    manager_->setNeedAutomaticallyRefreshingContents(false);
    center().post(platform::UIApplicationDidEnterBackgroundNotification);
    center().post(platform::UIApplicationWillEnterForegroundNotification);
    advance(200);
    EXPECT_TRUE(bannerRequests().empty());
    EXPECT_TRUE(manager_->timer()->isPaused());
}

TEST_F(WVBannerRefreshTest, TheTimerDoesNotFireWhileTheRunLoopTracks) {
    // The timer runs in the default mode only, so scrolling holds it back. A fire that fell due
    // during tracking is made up once the mode changes back, and it counts once.
    platform::RunLoop::main().setCurrentMode(platform::RunLoopMode::Tracking);
    advance(45);
    EXPECT_TRUE(bannerRequests().empty());
    platform::RunLoop::main().setCurrentMode(platform::RunLoopMode::Default);
    advance(0.1);
    EXPECT_EQ(bannerRequests().size(), 1u);
}

// The remote switch outweighs the wish set on the manager. No timer is made, so the life-cycle
// notifications have to cope with a null timer, and 200 s add nothing to the one initial request.
TEST_F(WVBannerTest, WithTheSwitchOffThereIsNoTimerAndTheLifeCycleChangesNothing) {
    configure(R"(["a-b-h"])", 0);
    auto manager = WVBannerAdManager::bannerAdManager();
    manager->setNeedAutomaticallyRefreshingContents(true);
    manager->loadBannerWithKey("B_HISTORY");
    advance(0.1);
    EXPECT_EQ(manager->timer(), nullptr);
    center().post(platform::UIApplicationDidEnterBackgroundNotification);
    center().post(platform::UIApplicationWillEnterForegroundNotification);
    advance(200);
    EXPECT_EQ(bannerRequests().size(), 1u);
}

// The native manager of the native banner on display outlives a refresh walk: taps still reach it.
TEST_F(WVBannerTest, AClickOnTheDisplayedNativeBannerDuringARefreshStillCounts) {
    configure(R"(["a-n-h"])", 1);
    auto manager = WVBannerAdManager::bannerAdManager();
    manager->setNeedAutomaticallyRefreshingContents(true);
    manager->loadBannerWithKey("B_HISTORY");
    // Held by the test, because a later load would replace the shared one.
    auto adapter = lastNativeAdapter();
    ASSERT_TRUE(adapter);
    // Set after the first load, so the banner on display is real and only the refresh gets no
    // answer.
    answers()[kUnitNative] = Answer::Silent;
    advance(40);
    ASSERT_TRUE(manager->inLoading()) << "the refresh walk waits for its native source";
    // The adapter's delegate is still there in the middle of the walk. If the refresh released the
    // manager of the displayed ad too early, the click below would have no receiver.
    ASSERT_NE(adapter->delegate(), nullptr);
    // Starting from 2 shows that the click adds to the stored count instead of setting it.
    WVAdsLibUserDefault::setAdClickCount(2);
    adapter->delegate()->nativeAdDidClick(*adapter);
    EXPECT_EQ(WVAdsLibUserDefault::getAdClickCount(), 3);
    EXPECT_EQ(clicks, 1);
}

// ---- WVTimer ----

class Counter : public platform::Object {
public:
    int fires = 0;
};

// The fixture is the counter's only owner, so the last test can release it while a timer still
// points at it.
class WVTimerTest : public WVAdsFixture {
protected:
    std::shared_ptr<Counter> counter_ = std::make_shared<Counter>();
    std::shared_ptr<WVTimer> make(double interval) {
        // The callback gets its target as an argument and captures nothing, which keeps it from
        // holding the counter. The cast holds because a Counter is what was passed in.
        return WVTimer::timerWithTimeInterval(
            interval, counter_, [](platform::Object& target) { ++static_cast<Counter&>(target).fires; }, true);
    }
};

// The timer is paused 20 s into an interval of 30 s. It fires between 29.9 s and 30.1 s after the
// resume, and the 100 s spent paused do not count.
TEST_F(WVTimerTest, AResumeFiresOneFullIntervalLater) {
    auto timer = make(30);
    ASSERT_TRUE(timer->scheduleNow());
    EXPECT_TRUE(timer->isScheduled());
    advance(20);
    ASSERT_TRUE(timer->pause());
    advance(100);
    EXPECT_EQ(counter_->fires, 0);
    ASSERT_TRUE(timer->resume());
    advance(29.9);
    EXPECT_EQ(counter_->fires, 0) << "not the 10 s left at the pause";
    advance(0.2);
    EXPECT_EQ(counter_->fires, 1);
}

// Each call that does not fit the timer's state returns false and changes nothing. Invalidating is
// final: after it the timer can be neither scheduled nor resumed.
TEST_F(WVTimerTest, MisuseIsANoOpAnsweringNo) {
    auto timer = make(5);
    EXPECT_FALSE(timer->pause()) << "never scheduled";
    EXPECT_FALSE(timer->resume()) << "never paused";
    ASSERT_TRUE(timer->scheduleNow());
    EXPECT_TRUE(timer->pause());
    EXPECT_FALSE(timer->pause()) << "already paused";
    timer->invalidate();
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(timer->scheduleNow());
    EXPECT_FALSE(timer->resume());
}

TEST_F(WVTimerTest, TheTargetIsNotKeptAlive) {
    auto timer = make(1);
    timer->scheduleNow();
    std::weak_ptr<Counter> weak = counter_;
    counter_.reset();
    // The timer is scheduled at this point, so a strong reference inside it would keep the counter
    // alive and fail this check.
    EXPECT_TRUE(weak.expired());
    // Runs past the due time to show that a fire without a target does no harm.
    advance(2);
}

// ---- The history screen's banner ----

class NamedScreen : public platform::ViewController {
public:
    // The banner code tells screens apart by class name, so one type with a settable name can play
    // each of them.
    explicit NamedScreen(std::string name) : name_(std::move(name)) {}
    std::string className() const override { return name_; }

private:
    std::string name_;
};

class WVBannerPlacementTest : public WVBannerTest {
protected:
    // The view takes the full screen bounds, the size from which the expected frames are worked
    // out.
    std::shared_ptr<NamedScreen> screen(const char* name) {
        auto s = std::make_shared<NamedScreen>(name);
        s->view()->setFrame(platform::Screen::main()->bounds());
        return s;
    }
    WVAdCustomManager& ads() { return WVAdCustomManager::shareAdManger(); }
};

// Follows one banner through two screens with the same name. The container view is the thing to
// watch: it is created once, moved from screen to screen and never rebuilt.
TEST_F(WVBannerPlacementTest, TheHistoryBannerShowsOnceReadyAndMovesBetweenScreens) {
    configure(R"(["a-b-h"])", 1);
    int got = 0;
    center().addObserver(WVAdCustomManager::kGotBanner, [&](const platform::Notification&) { ++got; });
    auto history = screen("VeskHistoryViewController");
    ads().addBanner(history);
    auto container = ads().bannerManager()->contentView();
    EXPECT_EQ(ads().bannerManager()->adKey(), "B_HISTORY");
    EXPECT_EQ(container->superview().get(), history->view().get());
    // The container is attached at once but stays hidden until a banner has arrived, so no empty
    // strip is seen.
    EXPECT_TRUE(container->isHidden());
    EXPECT_FALSE(ads().hasBanner());
    advance(0.1);
    EXPECT_FALSE(container->isHidden());
    auto line = container->viewWithTag(WVAdCustomManager::kBannerLineTag);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->frame(), (platform::Rect{{0, 0}, {screenWidth(), 1}}));
    EXPECT_EQ(got, 1);

    // Stopping takes the container off the screen and pauses the timer, but the manager keeps its
    // loaded banner. That is why the second screen shows it without a wait.
    ads().stopBanner();
    EXPECT_EQ(container->superview(), nullptr);
    EXPECT_TRUE(ads().bannerManager()->timer()->isPaused());
    // Taken before the banner returns, to prove that the return itself loads nothing.
    const size_t walks = bannerRequests().size();
    auto back = screen("VeskHistoryViewController");
    ads().addBanner(back);
    EXPECT_EQ(ads().bannerManager()->contentView(), container);
    EXPECT_EQ(container->superview().get(), back->view().get());
    EXPECT_FALSE(container->isHidden());
    EXPECT_EQ(bannerRequests().size(), walks) << "no new walk";
    // Adding the banner again also undoes the pause from the stop; otherwise it would not be
    // refreshed any more.
    EXPECT_FALSE(ads().bannerManager()->timer()->isPaused());
}

// The screen's class name, and whether the container touches the bottom edge of the full screen.
struct FrameCase {
    const char* screen;
    bool bottom;
};

class WVBannerFrameTest : public WVBannerPlacementTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(WVBannerFrameTest, TheContainerSitsAtTheBottomOfTheScreensArea) {
    configure(R"(["a-b-h"])");
    auto s = screen(GetParam().screen);
    ads().addBanner(s);
    const double height = platform::Screen::main()->bounds().height();
    // With a screen height of 800, a status bar of 20 and no bottom safe area, the top is 750 on
    // the first kind of screen and 800 - 64 - 50 = 686 on the other. A bottom safe area takes off
    // 34 more on the second kind.
    const double top = GetParam().bottom ? height - 50
                                         : height - (VeskScreen::statusBarHeight() + 44) - 50 -
                                               (VeskScreen::bottomSafeHeight() > 0 ? 34 : 0);
    // The clock has not moved, so the frame is already right before a banner arrives.
    EXPECT_EQ(ads().bannerManager()->contentView()->frame(), (platform::Rect{{0, top}, {screenWidth(), 50}}));
}

INSTANTIATE_TEST_SUITE_P(Screens, WVBannerFrameTest,
                         ::testing::Values(FrameCase{"VeskHistoryViewController", true},
                                           FrameCase{"VeskActionDetailViewController", true},
                                           FrameCase{"VeskReportViewController", false}),
                         [](const auto& info) { return std::string(info.param.screen); });

// The base screens' hand-off: the history screen adds the banner and hears of it, any other screen stops it.
class NamedBaseScreen : public VeskBaseViewController {
public:
    explicit NamedBaseScreen(std::string name) : name_(std::move(name)) {}
    std::string className() const override { return name_; }
    // Counts the calls, as one may come through the notification or directly from a refresh.
    void gotBanner() override { ++got; }
    int got = 0;

private:
    std::string name_;
};

TEST_F(WVBannerPlacementTest, TheHistoryScreenAddsTheBannerAndOtherBaseScreensStopIt) {
    configure(R"(["a-b-h"])", 1);
    auto history = platform::ViewController::make<NamedBaseScreen>("VeskHistoryViewController");
    // The name alone makes this screen add the banner. The same call on a screen with another name
    // takes it away again.
    history->refreshBanner();
    auto container = ads().bannerManager()->contentView();
    EXPECT_EQ(container->superview().get(), history->view().get());
    advance(0.1);
    // The first call arrives only after the banner has loaded, by way of the posted notification.
    EXPECT_EQ(history->got, 1) << "GOTBANNER reaches the screen";
    auto other = platform::ViewController::make<NamedBaseScreen>("VeskReportViewController");
    other->refreshBanner();
    EXPECT_EQ(container->superview(), nullptr);
    EXPECT_EQ(other->got, 0);
    // The banner is loaded by now, so the second call comes within refreshBanner and the clock
    // need not move.
    history->refreshBanner();
    EXPECT_EQ(history->got, 2) << "a ready banner is handled at once";
}

}  // namespace
