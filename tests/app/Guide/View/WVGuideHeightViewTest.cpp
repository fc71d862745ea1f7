// The height question on its upright ruler, headless on the manual clock: where it starts for each gender and
// unit, what is kept and stored, the unit switch and its notices.
#include <gtest/gtest.h>

#include "app/Guide/View/WVGuideHeightView.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ImpactFeedbackGenerator.h"
#include "tests/app/shell/AppShellFixture.h"


namespace {

using DM = VeskDataManager;

// Shows the height page with a recording delegate and compares its text, tick, kept height and
// stored values after each action. The ruler counts in tenths of a centimetre or in whole inches,
// depending on the unit, while the kept height is in centimetres either way. Moving the ruler or
// switching units changes only the kept height, and the next button writes it to the data manager.
// Stored gender, height and unit must be set before show(), because the page takes its starting
// point from them.
class RecordingHeightPager : public WVGuideHeightVeiwDelegate {
public:
    void next() override { ++nexts; }
    void heightSelecteChanged(double height) override { heights.push_back(height); }
    int nexts = 0;
    std::vector<double> heights;
};

class GuideHeight : public AppShellFixture {
protected:
    const platform::ViewPtr& stage() const { return testsupport::UiDriverFixture::root(); }
    void TearDown() override {
        page_.reset();
        AppShellFixture::TearDown();
    }
    void show(const std::string& language = "en") {
        setAppLanguage(language);
        platform::ImpactFeedbackGenerator::resetForTesting();
        page_ = WVGuideHeightView::make();
        page_->setDelegate(pager_);
        stage()->addSubview(page_);
        stage()->layoutIfNeeded();
        drain();
        advance(1.0);
    }
    std::string shown() const { return page_->valueLab()->attributedText().string(); }
    // Index 0 is centimetres and 1 is feet, as in the page's switch. A failed ASSERT_TRUE leaves
    // only this helper, so the calling test carries on with its own checks.
    void tapUnit(int64_t index) {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(index == 0 ? "guide.height.cm" : "guide.height.feet")));
        drain();
        advance(0.3);
    }

    std::shared_ptr<RecordingHeightPager> pager_ = std::make_shared<RecordingHeightPager>();
    std::shared_ptr<WVGuideHeightView> page_;
};

// Zero in gender or stored means the value is never written, so the page meets a user without that
// answer.
struct HeightStartCase {
    const char* name;
    int64_t gender;
    bool feet;
    double stored;  // centimetres, 0 for none
    int64_t tick;
    const char* text;
    double kept;  // centimetres
};

class GuideHeightStart : public GuideHeight, public ::testing::WithParamInterface<HeightStartCase> {};

