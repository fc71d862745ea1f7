// The superset sheet: the order and superset fields that create and add write, the rows listed for each mode,
// picking with the strip, the jump from the strip to a row, the event sent, and closing with and without
// asking.
#include <gtest/gtest.h>

#include "app/Tool/VeskLocalizedText.h"
#include "app/Train/Superset/VeskSupersetCreateViewController.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/Uuid.h"
#include "platform/ui/AlertController.h"
#include "tests/app/Train/Superset/VeskSupersetFixture.h"

namespace {

using SupersetSheet = VeskSupersetCreateViewController;
using Actions = SupersetSheet::Actions;

// The entries in orderIndex order, each as its letter (by its first position) and, in a superset, its
// position and count: "C0/2".
std::vector<std::string> describe(const Actions& actions) {
    // Sorts a copy, so the caller's list keeps its order. The sort is stable: entries with equal
    // orderIndex stay as listed, which gives the same text on each run.
    Actions sorted = actions;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->orderIndex < b->orderIndex; });
    std::vector<std::string> out;
    for (const auto& e : sorted) {
        // The letter comes from the place in the unsorted list, found by pointer, so two entries
        // of the same exercise get different letters.
        size_t at = size_t(std::find(actions.begin(), actions.end(), e) - actions.begin());
        std::string s(1, char('A' + at));
        if (e->inSuperset)
            s += std::to_string(e->supersetInsideIndex()) + "/" + std::to_string(e->supersetActionCount());
        out.push_back(s);
    }
    return out;
}

class VeskSupersetSheet : public VeskSupersetFixture {};

// ---- What create and add write ----

struct ArrangeCase {
    const char* name;
    // One character per entry: a dot is an exercise on its own, and equal letters mark the members
    // of one superset.
    std::string layout;
    int64_t type;
    // The place in the list of the entry the sheet was opened from.
    size_t entrance;
    // Places in the list, in the order they are picked. The order counts: it decides the positions
    // inside the superset.
    std::vector<size_t> picks;
    std::vector<std::string> order;
};

// No window or sheet is needed, because creating and adding are static functions that work on the
// models alone.
class VeskSupersetArrange : public ::testing::TestWithParam<ArrangeCase> {};

// The calls write orderIndex and the superset fields but leave the list itself in its old order.
// So the entrance and the picks can be looked up by the same places afterwards, and the letters
// still fit.
TEST_P(VeskSupersetArrange, MembersFormOneBlockWhereTheAnchorStood) {
    const auto& c = GetParam();
    auto actions = VeskSupersetFixture::workoutWith(c.layout);
    // Read before the call, because adding must keep the existing id, and afterwards there would
    // be nothing to compare it with.
    const auto before = actions[c.entrance]->supersetId();
    Actions picks;
    for (size_t p : c.picks) picks.push_back(actions[p]);
    if (c.type == VeskSupersetEditTypeCreate)
        SupersetSheet::createSuperset(actions[c.entrance], picks, actions);
    else
        SupersetSheet::addToSuperset(actions[c.entrance], picks, actions);
    EXPECT_EQ(describe(actions), c.order);
    const auto id = actions[c.entrance]->supersetId();
    ASSERT_TRUE(id);
    if (c.type == VeskSupersetEditTypeAdd) {
        EXPECT_EQ(id, before);
    } else {
        // Creating gives a fresh id: a UUID as text with dashes, 36 characters long and in upper
        // case.
        EXPECT_EQ(id->size(), 36u);
        EXPECT_TRUE(platform::Uuid::parse(*id));
        EXPECT_EQ(*id, platform::text::uppercase(*id));
    }
    for (size_t p : c.picks) EXPECT_EQ(actions[p]->supersetId(), id);
    // Heads and feet follow the positions.
    for (const auto& e : actions)
        if (e->inSuperset) {
            // In a superset of one, position 0 is also the last, so the entry must be both head
            // and foot.
            EXPECT_EQ(e->isSupersetHead, e->supersetInsideIndex() == 0);
            EXPECT_EQ(e->isSupersetFoot, e->supersetInsideIndex() == e->supersetActionCount() - 1);
        }
}

