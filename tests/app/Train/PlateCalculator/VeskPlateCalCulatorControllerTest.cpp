// The plate calculator sheet: what it opens with, the bar loaded as the target, the bar and the plates
// change, the closest-weight note, what closing stores and hands back, the keypad keeping the note in sight,
// the height on a small screen, and pictures.
#include <gtest/gtest.h>

#include <string_view>

#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Train/PlateCalculator/VeskBarbellDefaultWeightModel.h"
#include "app/Train/PlateCalculator/VeskPlateCalCulatorController.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/KeyboardHost.h"
#include "tests/app/Tool/VeskAppUiFixture.h"
#include "tests/app/Train/PlateCalculator/VeskPlateWeights.h"


namespace {

using Sheet = VeskPlateCalCulatorController;

// Presents the sheet over a plain root controller and collects in handed_ each text the sheet
// hands back, so a test can check both the text and how often it came.
class VeskPlateCalculator : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskDataManager::resetForTesting();
        // The keypad's state is shared by the whole process, so it is reset before and after each
        // test; a keypad left up would otherwise reach the next one.
        platform::KeyboardHost::resetForTesting();
        VeskDataManager::setUserWeightUnit(1);
        screen_ = platform::ViewController::make<platform::ViewController>();
        screen_->view()->setBackgroundColor(platform::Color::fromHex("#F2F2F4").value());
        platform::setRootViewController(window(), screen_);
        drain();
    }
    void TearDown() override {
        // The sheet is released first, then the window lets go of the root controller, and the
        // drain runs what is still queued before the shared state is reset.
        sheet_.reset();
        platform::setRootViewController(window(), nullptr);
        screen_.reset();
        drain();
        platform::KeyboardHost::resetForTesting();
        VeskDataManager::resetForTesting();
        VeskAppUiFixture::TearDown();
    }
    Sheet& open(const std::string& weight) {
        sheet_ = platform::ViewController::make<Sheet>();
        // The weight and the closure are in place before the sheet is presented. Clearing handed_
        // lets a test open a second sheet and count only what that one hands back; the first
        // sheet's reference is not to be used from then on.
        sheet_->setWeight(weight);
        handed_.clear();
        sheet_->doneClosure = [this](const std::string& text) { handed_.push_back(text); };
        screen_->presentViewController(sheet_, true);
        // Moves the clock past the animated presentation, so frames are measured at rest.
        advance(0.5);
        window()->layoutIfNeeded();
        return *sheet_;
    }
    // The done button, or the backdrop above the sheet.
    void closeBy(const char* id) {
        // Wrapped in a std::string because == on two char pointers would compare addresses, not
        // texts. The backdrop is sent its touch event directly, while the other controls are found
        // by identifier and tapped.
        if (std::string(id) == "plateCalculator.backdrop")
            sheet_->bgView()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
        else
            ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(id)));
        advance(0.5);
    }
    std::shared_ptr<platform::ViewController> screen_;
    std::shared_ptr<Sheet> sheet_;
    std::vector<std::string> handed_;
};

// ---- Flows ----

// What a flow changes after opening.
enum class Change { None, TargetToZero, BarCleared, TargetTyped };

// The side lists the plates on one end of the bar, heaviest first. A tip of -1 means the target is
// met exactly and no note is shown; an empty handed list means that closing hands nothing back.
struct FlowCase {
    const char* name;
    const char* weight;
    Change change;
    const char* bar;
    std::vector<float> side;
    float tip;
    const char* closeBy;
    std::vector<std::string> handed;
};

