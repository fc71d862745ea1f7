// The weight question on its flat ruler, headless on the manual clock: where it starts for each gender and
// unit, what the unit switch does to the chosen weight, the body-mass index and its bands, what going on
// stores, the units kept in step with the height question, and the explanation bubble over the card.
#include <gtest/gtest.h>

#include "app/Guide/VeskBMIExplainViewController.h"
#include "app/Guide/View/VeskGuideUnitSwitch.h"
#include "app/Guide/View/WVGuideHeightView.h"
#include "app/Guide/View/WVGuideWeightView.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/services/HealthStore.h"
#include "platform/ui/ImpactFeedbackGenerator.h"
#include "tests/app/shell/AppShellFixture.h"


namespace {

using DM = VeskDataManager;
// Runs the weight page inside a host view controller and checks the path from stored answers to
// ruler, index card and back to storage. Weights are kept and stored in pounds whatever unit is
// shown, and this factor, pounds per kilogram, gives the expected values for the kilogram cases.
// An untouched preset is treated apart from a chosen weight: it is swapped for the other unit's
// preset, not converted. Unit changes travel between the weight and height pages as notices. The
// bubble tests reuse the same host, because it is the controller that presents the bubble.
constexpr double kFactor = 2.20462262185;

class GuideWeight : public AppShellFixture {
protected:
    void SetUp() override {
        AppShellFixture::SetUp();
        // The page needs a real controller around it, since its info button leads to a bubble
        // presented on this host. The base set-up runs first because the window comes from it.
        host_ = std::make_shared<platform::ViewController>();
        host_->view()->setBackgroundColor(platform::Color::whiteColor());
        platform::setRootViewController(window(), host_);
        drain();
    }
    void TearDown() override {
        page_.reset();
        // Takes the host off the window before the fixture lets go of it, undoing SetUp() in
        // reverse, with the base teardown last.
        platform::setRootViewController(window(), nullptr);
        host_.reset();
        AppShellFixture::TearDown();
    }
    // The page as the pager shows it: made, rebuilt and brought in.
    void show(const std::string& language = "en") {
        setAppLanguage(language);
        platform::ImpactFeedbackGenerator::resetForTesting();
        // Tests that loop over languages or units call show() again, and without this the earlier
        // page would stay in the host under the new one.
        if (page_) page_->removeFromSuperview();
        page_ = WVGuideWeightView::make();
        page_->reInitUI();
        page_->startAnimation();
        host_->view()->addSubview(page_);
        host_->view()->layoutIfNeeded();
        drain();
        advance(1.5);
    }
    std::string shown() const { return page_->valueLab()->attributedText().string(); }
    void tap(const char* id, double settle = 0.3) {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(id))) << id;
        drain();
        advance(settle);
    }
    // Moves the ruler by whole ticks (6 + 2 points each) and lets it report.
    void slide(int64_t ticks) {
        auto& list = *page_->weightRuler()->rulerCollectionView();
        // A tick is a tenth of the shown unit, so slide(50) moves the ruler 400 points and adds
        // 5.0 kg or 5.0 lbs. The offset is relative, so calls add up.
        list.setContentOffset({list.contentOffset().x + 8.0 * static_cast<double>(ticks), 0});
        drain();
    }

    std::shared_ptr<platform::ViewController> host_;
    std::shared_ptr<WVGuideWeightView> page_;
};

// The stored and kept weights are in pounds even in the kilogram rows. A zero gender or weight is
// never written, which leaves that answer open.
struct WeightStartCase {
    const char* name;
    int64_t gender;
    bool kilograms;
    double stored;  // pounds, 0 for none
    const char* text;
    double kept;  // pounds
};

class GuideWeightStart : public GuideWeight, public ::testing::WithParamInterface<WeightStartCase> {};