// In "AddEThenAToBC" the members B and C stay in front, the picks E and A follow in pick order,
// and the untouched D comes last: five entries, with a block of four. Where the entrance is a
// later member, as in "..aa." from D, the block still begins with the head C.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskSupersetArrange,
    ::testing::Values(
        ArrangeCase{"CreateFromCPickingA", ".....", 0, 2, {0}, {"B", "C0/2", "A1/2", "D", "E"}},
        ArrangeCase{"AddEThenAToBC", ".aa..", 1, 2, {4, 0}, {"B0/4", "C1/4", "E2/4", "A3/4", "D"}},
        ArrangeCase{"PickOrderSetsPositions", ".....", 0, 1, {3, 0}, {"B0/3", "D1/3", "A2/3", "C", "E"}},
        ArrangeCase{"LastEntranceGoesToTheEnd", ".....", 0, 4, {0}, {"B", "C", "D", "E0/2", "A1/2"}},
        ArrangeCase{"AddFromAMemberAnchorsAtTheHead", "..aa.", 1, 3, {0}, {"B", "C0/3", "D1/3", "A2/3", "E"}},
        ArrangeCase{"OtherSupersetsKeepTheirFields", "bb...", 0, 2, {4}, {"A0/2", "B1/2", "C0/2", "E1/2", "D"}},
        ArrangeCase{"NoPicksMakesASupersetOfOne", "...", 0, 1, {}, {"A", "B0/1", "C"}}),
    [](const auto& info) { return info.param.name; });

// ---- The rows ----

struct RowsCase {
    const char* name;
    std::string layout;
    int64_t type;
    size_t entrance;
    // Each row's entry as its letter, upper case when it can be picked, lower case when fixed.
    std::string rows;
    // Null means that the mode sets no title, and the test then expects an empty one; the caption
    // key below works the same way.
    const char* titleKey;
    const char* captionKey;
};

class VeskSupersetRows : public VeskSupersetFixture, public ::testing::WithParamInterface<RowsCase> {};

// Turns the rows into one short text, so that the order, the choice of entries and which of them
// are fixed are compared together. Then it taps the fixed rows to see that they do not react.
TEST_P(VeskSupersetRows, ListTheEntranceAndTheFreeExercises) {
    const auto& c = GetParam();
    auto actions = workoutWith(c.layout);
    auto sheet = open(c.type, c.entrance, actions);
    std::string rows;
    for (const auto& m : sheet->viewModels()) {
        const size_t at = size_t(std::find(actions.begin(), actions.end(), m->action) - actions.begin());
        // The case of the letter carries the second fact: 'A' for a row that can be picked, 'a'
        // for a fixed one.
        rows += m->isCanBeSelected.value() ? char('A' + at) : char('a' + at);
        EXPECT_FALSE(m->isSelected.value());
    }
    EXPECT_EQ(rows, c.rows);
    // One row per section, each bound to its row's model.
    ASSERT_EQ(sheet->listView()->numberOfSections(), int64_t(rows.size()));
    for (int64_t s = 0; s < int64_t(rows.size()); ++s) EXPECT_EQ(sheet->listView()->numberOfRowsInSection(s), 1);
    const std::string superset = localizedText("superset_gpt");
    // The title has a gap that the localised word for a superset fills, so both parts come from
    // the language files.
    EXPECT_EQ(sheet->titleLabel()->text(),
              c.titleKey ? platform::formatRuntime(localizedText(c.titleKey), {superset}) : "");
    EXPECT_EQ(sheet->selectView()->createButton()->titleForState(platform::kControlStateNormal).value_or(""),
              c.captionKey ? platform::text::uppercase(localizedText(c.captionKey)) : "");
    // Fixed rows do not pick; the strip stays away.
    for (int64_t s = 0; s < int64_t(rows.size()); ++s)
        if (std::islower(rows[size_t(s)])) tapRow(*sheet, s);
    // Reached after the taps on the fixed rows, so nothing picked here means that those taps were
    // ignored.
    EXPECT_TRUE(sheet->selectActions().empty());
    EXPECT_TRUE(sheet->selectView()->isHidden());
    EXPECT_EQ(sheet->selectView()->frame().height(), 0);
}

