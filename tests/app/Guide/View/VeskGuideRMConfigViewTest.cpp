// The benchmark-lift question, headless on the manual clock: the typing limits of its two number fields, the
// unit switch, the live estimate, what each mode stores and tells its owner, and the explanation sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Guide/VeskGuideRMExplainController.h"
#include "app/Guide/View/VeskGuideRMConfigView.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/KeyInput.h"
#include "tests/app/shell/AppShellFixture.h"

namespace {

using DM = VeskDataManager;

// Writes the delegate calls to one list. The fixture adds "units" to the same list when the unit
// notification is posted, so a test can check the order between the two. Constructed with false,
// it acts as an owner that doesn't take updates.
class RecordingOwner : public VeskGuideRMConfigViewDelegate {
public:
    explicit RecordingOwner(bool answersUpdate = true) : answersUpdate_(answersUpdate) {}
    void next() override { calls.push_back("next"); }
    void explainRM() override { calls.push_back("explain"); }
    bool respondsToUpdateWithIsAll() const override { return answersUpdate_; }
    void updateWithIsAll(bool isAll) override { calls.push_back(isAll ? "update all" : "update"); }
    std::vector<std::string> calls;

private:
    bool answersUpdate_;
};

// Shows the page inside a real view controller, which the explanation tests also need to present
// their sheet. Calling show() again builds a new page from the stored values, which is how tests
// read back what was saved.
class GuideRM : public AppShellFixture {
protected:
    void SetUp() override {
        AppShellFixture::SetUp();
        host_ = std::make_shared<platform::ViewController>();
        host_->view()->setBackgroundColor(platform::Color::whiteColor());
        platform::setRootViewController(window(), host_);
        drain();
        // Looks up owner_ when the notification arrives, so the entry goes to the owner in place
        // at that time. It captures the fixture, so TearDown must remove it.
        unitToken_ = platform::NotificationCenter::defaultCenter().addObserver(
            "kHealthUnitUpdateNotification", [this](const platform::Notification&) { owner_->calls.push_back("units"); });
    }
    void TearDown() override {
        platform::NotificationCenter::defaultCenter().removeObserver(unitToken_);
        if (page_) page_->removeFromSuperview();
        page_.reset();
        platform::setRootViewController(window(), nullptr);
        host_.reset();
        AppShellFixture::TearDown();
    }
    // The mode is 0 for the questionnaire, 1 for the profile and 2 for the plan. Language and view
    // direction are set before the page is made, because its texts and layout depend on them.
    // Units and stored values must also be set beforehand.
    void show(uint64_t mode = 0, const std::string& language = "en") {
        setAppLanguage(language);
        RBInternationalHandler::applyViewDirection();
        if (page_) page_->removeFromSuperview();
        page_ = VeskGuideRMConfigView::make();
        page_->setDelegate(owner_);
        host_->view()->addSubview(page_);
        page_->setFrame(host_->view()->bounds());
        page_->configWithType(mode);
        host_->view()->layoutIfNeeded();
        drain();
        advance(1.5);
    }
    // A failed ASSERT ends only this helper, so a test goes on after a tap that found nothing.
    void tap(const char* id) {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(id))) << id;
        drain();
    }
    // Empties a field as a person does: the caret to the end, then deletions.
    void empty(platform::TextField& field) {
        field.becomeFirstResponder();
        // Backspace removes only what stands before the caret, so without this the loop below
        // might never empty the field.
        driver().pressKey(platform::Key::End);
        while (!field.text().empty()) driver().pressKey(platform::Key::Backspace);
    }
    // These three read what the views show, not the stored values, and they follow page_ when
    // show() replaces it.
    std::string liftText() const { return page_->liftView()->valueTF()->text(); }
    std::string repsText() const { return page_->repsView()->valueTF()->text(); }
    std::string estimate() const { return page_->resultView()->valueLabel()->text(); }

    std::shared_ptr<platform::ViewController> host_;
    // A test may put another owner here, but only before show(), which is what hands it to the
    // page.
    std::shared_ptr<RecordingOwner> owner_ = std::make_shared<RecordingOwner>();
    std::shared_ptr<VeskGuideRMConfigView> page_;
    platform::NotificationToken unitToken_;
};

