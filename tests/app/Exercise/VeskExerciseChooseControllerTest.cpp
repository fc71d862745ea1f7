// The add and replace chooser headless on the manual clock over the app's package: the choice in add mode and
// its strip, adding from the detail sheet, replace mode's mark, closing with and without asking, the strip's
// thumbnail against the filter, the keyboard by screen width, the newest reload winning; and the strip itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/ActionDetail/VeskActionExplainController.h"
#include "app/Exercise/VeskExerciseChooseController.h"
#include "app/Exercise/View/VeskEquipmentSearchInputView.h"
#include "app/Exercise/View/VeskExerciseListView.h"
#include "app/Exercise/View/VeskExerciseSelectedView.h"
#include "app/Exercise/View/VeskExercisesView.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/KeyboardHost.h"
#include "tests/app/Exercise/VeskExerciseScreensFixture.h"

namespace {

using Chooser = VeskExerciseChooseController;

// Both hand-back blocks write into vectors of the fixture, which outlive the chooser, so a test
// can still read after the dismissal which block ran, how often and with which ids.
class VeskExerciseChooser : public VeskExerciseScreensFixture {
protected:
    // Everything the chooser needs, the mode, the replaced id and both blocks, is set before it is
    // presented. Both blocks are wired in either mode, so a test can also show that the wrong one
    // stayed silent.
    std::shared_ptr<Chooser> open(uint64_t type, int64_t replaceActionId = 0) {
        auto chooser = platform::ViewController::make<Chooser>();
        chooser->type = type;
        chooser->from = 1;
        chooser->replaceActionId = replaceActionId;
        // The blocks are stored in the chooser itself, so capturing the shared pointer would make
        // the chooser own itself and never be freed. A chooser that is already freed makes the
        // check in the blocks false, which counts as gone.
        std::weak_ptr<Chooser> weak = chooser;
        chooser->addExerciseBlock = [this, weak](const Chooser::Chosen& chosen) {
            std::vector<int64_t> ids;
            for (const auto& c : chosen) ids.push_back(c->ID);
            added.push_back(ids);
            EXPECT_FALSE(weak.lock() && weak.lock()->isPresented()) << "only after the dismissal";
        };
        chooser->replaceExerciseBlock = [this, weak](const std::shared_ptr<VeskActionDetailModel>& chosen) {
            // A null choice is recorded as 0, so it fails the comparison of ids instead of
            // crashing inside the block.
            replaced.push_back(chosen ? chosen->ID : 0);
            EXPECT_FALSE(weak.lock() && weak.lock()->isPresented()) << "only after the dismissal";
        };
        presentOverStack(chooser);
        return chooser;
    }
    // What a tap on a row's check does: the list flips the row and reports it.
    static void tapRow(Chooser& chooser, const VeskExerciseListModelPtr& row) {
        // The flag must be flipped before the chooser is told, because the chooser is handed the
        // row in its new state. The same helper therefore chooses a row on one call and drops it
        // on the next.
        row->setIsSelected(!row->isSelected());
        chooser.selectWithModel(row);
    }
    // A miss records a failure but does not end the test, since this is a helper returning null.
    // Callers have to assert the result before using it.
    static VeskExerciseListModelPtr rowWithId(const Chooser& chooser, int64_t id) {
        for (const auto& row : chooser.shownActions())
            if (row->action()->ID == id) return row;
        ADD_FAILURE() << "no row " << id;
        return nullptr;
    }
    // Keeps the order of the rows, so comparisons made through it check the order as well as the
    // membership.
    static std::vector<int64_t> idsOf(const std::vector<VeskExerciseListModelPtr>& rows) {
        std::vector<int64_t> ids;
        for (const auto& row : rows) ids.push_back(row->action()->ID);
        return ids;
    }
    // One inner list per call of the add block: a block that ran twice would leave two lists and
    // fail the comparison even if the ids were right.
    std::vector<std::vector<int64_t>> added;
    std::vector<int64_t> replaced;
};

TEST_F(VeskExerciseChooser, ChosenRowsComeBackInTheOrderChosenOnceTheChooserHasGone) {
    auto chooser = open(Chooser::kTypeAdd);
    EXPECT_EQ(paramsOf("addexercise_show"), std::vector<std::string>{"Edit"});
    const auto& rows = chooser->shownActions();
    ASSERT_GE(rows.size(), 5u);
    // Rows 4, 1 and 3 are picked out of list order on purpose. Once b is dropped the expected
    // choice is row 4, then row 3; a result sorted by list position would give 3, then 4 and fail.
    const auto a = rows[4], b = rows[1], c = rows[3];
    for (const auto& row : {a, b, c}) tapRow(*chooser, row);
    // The second tap on b clears its flag and takes it out of the middle of the choice, leaving a
    // and c in their order.
    tapRow(*chooser, b);
    EXPECT_EQ(idsOf(chooser->selectActions()), (std::vector<int64_t>{a->action()->ID, c->action()->ID}));
    // The choice itself is already up to date after the taps, while the strip's rows, height and
    // visibility are read after the clock has moved on.
    settle();
    EXPECT_FALSE(chooser->selectedView()->isHidden());
    EXPECT_EQ(idsOf(chooser->selectedView()->models()), idsOf(chooser->selectActions()));
    EXPECT_NEAR(chooser->selectedView()->frame().height(), 128 + VeskScreen::bottomSafeHeight(), 0.01);
    EXPECT_NEAR(chooser->exercisesView()->listView()->listView()->contentInset().bottom, 20, 0.01);

    // The tap starts the dismissal, and the block runs when that has finished. Hence the empty
    // check directly after it and a full second of clock time before the ids are compared.
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("selectedStrip.add")));
    EXPECT_TRUE(added.empty()) << "not while the chooser slides out";
    settle(1);
    EXPECT_FALSE(presented());
    EXPECT_EQ(added, (std::vector<std::vector<int64_t>>{{a->action()->ID, c->action()->ID}}));
}