class VeskPlateCalculatorFlow : public VeskPlateCalculator, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(VeskPlateCalculatorFlow, TheBarFollowsTheTargetAndClosingHandsItBack) {
    const auto& c = GetParam();
    auto& sheet = open(c.weight);
    switch (c.change) {
        case Change::None: break;
        // These two cases write to the sheet's values directly, whereas TargetTyped goes through
        // the text field and its editing event, the way typing does.
        case Change::TargetToZero: sheet.targetWeight().accept("0"); break;
        case Change::BarCleared: sheet.barWeight().accept(""); break;
        case Change::TargetTyped:
            sheet.targetWeightView()->tf()->setText("80.0");
            sheet.targetWeightView()->tf()->sendActionsForControlEvents(platform::kControlEventEditingChanged);
            break;
    }
    // Queued updates have to run before the layout, so that the fields, the drawing and the note
    // all show the new result.
    drain();
    window()->layoutIfNeeded();
    EXPECT_EQ(sheet.barWeightView()->tf()->text(), c.bar) << c.name;
    EXPECT_EQ(weightsOf(sheet.resultPlates().value()), c.side) << c.name;
    EXPECT_EQ(sheet.platePieceView()->platesView()->subviews().size(), c.side.size()) << c.name;
    EXPECT_FLOAT_EQ(sheet.tipWeight().value(), c.tip) << c.name;
    const std::string tip = sheet.tipView()->desLabel()->text();
    // With an exact loading the note takes no room at all: no text and no height.
    if (c.tip < 0) {
        EXPECT_DOUBLE_EQ(sheet.tipView()->frame().height(), 0) << c.name;
        EXPECT_EQ(tip, "") << c.name;
    } else {
        EXPECT_GE(sheet.tipView()->frame().height(), 20) << c.name;
        std::string ending = getFloatNumStringWithFloat(c.tip) + "kg";
        // The min keeps the start position from wrapping below zero when the note is shorter than
        // the ending; substr would throw on such a position, and now the comparison simply fails.
        EXPECT_EQ(tip.substr(tip.size() - std::min(tip.size(), ending.size())), ending) << c.name;
        // The number directly before the unit.
        EXPECT_NE(tip.size(), ending.size()) << c.name;
    }
    closeBy(c.closeBy);
    EXPECT_FALSE(sheet.isPresented());
    EXPECT_EQ(handed_, c.handed) << c.name;
}

