// The fifth network's start, full-screen ads, banner view and native ads over the simulated network.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/graphics/Image.h"
#include "platform/services/BannerAd.h"
#include "platform/services/max/MaxAdView.h"
#include "platform/services/max/MaxAds.h"
#include "platform/services/max/MaxNativeAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/platform/services/AdUiFixture.h"


using namespace platform;
using namespace platform::max;

namespace {

using Events = std::vector<std::string>;

// Turns the callbacks into one list of strings, so a single comparison checks their order, their
// number and that no other callback came in between.
struct MaxRecorder : MaxAdDelegate {
    Events events;
    void didLoadAd(MaxAd&) override { events.push_back("load"); }
    void didFailToLoadAdForAdUnitIdentifier(MaxAd&, const std::string& unit, const Error& e) override {
        events.push_back("failToLoad " + unit + ":" + std::to_string(e.code));
    }
    void didDisplayAd(MaxAd&) override { events.push_back("display"); }
    // Drops the error, so the tests see that displaying failed but not with which code.
    void didFailToDisplayAd(MaxAd&, const Error&) override { events.push_back("failToDisplay"); }
    void didClickAd(MaxAd&) override { events.push_back("click"); }
    void didRewardUserForAd(MaxAd&, const AdReward& r) override { events.push_back("reward " + r.type); }
    void didHideAd(MaxAd&) override { events.push_back("hide"); }
};

class MaxSdkTest : public testsupport::AdUiFixture {
protected:
    // The SDK object and the shared rewarded ads outlive a single test. Without these resets a
    // test could start with an initialized SDK or receive an ad that an earlier test had already
    // loaded.
    void SetUp() override {
        AdUiFixture::SetUp();
        MaxSdk::shared().resetForTesting();
        MaxAd::resetForTesting();
    }
    // Lets go of the shared ads while the base fixture is still up, the reverse of the order in
    // SetUp.
    void TearDown() override {
        MaxAd::resetForTesting();
        AdUiFixture::TearDown();
    }
    std::shared_ptr<MaxRecorder> recorder = std::make_shared<MaxRecorder>();
};

TEST_F(MaxSdkTest, StartsOnlyWithAKey) {
    // Both calls below count into the same variable, so a late answer to the first one would show
    // up as a 2 at the end.
    int answers = 0;
    MaxSdk::shared().initializeWithConfiguration({}, [&] { ++answers; });
    // Runs the pending work before looking. Otherwise the SDK could seem not to have started
    // merely because its start was still waiting.
    drain();
    EXPECT_FALSE(MaxSdk::shared().isInitialized());
    MaxSdk::shared().initializeWithConfiguration({.sdkKey = "key", .testDeviceAdvertisingIdentifiers = {"id"}},
                                                 [&] { ++answers; });
    drain();
    EXPECT_EQ(answers, 1) << "no key, no answer";
    EXPECT_TRUE(MaxSdk::shared().isInitialized());
    // The configuration passed above does not name a provider, so this value is the default.
    EXPECT_EQ(MaxSdk::shared().configuration().mediationProvider, "max");
}

TEST_F(MaxSdkTest, TheRewardedAdOfAUnitIsSharedAndTellsItsLife) {
    auto ad = MaxAd::sharedRewardedAd("unit-r");
    // Compares the pointers: asking twice for the same unit gives one object, so loading through
    // one reference makes the ad ready through the other.
    EXPECT_EQ(MaxAd::sharedRewardedAd("unit-r"), ad);
    ad->setDelegate(recorder);
    ad->loadAd();
    drain();
    EXPECT_TRUE(ad->isReady());
    ad->showAd();
    drain();
    // This point lies on the ad's full-screen view and produces the click in the list below. The
    // close button then brings the reward and the hide, in that order.
    EXPECT_TRUE(driver().tap(Point(187, 600)));
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_EQ(recorder->events, (Events{"load", "display", "click", "reward coins", "hide"}));
    // Showing uses the ad up, so another loadAd is needed before it can be shown again.
    EXPECT_FALSE(ad->isReady());
}

TEST_F(MaxSdkTest, AnInterstitialWithoutFillFailsToLoadAndToDisplay) {
    // The script is set before loadAd, so that the load meets the answer meant for it.
    AdNetwork::shared().setScript("unit-i", AdScript::noFill());
    auto ad = std::make_shared<MaxAd>(AdFormat::Interstitial, "unit-i");
    ad->setDelegate(recorder);
    ad->loadAd();
    drain();
    // There is no drain after this call, so the display failure has to reach the delegate before
    // showAd returns.
    ad->showAd();
    EXPECT_EQ(recorder->events, (Events{"failToLoad unit-i:" + std::to_string(kAdErrorNoFill), "failToDisplay"}));
}

struct MaxBannerRecorder : MaxAdViewAdDelegate {
    Events events;
    void didLoadAd(MaxAdView&) override { events.push_back("load"); }
    void didFailToLoadAdForAdUnitIdentifier(MaxAdView&, const std::string& unit, const Error& e) override {
        events.push_back("failToLoad " + unit + ":" + std::to_string(e.code));
    }
    void didClickAd(MaxAdView&) override { events.push_back("click"); }
    void didExpandAd(MaxAdView&) override { events.push_back("expand"); }
    void didCollapseAd(MaxAdView&) override { events.push_back("collapse"); }
    void didDisplayAd(MaxAdView&) override { events.push_back("display"); }
    void didHideAd(MaxAdView&) override { events.push_back("hide"); }
    void didFailToDisplayAd(MaxAdView&, const Error&) override { events.push_back("failToDisplay"); }
};

TEST_F(MaxSdkTest, ABannerViewLoadsAtItsFrameAndTellsItsLifeOnScreen) {
    auto banner = std::make_shared<MaxAdView>("unit-b");
    auto events = std::make_shared<MaxBannerRecorder>();
    banner->setDelegate(events);
    // Set before loading, because the size of the frame is what the ad asks the network for. The
    // 390 by 50 here comes back as the ad size below, not rounded to some standard banner size.
    banner->setFrame(Rect(0, 0, 390, 50));
    root()->addSubview(banner);
    banner->loadAd();
    drain();
    EXPECT_EQ(banner->frame(), Rect(0, 0, 390, 50));
    EXPECT_EQ(banner->ad()->adSize().width, 390);
    EXPECT_EQ(banner->ad()->adSize().height, 50) << "the size goes unchanged to the network";
    EXPECT_EQ(events->events, (Events{"load", "display"}));

    // The card gets its frame during layout, so a pass is forced before that frame is read.
    window()->layoutIfNeeded();
    EXPECT_EQ(banner->subviews().front()->frame(), Rect(0, 0, 390, 50)) << "the card fills the view";
    EXPECT_TRUE(driver().tap(banner));
    // The tap opened a full-screen page, which the banner reports as expand. Closing it gives the
    // collapse, and taking the banner off the screen afterwards gives the hide.
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    banner->removeFromSuperview();
    EXPECT_EQ(events->events, (Events{"load", "display", "click", "expand", "collapse", "hide"}));
    // The network keeps its own count of clicks, which has to agree with the single click the
    // delegate heard.
    EXPECT_EQ(AdNetwork::shared().count("click", "unit-b"), 1u);
}

TEST_F(MaxSdkTest, ABannerWithoutFillFailsWithItsUnitAndShowsNothing) {
    AdNetwork::shared().setScript("unit-b", AdScript::noFill());
    auto banner = std::make_shared<MaxAdView>("unit-b", Rect(0, 0, 320, 50));
    auto events = std::make_shared<MaxBannerRecorder>();
    banner->setDelegate(events);
    root()->addSubview(banner);
    banner->loadAd();
    drain();
    window()->layoutIfNeeded();
    // The result is ignored on purpose, since it does not matter whether the tap hits anything.
    // What counts is that no click is reported and no window opens.
    driver().tap(banner);
    banner->removeFromSuperview();
    // Removing the banner adds no hide here, because it was never displayed.
    EXPECT_EQ(events->events, (Events{"failToLoad unit-b:" + std::to_string(kAdErrorNoFill)}));
    EXPECT_TRUE(ServiceWindow::presented().empty());
}

// Serves as load delegate and revenue delegate at once, so the order between the two kinds of
// callback can be compared in one list.
struct MaxNativeRecorder : MaxNativeAdDelegate, MaxAdRevenueDelegate {
    Events events;
    // Null until a load succeeds. The recorder then holds on to the view and the ad, which the
    // tests go on using after the callback has returned.
    std::shared_ptr<MaxNativeAdView> view;
    std::shared_ptr<MaxLoadedAd> ad;
    void didLoadNativeAd(const std::shared_ptr<MaxNativeAdView>& v, const std::shared_ptr<MaxLoadedAd>& a) override {
        view = v;
        ad = a;
        events.push_back("load");
    }
    void didFailToLoadNativeAdForAdUnitIdentifier(const std::string& unit, const Error& e) override {
        // Includes the error's domain, unlike the other recorders, so the failure cases check
        // where the error comes from as well as its code.
        events.push_back("failToLoad " + unit + ":" + e.domain + ":" + std::to_string(e.code));
    }
    void didClickNativeAd(MaxLoadedAd&) override { events.push_back("click"); }
    void didPayRevenueForAd(MaxLoadedAd& a) override { events.push_back("revenue " + std::to_string(a.revenue())); }
};

class MaxNativeTest : public MaxSdkTest {
protected:
    std::shared_ptr<MaxNativeRecorder> native = std::make_shared<MaxNativeRecorder>();
    std::shared_ptr<MaxNativeAdLoader> loader = std::make_shared<MaxNativeAdLoader>("unit-n");