TEST_F(VeskExerciseChooser, ARowAddedFromItsDetailComesBackTickedAndLastAndAChosenOnesDetailOffersNoAdd) {
    auto chooser = open(Chooser::kTypeAdd);
    // Held as shared pointers, so the test keeps watching the same row objects while the detail
    // sheet opens and closes over the chooser.
    const auto first = chooser->shownActions()[0], second = chooser->shownActions()[2];
    tapRow(*chooser, first);
    chooser->showExplainWithModel(second);
    settle(1);
    auto detail = std::dynamic_pointer_cast<VeskActionDetailViewController>(presented());
    ASSERT_TRUE(detail);
    // The detail page is told where it was opened from: 2 from a chooser that adds, 3 from one
    // that replaces, as the replace test expects.
    EXPECT_EQ(detail->pageSoureType(), 2u);
    EXPECT_TRUE(detail->isCanAddOrReplace());
    detail->instructionVC()->addOrReplace();
    EXPECT_FALSE(second->isSelected()) << "not before the detail has gone";
    settle(1);
    EXPECT_EQ(presented(), chooser);
    EXPECT_TRUE(second->isSelected());
    EXPECT_EQ(idsOf(chooser->selectActions()), (std::vector<int64_t>{first->action()->ID, second->action()->ID}));
    settle();
    EXPECT_EQ(idsOf(chooser->selectedView()->models()).back(), second->action()->ID);

    // The first row is already in the choice, so its detail is opened with adding switched off.
    // That decides which bottom controls are visible.
    chooser->showExplainWithModel(first);
    settle(1);
    detail = std::dynamic_pointer_cast<VeskActionDetailViewController>(presented());
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->isCanAddOrReplace());
    EXPECT_TRUE(detail->instructionVC()->bottomActionView()->isHidden()) << "only Done";
    EXPECT_FALSE(detail->instructionVC()->doneButton()->isHidden());
}