// The fixed rows come first: the entrance alone when creating, all members of its superset when
// adding. The free exercises follow in workout order. For "bbaa." from D this gives "cdE", since A
// and B belong to another superset and are left out.
INSTANTIATE_TEST_SUITE_P(
    Modes, VeskSupersetRows,
    ::testing::Values(RowsCase{"Create", ".....", 0, 2, "cABDE", "create_superset", "main_tab_create"},
                      RowsCase{"CreateWhenEveryOtherIsInASuperset", "aa.bb", 0, 2, "c", "create_superset",
                               "main_tab_create"},
                      RowsCase{"AddListsTheMembersFixed", ".aa..", 1, 2, "bcADE", "add_to_x", "add_text_button"},
                      RowsCase{"AddLeavesOtherSupersetsOut", "bbaa.", 1, 3, "cdE", "add_to_x", "add_text_button"},
                      RowsCase{"AnotherTypeBuildsNoRows", ".....", 5, 2, "", nullptr, nullptr}),
    [](const auto& info) { return info.param.name; });

// ---- Picking, the strip and the event ----

struct EventCase {
    const char* name;
    int64_t type;
    // Where the sheet was opened from. It decides the first word of the event: "log" for 0 and
    // "Edit" for 1.
    uint64_t source;
    const char* event;
    const char* word;
};

class VeskSupersetPicking : public VeskSupersetFixture, public ::testing::WithParamInterface<EventCase> {};

// Follows a pick from the row to the strip, into the event and finally into the models. The order
// of the picks must survive all the way, also when one of them is taken back.
TEST_P(VeskSupersetPicking, TheStripAndTheEventFollowTheFinalPickOrder) {
    const auto& c = GetParam();
    auto actions = workoutWith(c.type == VeskSupersetEditTypeAdd ? ".aa..." : "......");
    auto sheet = open(c.type, 2, actions, c.source);
    int closures = 0;
    bool presentedAtClosure = true;
    // Captures by reference, so the sheet does not hold a shared pointer to itself through its own
    // closure. It notes whether the sheet was still presented when the closure ran.
    sheet->createClosure = [&] {
        ++closures;
        presentedAtClosure = sheet->isPresented();
    };
    // Adding starts with two fixed rows, B and C, so the first free one is row 2. Creating has
    // just the entrance before it, so it is row 1.
    const int64_t first = c.type == VeskSupersetEditTypeAdd ? 2 : 1;  // the first free row
    // Picked and unpicked: no strip.
    tapRow(*sheet, first);
    EXPECT_FALSE(sheet->selectView()->isHidden());
    tapRow(*sheet, first);
    EXPECT_TRUE(sheet->selectView()->isHidden());
    EXPECT_EQ(sheet->selectView()->frame().height(), 0);
    // Then three picks with the first taken back.
    tapRow(*sheet, first + 2);
    tapRow(*sheet, first);
    tapRow(*sheet, first + 1);
    // The second tap on this row takes it back. When creating, the taps are D, A, B and D again,
    // which leaves A and B in that order.
    tapRow(*sheet, first + 2);
    const auto& rows = sheet->viewModels();
    std::vector<int64_t> ids{rows[size_t(first)]->action->actionId, rows[size_t(first + 1)]->action->actionId};
    EXPECT_EQ(sheet->selectView()->ids.value(), ids);
    EXPECT_TRUE(rows[size_t(first)]->isSelected.value());
    EXPECT_FALSE(rows[size_t(first + 2)]->isSelected.value());
    EXPECT_FALSE(sheet->selectView()->isHidden());
    EXPECT_GT(sheet->selectView()->frame().height(), 120);
    // The list gives up the room.
    EXPECT_NEAR(sheet->listView()->frame().maxY(), sheet->selectView()->frame().minY(), 0.5);

    ASSERT_TRUE(driver().tap(sheet->selectView()->createButton()));
    // The tap sends the event at once, but the closure waits until the sheet is gone. That is why
    // this is checked before settle() and the count of one after it.
    EXPECT_EQ(closures, 0);
    EXPECT_EQ(eventsNamed(c.event), std::vector<std::string>{std::string(c.word) + "|" + std::to_string(ids[0]) + "_" +
                                                             std::to_string(ids[1])});
    settle();
    EXPECT_EQ(closures, 1);
    EXPECT_FALSE(presentedAtClosure);
    EXPECT_FALSE(presented());
    // The pick now shares the superset of the entrance, so the button has changed the models as
    // well as closing the sheet.
    EXPECT_EQ(rows[size_t(first)]->action->supersetId(), actions[2]->supersetId());
}