    // Without an argument the network uses a default script, which still gives an ad with test
    // texts. The script and both delegates are in place before loadAd, and the drain lets the
    // answer arrive before the test looks.
    void load(AdScript script = {}) {
        AdNetwork::shared().setScript("unit-n", std::move(script));
        loader->setNativeAdDelegate(native);
        loader->setRevenueDelegate(native);
        loader->loadAd();
        drain();
    }
};

TEST_F(MaxNativeTest, ALoadGivesTheRenderedViewAndTheAdWithItsAssets) {
    std::string icon = ::testing::TempDir() + "/max-icon.svg";
    // The stream is a temporary and closes at the end of this statement, so the file is completely
    // written before the load reads it.
    std::ofstream(icon)
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";
    AdScript script;
    // A file URL lets the icon go through the ordinary loading by URL without needing a
    // connection.
    script.nativeAssets.iconURL = "file://" + icon;
    script.nativeAssets.mediaAspectRatio = 1.5;
    load(script);
    ASSERT_EQ(native->events, (Events{"load"}));
    ASSERT_TRUE(native->view && native->ad);
    const MaxNativeAd& assets = *native->ad->nativeAd();
    // The script sets just the icon and the ratio, so these three texts are the defaults of the
    // script's assets.
    EXPECT_EQ(assets.title, "Test ad");
    EXPECT_EQ(assets.body, "An ad from the simulated network.");
    EXPECT_EQ(assets.callToAction, "Open");
    // 1.5 has an exact binary form, so plain equality works. A ratio such as 1.91 could differ
    // after a conversion to another floating-point type.
    EXPECT_EQ(assets.mediaContentAspectRatio, 1.5);
    ASSERT_TRUE(assets.icon && assets.icon->image());
    // The width comes from the SVG's own width of 8, which shows that the file was really decoded.
    EXPECT_EQ(assets.icon->image()->size().width, 8);
    EXPECT_EQ(native->view->ad(), native->ad);
    EXPECT_EQ(native->view->titleLabel()->text(), "Test ad");
    EXPECT_EQ(native->view->callToActionButton()->currentTitle(), "Open");
    EXPECT_EQ(native->view->iconImageView()->image(), assets.icon->image());
    EXPECT_EQ(native->view->mediaContentView()->subviews().size(), 1u) << "the SDK's media view";
}

TEST_F(MaxNativeTest, ATapAnywhereOnTheAdViewIsOneClickToTheDelegateOfTheMoment) {
    load();
    auto later = std::make_shared<MaxNativeRecorder>();
    // Replaces the delegate after the load. The clicks must go to the new one, while the first
    // keeps nothing but its load event.
    loader->setNativeAdDelegate(later);
    native->view->setFrame(Rect(0, 100, 375, 280));
    root()->addSubview(native->view);
    Rect button = native->view->callToActionButton()->frame();
    // The button's frame is relative to the ad view, whose top is at 100, so that offset is added.
    // A button centred at y 250, for example, would be tapped at 350.
    EXPECT_TRUE(driver().tap(Point(button.midX(), 100 + button.midY())));
    // Closes the page opened by the first tap, which would otherwise lie over the ad view and take
    // the second one.
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    // A spot near the top left corner, 30 points into the view both ways, to show that the area
    // away from the button counts too.
    EXPECT_TRUE(driver().tap(Point(30, 130)));
    EXPECT_EQ(later->events, (Events{"click", "click"})) << "the call to action's button does not count twice";
    EXPECT_EQ(native->events, (Events{"load"}));
}

TEST_F(MaxNativeTest, APaidImpressionOnScreenTellsTheRevenueOnce) {
    AdScript script;
    script.paidValue = AdValue{.value = 0.25};
    load(script);
    root()->addSubview(native->view);
    // Takes the view off the screen and puts it back. A second appearance of the same ad must not
    // be paid again, so the list keeps a single revenue entry.
    native->view->removeFromSuperview();
    root()->addSubview(native->view);
    EXPECT_EQ(native->events, (Events{"load", "revenue " + std::to_string(0.25)}));
    EXPECT_EQ(native->ad->revenue(), 0.25);
}

struct NativeFailureCase {
    const char* name;
    AdScript script;
    // The code expected in the error, which need not be one that the script names itself.
    int64_t code;
};

class MaxNativeFailureTest : public MaxNativeTest, public ::testing::WithParamInterface<NativeFailureCase> {};

TEST_P(MaxNativeFailureTest, FailsWithTheNetworkError) {
    load(GetParam().script);
    EXPECT_EQ(native->events,
              (Events{"failToLoad unit-n:" + std::string(kAdErrorDomain) + ":" + std::to_string(GetParam().code)}));
}

// An answer that carries no native ad is expected to look just like no fill to the app. The last
// argument names the cases, so a failure shows "noAdObject" and not an index.
INSTANTIATE_TEST_SUITE_P(Cases, MaxNativeFailureTest,
                         ::testing::Values(NativeFailureCase{"noFill", AdScript::noFill(), kAdErrorNoFill},
                                           NativeFailureCase{"noAdObject", testsupport::nativeWithoutAdScript(),
                                                             kAdErrorNoFill},
                                           NativeFailureCase{"error", testsupport::failingScript(kAdErrorInternalError),
                                                             kAdErrorInternalError}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaxNativeTest, TheAppsOwnViewIsFilledThroughTheBindersTags) {
    load();
    auto view = std::make_shared<MaxNativeAdView>(Rect(0, 0, 300, 250));
    auto title = std::make_shared<Label>();
    title->setTag(20250201);
    // A label placed under the icon's tag, to show that a matching tag is not enough: the view
    // must also be of the right kind.
    auto notAnImage = std::make_shared<Label>();
    notAnImage->setTag(20250205);
    auto media = std::make_shared<View>(Rect(0, 50, 300, 150));
    media->setTag(20250206);
    for (const ViewPtr& sub : {ViewPtr(title), ViewPtr(notAnImage), media}) view->addSubview(sub);
    // Finds the views by tag, so they have to be in the view already. The tags ending in 02, 03,
    // 04 and 07 match no subview here, and their slots simply stay empty.
    view->bindViewsWithAdViewBinder({.titleLabelTag = 20250201,
                                     .advertiserLabelTag = 20250202,
                                     .bodyLabelTag = 20250203,
                                     .iconImageViewTag = 20250205,
                                     .optionsContentViewTag = 20250207,
                                     .mediaContentViewTag = 20250206,
                                     .callToActionButtonTag = 20250204});
    EXPECT_FALSE(view->iconImageView()) << "a view of another kind binds nothing";
    EXPECT_FALSE(view->bodyLabel());
    // Filling comes after binding and has to cope with the slots left unbound. The title and the
    // media slot are the ones it can fill here.
    view->setAd(native->ad);
    EXPECT_EQ(title->text(), "Test ad");
    ASSERT_EQ(media->subviews().size(), 1u);
    // The media slot sits at y 50 in the ad view, but the frame of its child is relative to the
    // slot, so it starts at 0.
    EXPECT_EQ(media->subviews()[0]->frame(), Rect(0, 0, 300, 150));
}

TEST(MaxClassesTest, AreFoundByName) {
    // The names can be looked up once the classes are registered. Comparing className as well
    // catches a name that was registered for the wrong class.
    registerMaxClasses();
    for (const char* name :
         {"MaxAppOpenAd", "MaxInterstitialAd", "MaxAdView", "MaxNativeAdLoader", "MaxNativeAdView"}) {
        auto object = ClassRegistry::shared().create(name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->className(), name);
    }
}

}  // namespace
