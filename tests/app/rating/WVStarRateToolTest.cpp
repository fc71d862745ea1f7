// The star-rating library's frame: the show rule and its reset, texts without fallback, right-to-left by
// language, and the presenter.
#include <gtest/gtest.h>

#include <optional>

#include "app/rating/WVStarRateTool.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/rating/WVStarRateFixture.h"

using namespace platform;

namespace {

// One row of the rule: what is stored in the defaults, and whether the rating view is then due.
struct ShowRule {
    int64_t launchCount;
    std::optional<bool> rateAgain;  // none: absent
    bool shows;
};

class WVStarRateShowRule : public WVStarRateFixture, public ::testing::WithParamInterface<ShowRule> {};

TEST_P(WVStarRateShowRule, FiveAlwaysTenOnlyWhileRatingIsWanted) {
    const auto& c = GetParam();
    auto& defaults = UserDefaults::standardUserDefaults();
    defaults.setInteger(WVStarRateTool::kLaunchCount, c.launchCount);
    // An absent flag is left unwritten rather than stored as false, because the rule is tested for
    // both states and they are different states of the defaults.
    if (c.rateAgain) defaults.setBool(WVStarRateTool::kRateAgain, *c.rateAgain);
    EXPECT_EQ(WVStarRateTool::needShowRateView(), c.shows);
}

// Count 5 shows even when the flag is false. Count 10 shows only when true is stored, so an absent
// flag reads as not wanted. Counts 4, 11 and -5 stay hidden although the flag is true, so neither
// a neighbouring count nor the negative of a valid one may pass.
INSTANTIATE_TEST_SUITE_P(Counts, WVStarRateShowRule,
                         ::testing::Values(ShowRule{5, false, true}, ShowRule{5, std::nullopt, true},
                                           ShowRule{10, std::nullopt, false}, ShowRule{10, true, true},
                                           ShowRule{10, false, false}, ShowRule{11, true, false},
                                           ShowRule{4, true, false}, ShowRule{-5, true, false}));

TEST_F(WVStarRateFixture, ResetWritesACountOfZeroAndRatingWantedToDisk) {
    // Two launches first bring the count to 2, so the zero read later comes after a real change
    // and not from defaults that were empty all along.
    WVStarRateTool::addLaunchCount();
    WVStarRateTool::addLaunchCount();
    EXPECT_EQ(WVStarRateTool::getLaunchCount(), 2);
    WVStarRateTool::resetRateStatus();
    UserDefaults::resetStandardForTesting(Sandbox::current()->preferencesPath());  // read back from disk
    EXPECT_EQ(WVStarRateTool::getLaunchCount(), 0);
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(WVStarRateTool::kRateAgain));
}

TEST_F(WVStarRateFixture, TextsHaveNoFallbackAndImagesComeFromTheLibrarysBundle) {
    EXPECT_EQ(WVStarRateTool::wv_starRateLocalized("rate"), "Rate");
    // While the language has a folder, an unknown key comes back as itself; compare the last check
    // of this test, where it comes back empty.
    EXPECT_EQ(WVStarRateTool::wv_starRateLocalized("no_such_key"), "no_such_key");
    EXPECT_NE(WVStarRateTool::wv_starRateImageNamed("rating_heart"), nullptr);
    setAppLanguage("pt");
    // Two checks are needed: not empty shows that a text was found, and not "Rate" shows that it
    // is not the English one.
    EXPECT_NE(WVStarRateTool::wv_starRateLocalized("rate"), "");
    EXPECT_NE(WVStarRateTool::wv_starRateLocalized("rate"), "Rate");
    setAppLanguage("xx");  // no folder of its own: every text is empty, English does not stand in
    EXPECT_EQ(WVStarRateTool::wv_starRateLocalized("rate"), "");
    EXPECT_EQ(WVStarRateTool::wv_starRateLocalized("no_such_key"), "");
}

// A host that names images of its own package for the library.
struct OwnImagesHost : VeskWorkoutLibApi {
    // Image names listed here are looked up in the app's package. A name outside the list, such as
    // rating_heart below, must still resolve from the library's bundle.
    std::optional<std::vector<std::string>> fromProjectImages() override {
        return std::vector<std::string>{"icon_emoji_think"};
    }
};

TEST_F(WVStarRateFixture, OnlyTheImagesTheHostNamesComeFromTheAppsPackage) {
    // Asked before the host is set, so the same name giving an image later is due to the host's
    // list alone.
    EXPECT_EQ(WVStarRateTool::wv_starRateImageNamed("icon_emoji_think"), nullptr) << "not in the library's bundle";
    auto host = std::make_shared<OwnImagesHost>();
    WVWorkoutLibCoreManager::share().setWv_coreDelegate(std::static_pointer_cast<WVWorkoutLibCoreProtocol>(host));
    EXPECT_NE(WVStarRateTool::wv_starRateImageNamed("icon_emoji_think"), nullptr);
    EXPECT_NE(WVStarRateTool::wv_starRateImageNamed("rating_heart"), nullptr);
}

class WVStarRateDirection : public WVStarRateFixture,
                            public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(WVStarRateDirection, OnlyArabicAndPersianReadRightToLeft) {
    setAppLanguage(GetParam().first);
    EXPECT_EQ(WVStarRateTool::isRightAlign(), GetParam().second);
}

// "ar-SA" is expected to read left to right, so the whole language code decides and not its first
// two letters.
INSTANTIATE_TEST_SUITE_P(Languages, WVStarRateDirection,
                         ::testing::Values(std::pair{"ar", true}, std::pair{"fa", true}, std::pair{"ar-SA", false},
                                           std::pair{"en", false}, std::pair{"de", false}));

TEST_F(WVStarRateFixture, ASecondShowingPresentsOnTheTopMostAndReplacesTheConfigForBoth) {
    auto cover = ViewController::make<ViewController>();
    // A plain controller covers the root first, so the rating screen has to find the top-most
    // controller and not just use the root.
    root_->presentViewController(cover, false);
    drain();
    WVStarRateManager::share().showVcWithConfig(makeConfig("first@vesk.example"));
    advance(0.6);
    auto first = std::dynamic_pointer_cast<WVStarRatingVC>(cover->presentedViewController());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->modalPresentationStyle(), ModalPresentationStyle::FullScreen);

    // The first screen is still up, so the second one has to be presented from it.
    WVStarRateManager::share().showVcWithConfig(makeConfig("second@vesk.example", "Other"));
    advance(0.6);
    auto second = std::dynamic_pointer_cast<WVStarRatingVC>(first->presentedViewController());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(WVStarRateManager::share().config()->email, "second@vesk.example");

    // The first screen's mail goes to the latest config's address too.
    MailComposeController::setClassAvailable(false);
    first->sendMail();
    drain();
    ASSERT_EQ(URLOpener::openedURLs().size(), 1u);
    // Searching with a start position of 0 and comparing with 0 is a prefix test, so the body
    // after the subject is not checked here. The subject also carries the second config's name,
    // "Other".
    EXPECT_EQ(URLOpener::openedURLs().front().rfind("mailto:second@vesk.example?subject=iOS-Other%20feedback", 0), 0u);
}

}  // namespace