TEST_P(GuideWeightStart, StartsAtTheStoredWeightOrTheGendersPreset) {
    const WeightStartCase c = GetParam();
    if (c.gender) DM::updateUserGender(c.gender);
    // The stored unit is 1 for kilograms and 0 for pounds, the reverse of the switch, where
    // kilograms are button 0 and pounds button 1.
    DM::setUserWeightUnit(c.kilograms ? 1 : 0);
    if (c.stored) DM::setUserWeight(c.stored);
    show();
    EXPECT_EQ(shown(), c.text);
    EXPECT_NEAR(page_->currentWeight(), c.kept, 1e-5);
    EXPECT_EQ(page_->isDefaultWeight(), c.stored == 0);
    EXPECT_EQ(page_->switchView()->selectedIndex(), c.kilograms ? 0 : 1);
    EXPECT_FALSE(platform::ImpactFeedbackGenerator::recorded().empty()) << "the first report is felt";
}

// The presets are separate round numbers for each unit: 75 kg would be 165.3 lbs, yet the male
// preset in pounds is 165. A stored 165 lbs is 74.84 kg, goes to the tick 74.8 and is then kept as
// about 164.906 lbs. A stored 600 is held at the ruler's end of 550.
INSTANTIATE_TEST_SUITE_P(
    GendersAndUnits, GuideWeightStart,
    ::testing::Values(WeightStartCase{"MaleInKilograms", 1, true, 0, "75.0 kg", 75 * kFactor},
                      WeightStartCase{"MaleInPounds", 1, false, 0, "165.0 lbs", 165},
                      WeightStartCase{"FemaleInKilograms", 2, true, 0, "65.0 kg", 65 * kFactor},
                      WeightStartCase{"FemaleInPounds", 2, false, 0, "143.0 lbs", 143},
                      WeightStartCase{"NoGender", 0, false, 0, "143.0 lbs", 143},
                      WeightStartCase{"StoredInKilograms", 1, true, 165, "74.8 kg", double(74.8f) * kFactor},
                      WeightStartCase{"StoredPastTheEnd", 1, false, 600, "550.0 lbs", 550}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuideWeight, AnUntouchedPresetSwitchesBetweenTheTwoPresetsAndAMovedWeightIsConverted) {
    DM::updateUserGender(1);
    DM::setUserWeightUnit(1);
    show();
    tap("guide.weight.lb");
    // Converting 75 kg would show about 165.3, so this text proves that the preset was swapped.
    // The way back to exactly 75.0 shows that no rounding builds up either.
    EXPECT_EQ(shown(), "165.0 lbs");
    EXPECT_EQ(DM::getUserWeightUnit(), 0);
    EXPECT_EQ(DM::getUserHeightUnit(), 3u) << "the unit pair";
    tap("guide.weight.kg");
    EXPECT_EQ(shown(), "75.0 kg");
    EXPECT_TRUE(page_->isDefaultWeight());

    slide(50);
    EXPECT_EQ(shown(), "80.0 kg");
    EXPECT_FALSE(page_->isDefaultWeight());
    tap("guide.weight.lb");
    EXPECT_EQ(shown(), "176.4 lbs") << "176.37 rounded";
    EXPECT_EQ(DM::getUserWeight(), 0) << "stored only on going on";
}

TEST_F(GuideWeight, WithoutAnAnsweredGenderThePresetFlagStays) {
    DM::setUserWeightUnit(0);
    show();
    slide(30);
    EXPECT_EQ(shown(), "146.0 lbs");
    // With no gender stored, moving the ruler does not clear the preset flag. The switch therefore
    // drops the moved 146.0 lbs and shows the 65.0 kg preset, where a conversion would give 66.2.
    EXPECT_TRUE(page_->isDefaultWeight());
    tap("guide.weight.kg");
    EXPECT_EQ(shown(), "65.0 kg");
}

TEST_F(GuideWeight, GoingOnStoresThePoundsTodaysRowAndNothingInTheHealthStore) {
    DM::updateUserGender(1);
    DM::setUserWeightUnit(1);
    // In kilograms this weight cannot come back as 165 from a ruler of 0.1 kg ticks, so going on
    // counts as a change although the ruler is never touched. The target weight and the health
    // flag are set only so that their clearing can be seen.
    DM::setUserWeight(165);
    DM::setUserTargetWeight(150);
    defaults().setBool("healthOn", true);
    int nexts = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "guideNext", [&](const platform::Notification&) { ++nexts; });
    show();
    tap("guide.weight.next");
    // 74.8 × 2.20462 = 164.906. The looser check gives the readable number, and the next one pins
    // the float rounding of 74.8.
    EXPECT_NEAR(DM::getUserWeight(), 164.906, 1e-3) << "74.8 kg in single precision, which differs from 165";
    EXPECT_DOUBLE_EQ(DM::getUserWeight(), double(74.8f) * kFactor);
    auto row = DM::searchWeightDate(platform::Clock::now());
    ASSERT_TRUE(row);
    EXPECT_NEAR(std::stod(row->weight), 164.906, 1e-3);
    EXPECT_EQ(DM::getUserTargetWeight(), 0);
    EXPECT_FALSE(defaults().hasKey("healthOn"));
    drain();
    EXPECT_TRUE(platform::HealthStore::savedSamples().empty());
    EXPECT_EQ(platform::Analytics::recordedEvents("guide_cweight_next").size(), 1u);
    EXPECT_EQ(nexts, 1);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

// The counterpart of the test before: 150 lbs lies exactly on a tick, so the kept weight equals
// the stored one. The health flag surviving and the missing row for today show that saving stopped
// before its side effects.
TEST_F(GuideWeight, SavingTheStoredWeightAgainWritesNothing) {
    DM::updateUserGender(2);
    DM::setUserWeightUnit(0);
    DM::setUserWeight(150);
    defaults().setBool("healthOn", true);
    show();
    page_->saveData();
    EXPECT_TRUE(defaults().hasKey("healthOn"));
    EXPECT_FALSE(DM::searchWeightDate(platform::Clock::now()));
}

struct BandCase {
    double bmi;
    const char* key;
    const char* colour;
};

class GuideWeightBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(GuideWeightBands, EachIndexHasItsBand) {
    const BandCase c = GetParam();
    const auto info = WVGuideWeightView::getBMIInfo(c.bmi);
    EXPECT_EQ(info.descriptionKey, c.key);
    EXPECT_EQ(info.colorHex, c.colour);
}

// Each limit belongs to the band above it: 18.4 is still in the lowest band while 18.5 opens the
// next, and 25.0 and 30.0 do the same. Zero stands for no index and gives an empty key and colour,
// which is why the card's text is empty without a height.
INSTANTIATE_TEST_SUITE_P(Bands, GuideWeightBands,
                         ::testing::Values(BandCase{0, "", ""}, BandCase{18.4, "bmi_less_than_18_5_desc", "#1680F5"},
                                           BandCase{18.5, "bmi_between_18_5_and_25_desc", "#44A12E"},
                                           BandCase{24.9, "bmi_between_18_5_and_25_desc", "#44A12E"},
                                           BandCase{25.0, "bmi_between_25_and_30_desc", "#FF9E00"},
                                           BandCase{30.0, "bmi_greater_than_30_desc", "#FF4E00"}));

TEST_F(GuideWeight, TheCardShowsTheIndexOfTheStoredHeightInItsBand) {
    DM::updateUserGender(1);
    DM::setUserWeightUnit(1);
    show();
    EXPECT_EQ(page_->bmiLab()->text(), "0.0") << "no stored height";
    EXPECT_EQ(page_->bmiInfoLab()->text(), "");

    DM::setUserHeight(175);
    // The height was stored after the page had been shown, and the ruler's report makes the card
    // work out its index again. 75.0 kg less 50 ticks is 70.0, and 70 / 1.75² = 22.86 is rounded
    // to 22.9 in single precision.
    slide(-50);
    ASSERT_EQ(shown(), "70.0 kg");
    EXPECT_DOUBLE_EQ(page_->bmiValue(), double(22.9f));
    EXPECT_EQ(page_->bmiLab()->text(), "22.9");
    EXPECT_EQ(page_->bmiLab()->textColor(), colorWithHexString("#44A12E"));
    EXPECT_EQ(page_->bmiInfoLab()->text(), localizedText("bmi_between_18_5_and_25_desc"));
    const auto card = page_->bmiView()->frame();
    EXPECT_DOUBLE_EQ(card.minY(), page_->weightRuler()->frame().maxY() + 20);
    EXPECT_LE(page_->bmiInfoLab()->frame().maxY() + 16, card.height());
    // The scrolled content ends exactly at the card's lower edge, so a longer description that
    // makes the card taller also makes the page scroll further.
    EXPECT_DOUBLE_EQ(page_->scrollView()->contentSize().height, card.maxY());
    EXPECT_DOUBLE_EQ(page_->bmiLab()->frame().midY(), page_->bmiInfoLab()->frame().midY());
}

TEST_F(GuideWeight, TheUnitsFollowTheHeightQuestionAndEachIgnoresItsOwnNotice) {
    DM::updateUserGender(1);
    DM::setUserWeightUnit(1);
    auto height = WVGuideHeightView::make();
    host_->view()->addSubview(height);
    show();
    height->setFrame({0, 0, 375, 700});
    page_->removeFromSuperview();
    host_->view()->addSubview(page_);

    // Pressed through the switch itself and not through the driver, because the weight page was
    // added over the height page.
    height->switchView()->tapButton(1);
    drain();
    EXPECT_EQ(page_->switchView()->selectedIndex(), 1);
    EXPECT_EQ(shown(), "165.0 lbs") << "the ruler reloaded in pounds";

    // The height page leaves the view tree but is still held here, so it goes on hearing notices
    // and must follow the weight page's switch.
    height->removeFromSuperview();
    tap("guide.weight.kg");
    EXPECT_EQ(height->switchView()->selectedIndex(), 0);
    EXPECT_EQ(shown(), "75.0 kg");
    // The tap on kilograms made the page post a notice and ignore it. This change comes from
    // elsewhere, so the page has to follow it; if the ignoring lasted beyond its own notice, the
    // switch would stay on kilograms.
    DM::setUserWeightUnit(0);
    platform::NotificationCenter::defaultCenter().post("kHealthUnitUpdateNotification");
    EXPECT_EQ(page_->switchView()->selectedIndex(), 1) << "its own notice was ignored only once";
}

TEST_F(GuideWeight, DrawsInEachUnitInEnglishAndArabic) {
    for (const char* language : {"en", "ar"}) {
        for (int64_t unit : {1, 0}) {
            DM::updateUserGender(2);
            DM::setUserHeight(168);
            DM::setUserWeightUnit(unit);
            show(language);
            const auto card = page_->bmiView()->frame();
            EXPECT_GE(card.minX(), 0);
            EXPECT_LE(card.maxX(), 375);
            EXPECT_LE(page_->scrollView()->frame().maxY(), page_->nextButton()->frame().minY());
            keepPNG(std::string("guide-weight-") + (unit ? "kg-" : "lb-") + language);
        }
    }
}

// ---- The explanation bubble

class BMIExplain : public GuideWeight {
protected:
    // The anchor is handed over before the bubble is presented, and the time at the end lets the
    // presentation finish so that frames and alphas can be read. No weight page is needed for
    // this.
    std::shared_ptr<VeskBMIExplainViewController> open(platform::Rect anchor) {
        auto bubble = platform::ViewController::make<VeskBMIExplainViewController>();
        bubble->showInFrame(anchor);
        host_->presentViewController(bubble, true);
        drain();
        advance(0.3);
        return bubble;
    }
};

TEST_F(BMIExplain, ThePointerIsCentredOverTheAnchorWithTheBubbleAboveIt) {
    // The pointer is 15 × 10 and ends 5 points above the anchor, so its top is 400 - 5 - 10 = 385.
    // For the wide anchor its left edge is 100 + 15 - 7.5 = 107.5. The second anchor is narrower
    // than the pointer, which then sticks out on both sides: 100 + 4 - 7.5 = 96.5.
    for (auto [anchor, pointerX] : {std::pair{platform::Rect{100, 400, 30, 14}, 107.5},
                                    std::pair{platform::Rect{100, 400, 8, 8}, 96.5}}) {
        auto bubble = open(anchor);
        const auto pointer = bubble->indicatorImgView()->frame();
        EXPECT_DOUBLE_EQ(pointer.minX(), pointerX);
        EXPECT_DOUBLE_EQ(pointer.minY(), 385);
        EXPECT_DOUBLE_EQ(pointer.width(), 15);
        EXPECT_DOUBLE_EQ(pointer.height(), 10);
        const auto card = bubble->contentView()->frame();
        EXPECT_DOUBLE_EQ(card.maxY(), 385);
        EXPECT_DOUBLE_EQ(card.minX(), 48);
        EXPECT_DOUBLE_EQ(card.maxX(), 375 - 48);
        const auto text = bubble->desLabel()->frame();
        EXPECT_DOUBLE_EQ(text.minY(), card.minY() + 11);
        EXPECT_DOUBLE_EQ(text.maxY(), card.maxY() - 11);
        // The label is placed in the card's coordinates and not inside the card, so the card's 0.8
        // does not fade the text.
        EXPECT_DOUBLE_EQ(bubble->contentView()->alpha(), 0.8);
        EXPECT_DOUBLE_EQ(bubble->desLabel()->alpha(), 1);
        // The bubble has to be gone before the next round presents another one on the same host.
        bubble->disAppear();
        drain();
        advance(0.3);
    }
}

TEST_F(BMIExplain, LeftAloneItFadesOutAfterFiveSeconds) {
    auto bubble = open({100, 400, 30, 14});
    // Together with the 0.3 s spent in open(), this is 4.8 s after presenting, just short of the
    // limit. The next step goes past it to 5.4 s, and the last 0.3 s are for the fade.
    advance(4.5);
    EXPECT_TRUE(bubble->isPresented());
    advance(0.6);
    drain();
    advance(0.3);
    EXPECT_FALSE(bubble->isPresented());
    EXPECT_DOUBLE_EQ(bubble->contentView()->alpha(), 0);
}

TEST_F(BMIExplain, ATapClosesItAtOnceAndThePageUnderItTakesNoTouch) {
    DM::updateUserGender(1);
    show();
    ASSERT_TRUE(driver().tap(page_->indButton()));
    drain();
    advance(0.3);
    auto bubble = std::dynamic_pointer_cast<VeskBMIExplainViewController>(host_->presentedViewController());
    ASSERT_TRUE(bubble);
    // The button lies inside the scrolled page, so its bounds are converted to the host's view
    // before they can be compared with the bubble's anchor.
    const auto info = page_->indButton()->convertRectToView(page_->indButton()->bounds(), host_->view().get());
    EXPECT_DOUBLE_EQ(bubble->indicatorFrame().minY(), info.minY()) << "the anchor in the screen's view";
    EXPECT_DOUBLE_EQ(bubble->indicatorImgView()->frame().midX(), info.midX());
    EXPECT_DOUBLE_EQ(bubble->indicatorImgView()->frame().maxY(), info.minY() - 5);
    EXPECT_FALSE(host_->view()->isHidden());
    EXPECT_EQ(page_->alpha(), 1) << "no dimming";

    const int64_t unit = DM::getUserWeightUnit();
    // The driver reports false because the button is not what the touch reaches. The touch still
    // lands on the backdrop and closes the bubble, as the checks below show.
    EXPECT_FALSE(driver().tap(platform::ViewQuery::identifier("guide.weight.kg"))) << "the backdrop covers it";
    drain();
    EXPECT_EQ(DM::getUserWeightUnit(), unit) << "the switch under the backdrop took no touch";
    advance(0.3);
    EXPECT_FALSE(bubble->isPresented()) << "the tap closed the bubble";

    // Runs past the five seconds after which an untouched bubble would close itself, to show that
    // the host still presents nothing after the early close.
    advance(5);
    EXPECT_FALSE(host_->presentedViewController());
}

TEST_F(BMIExplain, DrawsOverTheCard) {
    for (const char* language : {"en", "ar"}) {
        DM::updateUserGender(1);
        DM::setUserHeight(180);
        show(language);
        ASSERT_TRUE(driver().tap(page_->indButton()));
        drain();
        advance(0.3);
        keepPNG(std::string("guide-weight-bmi-bubble-") + language);
        // Closed without animation, so that the host is free to present the next language's
        // bubble.
        host_->dismissViewControllerAnimated(false);
        drain();
    }
}

}  // namespace