INSTANTIATE_TEST_SUITE_P(Sources, VeskSupersetPicking,
                         ::testing::Values(EventCase{"CreateFromTheLogger", 0, 0, "createsuper_click", "log"},
                                           EventCase{"AddFromTheLogger", 1, 0, "addsuper_click", "log"},
                                           EventCase{"CreateFromThePlanEditor", 0, 1, "createsuper_click", "Edit"},
                                           EventCase{"AddFromThePlanEditor", 1, 1, "addsuper_click", "Edit"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(VeskSupersetSheet, TheSameExerciseTwiceIsTwoRowsAndTheStripJumpsToTheFirstEachTap) {
    // Twelve entries: the last two are the first two exercises again.
    auto actions = workoutWith("............");
    // The test rests on the fixture repeating its exercises, so this is checked first; with twelve
    // different ones the jump below would prove nothing.
    ASSERT_EQ(actions[11]->actionId, actions[1]->actionId);
    auto sheet = open(VeskSupersetEditTypeCreate, 0, actions);
    ASSERT_EQ(sheet->viewModels().size(), 12u);
    // Picks the second entry of the exercise. The strip knows just the exercise id, so a tap there
    // leads to the first row with that id, section 1, and not to the row that was picked.
    tapRow(*sheet, 11);
    ASSERT_EQ(sheet->selectView()->ids.value(), std::vector<int64_t>{actions[1]->actionId});
    const auto& list = sheet->listView();
    // Two rounds, because a second tap on the same item has to jump again even though the id has
    // not changed.
    for (int jump = 0; jump < 2; ++jump) {
        list->scrollToRowAtIndexPath({11, 0}, platform::TableViewScrollPosition::Bottom, false);
        settle(0.1);
        const double away = list->contentOffset().y;
        // Makes sure that the list starts well below the target; otherwise it could stand in the
        // right place without any jump.
        ASSERT_GT(away, list->rectForSection(1).minY() + 100);
        auto item = sheet->selectView()->listView()->cellForItemAtIndexPath({0, 0});
        ASSERT_TRUE(item);
        ASSERT_TRUE(driver().tap(item));
        // On a later turn, animated.
        EXPECT_EQ(list->contentOffset().y, away) << jump;
        // A full second lets the animated scroll finish before the final position is compared.
        settle(1);
        EXPECT_NEAR(list->contentOffset().y, list->rectForSection(1).minY(), 1) << jump;
    }
}

TEST_F(VeskSupersetSheet, AStripIdWithoutARowOrNoIdChangesNothing) {
    auto actions = workoutWith("...");
    auto sheet = open(VeskSupersetEditTypeCreate, 0, actions);
    // Feeds the strip's signal directly, since no tap could produce these values: first no id at
    // all, then one that none of the rows has.
    sheet->selectView()->idTaped.accept(std::nullopt);
    sheet->selectView()->idTaped.accept(424242);
    // Past the end, as three entries give three sections; the sheet must ignore it and not read
    // beyond its rows.
    sheet->didSelectSection(7);
    settle();
    EXPECT_EQ(sheet->listView()->contentOffset().y, 0);
    EXPECT_TRUE(sheet->selectActions().empty());
}

// ---- Closing ----

TEST_F(VeskSupersetSheet, TheCloseButtonAsksOnlyWithPicksAndConfirmLeavesTheEntries) {
    auto actions = workoutWith("....");
    const auto before = describe(actions);
    auto sheet = open(VeskSupersetEditTypeCreate, 1, actions);
    int closures = 0;
    sheet->createClosure = [&] { ++closures; };
    // Row 0 is the fixed entrance, so row 1 is the first that can be picked. Without this pick the
    // close button would not ask.
    tapRow(*sheet, 1);
    ASSERT_TRUE(driver().tap(sheet->cancelButton()));
    settle();
    // The alert is presented by the sheet itself, so it is looked for there and not on the screen
    // below.
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(sheet->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), localizedText("sure_to_unsaved_changes_gpt"));
    EXPECT_FALSE(alert->message());
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), platform::text::uppercase(localizedText("yes")));
    EXPECT_EQ(alert->actions()[1]->title(), platform::text::uppercase(localizedText("no")));

    // No: the sheet stays with its pick.
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText(platform::text::uppercase(localizedText("no")))));
    settle();
    EXPECT_TRUE(sheet->isPresented());
    EXPECT_EQ(sheet->selectActions().size(), 1u);

    // Yes: closed, nothing applied.
    ASSERT_TRUE(driver().tap(sheet->cancelButton()));
    settle();
    // Fetched again, because the first alert was dismissed and the second tap on close brings up
    // another.
    alert = std::dynamic_pointer_cast<platform::AlertController>(sheet->presentedViewController());
    ASSERT_TRUE(alert);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText(platform::text::uppercase(localizedText("yes")))));
    settle();
    EXPECT_FALSE(presented());
    // The pick lived in the sheet alone: the entries keep their order and superset fields, and the
    // closure that reports a creation does not run.
    EXPECT_EQ(describe(actions), before);
    EXPECT_EQ(closures, 0);
}

