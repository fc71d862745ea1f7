// The logger screen: what the user does to the running workout's exercise list besides logging sets. The
// per-exercise menu (replace, rest timer, remove, reduce sets, memo, supersets), adding exercises and the
// chooser's results. Every change goes to the working copy, renumbers the positions, rebuilds the drag data
// and is written through; the stored plan is only touched at the finish.
#include <algorithm>

#include "app/Tool/VeskCommonAlerViewViewController.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Logger/VeskExerciseRemoveAlert.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/Train/PlateCalculator/VeskPlateCalCulatorController.h"
#include "app/Exercise/VeskExerciseChooseController.h"
#include "app/Train/Rest/VeskExerciseRestTimeSettingController.h"
#include "app/Train/Superset/VeskSupersetCreateViewController.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskSupersetNumbering.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertController.h"

namespace {

using Exercises = VeskWorkoutModel::Exercises;

// A new entry for a chosen catalogue exercise at a position: open, with one empty set.
std::shared_ptr<VeskActionModel> newEntry(const VeskActionDetailModel& chosen, int64_t position, int64_t workoutId) {
    // Both indexes start at the given position. Later renumbering moves orderIndex alone, so
    // originalIndex still tells where the entry first stood.
    auto e = std::make_shared<VeskActionModel>();
    e->actionId = chosen.ID;
    e->unit = chosen.unit;
    e->workoutId = workoutId;
    e->isOpening = true;
    e->orderIndex = position;
    e->originalIndex = position;
    auto set = std::make_shared<VeskActionSetModel>();
    set->actionId = chosen.ID;
    set->workoutId = workoutId;
    e->roundList = {set};
    return e;
}

}  // namespace

using VeskSupersetNumbering::membersOf;
using VeskSupersetNumbering::renumberGroup;

// Puts an edited list into effect: callers change their own copy of the list, and the working copy
// takes it over here. A null entry is skipped but still uses up its number, so orderIndex equals
// the place in the list.
void VeskWorkoutLoggerViewController::renumberExercises(Exercises exercises) {
    for (size_t i = 0; i < exercises.size(); ++i)
        if (exercises[i]) exercises[i]->orderIndex = int64_t(i);
    lessonCopy_->setExercises(std::move(exercises));
    dataSource_.reset();
}

// Builds the tracker text from workout id, section and exercise id: section 2 and exercise 57 end
// it in "_2_57".
std::string VeskWorkoutLoggerViewController::menuEventParams(int64_t section, const VeskActionModel& e) const {
    return "log|" + VeskDataManager::getDataCollectWorkoutId(lessonCopy_->workoutId) + "_" + std::to_string(section) +
           "_" + std::to_string(e.actionId);
}

// ---- The menu ----

void VeskWorkoutLoggerViewController::showMenuAtIndex(int64_t index) {
    if (!exerciseAt(index)) return;
    // Remembers which exercise the menu belongs to. didSelectWithMenu, replaceActionWith and
    // removeAction read this index later, because neither the chosen item nor the chooser's result
    // carries one.
    showMenuIndex_ = index;
    menuVC_ = platform::ViewController::make<VeskMenuViewController>();
    menuVC_->setDelegate(std::weak_ptr<VeskWorkoutLoggerViewController>(platform::weakFrom(this)));
    presentViewController(menuVC_, true);
    reloadMenuVCWithIndex(index);
}

// Derives the items from the exercise's present state, so they must be built again after a change
// made while the menu is open. An index without an exercise gives an empty menu.
std::vector<VeskMenuModel> VeskWorkoutLoggerViewController::menuItemsAtIndex(int64_t index) const {
    std::vector<VeskMenuModel> items;
    auto e = exerciseAt(index);
    if (!e) return items;
    const auto& exercises = lessonCopy_->exercises();
    // The exercise the menu is for counts too when it is in no superset itself.
    bool anyOutside = std::any_of(exercises.begin(), exercises.end(), [](const auto& x) { return x && !x->inSuperset; });
    items.emplace_back(e->isAddedMemo ? VeskMenuModel::kDeleteMemo : VeskMenuModel::kAddMemo);
    items.emplace_back(VeskMenuModel::kReplace);
    VeskMenuModel rest(VeskMenuModel::kRestTimer);
    // The subtitle shows the seconds, such as "90s", or the word for off.
    rest.subTitle = isRestTimeOnWithAction(*e) ? std::to_string(restSecondsWithAction(*e)) + "s" : localizedText("off");
    items.push_back(rest);
    items.emplace_back(VeskMenuModel::kRemoveExercise);
    // Offered from two sets up, so that reducing leaves at least one.
    if (e->roundList.size() > 1) items.emplace_back(VeskMenuModel::kReduceSets);
    if (e->inSuperset) {
        items.emplace_back(VeskMenuModel::kSeparator);
        // Adding needs an exercise that is still outside; when the supersets hold the whole list,
        // only the removal is offered.
        if (anyOutside) items.emplace_back(VeskMenuModel::kAddToSuperset);
        items.emplace_back(VeskMenuModel::kRemoveFromSuperset);
    } else if (anyOutside && exercises.size() >= 2) {
        // A workout with a single exercise gets neither the separator nor the superset entry,
        // since there is nothing to pair it with.
        items.emplace_back(VeskMenuModel::kSeparator);
        items.emplace_back(VeskMenuModel::kCreateSuperset);
    }
    return items;
}

