// The detail page's text rules as tables of cases (the use line of each kind of plan, the one-repetition
// maximum in both units and directions, the section header's note width and height for the four flag
// pairs), and the title's fit in the built-in and custom headers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskTrainLessonDetailSectionHeaderView.h"
#include "app/plans/VeskTrainLessonProfileHeaderView.h"
#include "app/plans/VeskTrainLessonTitleView.h"
#include "app/plans/VeskWorkoutDetailViewController.h"
#include "platform/ui/ConstraintMaker.h"
#include "tests/app/plans/VeskPlansFixture.h"

namespace {

using Page = VeskWorkoutDetailViewController;
using Header = VeskTrainLessonDetailSectionHeaderView;

// Noon (UTC) of 15 November 2023: the same day in every time zone the tests run in.
constexpr int64_t kNov15 = 1700049600000;

// One row of the table: the plan's id decides its kind, and the count and weight are handed
// straight to the text function, so no finished workout has to be stored.
struct UseLineCase {
    const char* label;
    int64_t workoutId;
    int64_t finished;
    // Already in the unit on show. The text prints it without conversion: 1234 with the unit set
    // to kilograms reads "1234 kg".
    double weight;
    const char* language;
    std::string expected;
};

// The plans fixture supplies the language and the settings, and the parameter supplies the case.
class VeskDetailUseLine : public VeskPlansFixture, public ::testing::WithParamInterface<UseLineCase> {};

TEST_P(VeskDetailUseLine, ReadsAsTheKindOfPlanSays) {
    const UseLineCase& c = GetParam();
    setAppLanguage(c.language);
    // Unit 1 is kilograms. It is set for each case because the line takes its unit from the
    // settings and not from an argument.
    VeskDataManager::setUserWeightUnit(1);
    VeskWorkoutModel plan(c.workoutId);
    // One date serves two lines: a custom plan shows it as the day it was created, a five-by-five
    // plan as the last time it was done.
    plan.orderTime = kNov15;
    EXPECT_EQ(Page::useLineText(plan, c.finished, c.weight), c.expected);
}

// The cases walk the branches. A custom plan shows its creation date until it is finished once,
// then the count, with "time" for 1 and "times" for 7, and the weight unless that is 0. 98.25 is
// exact in binary, so rounding to one decimal meets a true tie and is expected at 98.2. A
// five-by-five plan has a line once finished, and the built-in plan has none even with 4 workouts.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskDetailUseLine,
    ::testing::Values(UseLineCase{"CustomNeverFinished", 1700000000000, 0, 0, "en", "Created: Nov 15, 2023"},
                      UseLineCase{"CustomOnceWithWeight", 1700000000000, 1, 1234.0, "en",
                                  "Finished 1 time | 1234 kg lifted"},
                      UseLineCase{"CustomWithFractionalWeight", 1700000000000, 7, 98.25, "en",
                                  "Finished 7 times | 98.2 kg lifted"},
                      UseLineCase{"CustomBodyweightOnly", 1700000000000, 3, 0, "en", "Finished 3 times"},
                      UseLineCase{"FiveByFiveFinished", 113, 2, 500, "en", "Last time: Nov 15, 2023"},
                      UseLineCase{"FiveByFiveNeverFinished", 112, 0, 0, "en", ""},
                      UseLineCase{"BuiltIn", 101, 4, 900, "en", ""},
                      UseLineCase{"GermanKeepsEnglishMonths", 1700000000000, 0, 0, "de", "Erstellt: Nov 15, 2023"}),
    [](const auto& info) { return std::string(info.param.label); });

struct RMCase {
    const char* label;
    // The lift is given in pounds whatever the unit on show, so the kilogram cases include a
    // conversion: 66.1386786555 lb is 30 kg.
    double pounds;
    int64_t reps;
    // 1 shows kilograms, 0 shows pounds.
    int64_t unit;
    // Handed to the function as an argument, so these cases need no change of the app's language;
    // it swaps the number and the unit.
    bool rtl;
    const char* expected;
};

class VeskDetailRM : public VeskPlansFixture, public ::testing::WithParamInterface<RMCase> {};

TEST_P(VeskDetailRM, RoundsTheLiftInTheUnitThenEstimates) {
    const RMCase& c = GetParam();
    EXPECT_EQ(Page::rmText(c.pounds, c.reps, c.unit, c.rtl), c.expected);
}

