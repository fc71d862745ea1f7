// The plan editor's supersets and dragging, headless on the manual clock: the superset sheet from the menu
// and its answer, taking an exercise out from the menu or the card's link, the drop's outcomes over a
// superset of three, the moving picture by place, and a drag through the driver.
#include <gtest/gtest.h>

#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskMenuViewController.h"
#include "app/Tool/VeskSupersetImages.h"
#include "app/Train/Superset/VeskSupersetCreateViewController.h"
#include "app/data/VeskSupersetNumbering.h"
#include "platform/foundation/Format.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/DragReorderTableView.h"
#include "platform/ui/ImageView.h"
#include "tests/app/plans/VeskWorkoutEditFixture.h"

namespace {

using Exercises = VeskWorkoutModel::Exercises;

class VeskWorkoutEditSupersets : public VeskWorkoutEditFixture {
protected:
    // Each entry as the index of its exercise in kLayoutIds and, in a superset, "*" for the given one (else "o")
    // with its position and count.
    static std::vector<std::string> describe(const Exercises& list, const std::optional<std::string>& supersetId) {
        std::vector<std::string> out;
        for (const auto& e : list) {
            // An exercise that is not among the known ids yields the array's length as its number,
            // which matches no expected entry.
            auto at = std::find(std::begin(kLayoutIds), std::end(kLayoutIds), e->actionId);
            std::string s = std::to_string(at - std::begin(kLayoutIds));
            // "2*0/2" is exercise 2 as the first of two members of the given superset; with "o" it
            // would belong to another one. Plain entries are the bare number.
            if (e->inSuperset)
                s += (e->supersetId() == supersetId ? "*" : "o") + std::to_string(e->supersetInsideIndex()) + "/" +
                     std::to_string(e->supersetActionCount());
            out.push_back(s);
        }
        return out;
    }
    // Makes the calls of a drag without a pointer: the start, the exchanges and the end. Moving 1
    // to 3 exchanges 1 with 2, then 2 with 3, so the entries passed over shift by one place. With
    // equal places no exchange happens, which is a card let go where it was picked up.
    void drop(Editor& editor, int64_t from, int64_t to) {
        auto* rows = editor.dataSourceArray();
        ASSERT_TRUE(rows);
        editor.tableViewWillMoveCellAtIndexPath({from, 0});
        ASSERT_TRUE(editor.isDraging());
        // The table exchanges the entry with its neighbours on the way.
        for (int64_t at = from; at != to; at += to > from ? 1 : -1)
            rows->exchange({at, 0}, {at + (to > from ? 1 : -1), 0});
        editor.tableViewEndMoveCellAtIndexPath({to, 0});
        settle();
    }
};

// ---- The superset sheet ----

struct SheetCase {
    const char* name;
    std::string layout;
    int64_t section;
    int64_t item;
    // Not plan indexes: when creating from the third exercise, row 1 is exercise 0.
    std::vector<int64_t> picks;  // sheet rows
    std::vector<std::string> after;
};

class VeskWorkoutEditSupersetSheet : public VeskWorkoutEditSupersets,
                                     public ::testing::WithParamInterface<SheetCase> {};

TEST_P(VeskWorkoutEditSupersetSheet, TheSheetsAnswerIsTheNewOrderAndCanBeSaved) {
    const auto& c = GetParam();
    auto plan = planWith(c.layout);
    auto editor = edit(plan);
    // A copy of the pointer, not a reference into the list, so it still names the same entry after
    // the reorder. Its superset id is read only then, which is how the test learns the id of a
    // superset just created.
    const auto entrance = editor->workoutCopy()->exercises()[size_t(c.section)];
    openMenu(*editor, c.section);
    choose(*editor, c.item);
    auto sheet = std::dynamic_pointer_cast<VeskSupersetCreateViewController>(presented());
    ASSERT_TRUE(sheet);
    // The same sheet serves both items: edit type 0 creates a superset, 1 adds to an existing one.
    EXPECT_EQ(sheet->editType(), c.item == VeskMenuModel::kCreateSuperset ? 0 : 1);
    EXPECT_EQ(sheet->fromSource(), std::optional<uint64_t>(1));
    EXPECT_TRUE(platform::same(sheet->entranceAction(), entrance));
    // planWith gives each exercise two sets unless told otherwise, hence the "2" in the count.
    EXPECT_EQ(sheet->viewModels().front()->count.value(),
              platform::formatRuntime(localizedText("xx_sets"), {std::string("2")}));
    for (int64_t row : c.picks) sheet->didSelectSection(row);
    settle();
    ASSERT_TRUE(driver().tap(sheet->selectView()->createButton()));
    settle(1);
    EXPECT_FALSE(presented());
    const auto& list = editor->workoutCopy()->exercises();
    EXPECT_EQ(describe(list, entrance->supersetId()), c.after);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->orderIndex, int64_t(i));
        // The cells must show the entries in the new order, by identity; a list that was not
        // reloaded would fail here although the plan is right.
        EXPECT_TRUE(platform::same(editor->cellAtSection(int64_t(i))->exercise(), list[i])) << i;
    }
    EXPECT_TRUE(saveShown(*editor));
    // Saved, the plan keeps the new order and the superset.
    ASSERT_TRUE(editor->saveAction());
    // Read from the store and not from the editor, so it shows what saving wrote.
    auto kept = stored(plan->workoutId);
    ASSERT_TRUE(kept);
    EXPECT_EQ(describe(kept->exercises(), entrance->supersetId()).size(), c.after.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // The stored plan is compared entry by entry: the exercise proves the order, the superset
        // id the membership.
        EXPECT_EQ(kept->exercises()[i]->actionId, list[i]->actionId) << i;
        EXPECT_EQ(kept->exercises()[i]->supersetId(), list[i]->supersetId()) << i;
    }
}

