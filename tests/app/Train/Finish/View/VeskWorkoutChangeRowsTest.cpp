// The plan-change rows headless with the app's package: the set texts by set type in both directions, the
// two set columns (badges 25 apart, the longer column closing the area, the narrow sizes, one shared value
// font), the name lines from the catalogue, the superset lists, the wrapping reorder title, the check mark,
// touches on the lists reaching the row, the mirrored layout; a picture of every kind in English and Arabic.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Train/Finish/VeskWorkoutUpdateAlertController.h"
#include "app/Train/Finish/View/VeskWorkoutUpdateReorderView.h"
#include "app/Train/Finish/View/VeskWorkoutUpdateReplacedView.h"
#include "app/Train/Finish/View/VeskWorkoutUpdateSupersetChangedView.h"
#include "app/Train/Finish/View/VeskWorkoutUpdateSupersetCreatedView.h"
#include "app/Train/Finish/View/VeskWorkoutUpdateValueChangedView.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace {

using platform::ConstraintMaker;
using Kind = VeskWorkoutChangedType;
using ChangedRow = VeskWorkoutValueChangedView;
using ValueRow = VeskWorkoutUpdateValueChangedView;

// Exercises of the packaged catalogue; the set type comes from there.
constexpr int64_t kRowSquat = 10064;  // weight and repetitions
constexpr int64_t kRowBandCurl = 10085;  // repetitions only
constexpr int64_t kRowFarmersWalk = 10103;  // weight and time
constexpr int64_t kRowPlank = 10113;  // time only

// Builds an exercise with a number of equal sets. Weights are given in kilograms and stored in
// pounds, so 50 becomes about 110.2. For timed sets `reps` holds the seconds, and with zero sets
// the list stays empty.
std::shared_ptr<VeskActionModel> entry(int64_t actionId, size_t sets, int64_t reps = 10, double kilograms = 50) {
    auto e = std::make_shared<VeskActionModel>();
    e->actionId = actionId;
    for (size_t i = 0; i < sets; ++i) {
        auto s = std::make_shared<VeskActionSetModel>();
        s->reps = reps;
        s->setWeight(kilograms * VeskDefaultWeight::kPoundsPerKilogram);
        e->roundList.push_back(s);
    }
    return e;
}

// Sets nothing but the kind. Each test fills in the fields that its row reads.
std::shared_ptr<VeskWorkoutChangedViewModel> change(Kind type) {
    return std::make_shared<VeskWorkoutChangedViewModel>(type);
}

// Places rows one below another in a holder as wide as the dialog's rows. The holder has no height
// of its own: it ends where the last row ends.
class VeskChangeRows : public VeskLoggerFixture {
protected:
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        // Set after the base SetUp, so the "kg" texts do not depend on what that leaves behind.
        VeskDataManager::setUserWeightUnit(VeskDefaultWeight::kKilograms);
        holder_ = std::make_shared<platform::View>();
        holder_->setBackgroundColor(platform::Color::whiteColor());
        root()->addSubview(holder_);
        holder_->mas_makeConstraints([&](ConstraintMaker& make) {
            // Top and sides only. The bottom is supplied by `stack`, which ties it to the row
            // added last.
            make.top().equalTo(root().get()).offset(50);
            make.left().equalTo(root().get()).offset(45);
            make.right().equalTo(root().get()).offset(-45);
        });
    }

    // The row filled and laid out as the dialog places it (screen width − 90).
    template <class R = ChangedRow>
    std::shared_ptr<R> show(const VeskWorkoutChangedViewModel& model) {
        // The row comes from the dialog's own factory and is then cast to the expected class, so a
        // kind that is mapped to the wrong view gives null and fails here.
        auto row = std::dynamic_pointer_cast<R>(VeskWorkoutUpdateAlertController::makeRow(model.type));
        EXPECT_TRUE(row);
        if (!row) return nullptr;
        row->configWithModel(model);
        row->setSelected(true);
        stack(row);
        return row;
    }
    // Adds the row below the previous one, 10 apart, or at the holder's top when it is the first.
    void stack(const std::shared_ptr<ChangedRow>& row) {
        auto* box = static_cast<platform::LayoutItem*>(holder_.get());
        holder_->addSubview(row);
        row->mas_makeConstraints([&](ConstraintMaker& make) {
            make.left().right().equalTo(box);
            if (last_)
                make.top().equalTo(last_->mas_bottom()).offset(10);
            else
                make.top().equalTo(box);
        });
        // The previous row must let go of the holder's bottom before the new one takes it. With
        // both tied to the same edge while 10 apart, the constraints would contradict each other.
        if (lastBottom_) lastBottom_->uninstall();
        auto made = row->mas_makeConstraints([&](ConstraintMaker& make) { make.bottom().equalTo(box); });
        lastBottom_ = made.empty() ? nullptr : made.front();
        last_ = row;
        // Lays out at once, so callers can read frames straight after `show`.
        window()->layoutIfNeeded();
    }
    // The view's rectangle in the coordinates of an ancestor, for comparing views that are not
    // direct siblings.
    static platform::Rect in(const platform::View& view, const platform::View& ancestor) {
        return view.convertRectToView(view.bounds(), &ancestor);
    }

    // These three describe one stack and must be cleared together when the holder is emptied, as
    // the picture test does between its pages.
    platform::ViewPtr holder_;
    std::shared_ptr<ChangedRow> last_;
    std::shared_ptr<platform::MakerConstraint> lastBottom_;
};