TEST_F(VeskExerciseChooser, ReplacingMarksTheReplacedRowAndReturnsExactlyTheChosenOne) {
    auto chooser = open(Chooser::kTypeReplace, 10030);
    EXPECT_EQ(paramsOf("replaceexercise_show"), std::vector<std::string>{"Edit"});
    EXPECT_EQ(chooser->titleLabel()->text(), localizedText("vesk_replace_with"));
    const auto replacedRow = rowWithId(*chooser, 10030);
    ASSERT_TRUE(replacedRow);
    EXPECT_TRUE(replacedRow->isBeReplacing());
    // Adds up the flags as 0 or 1, which also catches a second row marked by mistake; looking at
    // row 10030 alone would not.
    size_t marked = 0;
    for (const auto& row : chooser->shownActions()) marked += row->isBeReplacing();
    EXPECT_EQ(marked, 1u);

    chooser->showExplainWithModel(replacedRow);
    settle(1);
    auto detail = std::dynamic_pointer_cast<VeskActionDetailViewController>(presented());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->pageSoureType(), 3u);
    EXPECT_FALSE(detail->isCanAddOrReplace()) << "an exercise never replaces itself";
    // The detail has to be closed first, so that the chooser is on top again when the replacement
    // below dismisses it.
    detail->bgClicked();
    settle(1);

    const auto other = rowWithId(*chooser, 10015);
    ASSERT_TRUE(other);
    // This starts the dismissal and returns. The id reaches the block once the clock has run, and
    // the click event carries the chosen id, 10015, not the replaced 10030.
    chooser->replaceExercise(other);
    EXPECT_TRUE(replaced.empty());
    settle(1);
    EXPECT_EQ(replaced, std::vector<int64_t>{10015});
    EXPECT_EQ(paramsOf("replace_confirm_click"), std::vector<std::string>{"10015"});
    EXPECT_TRUE(added.empty());
}

TEST_F(VeskExerciseChooser, WithoutTheReplacedExerciseNoRowIsMarked) {
    // No row is expected to carry this id. The chooser must still open normally, with no mark and
    // with the strip hidden, since nothing is chosen in this mode.
    auto chooser = open(Chooser::kTypeReplace, 987654321);
    for (const auto& row : chooser->shownActions()) EXPECT_FALSE(row->isBeReplacing());
    EXPECT_TRUE(chooser->selectedView()->isHidden());
}

// Goes through four closings: the icon answered with no, the icon answered with yes, the icon with
// nothing chosen, and the backdrop with a row chosen. The result vectors are checked at the end
// and so cover all the choosers opened here.
TEST_F(VeskExerciseChooser, TheCloseIconAsksBeforeDroppingAChoiceAndTheBackdropNever) {
    auto chooser = open(Chooser::kTypeAdd);
    tapRow(*chooser, chooser->shownActions()[0]);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("chooser.close")));
    settle(1);
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(presented());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), localizedText("discard_unsave_change"));
    // The alert shows its button titles in upper case, so the query has to upper-case the
    // localized word in the same way or it would find no button.
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText(platform::text::uppercase(localizedText("no")))));
    settle(1);
    // Answering no takes away the alert alone: the chooser is on top again and the chosen row is
    // still there for the second attempt.
    EXPECT_EQ(presented(), chooser);
    EXPECT_EQ(chooser->selectActions().size(), 1u);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("chooser.close")));
    settle(1);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText(platform::text::uppercase(localizedText("yes")))));
    settle(1);
    EXPECT_FALSE(presented());

    chooser = open(Chooser::kTypeAdd);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("chooser.close")));
    settle(1);
    EXPECT_FALSE(presented()) << "nothing chosen: closes at once";

    chooser = open(Chooser::kTypeAdd);
    tapRow(*chooser, chooser->shownActions()[0]);
    chooser->bgClicked();
    settle(1);
    EXPECT_FALSE(presented());
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(replaced.empty());
}