// ---- Typing

struct TypingCase {
    const char* name;
    // Picks the repetitions field; otherwise the weight field is typed into.
    bool reps;
    // 0 is pounds and 1 is kilograms, here and in the other tables.
    int64_t unit;
    const char* keys;
    // The field's text after each key, so there is one entry for every character in keys.
    std::vector<std::string> shown;
};

class GuideRMTyping : public GuideRM, public ::testing::WithParamInterface<TypingCase> {};

// The limits apply at every key, not just when editing ends, so the text is recorded after each
// one instead of once at the end.
TEST_P(GuideRMTyping, TheFieldKeepsItsNumberWithinItsLimitsAsItIsTyped) {
    const TypingCase c = GetParam();
    DM::setUserWeightUnit(c.unit);
    show();
    auto& field = c.reps ? *page_->repsView()->valueTF() : *page_->liftView()->valueTF();
    // The row opens with a number already in it, which the typed digits would otherwise be added
    // to.
    empty(field);
    std::vector<std::string> shown;
    for (const char* k = c.keys; *k; ++k) {
        ASSERT_TRUE(driver().typeText(std::string(1, *k)));
        shown.push_back(field.text());
    }
    EXPECT_EQ(shown, c.shown);
}

// The greatest values are 661 lb, 300 kg and 50 repetitions. With "700", the third key would make
// 700, so the field shows 661 at once. The lowest value is 1, so a 0 typed into an empty field
// becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Fields, GuideRMTyping,
    ::testing::Values(TypingCase{"Pounds", false, 0, "700", {"7", "70", "661"}},
                      TypingCase{"Kilograms", false, 1, "301", {"3", "30", "300"}},
                      TypingCase{"ZeroIntoAnEmptyWeight", false, 0, "0", {"1"}},
                      TypingCase{"Repetitions", true, 0, "51", {"5", "50"}},
                      TypingCase{"ZeroIntoEmptyRepetitions", true, 0, "0", {"1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// While being edited, an empty field shows nothing but still has a value for the estimate: 0 for
// the weight, 5 for the repetitions. When editing ends, either field is filled with 1. A weight of
// 1 at 5 repetitions gives about 1.17, shown as 1.
TEST_F(GuideRM, AnEmptyWeightReadsZeroUntilEditingEndsAndEmptyRepetitionsReadFive) {
    show();
    empty(*page_->liftView()->valueTF());
    EXPECT_EQ(page_->liftView()->currentValue(), 0);
    EXPECT_EQ(estimate(), "0");
    page_->liftView()->valueTF()->resignFirstResponder();
    EXPECT_EQ(liftText(), "1");
    EXPECT_EQ(estimate(), "1");

    empty(*page_->repsView()->valueTF());
    EXPECT_EQ(page_->repsView()->currentValue(), 5);
    driver().typeText("a");
    EXPECT_EQ(repsText(), "") << "digits only";
    page_->repsView()->valueTF()->resignFirstResponder();
    EXPECT_EQ(repsText(), "1");
}

// ---- Unit switch

struct UnitCase {
    const char* name;
    int64_t unit;
    // The weight is stored in pounds whatever the unit, so a kilogram row opens with a converted
    // number.
    double storedPounds;
    bool emptied;
    std::vector<std::string> shown;  // at first, after one switch, after a second
};

class GuideRMUnit : public GuideRM, public ::testing::WithParamInterface<UnitCase> {};

// Each switch converts the number on show, not the stored one, so rounding builds up: 100 lb is
// 45.36 kg, shown as 45, and 45 kg is 99.2 lb, shown as 99 instead of 100.
TEST_P(GuideRMUnit, TheSwitchConvertsTheShownNumberWithinTheNewLimits) {
    const UnitCase c = GetParam();
    DM::setUserWeightUnit(c.unit);
    DM::setUserLiftWeigth(c.storedPounds);
    show();
    if (c.emptied) empty(*page_->liftView()->valueTF());
    std::vector<std::string> shown{liftText()};
    for (int i = 0; i < 2; ++i) {
        tap("guide.rm.lift.unit");
        shown.push_back(liftText());
        // Once switched, the field is no longer empty, so these cases list only two texts.
        if (c.emptied) break;
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(page_->resultView()->unitLabel()->text(), DM::getWeightUnitStrWith(page_->weightUnit()));
    EXPECT_EQ(DM::getUserWeightUnit(), c.unit) << "stored only by saving";
}

// 661 lb is 299.8 kg and rounds to 300, which returns as 661.4 and shows 661, so both greatest
// values match. The empty cases fit a weight of 1: 1 lb is 0.45 kg, raised to the lowest value of
// 1, and 1 kg is 2.2 lb, shown as 2.
INSTANTIATE_TEST_SUITE_P(
    Weights, GuideRMUnit,
    ::testing::Values(UnitCase{"Hundred", 0, 100, false, {"100", "45", "99"}},
                      UnitCase{"Maximum", 0, 661, false, {"661", "300", "661"}},
                      UnitCase{"EmptyToKilograms", 0, 100, true, {"", "1"}},
                      UnitCase{"EmptyToPounds", 1, 100, true, {"", "2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Estimate

struct EstimateCase {
    const char* name;
    int64_t unit;
    // 0 counts as nothing stored, and the row then opens with its default; the same goes for the
    // repetitions.
    double storedPounds;
    int64_t storedReps;
    const char* weight;
    const char* reps;
    const char* estimate;
};

class GuideRMEstimate : public GuideRM, public ::testing::WithParamInterface<EstimateCase> {};

// The estimate is worked out from the weight as shown in the row's unit, so there is no conversion
// of the result.
TEST_P(GuideRMEstimate, TheEstimateOfTheStoredSetIsRoundedDownInTheRowsUnit) {
    const EstimateCase c = GetParam();
    DM::setUserWeightUnit(c.unit);
    DM::setUserLiftWeigth(c.storedPounds);
    DM::setUserLiftReps(c.storedReps);
    show();
    EXPECT_EQ(liftText(), c.weight);
    EXPECT_EQ(repsText(), c.reps);
    EXPECT_EQ(estimate(), c.estimate);
    EXPECT_EQ(page_->resultView()->desLabel()->text(), "(" + localizedText("bench_press") + ")");
}

// The results fit weight × (1 + repetitions / 30) with the fraction dropped: 66 × 35 / 30 = 77,
// and 100 × 38 / 30 = 126.67 gives 126. A single repetition is its own maximum, so 100 stays 100.
// With nothing stored the row opens at 66 lb or 30 kg and 5 repetitions.
INSTANTIATE_TEST_SUITE_P(Sets, GuideRMEstimate,
                         ::testing::Values(EstimateCase{"NothingInPounds", 0, 0, 0, "66", "5", "77"},
                                           EstimateCase{"NothingInKilograms", 1, 0, 0, "30", "5", "35"},
                                           EstimateCase{"SixtyKilosFive", 1, 60 * 2.20462262185, 5, "60", "5", "70"},
                                           EstimateCase{"HundredPoundsEight", 0, 100, 8, "100", "8", "126"},
                                           EstimateCase{"OneRepetition", 0, 100, 1, "100", "1", "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lifts run 0 bench press, 1 deadlift, 2 squat and back to 0. Three taps come full circle, and
// the fourth leaves the page on 1 while the store still holds 0. The estimate depends only on
// weight and repetitions, so it mustn't move.
TEST_F(GuideRM, CyclingTheLiftShowsEachInTurnAndLeavesTheEstimateAndTheStoredLift) {
    show();
    const std::string before = estimate();
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        tap("guide.rm.benchmark");
        names.push_back(page_->benchmarkView()->valueLabel()->text());
        EXPECT_EQ(estimate(), before);
    }
    EXPECT_EQ(names, (std::vector<std::string>{localizedText("deadlift"), localizedText("vesk_squat"),
                                               localizedText("bench_press")}));
    EXPECT_EQ(page_->resultView()->desLabel()->text(), "(" + localizedText("bench_press") + ")");
    tap("guide.rm.benchmark");
    EXPECT_EQ(page_->selectedType(), 1);
    EXPECT_EQ(DM::getUserSelectBenchmark(), 0);
}

// ---- Saving and the modes

TEST_F(GuideRM, NextStoresTheFourValuesInPoundsAndPostsTheUnitsBeforeGoingOn) {
    // Changes the lift, the unit and the weight but leaves the repetitions alone, so the stored 5
    // shows that an untouched default is saved too.
    DM::setUserWeightUnit(0);
    show();
    tap("guide.rm.benchmark");
    tap("guide.rm.lift.unit");
    empty(*page_->liftView()->valueTF());
    ASSERT_TRUE(driver().typeText("45"));
    page_->liftView()->valueTF()->resignFirstResponder();
    tap("guide.rm.next");
    EXPECT_EQ(DM::getUserSelectBenchmark(), 1);
    // 45 kg × 2.20462262185 is 99.20801798325 lb. The expected number goes through float as well,
    // because the plain double would differ in its last digits.
    EXPECT_DOUBLE_EQ(DM::getUserLiftWeight(), double(float(99.20801798325))) << "read back in single precision";
    EXPECT_EQ(DM::getUserLiftReps(), 5);
    EXPECT_EQ(DM::getUserWeightUnit(), 1);
    EXPECT_EQ(owner_->calls, (std::vector<std::string>{"units", "next"}));
    EXPECT_EQ(platform::Analytics::recordedEvents("guide_1rm_next").size(), 1u);

    // The tap itself reaches the button, but the page ignores it, so the list stays at two
    // entries. After 2.1 s the next tap adds "units" and "next" once more.
    tap("guide.rm.next");
    EXPECT_EQ(owner_->calls.size(), 2u) << "one tap per 2 s";
    advance(2.1);
    tap("guide.rm.next");
    EXPECT_EQ(owner_->calls.size(), 4u);

    // The new page reads the stored 99.2 lb: 99 / 2.2046 is 44.9, which rounds to 45 again.
    show();
    EXPECT_EQ(liftText(), "45") << "99 lb with the fraction dropped, in kilograms";
    EXPECT_EQ(page_->benchmarkView()->valueLabel()->text(), localizedText("deadlift"));
}

struct BeginnerCase {
    const char* name;
    // 0 leaves the gender unset in the test, which is the case of a user who gave none.
    int64_t gender;
    double pounds;
    const char* shownPounds;
    const char* shownKilograms;
};

class GuideRMBeginner : public GuideRM, public ::testing::WithParamInterface<BeginnerCase> {};

// The link stores a bench press with 5 repetitions and a weight chosen by gender. The stored squat
// and the switch to kilograms are there to differ from that, so a save that used the rows would
// show up.
TEST_P(GuideRMBeginner, TheLinkStoresTheGendersBenchPressWhateverTheRowsShow) {
    const BeginnerCase c = GetParam();
    if (c.gender) DM::updateUserGender(c.gender);
    DM::setUserWeightUnit(0);
    DM::setUserSelectBenchmark(2);
    show();
    tap("guide.rm.lift.unit");
    tap("guide.rm.sub");
    EXPECT_EQ(DM::getUserSelectBenchmark(), 0);
    EXPECT_DOUBLE_EQ(DM::getUserLiftWeight(), c.pounds);
    EXPECT_EQ(DM::getUserLiftReps(), 5);
    EXPECT_EQ(DM::getUserWeightUnit(), 0) << "the unit is not stored";
    EXPECT_EQ(owner_->calls, (std::vector<std::string>{"next"})) << "no units posted";
    EXPECT_EQ(platform::Analytics::recordedEvents("guide_benginner_click").size(), 1u);
    EXPECT_TRUE(platform::Analytics::recordedEvents("guide_1rm_next").empty());

    // A page built anew shows what the stored values become in pounds, and the one after it in
    // kilograms.
    show();
    EXPECT_EQ(liftText(), c.shownPounds);
    EXPECT_EQ(repsText(), "5");
    DM::setUserWeightUnit(1);
    show();
    EXPECT_EQ(liftText(), c.shownKilograms);
}

// 88 lb is 39.9 kg, shown as 40, and 33 lb is 14.97 kg, shown as 15. Without a gender 0 is stored,
// which counts as no weight, so the row falls back to its defaults of 66 lb and 30 kg.
INSTANTIATE_TEST_SUITE_P(Genders, GuideRMBeginner,
                         ::testing::Values(BeginnerCase{"Man", 1, 88, "88", "40"}, BeginnerCase{"Woman", 2, 33, "33", "15"},
                                           BeginnerCase{"NoGender", 0, 0, "66", "30"}),
                         [](const auto& info) { return std::string(info.param.name); });

// In the profile the second button is a tick instead of a link, and its state goes to the owner
// with the update. An owner that doesn't take updates gets no call, and the page doesn't save
// either.
TEST_F(GuideRM, TheProfileModeSavesAndTellsTheTickOnlyToAnOwnerThatAnswers) {
    show(1);
    EXPECT_TRUE(page_->titleLabel()->isHidden());
    // Three taps set, clear and set the tick, so it ends selected after two events.
    tap("guide.rm.sub");
    tap("guide.rm.sub");
    tap("guide.rm.sub");
    EXPECT_TRUE(page_->subNextButton()->isSelected());
    EXPECT_EQ(platform::Analytics::recordedEvents("profile_rm_updateall").size(), 2u) << "only when setting it";
    tap("guide.rm.benchmark");
    tap("guide.rm.next");
    EXPECT_EQ(owner_->calls, (std::vector<std::string>{"update all"})) << "saved, no units posted";
    EXPECT_EQ(DM::getUserSelectBenchmark(), 1);

    // The store holds lift 1 from the first half. The new page opens on it and the tap moves it to
    // 2, so a store that still holds 1 proves that nothing was saved.
    owner_ = std::make_shared<RecordingOwner>(false);
    show(1);
    tap("guide.rm.benchmark");
    tap("guide.rm.next");
    EXPECT_TRUE(owner_->calls.empty());
    EXPECT_EQ(DM::getUserSelectBenchmark(), 1) << "nothing saved";
}

// In this mode the button leaves the saving to the owner, who calls saveData() when it wants the
// values kept. That call stores the lift chosen on the page but posts no units.
TEST_F(GuideRM, ThePlanModesButtonOnlyTellsTheOwner) {
    show(2);
    tap("guide.rm.benchmark");
    tap("guide.rm.next");
    EXPECT_EQ(owner_->calls, (std::vector<std::string>{"next"}));
    EXPECT_EQ(DM::getUserSelectBenchmark(), 0);
    EXPECT_DOUBLE_EQ(DM::getUserLiftWeight(), 0);
    page_->saveData();
    EXPECT_EQ(DM::getUserSelectBenchmark(), 1);
    EXPECT_EQ(owner_->calls.size(), 1u) << "units are posted by the questionnaire only";
    tap("guide.rm.result.explain");
    EXPECT_EQ(owner_->calls.back(), "explain");
}

TEST_F(GuideRM, DrawsEachModeInEnglishAndArabic) {
    for (const char* language : {"en", "ar"}) {
        for (uint64_t mode : {0, 1, 2}) {
            show(mode, language);
            // Converted to window coordinates because the result row may be nested deeper than the
            // button. The comparison works since the page fills the host's view from its origin.
            const auto rows = page_->resultView()->convertRectToView(page_->resultView()->bounds(), nullptr);
            EXPECT_LE(rows.maxY(), page_->nextButton()->frame().minY()) << mode;
            // The lower button keeps 20 above the bottom safe area on a screen 812 high; the tiny
            // allowance covers floating-point error.
            EXPECT_LE(page_->subNextButton()->frame().maxY(), 812 - VeskScreen::bottomSafeHeight() - 20 + 1e-9);
            keepPNG("guide-rm-mode" + std::to_string(mode) + "-" + language);
        }
    }
}

// ---- The explanation sheet

class GuideRMExplain : public GuideRM {
protected:
    // Sets the language before the sheet is made, as show() does for the page, and moves the clock
    // 0.3 s so that the card has finished sliding in before its frame is read.
    std::shared_ptr<VeskGuideRMExplainController> open(const std::string& language = "en") {
        setAppLanguage(language);
        RBInternationalHandler::applyViewDirection();
        auto sheet = platform::ViewController::make<VeskGuideRMExplainController>();
        host_->presentViewController(sheet, true);
        drain();
        advance(0.3);
        return sheet;
    }
    // Where a resting card ends, whatever its height: 20 above the bottom safe area. A taller card
    // grows upwards from there.
    static double cardBottom() { return 812 - VeskScreen::bottomSafeHeight() - 20; }
};

// The content ends 93 below the text, which leaves room for the button, so a text ending at 200
// would give a card 293 high. The height equals the content size, so there is nothing to scroll.
TEST_F(GuideRMExplain, AShortTextGivesACardAsTallAsItsContent) {
    auto sheet = open();
    const auto card = sheet->containerView()->frame();
    EXPECT_DOUBLE_EQ(card.maxY(), cardBottom());
    EXPECT_DOUBLE_EQ(card.height(), sheet->containerView()->contentSize().height);
    EXPECT_DOUBLE_EQ(card.height(), sheet->contentLabel()->frame().maxY() + 93);
    EXPECT_LT(card.height(), VeskGuideRMExplainController::getContentMaxHeight());
    EXPECT_DOUBLE_EQ(sheet->doneButton()->frame().maxY(), card.maxY() - 17);
    EXPECT_DOUBLE_EQ(sheet->bgView()->alpha(), 0.5);
    EXPECT_EQ(sheet->contentLabel()->textAlignment(), platform::TextAlignment::Left);
    keepPNG("guide-rm-explain-en");
}

TEST_F(GuideRMExplain, ALongTextStopsAtTheGreatestHeightAndScrollsAboveTheButton) {
    auto sheet = open();
    std::string text;
    for (int i = 0; i < 80; ++i) text += "A line of the explanation that goes on. ";
    sheet->contentLabel()->setText(text);
    // Asks for a new layout after the text changed. It is run again after the drain so that work
    // queued by the first pass is included in the frames checked below.
    sheet->containerView()->setNeedsLayout();
    sheet->view()->layoutIfNeeded();
    drain();
    sheet->view()->layoutIfNeeded();
    auto& card = *sheet->containerView();
    EXPECT_DOUBLE_EQ(card.frame().height(), VeskGuideRMExplainController::getContentMaxHeight());
    EXPECT_DOUBLE_EQ(card.frame().maxY(), cardBottom());
    // Stops here if the content fits, since the offset set next would then prove nothing.
    ASSERT_GT(card.contentSize().height, card.frame().height());
    // The furthest scroll position, with the end of the content at the card's lower edge.
    card.setContentOffset({0, card.contentSize().height - card.frame().height()});
    // Brought into the sheet's coordinates, which take the scrolling into account, so the end of
    // the text can be compared with the button. It must come clear above it.
    const auto lastLine = sheet->contentLabel()->convertRectToView(sheet->contentLabel()->bounds(), sheet->view().get());
    EXPECT_LT(lastLine.maxY(), sheet->doneButton()->frame().minY());
}

// Both ways out are checked halfway and at the end. The test keeps its own pointer to the sheet,
// so the views can still be read after the dismissal.
TEST_F(GuideRMExplain, TheBackdropAndDoneCloseWithTheSameSlide) {
    for (const char* closer : {"rmExplain.backdrop", "rmExplain.done"}) {
        auto sheet = open();
        const double shown = sheet->containerView()->frame().minY();
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(closer))) << closer;
        drain();
        advance(0.1);
        // The model frame may already hold its final value, so the movement after 0.1 s is read
        // from the presentation layer.
        const double moving = sheet->containerView()->layer().presentationState().frame().minY();
        EXPECT_GT(moving, shown) << closer;
        advance(0.3);
        drain();
        EXPECT_FALSE(host_->presentedViewController()) << closer;
        // The card ends one screen height less the navigation bar below the screen's bottom edge,
        // well out of sight.
        EXPECT_DOUBLE_EQ(sheet->containerView()->frame().maxY(), 812 + 812 - VeskScreen::navigationBarHeight()) << closer;
        EXPECT_DOUBLE_EQ(sheet->bgView()->alpha(), 0) << closer;
    }
}

TEST_F(GuideRMExplain, ArabicRightAligns) {
    auto sheet = open("ar");
    EXPECT_EQ(sheet->titleLabel()->textAlignment(), platform::TextAlignment::Right);
    EXPECT_EQ(sheet->contentLabel()->textAlignment(), platform::TextAlignment::Right);
    keepPNG("guide-rm-explain-ar");
}

}  // namespace