// Hundred needs (100 - 20) / 2 = 40 a side, which is 25 + 15. CannotBeMet needs 21.25; the closest
// from below is 20 + 1, so the note says 20 + 2 * 21 = 62, yet the target handed back is still
// 62.5. TypedAsIs needs 30, or 25 + 5, and returns "80.0" with its zero. An empty or zero target
// hands nothing back, while a cleared bar does not stop the target from being returned.
INSTANTIATE_TEST_SUITE_P(
    Flows, VeskPlateCalculatorFlow,
    ::testing::Values(
        FlowCase{"Hundred", "100", Change::None, "20", {25, 15}, -1, "plateCalculator.done", {"100"}},
        FlowCase{"Empty", "", Change::None, "20", {}, 20, "plateCalculator.done", {}},
        FlowCase{"CannotBeMet", "62.5", Change::None, "20", {20, 1}, 62, "plateCalculator.done", {"62.5"}},
        FlowCase{"TargetZero", "100", Change::TargetToZero, "20", {}, 20, "plateCalculator.done", {}},
        FlowCase{"BarCleared", "100", Change::BarCleared, "", {}, 0, "plateCalculator.backdrop", {"100"}},
        FlowCase{"TypedAsIs", "100", Change::TargetTyped, "20", {25, 5}, -1, "plateCalculator.backdrop", {"80.0"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(VeskPlateCalculator, ASwitchedOffPlateIsStoredAndTheTargetStillHandedBack) {
    auto& sheet = open("100");
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("plates.item.25")));
    drain();
    // Without the 25 the 40 a side is loaded as 20 + 20, so the result follows the grid at once,
    // before anything is stored.
    EXPECT_EQ(weightsOf(sheet.resultPlates().value()), (std::vector<float>{20, 20}));
    EXPECT_FALSE(defaults().hasKey(VeskAvailablePlatesView::kSIUnAvailablePlateWeights));
    closeBy("plateCalculator.backdrop");
    auto stored = defaults().arrayForKey(VeskAvailablePlatesView::kSIUnAvailablePlateWeights);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, (platform::Array{platform::Value(std::string("25.0"))}));
    EXPECT_EQ(handed_, std::vector<std::string>{"100"});
    // Closed twice, handed back once.
    sheet.close();
    // The sheet can be closed again here because sheet_ still owns it after it has left the
    // screen.
    advance(0.5);
    EXPECT_EQ(handed_.size(), 1u);
}

TEST_F(VeskPlateCalculator, TheBarIsRememberedAndALongOneShownWhole) {
    auto& first = open("100");
    first.barWeightView()->tf()->setText("102.5");
    first.barWeightView()->tf()->sendActionsForControlEvents(platform::kControlEventEditingChanged);
    drain();
    closeBy("plateCalculator.done");
    // The second sheet reads the bar from the stored pounds, which give 102.5 kg again, and writes
    // it as "103". A shorter number keeps one decimal, as 44.0924524 gives "44.1", and a whole one
    // has none.
    EXPECT_EQ(open("100").barWeight().value(), "103");
    EXPECT_EQ(Sheet::barTextOf(44.0924524f), "44.1");
    EXPECT_EQ(Sheet::barTextOf(20), "20");
}

TEST_F(VeskPlateCalculator, TheSheetRisesFromBelowOverAHalfDarkBackdrop) {
    auto& sheet = open("100");
    EXPECT_DOUBLE_EQ(sheet.bgView()->alpha(), 0.5);
    // Top edge plus height equals the screen height, so the sheet rests on the bottom edge.
    EXPECT_DOUBLE_EQ(sheet.cornerBgView()->frame().minY(), VeskScreen::height() - sheet.sheetHeight());
    EXPECT_DOUBLE_EQ(sheet.cornerBgView()->frame().height(), sheet.sheetHeight());
    // The done button ends the content, 15 above the scroll view's end.
    auto done = sheet.doneBtn()->convertRectToView(sheet.doneBtn()->bounds(), sheet.scrollView().get());
    // The bottom safe height belongs to the scrolled content and comes on top of the 15. The
    // button's frame is converted first because contentSize is measured in the scroll view's own
    // coordinates.
    EXPECT_NEAR(sheet.scrollView()->contentSize().height, done.maxY() + 15 + VeskScreen::bottomSafeHeight(), 0.5);
}

TEST_F(VeskPlateCalculator, WithTheKeypadUpTheTipIsScrolledAboveIt) {
    auto& sheet = open("100");
    ASSERT_TRUE(sheet.targetWeightView()->tf()->becomeFirstResponder());
    advance(0.5);
    // Without a keypad the comparison further down would say nothing about scrolling, so the test
    // stops here if none came up.
    ASSERT_GT(sheet.keyboardHeight(), 0);
    // A target the plates cannot meet is needed to make the note appear; 100 was met exactly and
    // had none.
    sheet.targetWeightView()->tf()->setText("62.5");
    sheet.targetWeightView()->tf()->sendActionsForControlEvents(platform::kControlEventEditingChanged);
    advance(0.5);
    window()->layoutIfNeeded();
    ASSERT_FLOAT_EQ(sheet.tipWeight().value(), 62);
    auto tip = sheet.tipView()->convertRectToView(sheet.tipView()->bounds(), sheet.view().get());
    // The note's lower edge, after scrolling, has to stay at least 20 above the keypad's top, with
    // 0.5 allowed for rounding.
    EXPECT_LE(tip.maxY() + 20, sheet.view()->bounds().height() - sheet.keyboardHeight() + 0.5);
    EXPECT_GT(sheet.scrollView()->contentOffset().y, 0);
    // The bar row's done key puts the keypad away.
    sheet.barWeightView()->tf()->becomeFirstResponder();
    advance(0.5);
    // Calls the closure that the key would run; the bar field has the focus by then, so this also
    // covers moving from one field to the other.
    sheet.barWeightView()->nextClosure();
    advance(0.5);
    EXPECT_DOUBLE_EQ(sheet.keyboardHeight(), 0);
}

class VeskPlateCalculatorSmall : public VeskPlateCalculator {
protected:
    // Chosen in the constructor because that runs before SetUp(), where the window is made and the
    // screen's size starts to matter.
    VeskPlateCalculatorSmall() { useProfile("phone-320x480"); }
};

TEST_F(VeskPlateCalculatorSmall, TheSheetIsNoTallerThanTheScreenBelowTheBars) {
    auto& sheet = open("100");
    // On this screen the sheet's height is set by the limit, the screen less the status and
    // navigation bars, and not by its content.
    EXPECT_DOUBLE_EQ(sheet.sheetHeight(), VeskScreen::height() - VeskScreen::statusBarAndNavigationBarHeight());
    keepPNG("plate-calculator-320x480");
}

// ---- Pictures ----

struct PlatePictureCase {
    const char* name;
    int64_t unit;
    const char* language;
};

class VeskPlateCalculatorPictures : public VeskPlateCalculator,
                                    public ::testing::WithParamInterface<PlatePictureCase> {};

TEST_P(VeskPlateCalculatorPictures, TheSheet) {
    const auto& c = GetParam();
    // Language and unit are both set before open(), so the sheet is built with them from the
    // start.
    setAppLanguage(c.language);
    VeskDataManager::setUserWeightUnit(c.unit);
    // 62.5 kg cannot be met, so that picture includes the note. 135 lb is the 45 bar with one 45
    // on each side, an exact loading without a note.
    open(c.unit == 1 ? "62.5" : "135");
    keepPNG(std::string("plate-calculator-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Pictures, VeskPlateCalculatorPictures,
                         ::testing::Values(PlatePictureCase{"kg", 1, "en"}, PlatePictureCase{"lb", 0, "en"},
                                           PlatePictureCase{"ar", 1, "ar"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