// The order of rounding shows in the half-pound case: 62.5 becomes 63, and 63 × 10 / 30 + 63 = 84,
// while the unrounded weight would give 83.3. A single repetition bypasses the formula, which
// would turn 100 into 103.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskDetailRM,
    // 30 kg × 5 estimates 35 kg; 66.14 lb rounds to 66 before 66 × 5 / 30 + 66 = 77; 10 reps of 62.5 lb
    // round to 63 (halves away from zero), 83.99… rounds down to 83 … 84 exactly.
    ::testing::Values(RMCase{"Kilograms", 66.1386786555, 5, 1, false, "35 kg"},
                      RMCase{"KilogramsRightToLeft", 66.1386786555, 5, 1, true, "kg 35"},
                      RMCase{"Pounds", 66.1386786555, 5, 0, false, "77 lbs"},
                      RMCase{"PoundsRightToLeft", 66.1386786555, 5, 0, true, "lbs 77"},
                      RMCase{"HalfPoundRoundsUp", 62.5, 10, 0, false, "84 lbs"},
                      RMCase{"SingleRepetitionIsTheWeight", 100, 1, 0, false, "100 lbs"}),
    [](const auto& info) { return std::string(info.param.label); });

// Adds nothing to the fixture; it gives the header's tests a suite name of their own.
class VeskDetailSectionHeader : public VeskPlansFixture {};

TEST_F(VeskDetailSectionHeader, NoteWidthAndHeightFollowTheFlagsAlone) {
    const double line = veskFontOf(13, 20)->lineHeight();
    // Without a flag there is no note: its width is 0 and the header is just the title's line and
    // 32 points of space.
    EXPECT_EQ(Header::getSubTitleWidthIsEditByUser(false, false), 0);
    EXPECT_DOUBLE_EQ(Header::heightForViewWithIsEditByUser(false, false), line + 32);
    // Edited: the button never shows, so the note starts at the title and has the info icon's room too.
    const double edited = Header::getSubTitleWidthIsEditByUser(true, false);
    EXPECT_EQ(Header::getSubTitleWidthIsEditByUser(true, true), edited);
    // A plan that can be updated shows an icon before its note, which costs the note 17 points of
    // width.
    EXPECT_DOUBLE_EQ(Header::getSubTitleWidthIsEditByUser(false, true), edited - 17);
    EXPECT_GT(edited, 150);
    // The note must stay narrower than 375 - 54 = 321 points on the 375-point width used here.
    EXPECT_LT(edited, 375 - 18 - 18 - 18);
    // Once the plan is edited the second flag changes neither width nor height, so a plan with
    // both flags is laid out like an edited one.
    EXPECT_EQ(Header::heightForViewWithIsEditByUser(true, true), Header::heightForViewWithIsEditByUser(true, false));
    const double noteLine = veskFontOf(10, 14)->lineHeight();
    // The second flag is always the opposite of the first, which gives the two pairs (edited, not
    // updatable) and (not edited, updatable), each with its own note text and width.
    for (bool e : {true, false}) {
        const double h = Header::heightForViewWithIsEditByUser(e, !e);
        // The smallest possible height, with a note of one line: 32 + 5 = 37 points beside the two
        // lines of text. A note that wraps makes the header taller.
        EXPECT_GE(h, line + 32 + noteLine + 5 - 0.01) << e;
        const double note = textAutoHeightWithWidth(localizedText(Header::noteKey(e, !e)),
                                                    Header::getSubTitleWidthIsEditByUser(e, !e), veskFontOf(10, 14));
        // The same 37 points split as 22 + 5 + 10, now with the measured height of the note in its
        // own width, so a longer translation is followed exactly.
        EXPECT_NEAR(h, line + 22 + note + 5 + 10, 0.01) << e;
    }
}