// The two ways of closing differ: the close button asks once something is picked, while the
// backdrop closes at once even then and drops the pick.
TEST_F(VeskSupersetSheet, WithoutPicksCloseAndWithPicksTheBackdropCloseAtOnce) {
    for (bool backdrop : {false, true}) {
        // Each round builds its own workout, so nothing done in the first can reach the second.
        auto actions = workoutWith("....");
        const auto before = describe(actions);
        auto sheet = open(VeskSupersetEditTypeCreate, 1, actions);
        int closures = 0;
        sheet->createClosure = [&] { ++closures; };
        if (backdrop) {
            tapRow(*sheet, 2);
            // The strip of a sheet just under the status bar: the backdrop shows above the sheet.
            ASSERT_TRUE(driver().tap(platform::Point{187, 10}));
        } else {
            ASSERT_TRUE(driver().tap(sheet->cancelButton()));
        }
        settle();
        EXPECT_FALSE(presented()) << backdrop;
        EXPECT_EQ(describe(actions), before) << backdrop;
        EXPECT_EQ(closures, 0) << backdrop;
    }
}

TEST_F(VeskSupersetSheet, TheSheetRisesToBelowTheStatusBarWithRoundedTopCorners) {
    auto sheet = open(VeskSupersetEditTypeCreate, 1, workoutWith("...."));
    const auto frame = sheet->contentView()->convertRectToView(sheet->contentView()->bounds(), nullptr);
    EXPECT_NEAR(frame.maxY(), window()->bounds().height(), 0.5);
    // The room left at the top, 44 points, matches the status bar of the screen this fixture uses;
    // another profile could need another number.
    EXPECT_NEAR(frame.minY(), 44, 0.5);
    EXPECT_DOUBLE_EQ(sheet->contentView()->layer().cornerRadius(), SupersetSheet::kCornerRadius);
    // Just the top corners are rounded, because the sheet's lower edge lies on the bottom of the
    // window.
    EXPECT_EQ(sheet->contentView()->layer().maskedCorners(), platform::kCornerTopLeft | platform::kCornerTopRight);
    EXPECT_NEAR(sheet->bgView()->alpha(), 0.5, 1e-9);
    keepPNG("superset-sheet-en");
}

}  // namespace
