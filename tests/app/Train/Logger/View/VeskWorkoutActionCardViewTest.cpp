// The exercise card: its heights from the exercise alone, the events its set rows and header send up to the
// screen with their locations, the first set's value carried into alike sets in the logger, adding and
// deleting sets, the header's count line and picture, the focus request and its end, and pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Tool/VeskScreen.h"
#include "app/Train/Logger/View/VeskWorkoutActionCardView.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/TableView.h"
#include "tests/app/Train/Logger/View/VeskExerciseCardFixture.h"

namespace {

using Log = std::vector<std::string>;
using Card = VeskWorkoutActionCardView;

// Checks the exercise card inside a list on a small test screen. showList fills the table, card
// and row reach into it, and the screen's log records events with their exercise and set indexes.
// A key, a tick or a tap on the header goes up from row to card to screen; the tests then compare
// the log, the exercise and what the card shows. Tables of cases cover heights, mirroring, header
// counts and the focus request. Focus, reloads and layout take time, so settle is called after
// them.
class VeskExerciseCard : public VeskExerciseCardFixture {};

// ---- Heights ----

struct HeightCase {
    const char* name;
    bool open;
    bool recent;        // the exercise has stored recent sets
    bool activeEdit;    // a field of it is edited
    bool memo;          // a memo was added
    double memoHeight;  // its measured (folded) height
    // An open card is 102 for the header, 78 more and 66 per set: 102 + 78 + 3 * 66 = 378. Recent
    // sets add 73 while a field is edited, giving 451. A memo adds its own height but at least 38.
    // A folded card is 102 whatever else is set.
    double height;
};

class VeskExerciseCardHeights : public VeskExerciseCardFixture, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(VeskExerciseCardHeights, FollowTheExerciseAlone) {
    const HeightCase& c = GetParam();
    // Stored before any height is worked out, because the height of an edited card depends on
    // whether recent sets exist.
    if (c.recent) storeRecent(10030, {{100, 8}});
    auto e = exercise({{100, 8, true}, {100, 8, false}, {100, 8, false}}, c.open);
    e->isAddedMemo = c.memo;
    e->memoViewFoldTotalHeight = c.memoHeight;
    EXPECT_DOUBLE_EQ(Card::heightForViewWithAction(*e, c.activeEdit), c.height) << c.name;
    showList({e});
    EXPECT_EQ(card(0)->isOpened(), c.open) << c.name;
    // No field is being edited once the list is shown, so the card is compared with the heights
    // for false, also in the cases where activeEdit is true.
    EXPECT_DOUBLE_EQ(card(0)->listHeight(), Card::getListViewHeightWithAction(*e, false)) << c.name;
    EXPECT_NEAR(card(0)->frame().height(), Card::heightForViewWithAction(*e, false), 0.01) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskExerciseCardHeights,
                         ::testing::Values(HeightCase{"Folded", false, true, true, true, 60, 102},
                                           HeightCase{"OpenThreeSets", true, false, false, false, 0, 378},
                                           HeightCase{"OpenEditedWithoutRecentSets", true, false, true, false, 0, 378},
                                           HeightCase{"OpenEditedWithRecentSets", true, true, true, false, 0, 451},
                                           HeightCase{"RecentSetsNotEdited", true, true, false, false, 0, 378},
                                           HeightCase{"SmallMemoTakesItsLeast", true, false, false, true, 20, 378 + 38},
                                           HeightCase{"TallMemo", true, false, false, true, 64, 378 + 64}),
                         [](const auto& info) { return info.param.name; });

// ---- The delegate chain ----

TEST_F(VeskExerciseCard, ATickReachesTheScreenAtItsLocationAndTheHeaderCounts) {
    showList({exercise({{100, 8, false}}), exercise({{100, 8, true}, {100, 8, false}, {100, 8, false}})});
    ASSERT_TRUE(row(1, 2));
    EXPECT_TRUE(driver().tap(row(1, 2)->selectButton()));
    settle();
    // Both indexes count from 0, so the third set of the second exercise is [1, 2]. One of its
    // sets was done from the start, which makes the header read 2/3.
    EXPECT_EQ(screen_->log, (Log{"select [1, 2] YES"}));
    EXPECT_TRUE(screen_->exercises[1]->roundList[2]->isFinished);
    EXPECT_EQ(card(1)->headerView()->countLabel()->text(), "2/3 done");
}

TEST_F(VeskExerciseCard, AfterADeletionTheFollowingSetReportsItsNewIndex) {
    showList({exercise({{100, 8, false}, {100, 8, false}, {100, 8, false}})});
    // The three sets hold equal values, so the pointer is kept to tell which of them moved up.
    auto following = screen_->exercises[0]->roundList[2];
    screen_->deleteSetAtLocation({0, 1});
    settle();
    ASSERT_EQ(row(0, 1)->set(), following);
    screen_->log.clear();
    EXPECT_TRUE(driver().tap(row(0, 1)->selectButton()));
    // The set was at index 2 before the deletion; a row still holding its old index would report
    // [0, 2] here.
    EXPECT_EQ(screen_->log, (Log{"select [0, 1] YES"}));
    EXPECT_TRUE(following->isFinished);
}

TEST_F(VeskExerciseCard, TheNextKeyOnTheLastFieldOfTheLastSetNamesTheSetCount) {
    showList({exercise({{100, 8, false}}), exercise({{100, 8, false}, {100, 8, false}})});
    auto last = row(1, 1);
    ASSERT_TRUE(last->repsTF()->becomeFirstResponder());
    settle();
    pressKeys(*last, "N");
    settle();
    // Next on the last field ticks the set first and then asks for the one after it. Index 2
    // equals the number of sets, one past the last index, so the receiver has to compare it with
    // the count before using it.
    EXPECT_EQ(screen_->log, (Log{"begin [1, 1] last", "select [1, 1] YES", "next [1, 2]"}));
}

TEST_F(VeskExerciseCard, AChangedValueTellsTheExerciseIndexOnly) {
    showList({exercise({{100, 8, false}}), exercise({{100, 8, false}, {100, 8, false}})});
    auto second = row(1, 1);
    ASSERT_TRUE(second->weightTF()->becomeFirstResponder());
    settle();
    // The field holds 100, so the 5 makes 1005, which is still within four characters and counts
    // as a change.
    pressKeys(*second, "5");
    second->weightTF()->resignFirstResponder();
    settle();
    EXPECT_EQ(screen_->log, (Log{"begin [1, 1]", "changed 1", "end [1, 1]"}));
}

TEST_F(VeskExerciseCard, FoldingWhileAFieldIsEditedEndsTheEditFirst) {
    showList({exercise({{100, 8, false}, {100, 8, false}})});
    ASSERT_TRUE(row(0, 1)->repsTF()->becomeFirstResponder());
    settle();
    screen_->log.clear();
    card(0)->headerView()->containerView()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    settle();
    // The end event names the set, so it has to come before the fold takes the set rows away.
    EXPECT_EQ(screen_->log, (Log{"end [0, 1]", "switch NO 0"}));
    EXPECT_FALSE(screen_->exercises[0]->isOpening);
    EXPECT_FALSE(card(0)->isOpened());
    // An edit index left behind would mark a field as being edited on a card that shows none.
    EXPECT_EQ(card(0)->editIndex(), std::nullopt);
}

TEST_F(VeskExerciseCard, HeaderTapsReachTheScreen) {
    showList({exercise({{100, 8, false}}, false), exercise({{100, 8, false}, {100, 8, false}})});
    // The index given here is the set that the two explain events below name, next to the card's
    // own index 1.
    card(1)->changeSelectIndicatorWithIndex(1, false);
    auto header = card(1)->headerView();
    // A header shows either the picture or the short name, so one of these buttons is hidden and a
    // tap could not reach it; the events are sent to the buttons directly.
    for (const auto& b : {header->moreButton(), header->iconImageButton(), header->abbreviatedBtn()})
        b->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    EXPECT_TRUE(driver().tap(card(0)->headerView()->showButton()));
    settle();
    EXPECT_EQ(screen_->log, (Log{"menu 1", "explain [1, 1]", "explain [1, 1]", "switch YES 0"}));
    EXPECT_TRUE(card(0)->isOpened());
}

// ---- Mirroring the first set ----

struct MirrorCase {
    const char* name;
    int64_t mode;
    // At least three sets, since the check of the shown text reads index 2. The first weight needs
    // two digits, because the test deletes exactly two before it types.
    std::vector<double> weights;
    bool firstChanged;
    std::vector<double> after;
};

class VeskExerciseCardMirroring : public VeskExerciseCardFixture, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(VeskExerciseCardMirroring, TypingIntoTheFirstSetCarriesIntoAlikeUntouchedSets) {
    const MirrorCase& c = GetParam();
    std::vector<std::tuple<double, int64_t, bool>> sets;
    for (double w : c.weights) sets.emplace_back(w, 8, false);
    auto e = exercise(sets);
    // Marked before the list is shown, so the first set counts as changed from the start and its
    // value stays with it: 50, 50, 50 ends as 60, 50, 50.
    e->roundList[0]->isWeightChanged = c.firstChanged;
    showList({e}, c.mode);
    auto first = row(0, 0);
    ASSERT_TRUE(first->weightTF()->becomeFirstResponder());
    settle();
    // The field goes through empty and 6 before it reaches 60. The alike sets have to end at 60 as
    // well, although the first set left their common value of 50 at the first key.
    pressKeys(*first, "<<60");
    first->weightTF()->resignFirstResponder();
    settle();
    std::vector<double> weights;
    for (const auto& s : e->roundList) weights.push_back(s->weight());
    // In SetsDiffer the first set ends at the 60 it began with, so it is the third set, still 65,
    // that shows nothing was carried over.
    EXPECT_EQ(weights, c.after) << c.name;
    // The row on show has to follow the set and not just the stored value. The weights are whole
    // numbers, so the cast to int gives the text of the field.
    EXPECT_EQ(row(0, 2)->weightTF()->text(), std::to_string(int(c.after[2])));
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskExerciseCardMirroring,
                         ::testing::Values(MirrorCase{"LoggerAlikeSets", 0, {50, 50, 50}, false, {60, 60, 60}},
                                           MirrorCase{"PlanEditor", 1, {50, 50, 50}, false, {60, 50, 50}},
                                           MirrorCase{"SetsDiffer", 0, {60, 60, 65}, false, {60, 60, 65}},
                                           MirrorCase{"FirstAlreadyChanged", 0, {50, 50, 50}, true, {60, 50, 50}}),
                         [](const auto& info) { return info.param.name; });

// ---- Adding and deleting sets ----

TEST_F(VeskExerciseCard, AnAddedSetCopiesTheLastOneNotDoneWithoutEffort) {
    auto e = exercise({{100, 8, true}, {120, 6, true}});
    // The set to be copied is done and has an effort value, so a plain copy would start out
    // finished and rated. The new set must lose both while this one keeps its 7.
    e->roundList[1]->rpe = "7";
    showList({e});
    EXPECT_TRUE(driver().tap(card(0)->addButton()));
    settle();
    EXPECT_EQ(screen_->log, (Log{"added 0"}));
    ASSERT_EQ(e->roundList.size(), 3u);
    const auto& added = *e->roundList[2];
    EXPECT_FALSE(added.isFinished);
    EXPECT_EQ(added.rpe, std::nullopt);
    EXPECT_EQ(added.weight(), 120);
    EXPECT_EQ(added.reps, 6);
    EXPECT_EQ(e->roundList[1]->rpe, "7");
    ASSERT_TRUE(row(0, 2));
    EXPECT_EQ(row(0, 2)->set(), e->roundList[2]);
    // The card has grown by one row of 66, from 312 to 378.
    EXPECT_NEAR(card(0)->frame().height(), 102 + 78 + 3 * 66, 0.01);
}

TEST_F(VeskExerciseCard, ASwipeDeletesASetOnlyWhileThereIsMoreThanOne) {
    showList({exercise({{100, 8, false}}), exercise({{100, 8, false}, {90, 8, false}})});
    auto swipe = [&](int64_t section, int64_t set) {
        // From the row's trailing end, clear of its fields.
        auto r = row(section, set);
        // The drag starts 22 points inside the right edge and runs 150 to the left. nullptr as the
        // target gives window coordinates, which the driver takes.
        auto at = r->convertPointToView(platform::Point{r->bounds().width() - 22, r->bounds().height() / 2}, nullptr);
        driver().drag(at, platform::Point{at.x - 150, at.y});
        settle();
    };
    swipe(0, 0);
    // The only set of an exercise cannot be swiped open, so a swipe does not leave an exercise
    // without sets.
    EXPECT_EQ(card(0)->containerView()->swipedIndexPath(), std::nullopt);
    swipe(1, 1);
    auto inner = card(1)->containerView();
    // In the inner table a set is a section and its row has index 0, so the second set is {1, 0}
    // and not {0, 1}.
    ASSERT_EQ(inner->swipedIndexPath(), (platform::IndexPath{1, 0}));
    ASSERT_TRUE(inner->deleteConfirmationButton());
    EXPECT_EQ(inner->deleteConfirmationButton()->currentTitle(), "Delete");
    EXPECT_TRUE(driver().tap(inner->deleteConfirmationButton()));
    settle();
    // Only the second exercise's set was deleted (the first swipe may focus a field of its row).
    EXPECT_EQ(std::count_if(screen_->log.begin(), screen_->log.end(),
                            [](const std::string& e) { return e.rfind("delete", 0) == 0; }),
              1);
    EXPECT_EQ(screen_->log.back(), "delete [1, 1]");
    ASSERT_EQ(screen_->exercises[1]->roundList.size(), 1u);
    // The sets weighed 100 and 90, so the weight that is left tells that the swiped one was
    // removed.
    EXPECT_EQ(screen_->exercises[1]->roundList[0]->weight(), 100);
}

// ---- The header ----

struct HeaderCase {
    const char* name;
    int64_t mode;
    int sets;
    // The plan editor leaves this out of its header: two sets, both done, read 2 sets and show no
    // check.
    int done;
    bool superset;
    const char* count;
    bool check;
};

class VeskExerciseCardHeader : public VeskExerciseCardFixture, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(VeskExerciseCardHeader, CountsTheSets) {
    const HeaderCase& c = GetParam();
    std::vector<std::tuple<double, int64_t, bool>> sets;
    for (int i = 0; i < c.sets; ++i) sets.emplace_back(100, 8, i < c.done);
    auto e = exercise(sets);
    // The superset values are in place before the header is configured, because the count line is
    // made from the exercise: 0 of 2 done in a superset reads 0/2 done · Superset.
    if (c.superset) {
        e->setSupersetId("1");
        e->setSupersetInsideIndex(0);
        e->setSupersetActionCount(2);
    }
    // The header is built without a card or list. 102 is also the full height of a folded card.
    auto header = std::make_shared<VeskWorkoutActionCardHeaderView>(platform::Rect(0, 0, VeskScreen::width(), 102));
    header->configWithExercise(e, c.mode);
    EXPECT_EQ(header->countLabel()->text(), c.count) << c.name;
    EXPECT_EQ(header->isCheckShown(), c.check) << c.name;
    EXPECT_FALSE(header->iconImageButton()->isHidden()) << c.name;
    EXPECT_TRUE(header->abbreviatedBtn()->isHidden()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskExerciseCardHeader,
                         ::testing::Values(HeaderCase{"LoggerTwoOfThree", 0, 3, 2, false, "2/3 done", false},
                                           HeaderCase{"LoggerAllDone", 0, 3, 3, false, "3/3 done", true},
                                           HeaderCase{"PlanEditorOneSet", 1, 1, 1, false, "1 set", false},
                                           HeaderCase{"PlanEditorTwoSets", 1, 2, 2, false, "2 sets", false},
                                           HeaderCase{"Superset", 0, 2, 0, true, "0/2 done · Superset", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(VeskExerciseCard, TheLastTickShowsTheCheck) {
    showList({exercise({{100, 8, true}, {100, 8, true}, {100, 8, false}})});
    auto header = card(0)->headerView();
    EXPECT_FALSE(header->isCheckShown());
    EXPECT_TRUE(driver().tap(row(0, 2)->selectButton()));
    settle();
    EXPECT_EQ(header->countLabel()->text(), "3/3 done");
    EXPECT_TRUE(header->isCheckShown());
    // The check has to take up its 15 points in the layout, not just be flagged as shown.
    EXPECT_NEAR(header->signImageView()->frame().width(), 15, 0.01);
}

TEST_F(VeskExerciseCard, WithoutAPictureTheHeaderShowsTheShortNameInCapitals) {
    VeskCustomExerciseModel custom;
    custom.ID = 900;
    custom.exerciseName = "hip thrust";
    custom.bodyPart = "1,7";
    custom.equipment = "24,999";
    ASSERT_TRUE(VeskDataManager::sharedInstance().globalHelper().save(custom));
    // Dropped after the save, so that exercise 900 is read from the store and not missed because
    // of an earlier lookup.
    VeskDataManager::clearCache();
    auto header = std::make_shared<VeskWorkoutActionCardHeaderView>(platform::Rect(0, 0, VeskScreen::width(), 102));
    header->configWithExercise(exercise({{0, 10, false}}, true, 900), 0);
    EXPECT_TRUE(header->iconImageButton()->isHidden());
    EXPECT_FALSE(header->abbreviatedBtn()->isHidden());
    // The short name is the first letter of each word, in capitals: hip thrust gives HT.
    EXPECT_EQ(header->abbreviatedBtn()->currentTitle(), "HT");
    EXPECT_EQ(header->titleLabel()->text(), "hip thrust");
}

// ---- The focus request ----

struct FocusCase {
    const char* name;
    // The set that is to take the focus, counted from 0. The test looks at the third row, so a
    // case has to use 2.
    int64_t index;
    // What happens while the card is folded and the request waits: 0 nothing, 1 the set is deleted (and a new
    // one added in its place), 2 the card leaves its window (and comes back); then it opens after `wait`.
    int change;
    double wait;
    bool focused;
};

class VeskExerciseCardFocus : public VeskExerciseCardFixture, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(VeskExerciseCardFocus, RetriesUntilTheRowTakesItAndNoLonger) {
    const FocusCase& c = GetParam();
    auto e = exercise({{100, 8, false}, {100, 8, false}, {100, 8, false}}, false);
    showList({e});
    auto c0 = card(0);
    // Asked while the card is folded, so there is no row to take the focus and the request has to
    // wait and try again.
    c0->changeNextResponderWithIndex(c.index);
    settle(1.2);
    if (c.change == 1) {
        // The set goes, the card is updated, and another set takes over its index. The request was
        // meant for the removed set, so the new one must not get the focus.
        e->roundList.pop_back();
        screen_->reload(0);
        settle(1);
        e->roundList.push_back(makeSet(100, 8));
        screen_->reload(0);
    } else if (c.change == 2) {
        // A card out of its window gives up its request, and putting the table back does not
        // revive it.
        screen_->table->removeFromSuperview();
        settle(1);
        root()->addSubview(screen_->table);
    }
    // The card stays folded for 1.2 seconds in the first case and for 1.2 + 5 = 6.2 in the last,
    // by which time the tries are used up.
    settle(c.wait);
    e->isOpening = true;
    screen_->reload(0);
    // Long enough for a waiting request to find its row, and for the other cases to show that no
    // late focus arrives.
    settle(2);
    auto target = row(0, 2);
    ASSERT_TRUE(target) << c.name;
    EXPECT_EQ(target->weightTF()->isFirstResponder(), c.focused) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskExerciseCardFocus,
                         ::testing::Values(FocusCase{"TakenOnceTheRowShows", 2, 0, 0, true},
                                           FocusCase{"SetDeleted", 2, 1, 0, false},
                                           FocusCase{"CardLeftItsWindow", 2, 2, 0, false},
                                           FocusCase{"GivesUpAfterTenTries", 2, 0, 5, false}),
                         [](const auto& info) { return info.param.name; });

// ---- Pictures ----

class VeskExerciseCardPictures : public VeskExerciseCardFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(VeskExerciseCardPictures, FoldedOpenSupersetAndMemo) {
    std::string language = GetParam();
    setAppLanguage(language);
    // As the logger has it: no bar over the keypad.
    platform::KeyboardManager::sharedManager().setEnable(false);
    platform::KeyboardManager::sharedManager().setEnableAutoToolbar(false);
    // The footer under the edited set shows when the exercise has recent sets, so they are stored
    // before the list is built.
    storeRecent(10030, {{95, 8}, {100, 8}});
    auto folded = exercise({{100, 8, false}, {100, 8, false}}, false);
    auto open = exercise({{100, 8, true}, {100, 8, false}, {100, 8, false}});
    open->isFocus = true;
    std::vector<std::shared_ptr<VeskActionModel>> superset;
    const int64_t members[] = {10015, 10112, 10030};
    // The members share the id and the count and differ in their inside index. The middle one is
    // folded and the set of the first is done, which puts these looks side by side in one picture.
    for (int i = 0; i < 3; ++i) {
        auto member = exercise({{60, 12, i == 0}}, i != 1, members[i]);
        member->setSupersetId("7");
        member->setSupersetInsideIndex(i);
        member->setSupersetActionCount(3);
        superset.push_back(member);
    }
    auto memo = exercise({{100, 8, false}});
    memo->isAddedMemo = true;
    memo->memoContentStr = language == "ar" ? "ركّز على الظهر" : "Keep the back straight";
    showList({folded, open});
    ASSERT_TRUE(row(1, 1)->weightTF()->becomeFirstResponder());
    settle(1);
    EXPECT_FALSE(card(1)->footerForSet(*open->roundList[1])->isHidden());
    // The language is part of the name, so the second run does not overwrite the pictures of the
    // first.
    keepPNG("exercise-card-folded-open-" + language);
    // The edit is ended while its row is still in the list, before the views are removed.
    row(1, 1)->weightTF()->resignFirstResponder();
    root()->removeAllSubviews();
    // A new screen, so that neither the cards nor the log of the first list carry over. self is
    // pointed at it before showList is called.
    screen_ = std::make_shared<Screen>();
    screen_->self = screen_;
    showList({superset[0], superset[1], superset[2], memo});
    settle(1);
    keepPNG("exercise-card-superset-memo-" + language);
}

// No name function is given, so gtest numbers the runs: 0 is en and 1 is ar.
INSTANTIATE_TEST_SUITE_P(Languages, VeskExerciseCardPictures, ::testing::Values("en", "ar"));

}  // namespace