void VeskWorkoutLoggerViewController::reloadMenuVCWithIndex(int64_t index) {
    if (!menuVC_ || !exerciseAt(index)) return;
    // The row's rectangle is in list coordinates and moves with scrolling, so its top is converted
    // to the screen's view before the menu is placed.
    platform::Rect row = listView_->rectForRowAtIndexPath({index, 0});
    double y = listView_->convertRectToView(row, view().get()).minY();
    // The anchor is a 36-point square, 5 points from the right edge and 27 below the row's top. On
    // a screen 375 wide, x is 375 - 5 - 36 = 334.
    menuVC_->reloadWithItems(menuItemsAtIndex(index), platform::Rect(VeskScreen::width() - 5 - 36, y + 27, 36, 36));
}

void VeskWorkoutLoggerViewController::didSelectWithMenu(const VeskMenuModel& menu) {
    // The section comes from the index stored when the menu opened. If no exercise stands there
    // any more, the choice is ignored.
    int64_t section = showMenuIndex_;
    auto e = exerciseAt(section);
    if (!e) return;
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    switch (menu.type) {
        case VeskMenuModel::kReplace: {
            VeskDataManager::addTrackerWithEventName("replace_click", menuEventParams(section, *e));
            auto chooser = platform::ViewController::make<VeskExerciseChooseController>();
            chooser->type = VeskExerciseChooseController::kTypeReplace;
            chooser->from = 0;
            chooser->replaceActionId = e->actionId;
            // Runs when the chooser reports a choice, and replaceActionWith then looks up
            // showMenuIndex_ again. The weak reference keeps the block from holding the logger
            // alive.
            chooser->replaceExerciseBlock = [weak](const std::shared_ptr<VeskActionDetailModel>& chosen) {
                if (auto self = weak.lock()) self->replaceActionWith(chosen);
            };
            presentViewController(chooser, true);
            break;
        }
        case VeskMenuModel::kRestTimer: {
            auto sheet = platform::ViewController::make<VeskExerciseRestTimeSettingController>();
            sheet->setExercise(e);
            presentViewController(sheet, true);
            break;
        }
        case VeskMenuModel::kRemoveExercise: {
            VeskDataManager::addTrackerWithEventName("remove_click", menuEventParams(section, *e));
            // Nothing is removed yet: removeAction runs from the alert's block and finds the
            // exercise through showMenuIndex_.
            presentRemoveExerciseAlert(*this, [weak] {
                if (auto self = weak.lock()) self->removeAction();
            });
            break;
        }
        case VeskMenuModel::kReduceSets:
            VeskDataManager::addTrackerWithEventName("reduceset_click", menuEventParams(section, *e));
            // Checked again although the menu hides this item at one set, because
            // removeSetWithIndexPath itself would also take the last one.
            if (e->roundList.size() <= 1) return;
            // The last set goes: with 3 sets, row 2 is removed.
            removeSetWithIndexPath({section, int64_t(e->roundList.size()) - 1});
            checkAllButtonShowStatus();
            checkFinishButtonShowStatus();
            checkIndicatorAtIndex(section);
            setNeedsSaveOnGoing();
            // The menu stays open over the shorter card.
            reloadMenuVCWithIndex(section);
            break;
        case VeskMenuModel::kAddMemo:
            VeskDataManager::addTrackerWithEventName("addmemo_click", std::to_string(e->actionId));
            addMemoWithIndexPath({section, 0});
            break;
        case VeskMenuModel::kDeleteMemo: {
            // A memo that is missing or empty has no text to lose, so it goes without a question.
            if (e->memoContentStr.value_or("").empty()) {
                deleteMemoWithIndexPath({section, 0});
                break;
            }
            auto ask = platform::ViewController::make<VeskCommonAlerViewViewController>();
            ask->setContentStr(localizedText("delete_this_memo_ask"));
            ask->setCancelTitle(localizedText("no"));
            ask->setCertainTitle(localizedText("yes"));
            // The block keeps the exercise object rather than its section, which makes the lookup
            // below possible after a reorder.
            ask->setSureBlock([weak, e] {
                auto self = weak.lock();
                if (!self) return;
                // The list may have changed under the question: the memo's exercise where it stands now.
                const auto& list = self->lessonCopy_->exercises();
                auto at = std::find(list.begin(), list.end(), e);
                if (at != list.end()) self->deleteMemoWithIndexPath({int64_t(at - list.begin()), 0});
            });
            presentViewController(ask, true);
            break;
        }
        case VeskMenuModel::kCreateSuperset:
        case VeskMenuModel::kAddToSuperset: {
            auto sheet = platform::ViewController::make<VeskSupersetCreateViewController>();
            // The sheet works on the entries handed over below; supersetChanged then brings list
            // order, numbering and display into line with them.
            sheet->createClosure = [weak] {
                if (auto self = weak.lock()) self->supersetChanged();
            };
            const int64_t type =
                menu.type == VeskMenuModel::kCreateSuperset ? VeskSupersetEditTypeCreate : VeskSupersetEditTypeAdd;
            // Creating and adding share one sheet and differ in the type. It gets the running
            // exercises and the plan's, or an empty list when there is no plan.
            sheet->configWith(type, 0, e, lessonCopy_->exercises(),
                              lesson_ ? lesson_->exercises() : VeskWorkoutModel::Exercises{});
            presentViewController(sheet, true);
            break;
        }
        case VeskMenuModel::kRemoveFromSuperset:
            VeskDataManager::addTrackerWithEventName("removesuper_click", "log|" + std::to_string(e->actionId));
            showSupersetRemoveActionConfirmAlertWith(e);
            break;
        default:
            break;
    }
}