TEST_F(VeskDetailSectionHeader, EditedAndUpdatableShowsTheEditedNoteWithoutIconsOrButton) {
    struct Case {
        // The first flag says the plan was edited by hand, the second that it can be updated.
        bool e, u;
        const char* note;
        bool button;
    };
    auto shown = std::make_shared<Header>(platform::Rect{0, 0, 375, 100});
    Header& header = *shown;
    int taps = 0;
    // Captures the counter by reference, so the block must not be called after the test ends.
    header.updateBlock = [&] { ++taps; };
    // One header goes through the cases in turn, so each configuration has to undo the one before:
    // the third shows button and icons, and the fourth must hide them again.
    for (const Case& c : {Case{true, true, "Edited by you", false}, Case{true, false, "Edited by you", false},
                          Case{false, true, "Based on your earlier profile", true}, Case{false, false, "", false}}) {
        // A count of 1 for edited cases and 6 for the others checks the singular and the plural on
        // the way.
        header.configWithCount(c.e ? 1 : 6, c.e, c.u);
        EXPECT_EQ(header.titleLabel()->text(), c.e ? "1 Exercise" : "6 Exercises");
        EXPECT_EQ(header.subTitleLabel()->text(), c.note);
        EXPECT_EQ(header.subTitleLabel()->isHidden(), !c.e && !c.u);
        EXPECT_EQ(header.updateBtn()->isHidden(), !c.button);
        EXPECT_EQ(header.rightImageView()->isHidden(), !c.button);
        EXPECT_EQ(header.leftImageView()->isHidden(), !c.button);
        // The event goes straight to the control and not through a touch on screen, so it arrives
        // even while the button is hidden. That is why four cases give four taps although the
        // button shows in one of them.
        header.updateBtn()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
        advance(1.1);  // past the button's repeat guard
    }
    EXPECT_EQ(taps, 4) << "the button reports every tap to the block";
    header.updateBlock = nullptr;
    // With no block set a tap must simply do nothing; the test passes here if the call returns.
    header.updateBtn()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
}

class VeskDetailProfileHeader : public VeskPlansFixture {
protected:
    // Counts the two halves separately, so a tap reported to the wrong side would show as 0 and 2.
    struct Edits : VeskTrainLessonProfileHeaderViewDelegate {
        int left = 0, right = 0;
        void leftEdit() override { ++left; }
        void rightEdit() override { ++right; }
    };
};

TEST_F(VeskDetailProfileHeader, HalvesReportTheirTapsAndLongTitlesScrollInTheReadingDirection) {
    // A header is built per language, after the language is set, because the scroll direction of a
    // long title follows it.
    for (const char* language : {"en", "ar"}) {
        setAppLanguage(language);
        const double height = VeskTrainLessonProfileHeaderView::heightForView();
        auto header = std::make_shared<VeskTrainLessonProfileHeaderView>(platform::Rect{0, 0, 375, height});
        window()->rootView()->addSubview(header);
        header->configEquipmentShowWithValue("3 selected");
        // Long enough to overflow half a card; the header adds " 1RM" to the name.
        header->configRMShowWithName("Barbell bench press with a pause at the chest on every repetition");
        header->configRMShowWithValue("80 kg");
        window()->layoutIfNeeded();
        // The height is a fixed figure that the list can use before the texts are known, so
        // filling the header must leave it unchanged.
        EXPECT_EQ(VeskTrainLessonProfileHeaderView::heightForView(), height) << "the texts never change it";
        EXPECT_EQ(header->rightShowTitleLabel()->text(),
                  "Barbell bench press with a pause at the chest on every repetition 1RM");
        // The scrolling label lies exactly over the small title's place, so it may be read in its
        // stead.
        EXPECT_EQ(header->rightShowTitleLabel()->frame(), header->rightTitleLabel()->frame()) << language;
        // The short equipment title on the left fits and must stand still, so scrolling is decided
        // for each label by itself.
        EXPECT_TRUE(header->rightShowTitleLabel()->isScrolling()) << language;
        EXPECT_FALSE(header->leftShowTitleLabel()->isScrolling()) << language;
        EXPECT_EQ(header->rightShowTitleLabel()->scrollDirection(),
                  *language == 'a' ? platform::MarqueeScrollDirection::Right : platform::MarqueeScrollDirection::Left);
        // The value sits under its small title within the card.
        EXPECT_GE(header->rightContentLabel()->frame().minY(), header->rightTitleLabel()->frame().maxY()) << language;

        // This tap comes before a delegate is set. It must be harmless and must not be kept for
        // later, since the left count is expected at 1 after the next one.
        header->leftBgControl()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
        auto edits = std::make_shared<Edits>();
        header->setDelegate(edits);
        header->leftBgControl()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
        header->rightBgControl()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
        EXPECT_EQ(edits->left, 1) << language;
        EXPECT_EQ(edits->right, 1) << language;
        // Taken out of the window so that the header of the next language does not lie over this
        // one.
        header->removeFromSuperview();
    }
}