// The row is chosen while the search text alone applies and is then hidden by a body part filter.
// Its thumbnail must bring it back by dropping the filter but not the typed text, which the row
// matches anyway.
TEST_F(VeskExerciseChooser, AThumbnailWhoseRowTheFilterHidesClearsTheFilterAndKeepsTheSearch) {
    auto chooser = open(Chooser::kTypeAdd);
    ASSERT_TRUE(driver().tap(chooser->searchInputView()->inputTF()));
    driver().typeText("press");
    // Gives the typed text time to reach the filtering, so the row looked up next comes from the
    // list narrowed by the search.
    settle(0.5);
    const auto bench = rowWithId(*chooser, 10030);
    ASSERT_TRUE(bench);
    tapRow(*chooser, bench);
    chooser->setSelection(parts({7}), std::nullopt);
    chooser->reloadView();
    settle();
    // A precondition: if the filter still let this row through, the tap on the thumbnail would
    // have no reason to clear anything and the test would prove nothing.
    ASSERT_EQ(std::count(chooser->shownActions().begin(), chooser->shownActions().end(), bench), 0);

    chooser->selectViewSelectWithModel(bench);
    EXPECT_TRUE(chooser->selectedPartModels()) << "on the next turn of the main queue";
    settle(0.05);
    EXPECT_FALSE(chooser->selectedPartModels());
    EXPECT_EQ(chooser->keywords(), std::optional<std::string>("press"));
    // Counting compares shared pointers, so the very same row object has to be back in the list,
    // once. An equal copy would not do, because the choice lives on the object's flag.
    EXPECT_EQ(std::count(chooser->shownActions().begin(), chooser->shownActions().end(), bench), 1);
    settle(1);
    EXPECT_FALSE(presented() != chooser);
}

// A chooser whose filtering passes wait until the test runs them, in the order it likes.
class VeskHeldChooser : public Chooser {
public:
    std::string className() const override { return "VeskHeldChooser"; }
    // Passes stand in the order they were requested, so index 0 is the oldest. Until a test runs
    // one, its result does not reach the list.
    std::vector<std::function<void()>> held;

protected:
    void runFiltering(std::function<void()> work) override { held.push_back(std::move(work)); }
};

TEST_F(VeskExerciseChooser, AnOlderReloadsResultArrivingLastIsDropped) {
    auto chooser = platform::ViewController::make<VeskHeldChooser>();
    chooser->type = Chooser::kTypeAdd;
    presentOverStack(chooser);
    // The load and the search bar's first, empty text.
    for (const auto& pass : chooser->held) pass();
    // Emptied so that the two reloads requested below stand at index 0 and 1.
    chooser->held.clear();
    settle();
    const auto all = chooser->shownActions().size();
    ASSERT_GT(all, 0u);

    chooser->setSelection(parts({4}), std::nullopt);
    chooser->reloadView();
    // Clearing the filter requests a pass of its own, which makes two: index 0 for body part 4,
    // index 1 for the full list.
    chooser->clearFilter();
    ASSERT_EQ(chooser->held.size(), 2u);
    // Runs the newer pass first. The older, narrower result then arrives second, and the row count
    // must stay at that of the full list.
    chooser->held[1]();
    settle();
    EXPECT_EQ(chooser->shownActions().size(), all);
    chooser->held[0]();
    settle();
    EXPECT_EQ(chooser->shownActions().size(), all) << "the narrower, older result came last and is dropped";

    // The counterpart without which the equal counts above would prove little: the same filter run
    // in order really does shorten the list. The earlier passes are still held, so the newest is
    // the last one.
    chooser->setSelection(parts({4}), std::nullopt);
    chooser->reloadView();
    chooser->held.back()();
    settle();
    EXPECT_LT(chooser->shownActions().size(), all) << "in order, the newest is shown";
}

// ---- The keyboard, by screen width

struct KeyboardCase {
    const char* profile;
    // Whether the strip is expected to rise with the keyboard at this screen size.
    bool rides;
};