TEST_P(GuideHeightStart, StartsAtTheKeptStoredOrDefaultHeight) {
    const HeightStartCase c = GetParam();
    if (c.gender) DM::updateUserGender(c.gender);
    // The stored height unit is 3 for feet and inches and 0 for centimetres, unlike the switch,
    // whose indices are 1 and 0.
    DM::setUserHeightUnit(c.feet ? 3 : 0);
    if (c.stored) DM::setUserHeight(c.stored);
    show();
    EXPECT_EQ(page_->selectValue(), c.tick);
    EXPECT_EQ(shown(), c.text);
    EXPECT_DOUBLE_EQ(page_->saveHeight(), c.kept);
    EXPECT_FALSE(platform::ImpactFeedbackGenerator::recorded().empty()) << "the first report is felt";
    EXPECT_EQ(page_->switchView()->selectedIndex(), c.feet ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    GendersAndUnits, GuideHeightStart,
    ::testing::Values(HeightStartCase{"Male", 1, false, 0, 1750, "175.0 cm", 175.0},
                      HeightStartCase{"Female", 2, false, 0, 1650, "165.0 cm", 165.0},
                      HeightStartCase{"MaleInFeet", 1, true, 0, 69, "5\u20199\u2019\u2019", double(69 * 2.54f)},
                      HeightStartCase{"NoGender", 0, false, 0, 1650, "165.0 cm", 165.0},
                      HeightStartCase{"NoGenderInFeet", 0, true, 0, 64, "5\u20194\u2019\u2019", double(64 * 2.54f)},
                      HeightStartCase{"StoredBetweenTicks", 1, false, 175.26, 1753, "175.3 cm", double(175.3f)},
                      HeightStartCase{"SixFeet", 1, true, 182.88, 72, "6\u20190\u2019\u2019", double(72 * 2.54f)},
                      HeightStartCase{"StoredPastTheEnd", 1, false, 260, 2500, "250.0 cm", 250.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuideHeight, GoingOnStoresTheKeptHeightInSinglePrecision) {
    DM::updateUserGender(1);
    DM::setUserHeight(175.26);
    show();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.height.next")));
    drain();
    // The snapped height replaces the stored 175.26, so going on without touching the ruler still
    // changes the stored value slightly.
    EXPECT_DOUBLE_EQ(DM::getUserHeight(), double(175.3f));
    EXPECT_EQ(platform::Analytics::recordedEvents("guide_height_next").size(), 1u);
    EXPECT_EQ(pager_->nexts, 1);
}

TEST_F(GuideHeight, AUnitRoundTripMovesToTheNearestTickOfEachUnit) {
    DM::updateUserGender(1);
    DM::setUserHeight(180.0);
    show();
    ASSERT_EQ(shown(), "180.0 cm");
    tapUnit(1);
    // 180 / 2.54 = 70.87 goes to tick 71, which is 5 × 12 + 11. The way back starts from that
    // tick, not from the original 180, and 71 × 2.54 = 180.34 lands on 180.3.
    EXPECT_EQ(shown(), "5\u201911\u2019\u2019") << "70.87 inches";
    EXPECT_EQ(DM::getUserHeightUnit(), 3u);
    EXPECT_EQ(DM::getUserWeightUnit(), 0) << "pounds with feet and inches";
    tapUnit(1);
    EXPECT_EQ(DM::getUserHeightUnit(), 3u) << "the chosen button does nothing";
    tapUnit(0);
    EXPECT_EQ(shown(), "180.3 cm") << "71 × 2.54";
    EXPECT_EQ(page_->selectValue(), 1803);
    EXPECT_EQ(DM::getUserWeightUnit(), 1);
    EXPECT_DOUBLE_EQ(DM::getUserHeight(), 180.0) << "stored only on going on";
}

TEST_F(GuideHeight, TheUnitsFollowAChangeElsewhereAndIgnoreTheirOwnNotice) {
    DM::updateUserGender(2);
    show();
    int notices = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "kHealthUnitUpdateNotification", [&](const platform::Notification&) { ++notices; });
    tapUnit(1);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(page_->switchView()->selectedIndex(), 1) << "its own notice leaves the page as it is";
    // The female preset of 165 cm is 64.96 inches and rounds to 65. A page that opens in feet
    // without a gender starts at 64 instead, so the two paths differ by an inch.
    EXPECT_EQ(shown(), "5\u20195\u2019\u2019");

    DM::setUserWeightUnit(1);
    // A separate view is the sender, so this notice does not come from the page itself and has to
    // be followed.
    auto other = std::make_shared<platform::View>();
    platform::NotificationCenter::defaultCenter().post("kHealthUnitUpdateNotification", other);
    EXPECT_EQ(page_->switchView()->selectedIndex(), 0);
    EXPECT_EQ(shown(), "165.1 cm") << "65 inches back in centimetres";
    // The observer writes to a local variable by reference, so it has to go before the test
    // returns.
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(GuideHeight, TheDrawingAndTheShownHeightFollowTheIndicatorLine) {
    DM::updateUserGender(1);
    show();
    auto& ruler = *page_->heightRuler();
    const double line = ruler.frame().minY() + ruler.indicatorView()->frame().maxY();
    EXPECT_DOUBLE_EQ(page_->valueLab()->frame().maxY(), line);
    EXPECT_DOUBLE_EQ(page_->imageView()->frame().minY(), line);
    // A tick takes 8 points, so 80 points are ten ticks, or one centimetre. The lower height moves
    // the indicator line down, and the label's bottom and the drawing's top meet on it. The
    // delegate gets the tick 1740, not 174.0.
    ruler.rulerCollectionView()->setContentOffset({0, ruler.rulerCollectionView()->contentOffset().y + 80});
    const double moved = ruler.frame().minY() + ruler.indicatorView()->frame().maxY();
    EXPECT_GT(moved, line);
    EXPECT_DOUBLE_EQ(page_->imageView()->frame().minY(), moved);
    EXPECT_EQ(page_->selectValue(), 1740) << "ten ticks lower";
    EXPECT_EQ(pager_->heights.back(), 1740);
}

TEST_F(GuideHeight, DrawsInEnglishAndArabic) {
    for (const char* language : {"en", "ar"}) {
        DM::updateUserGender(1);
        show(language);
        EXPECT_LT(page_->heightRuler()->frame().maxX(), 375) << "the ruler at the right in either direction";
        keepPNG(std::string("guide-height-") + language);
        // show() replaces page_ but does not take the old page off the stage, so the loop does it
        // before the next language.
        page_->removeFromSuperview();
    }
}

}  // namespace