class VeskDetailTitleFit : public VeskPlansFixture {
protected:
    // The argument tells a built-in plan from a custom one: true keeps the view's own title font,
    // false gives it the smaller one a custom plan uses.
    std::shared_ptr<VeskTrainLessonTitleView> titleView(bool inside) {
        auto view = std::make_shared<VeskTrainLessonTitleView>();
        const platform::ViewPtr& holder = window()->rootView();
        holder->addSubview(view);
        // Top, left and right are fixed and the height is left open, so the view decides its own
        // height and the tests can read it from the frame.
        view->mas_makeConstraints([&](platform::ConstraintMaker& make) { make.top().left().right().equalTo(*holder); });
        if (!inside) view->setTitleFont(veskFontOf(13, 24));
        return view;
    }
    static double size(const VeskTrainLessonTitleView& view) { return view.titleLabel()->font()->pointSize(); }
    // The size a built-in title starts from, and so the upper limit when a long name is shrunk.
    const double largest = veskFontOf(13, 30)->pointSize();
};

TEST_F(VeskDetailTitleFit, ALongBuiltInNameShrinksInTenthsUntilItFitsBesideTheUseLineAShortOneStays) {
    auto view = titleView(true);
    view->configWithTitle("FULL BODY", "", nullptr, platform::Color::redColor(), "FB", true);
    EXPECT_DOUBLE_EQ(size(*view), largest);

    const std::string longName = "UPPER BODY STRENGTH AND CONDITIONING FOR ADVANCED LIFTERS";
    view->configWithTitle(longName, "Last time: Nov 15, 2023", nullptr, platform::Color::redColor(), "UB", true);
    // Read after the configuration, which has already chosen the size; the lines below work out
    // the same limits from the outside.
    const double fitted = size(*view);
    EXPECT_LT(fitted, largest);
    EXPECT_GE(fitted, VeskTrainLessonTitleView::kSmallestTitleSize);
    const double width = view->titleLabel()->frame().size.width;
    // What is left for the title in the fixed 120 points once the use line and a gap of 7 are
    // taken off.
    const double room = 120 - view->timeLabel()->frame().size.height - 7;
    const auto font = veskFontOf(13, 30);
    EXPECT_LE(textAutoHeightWithWidth(longName, width, font->fontWithSize(fitted)), room);
    // With the check before it this brackets the result: the chosen size fits and one a tenth
    // larger does not, so the search did not stop too early or shrink too far.
    EXPECT_GT(textAutoHeightWithWidth(longName, width, font->fontWithSize(fitted + 0.1)), room) << "the largest that fits";
    EXPECT_EQ(view->frame().size.height, 120);

    // A name that fits at no size stops at the smallest size.
    EXPECT_DOUBLE_EQ(VeskTrainLessonTitleView::fittingTitleFont(longName, 40, 10)->pointSize(),
                     VeskTrainLessonTitleView::kSmallestTitleSize);
}

TEST_F(VeskDetailTitleFit, ACustomTitleEndsNearItsSetSizeAndTheHeaderGrowsByALinePerWrap) {
    auto view = titleView(false);
    view->configWithTitle("LEGS", "Created: Nov 15, 2023", nullptr, platform::Color::redColor(), "", false);
    // The height with a title of one line is the base that the growth of the long title is
    // measured from.
    const double oneLine = view->frame().size.height;
    EXPECT_NEAR(size(*view), veskFontOf(13, 24)->pointSize(), 1.0);
    view->configWithTitle("LEGS AND GLUTES AND SHOULDERS AND EVERYTHING ELSE", "Created: Nov 15, 2023", nullptr,
                          platform::Color::redColor(), "", false);
    const double line = view->titleLabel()->font()->lineHeight();
    // Turns the growth back into a number of added lines. If the header grew by 58 with lines of
    // 29, this gives 2, and the height must then match the base plus two lines within 1.5 points.
    const double lines = std::round((view->frame().size.height - oneLine) / line);
    EXPECT_GE(lines, 1);
    EXPECT_NEAR(view->frame().size.height, oneLine + lines * line, 1.5);
    // A custom plan is configured without an icon and with an empty short name, so neither view
    // may take up room in the header.
    EXPECT_TRUE(view->iconImageView()->isHidden());
    EXPECT_TRUE(view->abbreviatedNameLabel()->isHidden());
}

}  // namespace
