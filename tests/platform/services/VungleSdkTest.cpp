// The third network's start, privacy settings and full-screen ads over the simulated network.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/services/vungle/VungleAds.h"
#include "tests/platform/services/AdUiFixture.h"


using namespace platform;
using namespace platform::vungle;

namespace {

using Events = std::vector<std::string>;

// Writes each delegate call down as a short word, so that one comparison checks both which calls
// came and in what order. A failed load also carries its error code; a failed presentation does
// not.
struct VungleRecorder : VungleAdDelegate {
    Events events;
    void adDidLoad(VungleAd&) override { events.push_back("load"); }
    void adDidFailToLoad(VungleAd&, const Error& e) override { events.push_back("failToLoad:" + std::to_string(e.code)); }
    void adWillPresent(VungleAd&) override { events.push_back("willPresent"); }
    void adDidPresent(VungleAd&) override { events.push_back("didPresent"); }
    void adDidFailToPresent(VungleAd&, const Error&) override { events.push_back("failToPresent"); }
    void adDidTrackImpression(VungleAd&) override { events.push_back("impression"); }
    void adDidClick(VungleAd&) override { events.push_back("click"); }
    void adWillLeaveApplication(VungleAd&) override { events.push_back("leave"); }
    void adDidRewardUser(VungleAd&) override { events.push_back("reward"); }
    void adWillClose(VungleAd&) override { events.push_back("willClose"); }
    void adDidClose(VungleAd&) override { events.push_back("didClose"); }
};

// Clears the start state and the privacy settings before each test, since both are kept
// statically.
class VungleSdkTest : public testsupport::AdUiFixture {
protected:
    void SetUp() override {
        AdUiFixture::SetUp();
        VungleAds::resetForTesting();
        VunglePrivacySettings::resetForTesting();
    }
    // The test holds the recorder itself, so it is there for as long as the ad may report to it.
    std::shared_ptr<VungleRecorder> recorder = std::make_shared<VungleRecorder>();
};

TEST_F(VungleSdkTest, StartsWithAnAppIdAndKeepsThePrivacySettings) {
    std::vector<std::optional<Error>> answers;
    // An empty id is answered with an error through the same callback, and it does not stand in
    // the way of the start that follows.
    VungleAds::initWithAppId("", [&](const std::optional<Error>& e) { answers.push_back(e); });
    VungleAds::initWithAppId("app-1", [&](const std::optional<Error>& e) { answers.push_back(e); });
    drain();
    // Both answers are in after one drain, in the order of the calls.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0]) << "no app id, no start";
    EXPECT_FALSE(answers[1]);
    EXPECT_TRUE(VungleAds::isInitialized());
    // These are set after the start and must read back unchanged. Refusing one consent and
    // granting the other shows that the two are kept apart.
    VunglePrivacySettings::setGDPRStatus(false);
    VunglePrivacySettings::setGDPRMessageVersion("v1.0.0");
    VunglePrivacySettings::setCCPAStatus(true);
    EXPECT_EQ(VunglePrivacySettings::gdprStatus(), false);
    EXPECT_EQ(VunglePrivacySettings::gdprMessageVersion(), "v1.0.0");
    EXPECT_EQ(VunglePrivacySettings::ccpaStatus(), true);
}

TEST_F(VungleSdkTest, ARewardedAdTellsItsWholeLife) {
    auto ad = std::make_shared<VungleAd>(AdFormat::Rewarded, "placement-r");
    ad->setDelegate(recorder);
    ad->load();
    // Loading only begins here; the ad can be played once the queue has delivered the load.
    EXPECT_FALSE(ad->canPlayAd());
    drain();
    EXPECT_TRUE(ad->canPlayAd());
    ad->presentWith(nullptr);
    // Presenting uses the ad up at once, before the queue has run, so a loaded ad can be shown
    // only once.
    EXPECT_FALSE(ad->canPlayAd());
    drain();
    // A tap on the ad itself counts as a click and leaves the application, which gives the "click"
    // and "leave" entries.
    EXPECT_TRUE(driver().tap(Point(187, 600)));
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    // The reward comes before "willClose", so a user who closes the ad has been rewarded by the
    // time the closing is announced.
    EXPECT_EQ(recorder->events, (Events{"load", "willPresent", "didPresent", "impression", "click", "leave", "reward",
                                        "willClose", "didClose"}));
}

TEST_F(VungleSdkTest, AnInterstitialWithoutFillFailsToLoadAndToPresent) {
    // The script belongs to one placement and makes its load end without an ad.
    AdNetwork::shared().setScript("placement-i", AdScript::noFill());
    auto ad = std::make_shared<VungleAd>(AdFormat::Interstitial, "placement-i");
    ad->setDelegate(recorder);
    ad->load(std::string("payload"));
    drain();
    // Nothing was loaded, so the ad reports the failure inside this call; there is no drain before
    // the check. No window may be opened for it either.
    ad->presentWith(nullptr);
    EXPECT_EQ(recorder->events, (Events{"failToLoad:" + std::to_string(kAdErrorNoFill), "failToPresent"}));
    EXPECT_TRUE(ServiceWindow::presented().empty());
}

TEST(VungleClassesTest, AreFoundByName) {
    // The classes have to be registered first, because the registry makes objects from a name
    // alone.
    registerVungleClasses();
    for (const char* name : {"VungleInterstitial", "VungleRewarded", "VungleAdNetworkExtras"}) {
        auto object = ClassRegistry::shared().create(name);
        ASSERT_TRUE(object) << name;
        // The object must report the name it was asked for, so that a name tied to the wrong class
        // shows up.
        EXPECT_EQ(object->className(), name);
    }
}

}  // namespace