// ---- Set texts

struct SetTextCase {
    // `reps` serves as a number of seconds in the timed cases, so 90 is expected through the same
    // time format the app uses.
    const char* name;
    int64_t setType;
    int64_t reps;
    int64_t weightUnit;
    bool rightToLeft;
    std::string expected;
};

class VeskChangeRowSetText : public VeskChangeRows, public ::testing::WithParamInterface<SetTextCase> {};

// The set type is passed separately from the set, so every case can use the same squat entry
// whatever type the catalogue gives it.
TEST_P(VeskChangeRowSetText, ReadsBySetTypeAndDirection) {
    const SetTextCase& c = GetParam();
    VeskDataManager::setUserWeightUnit(c.weightUnit);
    auto e = entry(kRowSquat, 1, c.reps, 50);
    EXPECT_EQ(ChangedRow::setText(*e->roundList[0], c.setType, c.rightToLeft), c.expected);
}

// Right to left turns around both the halves and the weight itself: "50kg×12" becomes "12×kg50".
// Unit 2 is not known, so the number stays in stored pounds without a unit: 50 kg reads 110.2.
// Type 4 gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Sets, VeskChangeRowSetText,
    ::testing::Values(SetTextCase{"KilogramsLeftToRight", 0, 12, 1, false, "50kg×12"},
                      SetTextCase{"KilogramsRightToLeft", 0, 12, 1, true, "12×kg50"},
                      SetTextCase{"UnknownUnit", 0, 12, 2, false, "110.2×12"},
                      SetTextCase{"WeightAndTime", 1, 90, 1, false, "50kg×" + VeskDate::hourStringWithSecond(90)},
                      SetTextCase{"WeightAndTimeRightToLeft", 1, 90, 1, true, VeskDate::hourStringWithSecond(90) + "×kg50"},
                      SetTextCase{"Timed", 3, 75, 1, false, VeskDate::hourStringWithSecond(75)},
                      SetTextCase{"UnknownType", 4, 12, 1, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskChangeRows, RepsOnlySetsCountOneOrMore) {
    // Zero takes the singular text just like one; the plural starts at two.
    for (auto [n, key] : {std::pair<int64_t, const char*>{0, "x_rep"}, {1, "x_rep"}, {2, "x_reps"}, {15, "x_reps"}}) {
        auto e = entry(kRowBandCurl, 1, n, 0);
        EXPECT_EQ(ChangedRow::setText(*e->roundList[0], 2, false),
                  platform::formatRuntime(localizedText(key), {std::to_string(n)}))
            << n;
    }
}

// ---- The set columns

struct ColumnCase {
    // The sets on each side, and whether the workout's column on the right is the one that reaches
    // the bottom of the area. On a tie it is the right one.
    size_t planSets, workoutSets;
    bool rightCloses;
};

class VeskChangeRowColumns : public VeskChangeRows, public ::testing::WithParamInterface<ColumnCase> {};

// The area's height must come from the longer column, whichever side it is on, so that neither
// column is cut off.
TEST_P(VeskChangeRowColumns, TheLongerColumnClosesTheItemsArea) {
    const ColumnCase& c = GetParam();
    auto model = change(Kind::valueChanged);
    model->originalAction = entry(kRowSquat, c.planSets, 10);
    model->action = entry(kRowSquat, c.workoutSets, 12);
    auto row = show<ValueRow>(*model);
    ASSERT_EQ(row->planBadges().size(), c.planSets);
    ASSERT_EQ(row->workoutBadges().size(), c.workoutSets);
    const platform::View& items = *row->itemsView();
    for (size_t i = 0; i < c.planSets; ++i) {
        EXPECT_EQ(row->planBadges()[i]->text(), std::to_string(i + 1));
        // Badges start every 25 from the top, so the third one is at 50.
        EXPECT_DOUBLE_EQ(row->planBadges()[i]->frame().minY(), 25.0 * static_cast<double>(i));
    }
    for (size_t j = 0; j < c.workoutSets; ++j)
        EXPECT_DOUBLE_EQ(row->workoutBadges()[j]->frame().minY(), 25.0 * static_cast<double>(j));
    const size_t longer = std::max(c.planSets, c.workoutSets);
    // The last badge starts at 25 times the number of sets before it and is 15 high. With 3 and 4
    // sets the area is 25 × 3 + 15 = 90.
    EXPECT_NEAR(items.bounds().height(), 25.0 * static_cast<double>(longer - 1) + 15, 0.01);
    const auto& closing = c.rightCloses ? row->workoutBadges().back() : row->planBadges().back();
    EXPECT_NEAR(closing->frame().maxY(), items.bounds().height(), 0.01);
    EXPECT_EQ(row->nameLabel()->text(), ChangedRow::catalogueName(kRowSquat));
    // Without this, a name missing from the catalogue would pass the comparison above with both
    // sides empty.
    EXPECT_FALSE(row->nameLabel()->text().empty());
    EXPECT_EQ(row->planValues()[0]->text(), "50kg×10");
    EXPECT_EQ(row->workoutValues()[0]->text(), "50kg×12");
    EXPECT_EQ(row->valueFont()->pointSize(), veskFontOf(10, 14)->pointSize()) << "short texts keep the font";
    // The row ends 20 below the items.
    EXPECT_NEAR(row->bounds().height() - in(items, *row).maxY(), 20, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Counts, VeskChangeRowColumns,
                         ::testing::Values(ColumnCase{3, 4, true}, ColumnCase{4, 2, false}, ColumnCase{3, 3, true}));

// One text that does not fit must reduce the font for both columns. The weight of 1000.5 kg makes
// the texts too wide.
TEST_F(VeskChangeRows, AWordTooWideShrinksEveryValueAlike) {
    auto model = change(Kind::valueChanged);
    model->originalAction = entry(kRowSquat, 2, 10, 1000.5);
    model->action = entry(kRowSquat, 3, 12, 1000.5);
    // Gives the last set a shorter text, "1000.5kg×5" beside "1000.5kg×12", which must still take
    // the reduced size and not keep a larger one of its own.
    model->action->roundList[2]->reps = 5;
    auto row = show<ValueRow>(*model);
    const double size = row->valueFont()->pointSize();
    EXPECT_LT(size, veskFontOf(10, 14)->pointSize());
    for (const auto* column : {&row->planValues(), &row->workoutValues()})
        for (const auto& value : *column) EXPECT_DOUBLE_EQ(value->font()->pointSize(), size);
}

// An exercise without planned sets has no values for the arrow to follow, so its place comes from
// fixed distances: 15 + 15 + 30 puts it at 60. The two workout sets alone give the height, 25 + 15
// = 40.
TEST_F(VeskChangeRows, WithoutPlanSetsTheArrowStandsAfterTheBadgeColumn) {
    auto model = change(Kind::valueChanged);
    model->originalAction = entry(kRowSquat, 0);
    model->action = entry(kRowSquat, 2, 12);
    auto row = show<ValueRow>(*model);
    EXPECT_TRUE(row->planBadges().empty());
    ASSERT_EQ(row->workoutBadges().size(), 2u);
    EXPECT_NEAR(row->indicatorImageView()->frame().minX(), 15 + 15 + 30, 0.01);
    EXPECT_NEAR(row->itemsView()->bounds().height(), 40, 0.01);
}

// Covers the set types that the squat does not have, with the type read from the catalogue through
// the model.
TEST_F(VeskChangeRows, EachSetTypeFillsItsColumn) {
    for (int64_t id : {kRowBandCurl, kRowFarmersWalk, kRowPlank}) {
        auto model = change(Kind::valueChanged);
        model->originalAction = entry(id, 1, 30);
        model->action = entry(id, 1, 45);
        auto row = show<ValueRow>(*model);
        ASSERT_EQ(row->planValues().size(), 1u) << id;
        // The expected text is built with the entry's own set type, so a row that used another
        // type would differ. The check for an empty text below keeps two blank results from
        // passing as equal.
        EXPECT_EQ(row->planValues()[0]->text(), ChangedRow::setText(*model->originalAction->roundList[0],
                                                             model->originalAction->actionSetType(), false));
        EXPECT_FALSE(row->planValues()[0]->text().empty()) << id;
    }
}

class VeskChangeRowSizes : public VeskChangeRows, public ::testing::WithParamInterface<const char*> {
protected:
    // Chosen before SetUp runs, so that the screen already has this size when the holder and the
    // rows are laid out.
    VeskChangeRowSizes() { useProfile(GetParam()); }
};

// The narrow screen uses smaller badges, a smaller arrow and tighter gaps, so that both columns
// still end inside the row.
TEST_P(VeskChangeRowSizes, BadgesArrowAndGapsFollowTheScreen) {
    const bool narrow = std::string(GetParam()) == "phone-320x568";
    const auto m = ValueRow::metrics(narrow);
    auto model = change(Kind::valueChanged);
    model->originalAction = entry(kRowSquat, 2, 10);
    model->action = entry(kRowSquat, 2, 12);
    auto row = show<ValueRow>(*model);
    const auto& badge = *row->planBadges()[0];
    EXPECT_DOUBLE_EQ(badge.frame().width(), narrow ? 12 : 15);
    EXPECT_DOUBLE_EQ(badge.font()->pointSize(), veskFontOf(12, narrow ? 7 : 10)->pointSize());
    const auto arrow = row->indicatorImageView()->frame();
    EXPECT_DOUBLE_EQ(arrow.width(), narrow ? 15 : 18);
    // The arrow stands behind the widest planned value, so the gap is measured from the largest
    // right edge and not from the first value.
    double widest = 0;
    for (const auto& v : row->planValues()) widest = std::max(widest, v->frame().maxX());
    EXPECT_NEAR(arrow.minX() - widest, m.arrowGap, 0.6);
    EXPECT_NEAR(row->workoutBadges()[0]->frame().minX() - arrow.maxX(), narrow ? 8 : 30, 0.01);
    EXPECT_LE(row->workoutValues()[0]->frame().maxX(), row->itemsView()->bounds().width()) << "inside the row";
}

// The profile names contain hyphens, which gtest does not allow in test names, so each gets a
// plain word.
INSTANTIATE_TEST_SUITE_P(Screens, VeskChangeRowSizes, ::testing::Values("phone-375", "phone-320x568"),
                         [](const auto& info) { return std::string(info.param) == "phone-375" ? "Normal" : "Narrow"; });

// ---- Names, lists, titles and the check mark

TEST_F(VeskChangeRows, NameLinesComeFromTheCatalogueAndAMissingOneStaysEmpty) {
    auto added = change(Kind::add);
    added->action = entry(kRowFarmersWalk, 1);
    auto row = show(*added);
    EXPECT_EQ(row->nameLabel()->text(), ChangedRow::catalogueName(kRowFarmersWalk));
    EXPECT_EQ(row->titleLabel()->text(), localizedText("added"));

    auto removed = change(Kind::removed);
    // An id without a catalogue entry. The name must be an empty text, and its line must keep a
    // height of 20 so that the row does not collapse.
    removed->originalAction = entry(999999, 1);
    auto missing = show(*removed);
    EXPECT_EQ(missing->nameLabel()->text(), "");
    EXPECT_GE(missing->nameLabel()->frame().height(), 20 - 0.01) << "the line keeps its height";

    auto replaced = change(Kind::replaced);
    replaced->action = entry(kRowFarmersWalk, 1);
    // The old exercise is given by id alone and the new one as an entry, and the row must look up
    // both names. It has two labels of its own, so the single name line of the base row is hidden.
    replaced->replaceActionId = kRowSquat;
    auto swap = show<VeskWorkoutUpdateReplacedView>(*replaced);
    EXPECT_EQ(swap->originalNameLabel()->text(), ChangedRow::catalogueName(kRowSquat));
    EXPECT_EQ(swap->newNameLabel()->text(), ChangedRow::catalogueName(kRowFarmersWalk));
    EXPECT_TRUE(swap->nameLabel()->isHidden());
}

TEST_F(VeskChangeRows, SupersetListsHoldOneLabelPerMemberAndRefill) {
    auto created = change(Kind::supersetCreated);
    // With a single member the same label is first and last, so it has to touch both the top and
    // the bottom of the list.
    created->supersetActions = VeskWorkoutChangedViewModel::Entries{entry(kRowSquat, 1)};
    auto row = show<VeskWorkoutUpdateSupersetCreatedView>(*created);
    const auto& names = *row->namesView();
    ASSERT_EQ(names.subviews().size(), 1u);
    const auto label = names.subviews()[0]->frame();
    EXPECT_NEAR(label.minY(), 0, 0.01);
    EXPECT_NEAR(label.maxY(), names.bounds().height(), 0.01);
    EXPECT_EQ(row->titleLabel()->text(), platform::formatRuntime(localizedText("xx_created"), {localizedText("superset_gpt")}));

    // The same row is filled again: three labels are right, while four would mean that the old one
    // was left in place.
    created->supersetActions = VeskWorkoutChangedViewModel::Entries{entry(kRowSquat, 1), entry(kRowFarmersWalk, 1), entry(kRowPlank, 1)};
    row->configWithModel(*created);
    window()->layoutIfNeeded();
    EXPECT_EQ(names.subviews().size(), 3u) << "a second fill replaces the first";

    // An empty list must also clear the labels of the fill before it.
    created->supersetActions = VeskWorkoutChangedViewModel::Entries{};
    row->configWithModel(*created);
    EXPECT_TRUE(names.subviews().empty());
}

TEST_F(VeskChangeRows, TheRemovedSupersetsTitleIsCapitalisedWordByWord) {
    auto removed = change(Kind::supersetRemoved);
    removed->supersetActions = VeskWorkoutChangedViewModel::Entries{entry(kRowSquat, 1), entry(kRowFarmersWalk, 1)};
    auto row = show(*removed);
    // The expected title is formatted first and capitalised afterwards, so the inserted superset
    // word is capitalised too.
    EXPECT_EQ(row->titleLabel()->text(),
              platform::text::capitalized(
                  platform::formatRuntime(localizedText("recovery_removed"), {localizedText("superset_gpt")})));
}

TEST_F(VeskChangeRows, TheReorderTitleWrapsAndTheCheckStaysCentred) {
    // Narrows the holder to 110 so that the title has to wrap. On a screen 375 wide the offset is
    // -220, which puts the right edge at 155, 110 beyond the left edge at 45.
    holder_->mas_updateConstraints([&](ConstraintMaker& make) {
        make.right().equalTo(root().get()).offset(-(root()->bounds().width() - 45 - 110));
    });
    auto row = show<VeskWorkoutUpdateReorderView>(*change(Kind::exercisesReorder));
    const auto title = row->titleLabel()->frame();
    EXPECT_GT(title.height(), veskFontOf(12, 18)->lineHeight() * 1.5) << "more than one line";
    // The row's height follows the wrapped title plus 28, and the check mark must move with it to
    // stay in the middle.
    EXPECT_NEAR(row->bounds().height(), title.height() + 28, 0.01);
    EXPECT_NEAR(row->selectedImageView()->frame().midY(), row->bounds().height() / 2, 0.01);
}

TEST_F(VeskChangeRows, TheCheckMarkFollowsTheSelectedState) {
    // Made directly and not through `show`, which selects the row and would hide the state before
    // the first call.
    auto row = VeskWorkoutUpdateAlertController::makeRow(Kind::add);
    EXPECT_FALSE(row->selectedImageView()->image()) << "no image until first set";
    row->setSelected(true);
    EXPECT_TRUE(platform::same(row->selectedImageView()->image(), imageNamed("icon_selected_black")));
    row->setSelected(false);
    EXPECT_TRUE(platform::same(row->selectedImageView()->image(), imageNamed("icon_unselected_gray")));
}

// The lists, labels and arrow lie on top of the row, and a tap on one of them must still count as
// a tap on the row, or large parts of it could not be ticked.
TEST_F(VeskChangeRows, ATapOnAListReachesTheRow) {
    auto changed = change(Kind::supersetChanged);
    changed->supersetActions = VeskWorkoutChangedViewModel::Entries{entry(kRowSquat, 1), entry(kRowFarmersWalk, 1)};
    changed->supersetNewActions = VeskWorkoutChangedViewModel::Entries{entry(kRowSquat, 1), entry(kRowPlank, 1)};
    auto supersets = show<VeskWorkoutUpdateSupersetChangedView>(*changed);
    auto values = change(Kind::valueChanged);
    values->originalAction = entry(kRowSquat, 2);
    values->action = entry(kRowSquat, 3);
    auto sets = show<ValueRow>(*values);
    int taps = 0;
    // The two rows have different classes, so both are cast to their common base to fit in one
    // list. They share the counter, and the four taps below must add up to 4.
    for (const auto& row :
         {std::static_pointer_cast<ChangedRow>(supersets), std::static_pointer_cast<ChangedRow>(sets)})
        row->addTarget([&taps](platform::Control&, const platform::Event*) { ++taps; },
                       platform::kControlEventTouchUpInside);
    EXPECT_TRUE(driver().tap(supersets->toNamesView()->subviews().at(0)));
    EXPECT_TRUE(driver().tap(supersets->fromNamesView()));
    EXPECT_TRUE(driver().tap(sets->workoutValues().at(1)));
    EXPECT_TRUE(driver().tap(sets->indicatorImageView()));
    EXPECT_EQ(taps, 4);
}

TEST_F(VeskChangeRows, RightToLeftMirrorsTheRows) {
    // Switched before the rows are made, so they are built and filled in the mirrored direction.
    setAppLanguage("ar");
    auto replaced = change(Kind::replaced);
    replaced->action = entry(kRowFarmersWalk, 1);
    replaced->replaceActionId = kRowSquat;
    auto swap = show<VeskWorkoutUpdateReplacedView>(*replaced);
    EXPECT_EQ(swap->fromLabel()->textAlignment(), platform::TextAlignment::Left);
    EXPECT_NEAR(swap->titleLabel()->frame().maxX(), swap->bounds().width() - 16, 0.01) << "leading from the right";
    // The check mark changes sides as well and now stands to the left of the title.
    EXPECT_LT(swap->selectedImageView()->frame().minX(), swap->titleLabel()->frame().minX());

    auto created = change(Kind::supersetCreated);
    created->supersetActions = VeskWorkoutChangedViewModel::Entries{entry(kRowSquat, 1)};
    auto row = show<VeskWorkoutUpdateSupersetCreatedView>(*created);
    auto name = std::dynamic_pointer_cast<platform::Label>(row->namesView()->subviews().at(0));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->textAlignment(), platform::TextAlignment::Right);

    auto values = change(Kind::valueChanged);
    values->originalAction = entry(kRowSquat, 1, 10);
    values->action = entry(kRowSquat, 1, 12);
    auto sets = show<ValueRow>(*values);
    EXPECT_EQ(sets->planValues()[0]->text(), "10×kg50");
    // The plan's column is the leading one, so in this direction its badges lie to the right of
    // the workout's.
    EXPECT_GT(sets->planBadges()[0]->frame().minX(), sets->workoutBadges()[0]->frame().minX()) << "plan on the right";
    const auto original = imageNamed("icon_general_change");
    const auto shown = sets->indicatorImageView()->image();
    // Both images must exist first; otherwise a missing one would also count as different from the
    // other and pass as mirrored.
    ASSERT_TRUE(shown && original);
    EXPECT_FALSE(platform::same(shown, original)) << "the arrow is mirrored";
}

// ---- Pictures

class VeskChangeRowShots : public VeskChangeRows, public ::testing::WithParamInterface<const char*> {};

TEST_P(VeskChangeRowShots, EveryKind) {
    // Comes before any row is built, since the texts and the direction depend on it.
    setAppLanguage(GetParam());
    std::vector<std::shared_ptr<VeskWorkoutChangedViewModel>> models;
    auto values = change(Kind::valueChanged);
    values->originalAction = entry(kRowSquat, 3, 10);
    // Differs from the plan in the number of sets, the repetitions and the weight, so the picture
    // shows columns of unequal length.
    values->action = entry(kRowSquat, 4, 12, 52.5);
    auto added = change(Kind::add);
    added->action = entry(kRowFarmersWalk, 1);
    auto removed = change(Kind::removed);
    removed->originalAction = entry(kRowBandCurl, 1);
    auto replaced = change(Kind::replaced);
    replaced->action = entry(kRowFarmersWalk, 1);
    replaced->replaceActionId = kRowSquat;
    auto created = change(Kind::supersetCreated);
    created->supersetActions = VeskWorkoutChangedViewModel::Entries{entry(kRowSquat, 1), entry(kRowFarmersWalk, 1)};
    auto changed = change(Kind::supersetChanged);
    changed->supersetActions = VeskWorkoutChangedViewModel::Entries{entry(kRowSquat, 1), entry(kRowFarmersWalk, 1)};
    changed->supersetNewActions = VeskWorkoutChangedViewModel::Entries{entry(kRowSquat, 1), entry(kRowPlank, 1)};
    auto gone = change(Kind::supersetRemoved);
    gone->supersetActions = VeskWorkoutChangedViewModel::Entries{entry(kRowBandCurl, 1), entry(kRowPlank, 1)};
    // Four kinds a picture, so that each fits the screen.
    const std::vector<std::vector<std::shared_ptr<VeskWorkoutChangedViewModel>>> pages = {
        {values, added, removed, replaced}, {change(Kind::exercisesReorder), created, changed, gone}};
    for (size_t page = 0; page < pages.size(); ++page) {
        // Emptying the holder is not enough: with `last_` still set, the first row of the next
        // page would be placed below a row that has been taken out.
        holder_->removeAllSubviews();
        last_.reset();
        lastBottom_.reset();
        for (const auto& m : pages[page]) show(*m);
        // Unticks the last row, so each picture shows both states of the check mark.
        last_->setSelected(false);
        // The rows must end within the screen, or the picture would cut them off.
        EXPECT_LE(holder_->frame().maxY(), root()->bounds().height()) << page;
        keepPNG(std::string("plan-change-rows-") + GetParam() + "-" + std::to_string(page + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, VeskChangeRowShots, ::testing::Values("en", "ar"));

}  // namespace