// ---- Replacing, removing, adding ----

void VeskWorkoutLoggerViewController::replaceActionWith(const std::shared_ptr<VeskActionDetailModel>& chosen) {
    auto e = exerciseAt(showMenuIndex_);
    if (!e || !chosen) return;
    // The replacement starts with one empty set; sets logged for the old exercise are not carried
    // over.
    auto entry = newEntry(*chosen, e->orderIndex, lessonCopy_->workoutId);
    entry->originalIndex = e->orderIndex;
    // The new entry takes over the old one's place in its superset, so the other members keep
    // their numbers and the group needs no renumbering.
    entry->setSupersetId(e->supersetId());
    entry->setSupersetInsideIndex(e->supersetInsideIndex());
    entry->setSupersetActionCount(e->supersetActionCount());
    // The plan's exercise first replaced here, and where it stood in the plan.
    entry->replacedActionId = e->replacedActionId != 0 ? e->replacedActionId : e->actionId;
    // A chain of replacements still points at the plan. If exercise 12 from position 3 becomes 40
    // and then 55, the entry for 55 holds 12 and 3, not 40 and the position 40 was given.
    entry->replaceOriginalIndex = e->replacedActionId != 0 ? e->replaceOriginalIndex : e->originalIndex;
    auto exercises = lessonCopy_->exercises();
    exercises[size_t(showMenuIndex_)] = entry;
    // The old entry leaves the list, so it must not remain the current exercise.
    if (currentAction_ == e) currentAction_.reset();
    renumberExercises(std::move(exercises));
    clearCellWithAction(*e);
    listView_->reloadData();
    checkFinishButtonShowStatus();
    checkIndicatorAtIndex(showMenuIndex_);
    updateRecentExercises({chosen});
    setNeedsSaveOnGoing();
}