// In "Create" the exercise the sheet was opened from leads and the picked one lines up behind it,
// so 0 leaves the front and 1 moves up. In "Add" the picked 4 goes behind the last member, which
// makes three, and the plain 2 and 3 move down.
INSTANTIATE_TEST_SUITE_P(
    Items, VeskWorkoutEditSupersetSheet,
    ::testing::Values(
        // Create from the third, picking the first: 1, 2, 0, 3.
        SheetCase{"Create", "....", 2, VeskMenuModel::kCreateSuperset, {1}, {"1", "2*0/2", "0*1/2", "3"}},
        // Add the last to the superset of the first two, from its second member.
        SheetCase{"Add", "aa...", 1, VeskMenuModel::kAddToSuperset, {4}, {"0*0/3", "1*1/3", "4*2/3", "2", "3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskWorkoutEditSupersets, ClosingTheSheetChangesNothing) {
    auto editor = edit(planWith("..."));
    openMenu(*editor, 0);
    choose(*editor, VeskMenuModel::kCreateSuperset);
    auto sheet = std::dynamic_pointer_cast<VeskSupersetCreateViewController>(presented());
    ASSERT_TRUE(sheet);
    // A row is picked first, so closing has to throw away a real choice and not just an empty
    // sheet.
    sheet->didSelectSection(1);
    sheet->bgTaped();
    settle(1);
    EXPECT_FALSE(presented());
    // No superset may have appeared: a member would show a "*" or "o" and its numbers here.
    EXPECT_EQ(describe(editor->workoutCopy()->exercises(), std::nullopt), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_FALSE(saveShown(*editor));
}

// ---- Taking an exercise out ----

struct TakeOutCase {
    const char* name;
    std::string layout;
    int64_t section;
    // The card's link asks the same question as the menu item but records no event.
    bool fromLink;
    std::vector<std::string> after;
};

class VeskWorkoutEditTakeOut : public VeskWorkoutEditSupersets, public ::testing::WithParamInterface<TakeOutCase> {};

TEST_P(VeskWorkoutEditTakeOut, TheExerciseLeavesAfterAsking) {
    const auto& c = GetParam();
    auto editor = edit(planWith(c.layout));
    // Kept from before the change, since the exercise gives up its superset and the remaining
    // members are recognised by this id.
    const auto id = editor->workoutCopy()->exercises()[size_t(c.section)]->supersetId();
    if (c.fromLink) {
        editor->cellAtSection(c.section)->supersetLinkClicked();
    } else {
        openMenu(*editor, c.section);
        choose(*editor, VeskMenuModel::kRemoveFromSuperset);
    }
    const std::string title =
        platform::formatRuntime(localizedText("remove_from_superset_ask_gpt"), {localizedText("superset_gpt")});
    // "No" keeps the superset.
    answerAlert(title, localizedText("no"));
    // After "no" the exercise is still a member, so the second round below starts from the same
    // state.
    EXPECT_EQ(editor->workoutCopy()->exercises()[size_t(c.section)]->supersetId(), id);
    if (c.fromLink) {
        editor->cellAtSection(c.section)->supersetLinkClicked();
    } else {
        openMenu(*editor, c.section);
        choose(*editor, VeskMenuModel::kRemoveFromSuperset);
    }
    answerAlert(title, localizedText("yes"));
    const auto& list = editor->workoutCopy()->exercises();
    EXPECT_EQ(describe(list, id), c.after) << c.name;
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->orderIndex, int64_t(i));
    EXPECT_EQ(editor->listView()->numberOfSections(), int64_t(list.size()));
    EXPECT_TRUE(saveShown(*editor));
    const auto events = eventsNamed("removesuper_click");
    // The event belongs to choosing the item, not to the answer: the rounds with "no" and "yes"
    // record one each, two in all.
    if (c.fromLink)
        EXPECT_TRUE(events.empty());
    else
        EXPECT_EQ(events, std::vector<std::string>(2, "Edit|" + std::to_string(kIds[c.section])));
}

// The exercise taken out lands behind the last remaining member, so the superset stays in one
// piece: from ".aaa" exercise 2 goes behind 3, and 1 and 3 become 0/2 and 1/2. Out of a pair, the
// other one cannot stay alone; both turn plain and the order does not change.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskWorkoutEditTakeOut,
    ::testing::Values(TakeOutCase{"TheMiddleOfThreeGoesBehindTheLast", ".aaa", 2, false, {"0", "1*0/2", "3*1/2", "2"}},
                      TakeOutCase{"OneOfTwoEndsTheSuperset", ".aa.", 1, false, {"0", "1", "2", "3"}},
                      TakeOutCase{"TheLinkAsksWithoutAnEvent", "aaa.", 0, true, {"1*0/2", "2*1/2", "0", "3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Dropping a dragged card ----

struct DropCase {
    const char* name;
    std::string layout;
    // The destination is the index the card has once the exchanges are done, not a gap between
    // cards.
    int64_t from, to;
    std::vector<std::string> after;
};

class VeskWorkoutEditDrop : public VeskWorkoutEditSupersets, public ::testing::WithParamInterface<DropCase> {};

TEST_P(VeskWorkoutEditDrop, DecidesOrderAndMembership) {
    const auto& c = GetParam();
    auto editor = edit(planWith(c.layout));
    // A copy of the list, so front, back and the second entry still mean the old order after the
    // drop.
    const auto before = editor->workoutCopy()->exercises();
    // The first and the last card open before the drag, the others closed.
    for (const auto& e : before) e->isOpening = e == before.front() || e == before.back();
    std::vector<std::shared_ptr<VeskTrainLoggerTableCell>> cells;
    // Holding the old cells keeps them alive. No new cell can then have the address of an old one,
    // and the search below really proves that each place got a new cell.
    for (int64_t i = 0; i < int64_t(before.size()); ++i) cells.push_back(editor->cellAtSection(i));
    // The second entry is a superset member in every layout used here.
    const auto id = before[1]->supersetId();
    drop(*editor, c.from, c.to);
    EXPECT_FALSE(editor->isDraging());
    EXPECT_FALSE(editor->movedIndexPath());
    const auto& after = editor->workoutCopy()->exercises();
    EXPECT_EQ(describe(after, id), c.after) << c.name;
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i]->orderIndex, int64_t(i));
        // Out of a superset means no stale position or count either.
        if (!after[i]->inSuperset) {
            EXPECT_EQ(after[i]->supersetInsideIndex(), 0) << c.name << " " << i;
            EXPECT_EQ(after[i]->supersetActionCount(), 0) << c.name << " " << i;
        }
        // Being open goes with the exercise and not with the place: the old first and last cards
        // are open again wherever they landed, and the others stay closed.
        EXPECT_EQ(after[i]->isOpening, after[i] == before.front() || after[i] == before.back()) << c.name << " " << i;
        auto cell = editor->cellAtSection(int64_t(i));
        EXPECT_EQ(std::find(cells.begin(), cells.end(), cell), cells.end()) << c.name << " " << i;
    }
    // Only a changed order is something to save.
    EXPECT_EQ(saveShown(*editor), c.from != c.to) << c.name;
    EXPECT_EQ(editor->listView()->tableHeaderView(), nullptr);
    EXPECT_DOUBLE_EQ(editor->footerView()->frame().height(), 65);
}

// A plain card joins only when it lands between two members: 0 to 1 gives 1, 0, 2, 3, 4 with 0
// inside. Directly before the first or behind the last member it stays out. A member moved to the
// far end of three is still a member and gets a new number. From a pair, the first one dropped
// behind a plain card leaves only one, so both turn plain.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VeskWorkoutEditDrop,
    ::testing::Values(
        DropCase{"PlainDownBetweenTheFirstTwoJoins", ".aaa.", 0, 1, {"1*0/4", "0*1/4", "2*2/4", "3*3/4", "4"}},
        DropCase{"PlainRightAfterTheLastStaysOut", ".aaa.", 0, 3, {"1*0/3", "2*1/3", "3*2/3", "0", "4"}},
        DropCase{"PlainUpOnTheFirstStaysOut", ".aaa.", 4, 1, {"0", "4", "1*0/3", "2*1/3", "3*2/3"}},
        DropCase{"PlainUpOnTheSecondJoins", ".aaa.", 4, 2, {"0", "1*0/4", "4*1/4", "2*2/4", "3*3/4"}},
        DropCase{"TheFirstOfTwoOutLeavesBoth", ".aa..", 1, 3, {"0", "2", "3", "1", "4"}},
        DropCase{"AMemberInsideStaysAndIsRenumbered", ".aaa.", 1, 3, {"0", "2*0/3", "3*1/3", "1*2/3", "4"}},
        DropCase{"WhereItStartedChangesNothing", ".aaa.", 2, 2, {"0", "1*0/3", "2*1/3", "3*2/3", "4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The moving picture ----

TEST_F(VeskWorkoutEditSupersets, TheMovingPictureTakesTheImagesOfTheCardsPlace) {
    auto editor = edit(planWith(".aaa"));
    using Insets = platform::EdgeInsets;
    struct Place {
        int64_t section;
        // The cap insets tell the images apart: a side on which the superset goes on has no cap.
        Insets card;
        std::optional<Insets> strip;  // none: the package's body line itself
    };
    // The middle member must get this very image, while the other places get a different one.
    const auto body = VeskSupersetImages::supersetLineBodyImage();
    // Section 0 stands alone and has caps all round. In the superset, 1 is open at the bottom, 2
    // has no caps and 3 is open at the top. The strips follow the same scheme without a cap on the
    // right, and the lone card's strip has none.
    const Place places[] = {{0, {16, 16, 16, 16}, Insets{}},
                            {1, {16, 16, 0, 16}, Insets{16, 16, 0, 0}},
                            {2, {}, std::nullopt},
                            {3, {0, 16, 16, 16}, Insets{0, 16, 16, 0}}};
    for (const auto& p : places) {
        auto picture = std::make_shared<platform::View>(platform::Rect(0, 0, 375, 84));
        auto card = std::make_shared<platform::ImageView>(platform::Rect(0, 0, 375, 84));
        card->setTag(platform::DragReorderTableView::kBackgroundImageTag);
        auto strip = std::make_shared<platform::ImageView>(platform::Rect(0, 0, 8, 84));
        strip->setTag(platform::DragReorderTableView::kStripImageTag);
        picture->addSubview(card);
        picture->addSubview(strip);
        // The picture call does not say which card is meant, so the move must have begun at that
        // place before it. Ending at the same place leaves the plan as it was for the next pass.
        editor->tableViewWillMoveCellAtIndexPath({p.section, 0});
        editor->tableViewCustomizeMovalbeCell(picture);
        editor->tableViewEndMoveCellAtIndexPath({p.section, 0});
        settle();
        ASSERT_TRUE(card->image() && strip->image()) << p.section;
        EXPECT_EQ(card->image()->capInsets(), p.card) << p.section;
        if (p.strip) {
            EXPECT_NE(strip->image(), body) << p.section;
            EXPECT_EQ(strip->image()->capInsets(), *p.strip) << p.section;
        } else {
            EXPECT_EQ(strip->image(), body) << p.section;
        }
        // A card of its own gets a plain strip of the strip's size.
        if (p.section == 0) {
            EXPECT_EQ(strip->image()->size(), (platform::Size{8, 84}));
        }
        EXPECT_DOUBLE_EQ(picture->layer().shadowOpacity(), 0.5);
    }
}

// ---- A drag through the driver ----

TEST_F(VeskWorkoutEditSupersets, ALongPressClosesEveryCardAndADropJoinsTheSuperset) {
    auto editor = edit(planWith(".aa.", 3));
    auto& list = *editor->listView();
    const auto first = editor->workoutCopy()->exercises()[0];
    // One card is opened so that the long press has something to close and the drop something to
    // restore; the reload brings the cell in line with the flag.
    first->isOpening = true;
    list.reloadData();
    settle();
    // Converted out of the list's coordinates, as the pointer needs; 40 below the top edge is
    // inside the card.
    platform::Rect card = list.convertRectToView(list.rectForRowAtIndexPath({0, 0}), nullptr);
    platform::Point at{card.midX(), card.minY() + 40};
    driver().input().pointerDown(at);
    // Held without moving, long enough for the press to count as the start of a drag.
    advance(0.6);
    ASSERT_TRUE(list.isMoving());
    EXPECT_TRUE(editor->isDraging());
    for (const auto& e : editor->workoutCopy()->exercises()) EXPECT_FALSE(e->isOpening);
    // Closed, the pressed card stays under the finger.
    platform::Rect closed = list.convertRectToView(list.rectForRowAtIndexPath({0, 0}), nullptr);
    // Closing the cards changes the list's layout, and the pressed card must not slip away from
    // the finger.
    EXPECT_NEAR(closed.minY(), card.minY(), 1);
    // Measured after the cards have closed, since open ones would give a larger distance. It is
    // the way from one card to the next, gap included.
    const double pitch = list.rectForSection(1).minY() - list.rectForSection(0).minY();
    // Twelve steps of a sixtieth of a second cover that distance in 0.2 s, so the table sees a
    // movement and not one jump. The last step ends exactly where the pointer is lifted.
    for (int i = 1; i <= 12; ++i) {
        advance(1.0 / 60);
        driver().input().pointerMoved({at.x, at.y + pitch * i / 12});
    }
    settle(0.1);
    keepPNG("plan-editor-drag-en");
    driver().input().pointerUp({at.x, at.y + pitch});
    settle(1);
    EXPECT_FALSE(editor->isDraging());
    // Down onto the superset's first member: it joins after it, open again.
    const auto& after = editor->workoutCopy()->exercises();
    // The dragged 0 has passed member 1 and lies before member 2, which is inside the superset, so
    // it becomes the second of three. The first entry now is member 1, whose id is used for the
    // comparison.
    EXPECT_EQ(describe(after, after[0]->supersetId()), (std::vector<std::string>{"1*0/3", "0*1/3", "2*2/3", "3"}));
    EXPECT_TRUE(first->isOpening);
    EXPECT_TRUE(saveShown(*editor));
}

}  // namespace