class VeskExerciseChooserKeyboard : public VeskExerciseChooser, public ::testing::WithParamInterface<KeyboardCase> {
protected:
    // The profile is chosen in the constructor, which gtest runs before SetUp, so the screen size
    // is in place before any view is built.
    VeskExerciseChooserKeyboard() { useProfile(GetParam().profile); }
};

TEST_P(VeskExerciseChooserKeyboard, TheStripRidesOnTheKeyboardOnlyOnWideScreens) {
    auto chooser = open(Chooser::kTypeAdd);
    tapRow(*chooser, chooser->shownActions()[0]);
    settle();
    const auto& card = chooser->contentView();
    ASSERT_TRUE(driver().tap(chooser->searchInputView()->inputTF()));
    settle(1);
    ASSERT_TRUE(platform::KeyboardHost::shared().isVisible());
    const double keyboard = platform::KeyboardHost::shared().keyboardFrame().height();
    const auto& strip = *chooser->selectedView();
    const auto& button = *strip.addButton();
    // Positions are measured inside the card. A riding strip ends where the keyboard begins and is
    // 128 high without the bottom safe area, with the button 15 above its lower edge. On the
    // narrow screen the keyboard is visible too, yet the chooser reports a height of 0 and the
    // strip stays at the card's bottom.
    if (GetParam().rides) {
        EXPECT_NEAR(chooser->keyboardHeight(), keyboard, 0.01);
        EXPECT_NEAR(strip.frame().maxY(), card->bounds().height() - keyboard, 0.01);
        EXPECT_NEAR(strip.frame().height(), 128, 0.01);
        EXPECT_NEAR(strip.bounds().height() - button.frame().maxY(), 15, 0.01);
    } else {
        EXPECT_EQ(chooser->keyboardHeight(), 0);
        EXPECT_NEAR(strip.frame().maxY(), card->bounds().height(), 0.01);
    }
    // Once the keyboard is gone both widths must end in the same state, with the bottom safe area
    // back in the strip's height and below the button.
    chooser->view()->endEditing(true);
    settle(1);
    EXPECT_EQ(chooser->keyboardHeight(), 0);
    EXPECT_NEAR(strip.frame().maxY(), card->bounds().height(), 0.01);
    EXPECT_NEAR(strip.frame().height(), 128 + VeskScreen::bottomSafeHeight(), 0.01);
    EXPECT_NEAR(strip.bounds().height() - button.frame().maxY(), 15 + VeskScreen::bottomSafeHeight(), 0.01);
}

// The case names derive from the flag alone. gtest needs unique names within a suite, so a third
// profile would need a different naming rule.
INSTANTIATE_TEST_SUITE_P(Widths, VeskExerciseChooserKeyboard,
                         ::testing::Values(KeyboardCase{"phone-375", true}, KeyboardCase{"phone-320x568", false}),
                         [](const auto& info) { return std::string(info.param.rides ? "Wide" : "Narrow"); });

// ---- The strip

class VeskExerciseStrip : public VeskExerciseScreensFixture {
protected:
    // Puts a strip straight on the root view without a chooser, at its full height including the
    // bottom safe area, so its own layout can be measured.
    std::shared_ptr<VeskExerciseSelectedView> hosted() {
        auto strip = VeskExerciseSelectedView::create();
        strip->setFrame(platform::Rect(0, 400, VeskScreen::width(), 128 + VeskScreen::bottomSafeHeight()));
        root()->addSubview(strip);
        settle();
        return strip;
    }
    // Makes new row objects on each call. Two calls with the same id give different objects, so
    // the strip tests compare ids and counts, not pointers.
    static std::vector<VeskExerciseListModelPtr> rows(std::initializer_list<int64_t> ids) {
        std::vector<VeskExerciseListModelPtr> out;
        for (int64_t id : ids) {
            out.push_back(std::make_shared<VeskExerciseListModel>(
                VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(id))));
        }
        return out;
    }
};