void VeskWorkoutLoggerViewController::removeAction() {
    int64_t section = showMenuIndex_;
    auto e = exerciseAt(section);
    if (!e) return;
    auto exercises = lessonCopy_->exercises();
    exercises.erase(exercises.begin() + section);
    if (e->inSuperset) {
        // Runs after the erase, so the removed exercise is no longer counted and the remaining
        // members are numbered without a gap.
        renumberGroup(membersOf(exercises, e->supersetId()));
        // The other members' numbers may have changed too, so the whole cache goes and not just
        // the removed exercise's part.
        cacheDic_.clear();
    }
    if (currentAction_ == e) currentAction_.reset();
    renumberExercises(std::move(exercises));
    clearCellWithAction(*e);
    if (section == 0) {
        // When the top exercise is removed, the one that moves up is opened and its old cell
        // dropped. With an empty list exerciseAt gives nothing and this is skipped.
        if (auto first = exerciseAt(0); first && !first->isOpening) {
            first->isOpening = true;
            clearCellWithAction(*first);
        }
    }
    listView_->reloadData();
    checkAllButtonShowStatus();
    checkFinishButtonShowStatus();
    // The same section now holds the exercise that followed: after removing section 1 of 4, that
    // is the former section 2. After removing the last one it lies past the end.
    checkIndicatorAtIndex(section);
    setNeedsSaveOnGoing();
}

void VeskWorkoutLoggerViewController::addExerciseAction() {
    // Ends any text entry in progress before the chooser covers the screen.
    view()->endEditing(true);
    auto chooser = platform::ViewController::make<VeskExerciseChooseController>();
    chooser->type = VeskExerciseChooseController::kTypeAdd;
    chooser->from = 0;
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    chooser->addExerciseBlock = [weak](const ChosenExercises& chosen) {
        if (auto self = weak.lock()) self->addExercises(chosen);
    };
    presentViewController(chooser, true);
}

void VeskWorkoutLoggerViewController::addExercises(const ChosenExercises& chosen) {
    std::string ids;
    for (size_t i = 0; i < chosen.size(); ++i) {
        if (!chosen[i]) continue;
        // The separator goes in only once an id is there, so skipped entries leave no stray "_":
        // 12, null, 40 gives "12_40".
        if (!ids.empty()) ids += "_";
        ids += std::to_string(chosen[i]->ID);
    }
    VeskDataManager::addTrackerWithEventName("addexercise_click", "log|" + ids);
    auto exercises = lessonCopy_->exercises();
    // The position is read from the growing list: with 3 exercises present, two new ones get 3 and
    // 4.
    for (const auto& c : chosen)
        if (c) exercises.push_back(newEntry(*c, int64_t(exercises.size()), lessonCopy_->workoutId));
    renumberExercises(std::move(exercises));
    listView_->reloadData();
    // This is -1 when the list is still empty, hence the checks before scrolling and before the
    // indicator.
    int64_t last = exerciseCount() - 1;
    // Brings the last added exercise to the top, but only when the content exceeds the list and
    // there is something to scroll.
    if (isContentTallerThanList() && last >= 0) scrollSectionToTop(last, false);
    checkFinishButtonShowStatus();
    checkAllButtonShowStatus();
    if (last >= 0) checkIndicatorAtIndex(last);
    updateRecentExercises(chosen);
    setNeedsSaveOnGoing();
}

void VeskWorkoutLoggerViewController::updateRecentExercises(const ChosenExercises& chosen) {
    // All choices are stored before the one notification is queued, so its observers find the
    // complete set however many were chosen.
    for (const auto& c : chosen)
        if (c) VeskDataManager::addUserRecentExercise(*c);
    platform::DispatchQueue::main().async(
        [] { platform::NotificationCenter::defaultCenter().post("RecentExerciseChange"); });
}

// ---- Supersets ----

void VeskWorkoutLoggerViewController::supersetChanged() {
    cacheDic_.clear();
    auto exercises = lessonCopy_->exercises();
    // The order comes from orderIndex, not from the present place in the list, and entries with
    // equal values keep their relative order. Renumbering then closes gaps: 0, 2, 2, 5 become 0,
    // 1, 2, 3.
    std::stable_sort(exercises.begin(), exercises.end(),
                     [](const auto& a, const auto& b) { return a->orderIndex < b->orderIndex; });
    renumberExercises(std::move(exercises));
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    // The reload waits for a later turn of the main queue; by then the working copy already holds
    // the new order.
    platform::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) self->listView_->reloadData();
    });
    setNeedsSaveOnGoing();
}

void VeskWorkoutLoggerViewController::showSupersetRemoveActionConfirmAlertWith(
    const std::shared_ptr<VeskActionModel>& exercise) {
    // The localized word for superset is inserted into the localized question, so both texts have
    // to fit together in each language.
    std::string title = platform::formatRuntime(localizedText("remove_from_superset_ask_gpt"), {localizedText("superset_gpt")});
    auto alert = platform::AlertController::make(title, std::nullopt, platform::AlertControllerStyle::Alert);
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    // The answer acts on the exercise object, so a list that changes under the alert cannot direct
    // it to a different exercise.
    alert->addAction(platform::AlertAction::make(localizedText("yes"), platform::AlertActionStyle::Default,
                                                 [weak, exercise](platform::AlertAction&) {
                                                     if (auto self = weak.lock()) self->supersetRemoveAction(exercise);
                                                 }));
    alert->addAction(platform::AlertAction::make(localizedText("no"), platform::AlertActionStyle::Cancel));
    presentViewController(alert, true);
}

void VeskWorkoutLoggerViewController::supersetRemoveAction(const std::shared_ptr<VeskActionModel>& q) {
    // The exercise may have left its superset or the workout before the answer came, so both are
    // checked before anything is changed.
    if (!q || !q->inSuperset) return;
    const auto& exercises = lessonCopy_->exercises();
    if (std::find(exercises.begin(), exercises.end(), q) == exercises.end()) return;
    // Out of three or more it goes behind the last member; out of two it stays where it is.
    renumberExercises(VeskSupersetNumbering::takeOutOfSuperset(exercises, q));
    // Taking one member out can change the numbers and places of others, so cached data is dropped
    // for all before the deferred reload.
    cacheDic_.clear();
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    platform::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) self->listView_->reloadData();
    });
    setNeedsSaveOnGoing();
}

// ---- Memo and sets ----

void VeskWorkoutLoggerViewController::addMemoWithIndexPath(const Location& location) {
    auto e = exerciseAt(location.section);
    // An exercise has at most one memo; a second request changes nothing and does not save.
    if (!e || e->isAddedMemo) return;
    e->isAddedMemo = true;
    auto cell = cellAtSection(location.section);
    // The model is changed first, then the cell between beginUpdates and endUpdates, so the list
    // takes the new height without reloading its data.
    listView_->beginUpdates();
    cell->addMemo();
    cell->showKeyboard();
    listView_->endUpdates();
    setNeedsSaveOnGoing();
}

void VeskWorkoutLoggerViewController::deleteMemoWithIndexPath(const Location& location) {
    auto e = exerciseAt(location.section);
    if (!e || !e->isAddedMemo) return;
    e->isAddedMemo = false;
    // Text and height are reset along with the flag, so a memo added again later starts empty
    // instead of showing the old one.
    e->memoContentStr = "";
    e->memoViewTotalHeight = 38;
    auto cell = cellAtSection(location.section);
    listView_->beginUpdates();
    cell->deleteMemo();
    listView_->endUpdates();
    setNeedsSaveOnGoing();
}

void VeskWorkoutLoggerViewController::removeSetWithIndexPath(const Location& location) {
    auto e = exerciseAt(location.section);
    // Valid rows run from 0 to the number of sets minus one. A last remaining set is not protected
    // here; callers that need one left must check first, as the menu does.
    if (!e || location.row < 0 || location.row >= int64_t(e->roundList.size())) return;
    // A closed card is opened first, so that the set is seen to go.
    if (!e->isOpening) {
        e->isOpening = true;
        reconfigureCell(location.section, false);
    }
    scrollSectionToTop(location.section, true);
    // The change is made on a copy and assigned back as a whole, and the cell is reconfigured only
    // after the model holds the shorter list.
    auto sets = e->roundList;
    sets.erase(sets.begin() + location.row);
    e->roundList = std::move(sets);
    reconfigureCell(location.section, true);
    setNeedsSaveOnGoing();
}

// ---- The plate calculator ----

void VeskWorkoutLoggerViewController::showPlateCalculatorBoardWithWeight(const std::string& weight,
                                                                         const Location& location) {
    auto e = exerciseAt(location.section);
    if (!e) return;
    view()->endEditing(true);
    auto sheet = platform::ViewController::make<VeskPlateCalCulatorController>();
    sheet->setWeight(weight);
    // The cell is looked up by exercise now and held weakly, so the open sheet neither keeps it
    // alive nor depends on the section staying the same.
    std::weak_ptr<VeskTrainLoggerTableCell> cell = getCellWithAction(*e);
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    int64_t row = location.row;
    sheet->doneClosure = [cell, weak, row](const std::string& text) {
        // The weight goes through the cell to the row the sheet was opened for. The save is
        // requested afterwards so that it covers the new value.
        if (auto c = cell.lock()) c->changeWeight(text, row);
        if (auto self = weak.lock()) self->setNeedsSaveOnGoing();
    };
    presentViewController(sheet, true);
}