// One row takes the singular template and two take the plural one. The number is filled in before
// upper-casing, in the same order as the expected text.
TEST_F(VeskExerciseStrip, TitlesCountSingularAndPluralUpperCased) {
    auto strip = hosted();
    strip->configWithModels(rows({10030}));
    EXPECT_EQ(strip->addButton()->titleForState(platform::kControlStateNormal),
              platform::text::uppercase(platform::formatRuntime(localizedText("add_x_exercise"), {"1"})));
    strip->configWithModels(rows({10030, 10015}));
    EXPECT_EQ(strip->addButton()->titleForState(platform::kControlStateNormal),
              platform::text::uppercase(platform::formatRuntime(localizedText("add_x_exercises"), {"2"})));
}

// An empty strip takes no height whether the keyboard is up or not. With a row it is 128 above the
// keyboard, and the bottom safe area is added when there is none; the button's distance from the
// lower edge changes by that same amount.
TEST_F(VeskExerciseStrip, HeightsAndTheButtonsDistanceFollowTheKeyboard) {
    auto strip = hosted();
    EXPECT_EQ(strip->heightForView(true), 0);
    EXPECT_EQ(strip->heightForView(false), 0);
    strip->configWithModels(rows({10030}));
    EXPECT_EQ(strip->heightForView(true), 128);
    EXPECT_EQ(strip->heightForView(false), 128 + VeskScreen::bottomSafeHeight());
    strip->resetLayout(true);
    settle();
    EXPECT_NEAR(strip->bounds().height() - strip->addButton()->frame().maxY(), 15, 0.01);
    strip->resetLayout(false);
    settle();
    EXPECT_NEAR(strip->bounds().height() - strip->addButton()->frame().maxY(), 15 + VeskScreen::bottomSafeHeight(),
                0.01);
}

TEST_F(VeskExerciseStrip, ThumbnailsKeepTheOldListUntilTheMainQueueRunsTheReload) {
    auto strip = hosted();
    strip->configWithModels(rows({10030}));
    settle();
    EXPECT_EQ(strip->listView()->numberOfItemsInSection(0), 1);
    // The new rows are handed over, but the collection view keeps answering with the old count of
    // 1 until the queued reload has run. Index paths taken in between refer to the old list.
    strip->configWithModels(rows({10030, 10015, 10112}));
    EXPECT_EQ(strip->listView()->numberOfItemsInSection(0), 1);
    settle();
    EXPECT_EQ(strip->listView()->numberOfItemsInSection(0), 3);
    std::vector<int64_t> tapped;
    strip->selectBlock = [&](const VeskExerciseListModelPtr& row) { tapped.push_back(row->action()->ID); };
    // Item 1 of section 0 is the second of the three rows, so the block must receive 10015.
    strip->collectionViewDidSelectItemAtIndexPath(*strip->listView(), {0, 1});
    EXPECT_EQ(tapped, std::vector<int64_t>{10015});
}

TEST_F(VeskExerciseStrip, InRightToLeftTheFirstChoiceStandsAtTheRight) {
    // The language has to be set before the strip is created, so that it is built and laid out
    // right to left from the start.
    setAppLanguage("ar");
    auto strip = hosted();
    strip->configWithModels(rows({10030}));
    settle();
    auto only = strip->listView()->cellForItemAtIndexPath({0, 0});
    ASSERT_TRUE(only);
    EXPECT_NEAR(only->frame().maxX(), strip->listView()->bounds().width(), 0.01) << "a lone choice at the right";
    strip->configWithModels(rows({10030, 10015}));
    settle();
    auto first = strip->listView()->cellForItemAtIndexPath({0, 0});
    auto second = strip->listView()->cellForItemAtIndexPath({0, 1});
    ASSERT_TRUE(first && second);
    EXPECT_GT(first->frame().minX(), second->frame().minX());
    EXPECT_NEAR(first->frame().maxX(), strip->listView()->bounds().width(), 0.01);
    keepPNG("selected-strip-ar");
}

}  // namespace
