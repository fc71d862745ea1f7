// The plan editor's list: one logger card in plan-editing mode per exercise of the working copy, kept one
// cell per entry; the cards' events (opening, sets, the focus and the keypad's next key, the plate
// calculator, the exercise detail); adding exercises through the chooser; and the exercise menu with
// replace, rest timer, remove and reduce sets.
#include <algorithm>

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/Exercise/VeskExerciseChooseController.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskNotificationNumber.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Logger/VeskCardListAdapter.h"
#include "app/Train/Logger/VeskExerciseRemoveAlert.h"
#include "app/Train/Logger/View/VeskWorkoutActionSetItemView.h"
#include "app/Train/PlateCalculator/VeskPlateCalCulatorController.h"
#include "app/Train/Rest/VeskExerciseRestTimeSettingController.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRestTimeModel.h"
#include "app/data/VeskSupersetNumbering.h"
#include "app/plans/VeskWorkoutEditViewController.h"
#include "platform/foundation/Numbers.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/TableViewCell.h"

namespace {

using Exercises = VeskWorkoutModel::Exercises;
// The card cells' plan-editing mode.
constexpr int64_t kEditMode = 1;

// A new entry for a chosen catalogue exercise at a position: open, with one empty set.
std::shared_ptr<VeskActionModel> newEntry(const VeskActionDetailModel& chosen, int64_t position) {
    // Superset fields stay at their defaults here; replaceActionWith copies them from the entry
    // being replaced.
    auto e = std::make_shared<VeskActionModel>();
    e->actionId = chosen.ID;
    e->unit = chosen.unit;
    e->isOpening = true;
    e->orderIndex = position;
    auto set = std::make_shared<VeskActionSetModel>();
    set->actionId = chosen.ID;
    e->roundList = {set};
    return e;
}

}  // namespace

// The list's data source and delegate; the screen answers through it.
class VeskWorkoutEditViewController::ListAdapter : public VeskCardListAdapter<VeskWorkoutEditViewController> {
public:
    using VeskCardListAdapter::VeskCardListAdapter;

    // Each exercise is a section of its own with its card at row 0. In the cards' events,
    // therefore, the section of a location is the exercise's index, while its row is the index of
    // a set inside the card.
    int64_t numberOfSectionsInTableView(platform::TableView&) override { return screen_.exerciseCount(); }
};

// ---- The list ----

void VeskWorkoutEditViewController::installListAdapter() {
    adapter_ = std::make_shared<ListAdapter>(*this);
    listView_->setDataSource(adapter_);
    listView_->setDelegate(adapter_);
}

// Null stands for a missing working copy, a negative index or one past the end, so callers can
// pass an outdated section and simply stop. inputActiveNextAtLocation relies on this to notice
// that no exercise follows.
std::shared_ptr<VeskActionModel> VeskWorkoutEditViewController::exerciseAt(int64_t section) const {
    if (!workoutCopy_) return nullptr;
    const auto& exercises = workoutCopy_->exercises();
    if (section < 0 || section >= int64_t(exercises.size())) return nullptr;
    return exercises[size_t(section)];
}

int64_t VeskWorkoutEditViewController::exerciseCount() const {
    return workoutCopy_ ? int64_t(workoutCopy_->exercises().size()) : 0;
}

// Looks up a card without building one; null means none is cached for this entry. Use it where
// only existing cards need touching, and cellAtSection where a card must exist.
std::shared_ptr<VeskTrainLoggerTableCell> VeskWorkoutEditViewController::getCellWithAction(
    const VeskActionModel& exercise) const {
    auto it = cacheDic_.find(exercise.identityKey());
    return it == cacheDic_.end() ? nullptr : it->second;
}

void VeskWorkoutEditViewController::updateCellWithAction(const VeskActionModel& exercise,
                                                         std::shared_ptr<VeskTrainLoggerTableCell> cell) {
    cacheDic_[exercise.identityKey()] = std::move(cell);
}

void VeskWorkoutEditViewController::clearCellWithAction(const VeskActionModel& exercise) {
    cacheDic_.erase(exercise.identityKey());
}

// Returns the cached card for a section, building and caching it at first use. The section must
// exist in the working copy even during a drag. If the copy reads A, B, C and the drag data B, A,
// C, section 0 yields B's card.
std::shared_ptr<VeskTrainLoggerTableCell> VeskWorkoutEditViewController::cellAtSection(int64_t section) {
    auto exercise = exerciseAt(section);
    if (!exercise) return nullptr;
    // While a drag runs the rows stand in the drag data's order.
    if (isDraging_ && dataSource_ && section < dataSource_->sectionCount() &&
        !dataSource_->sections[size_t(section)].empty() && dataSource_->sections[size_t(section)][0])
        exercise = dataSource_->sections[size_t(section)][0];
    auto cell = getCellWithAction(*exercise);
    if (!cell) {
        // The card gets the screen as a weak delegate because the screen owns the card through
        // cacheDic_; a strong one would form a cycle. The row passed last is that of the latest
        // focused set.
        cell = VeskTrainLoggerTableCell::cellForExercise(
            exercise,
            platform::WeakRef<VeskTrainLoggerTableCellDelegate>(
                std::weak_ptr<VeskWorkoutEditViewController>(platform::weakFrom(this))),
            kEditMode, currentIndexPath_.row);
        updateCellWithAction(*exercise, cell);
    }
    // Set on every call, since a cached card may have moved to another section after a removal or
    // a reorder.
    cell->setIndex(section);
    return cell;
}

// The height comes from the model, so no card has to exist. editIndex_ holds the section as text
// and is unset while nothing is being edited.
double VeskWorkoutEditViewController::heightForRow(int64_t section) const {
    auto e = exerciseAt(section);
    if (!e) return 0;
    const bool edited = editIndex_ && platform::numbers::integerValue(*editIndex_) == section;
    return VeskTrainLoggerTableCell::heightForCellWithExercise(*e, edited);
}

// Inside a superset the gap after a card shrinks to the minimum, except after the group's last
// one. For a superset of A and B followed by C, A gets the minimum and B and C get 10; during a
// drag all three get 10.
double VeskWorkoutEditViewController::heightForFooter(int64_t section) const {
    auto e = exerciseAt(section);
    if (e && e->inSuperset && !e->isSupersetFoot && !isDraging_) return platform::TableView::kSmallestHeight;
    return 10;
}

// Built on first request, one section per entry, sharing the entry objects with the working copy.
// dataSource_ owns the result and replaceExercises drops it, so don't keep the pointer across a
// change of the list.
platform::ReorderableArray* VeskWorkoutEditViewController::dataSourceArray() {
    if (!dataSource_) {
        dataSource_ = std::make_shared<platform::ReorderableArrayOf<std::shared_ptr<VeskActionModel>>>();
        if (workoutCopy_)
            for (const auto& e : workoutCopy_->exercises()) dataSource_->sections.push_back({e});
    }
    return dataSource_.get();
}

// Changes to the list's membership in this file end here: entries are renumbered by position and
// the drag data is dropped so that it is rebuilt in the new order. After the second of three is
// removed, the third goes from orderIndex 2 to 1. The working copy must exist.
void VeskWorkoutEditViewController::replaceExercises(Exercises exercises) {
    for (size_t i = 0; i < exercises.size(); ++i)
        if (exercises[i]) exercises[i]->orderIndex = int64_t(i);
    workoutCopy_->setExercises(std::move(exercises));
    dataSource_.reset();
}

// An empty update batch makes the table ask for the row heights again without reloading the cards,
// so an input being edited is left in place.
void VeskWorkoutEditViewController::reloadRows() {
    listView_->beginUpdates();
    listView_->endUpdates();
}

// Both lookups are checked before the batch opens, so beginUpdates is not left without its
// endUpdates. Configuring inside the batch lets the row take its new height together with its new
// content.
void VeskWorkoutEditViewController::reconfigureCell(int64_t section, bool changeIndicator) {
    auto e = exerciseAt(section);
    auto cell = cellAtSection(section);
    if (!e || !cell) return;
    listView_->beginUpdates();
    cell->configWithExercise(e, kEditMode, changeIndicator);
    listView_->endUpdates();
}

void VeskWorkoutEditViewController::scrollSectionToTop(int64_t section, bool animated) {
    if (!exerciseAt(section)) return;
    auto& list = *listView_;
    // Pending layout is settled first, as the row's rectangle and the content size are read next.
    list.layoutIfNeeded();
    const platform::Rect row = list.rectForRowAtIndexPath({section, 0});
    const double insetBottom = list.contentInset().bottom;
    // The largest offset that leaves no blank space below the content. With content 1000, bottom
    // inset 50 and a list 600 high it is 450, so a row starting at 700 stops at 450; with content
    // 300 it is 0 and the list stays at its top.
    const double maxTop = std::max(0.0, list.contentSize().height + insetBottom - list.bounds().height());
    list.setContentOffset(platform::Point{0, std::max(0.0, std::min(row.minY(), maxTop))}, animated);
}

// ---- The cards' events ----

void VeskWorkoutEditViewController::showExplainAtIndexPath(const Location& location) {
    auto e = exerciseAt(location.section);
    if (!e) return;
    auto sheet = platform::ViewController::make<VeskActionDetailViewController>();
    sheet->setAction(VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(e->actionId)));
    sheet->setPageSoureType(6);
    presentViewController(sheet, true);
}

void VeskWorkoutEditViewController::showWithSwitch(bool isOpen, int64_t index) {
    auto cell = cellAtSection(index);
    listView_->beginUpdates();
    if (cell) cell->changeShowWithIsOpen(isOpen);
    listView_->endUpdates();
    checkEditStatus();
}

void VeskWorkoutEditViewController::actionSetAddedAtIndex(int64_t index) {
    // The card has added the set itself.
    if (auto cell = cellAtSection(index); cell && exerciseAt(index)) cell->configWithExercise(exerciseAt(index), kEditMode, false);
    // Runs after the set has been added, because heightForRow measures the model.
    reloadRows();
    checkEditStatus();
}

void VeskWorkoutEditViewController::deleteSetAtLocation(const Location& location) {
    auto e = exerciseAt(location.section);
    // An exercise keeps at least one set: with two sets either can go, with one the call does
    // nothing. Rows out of range are ignored as well.
    if (!e || location.row < 0 || location.row >= int64_t(e->roundList.size()) || e->roundList.size() < 2) return;
    auto sets = e->roundList;
    sets.erase(sets.begin() + location.row);
    e->roundList = std::move(sets);
    reconfigureCell(location.section, true);
    checkEditStatus();
}

void VeskWorkoutEditViewController::currentInputViewBeginEditAtLocation(const Location& location, bool isLastSetInput) {
    // lastEditIndex_ outlives the end of editing, unlike editIndex_, so the card edited before is
    // still known when input starts in another one. Moving between sets of the same card does not
    // pass through here.
    if (lastEditIndex_ && platform::numbers::integerValue(*lastEditIndex_) != location.section) {
        // The card edited before commits its values.
        if (auto before = exerciseAt(platform::numbers::integerValue(*lastEditIndex_)))
            if (auto cell = getCellWithAction(*before)) cell->saveSetData();
    }
    // Must be set before reloadRows, since heightForRow compares editIndex_ with the section to
    // choose the edited height.
    editIndex_ = lastEditIndex_ = std::to_string(location.section);
    reloadRows();
    changeFocusToLocation(location);
    auto e = exerciseAt(location.section);
    // True just for the last input of the last set of the last exercise. With three exercises, the
    // last having four sets, that is section 2, row 3 and isLastSetInput. The notification below
    // carries the result.
    const bool veryLast = e && location.section == exerciseCount() - 1 &&
                          location.row == int64_t(e->roundList.size()) - 1 && isLastSetInput;
    platform::NotificationCenter::defaultCenter().post(VeskWorkoutActionSetItemView::kKeyboardNextBtnChanged,
                                                       VeskNotificationNumber::withBool(veryLast));
}

// Keeps the focus on a single entry: the target's flag is set and the others are cleared. Entries
// with no card yet get the flag alone, as none is built here. The location is remembered so that
// cellAtSection can pass its row to new cards.
void VeskWorkoutEditViewController::changeFocusToLocation(const platform::IndexPath& location) {
    auto target = exerciseAt(location.section);
    if (!target) return;
    for (const auto& e : workoutCopy_->exercises()) {
        if (!e) continue;
        e->isFocus = e == target;
        auto cell = getCellWithAction(*e);
        if (!cell) continue;
        if (e->isFocus)
            cell->changeIndicatorToIndex(location.row);
        else
            cell->hideIndicator();
    }
    checkEditStatus();
    currentIndexPath_ = location;
}

void VeskWorkoutEditViewController::currentInputViewEndEditAtLocation(const Location&) {
    // Cleared before the rows are measured, so the card returns to its unedited height.
    editIndex_.reset();
    reloadRows();
}

// The row names the set to go to, and a row equal to the number of sets means the card is
// finished. With three sets, row 2 activates the third and row 3 moves on to the next exercise, or
// closes the keyboard if there is none.
void VeskWorkoutEditViewController::inputActiveNextAtLocation(const Location& location) {
    auto e = exerciseAt(location.section);
    if (!e) return;
    e->isFocus = false;
    auto cell = cellAtSection(location.section);
    if (cell) cell->hideIndicator();
    if (location.row < int64_t(e->roundList.size())) {
        if (cell) cell->activeNextAtIndex(location.row);
        return;
    }
    const int64_t next = location.section + 1;
    auto nextEntry = exerciseAt(next);
    if (!nextEntry) {
        view()->endEditing(true);
        return;
    }
    // Scrolling is needed only when the content exceeds the list. It is not animated, so the
    // offset is already in place when the next input is activated below.
    if (listView_->contentSize().height > listView_->bounds().height()) scrollSectionToTop(next, false);
    auto nextCell = cellAtSection(next);
    // The model and the card each hold an open state; if either says closed, both are opened
    // before an input inside is activated.
    if (!nextEntry->isOpening || (nextCell && !nextCell->isOpened())) {
        nextEntry->isOpening = true;
        nextEntry->isFocus = true;
        listView_->beginUpdates();
        if (nextCell) nextCell->changeShowWithIsOpen(true);
        listView_->endUpdates();
    }
    // Lays out the opened card before its first input is activated.
    listView_->layoutIfNeeded();
    if (nextCell) {
        nextCell->changeIndicatorToIndex(0);
        nextCell->activeNextAtIndex(0);
    }
}

void VeskWorkoutEditViewController::showPlateCalculatorBoardWithWeight(const std::string& weight,
                                                                       const Location& location) {
    auto e = exerciseAt(location.section);
    if (!e) return;
    auto sheet = platform::ViewController::make<VeskPlateCalCulatorController>();
    sheet->setWeight(weight);
    // The calculator holds the card weakly; if the card is gone when the user finishes, the weight
    // is dropped.
    std::weak_ptr<VeskTrainLoggerTableCell> cell = getCellWithAction(*e);
    const int64_t row = location.row;
    sheet->doneClosure = [cell, row](const std::string& text) {
        if (auto c = cell.lock()) c->changeWeight(text, row);
    };
    std::weak_ptr<VeskWorkoutEditViewController> weak = platform::weakFrom(this);
    // Presentation waits for the next turn of the main queue. The block keeps the sheet alive
    // until then but holds the screen weakly.
    platform::DispatchQueue::main().async([weak, sheet] {
        if (auto self = weak.lock()) self->presentViewController(sheet, true);
    });
}

// ---- Adding and replacing ----

void VeskWorkoutEditViewController::presentExerciseChooser(int64_t type, int64_t replaceActionId,
                                                           std::function<void(const ChosenExercises&)> chosen) {
    auto chooser = platform::ViewController::make<VeskExerciseChooseController>();
    chooser->type = uint64_t(type);
    chooser->from = 1;
    chooser->replaceActionId = replaceActionId;
    // Type 2 replaces and yields one exercise, wrapped here in a list so that both ways share one
    // callback; a null choice is dropped. Other types hand over the chooser's list as it is, so
    // the receiver must deal with null entries.
    if (type == 2) {
        chooser->replaceExerciseBlock = [chosen](const std::shared_ptr<VeskActionDetailModel>& one) {
            if (one) chosen({one});
        };
    } else {
        chooser->addExerciseBlock = chosen;
    }
    presentViewController(chooser, true);
}

void VeskWorkoutEditViewController::addExerciseAction() {
    view()->endEditing(true);
    std::weak_ptr<VeskWorkoutEditViewController> weak = platform::weakFrom(this);
    // The block is stored in the chooser, so it holds the screen weakly.
    presentExerciseChooser(1, 0, [weak](const ChosenExercises& chosen) {
        if (auto self = weak.lock()) self->addExercises(chosen);
    });
}

void VeskWorkoutEditViewController::addExercises(const ChosenExercises& chosen) {
    // The ids are joined with underscores for the event: exercises 12 and 40 give "Edit|12_40".
    std::string ids;
    for (const auto& c : chosen) {
        if (!c) continue;
        if (!ids.empty()) ids += "_";
        ids += std::to_string(c->ID);
    }
    VeskDataManager::addTrackerWithEventName("addexercise_click", "Edit|" + ids);
    auto exercises = workoutCopy_->exercises();
    const int64_t before = int64_t(exercises.size());
    // Counts accepted choices only, so positions have no holes. With three exercises present, the
    // choices A, null, B get positions 3 and 4.
    int64_t j = 0;
    for (const auto& c : chosen) {
        if (!c) continue;
        auto e = newEntry(*c, before + j++);
        exercises.push_back(e);
        cacheAddReplaceAction(e);
    }
    replaceExercises(std::move(exercises));
    listView_->reloadData();
    checkEditStatus();
    // Leaves the reload a moment to settle. The count is read again when the block runs, as the
    // list may have changed by then.
    onMainAfter(0.1, [](VeskWorkoutEditViewController& self) {
        if (self.exerciseCount() > 0) self.scrollSectionToTop(self.exerciseCount() - 1, true);
    });
}

// Works on the entry whose menu was opened last. The new entry takes over its position and its
// place in the superset, but not its sets: it starts with one empty set.
void VeskWorkoutEditViewController::replaceActionWith(const std::shared_ptr<VeskActionDetailModel>& chosen) {
    auto e = exerciseAt(showMenuIndex_);
    if (!e || !chosen) return;
    auto entry = newEntry(*chosen, e->orderIndex);
    entry->setSupersetId(e->supersetId());
    entry->setSupersetInsideIndex(e->supersetInsideIndex());
    entry->setSupersetActionCount(e->supersetActionCount());
    auto exercises = workoutCopy_->exercises();
    exercises[size_t(showMenuIndex_)] = entry;
    cacheAddReplaceAction(entry);
    replaceExercises(std::move(exercises));
    // Cards are cached by entry, so the replaced entry's card would otherwise stay in cacheDic_.
    clearCellWithAction(*e);
    listView_->reloadData();
    checkEditStatus();
}

void VeskWorkoutEditViewController::cacheAddReplaceAction(const std::shared_ptr<VeskActionModel>& e) {
    if (e) addReplaceActions_.push_back(e);
}

void VeskWorkoutEditViewController::clearAddReplaceAction(const std::shared_ptr<VeskActionModel>& e) {
    // Compares the pointers, so two entries for the same exercise are told apart. An entry that
    // was not added or swapped in here is not found and nothing happens.
    auto at = std::find(addReplaceActions_.begin(), addReplaceActions_.end(), e);
    if (at != addReplaceActions_.end()) addReplaceActions_.erase(at);
}

// ---- The menu ----

std::string VeskWorkoutEditViewController::menuEventParams(const char* word, int64_t index,
                                                           const VeskActionModel& e) const {
    // For index 1 and exercise 40 the word "Edit" gives "Edit|W_1_40", where W is the collected
    // workout id. The index counts from zero.
    return std::string(word) + "|" + VeskDataManager::getDataCollectWorkoutId(workoutCopy_->workoutId) + "_" +
           std::to_string(index) + "_" + std::to_string(e.actionId);
}

std::string VeskWorkoutEditViewController::restSubtitleWithAction(const VeskActionModel& e) {
    auto row = VeskDataManager::sharedInstance().globalHelper().searchSingle<VeskExerciseRestTimeModel>(
        platform::Dict{{"exerciseId", e.actionId}});
    // The exercise's own enabled setting works even with the global timer off, and its seconds win
    // if above zero. Own 90 shows "90s"; own 0 with a global 60 shows "60s"; a disabled row shows
    // the global seconds, or the "off" text if the global timer is off too.
    const bool own = row && row->isEnable;
    const bool on = own || VeskDataManager::isGlobalRestTimeEnable();
    if (!on) return localizedText("off");
    const int64_t seconds = own && row->restTime > 0 ? row->restTime : VeskDataManager::getGlobalRestSeconds();
    return std::to_string(seconds) + "s";
}

std::vector<VeskMenuModel> VeskWorkoutEditViewController::menuItemsAtIndex(int64_t index) const {
    std::vector<VeskMenuModel> items;
    auto e = exerciseAt(index);
    if (!e) return items;
    const auto& exercises = workoutCopy_->exercises();
    items.emplace_back(VeskMenuModel::kReplace);
    VeskMenuModel rest(VeskMenuModel::kRestTimer);
    rest.subTitle = restSubtitleWithAction(*e);
    items.push_back(rest);
    items.emplace_back(VeskMenuModel::kRemoveExercise);
    // Matches the check in reduceSetAction, which leaves the last set alone.
    if (e->roundList.size() > 1) items.emplace_back(VeskMenuModel::kReduceSets);
    if (e->inSuperset) {
        items.emplace_back(VeskMenuModel::kSeparator);
        // Offered only while some exercise is still outside a superset and could join.
        if (std::any_of(exercises.begin(), exercises.end(), [](const auto& x) { return x && !x->inSuperset; }))
            items.emplace_back(VeskMenuModel::kAddToSuperset);
        items.emplace_back(VeskMenuModel::kRemoveFromSuperset);
    } else if (exercises.size() >= 2) {
        items.emplace_back(VeskMenuModel::kSeparator);
        items.emplace_back(VeskMenuModel::kCreateSuperset);
    }
    return items;
}

void VeskWorkoutEditViewController::showMenuAtIndex(int64_t index) {
    if (!exerciseAt(index)) return;
    // Remembered because the chosen item carries just its type: didSelectWithMenu and the replace,
    // remove and reduce actions read their target from here.
    showMenuIndex_ = index;
    menuVC_ = platform::ViewController::make<VeskMenuViewController>();
    menuVC_->setDelegate(std::weak_ptr<VeskWorkoutEditViewController>(platform::weakFrom(this)));
    presentViewController(menuVC_, true);
    reloadMenuVCWithIndex(index);
}

void VeskWorkoutEditViewController::reloadMenuVCWithIndex(int64_t index) {
    if (!menuVC_ || !exerciseAt(index)) return;
    const platform::Rect row = listView_->convertRectToView(listView_->rectForRowAtIndexPath({index, 0}), view().get());
    // The menu's anchor lies 27 below the card's top, in the screen view's coordinates. If that is
    // above the list's visible top, the menu is left as it was: with the list starting at 100 and
    // the row at 60, 87 is too high. On a width of 390 the anchor spans 349 to 385.
    const double y = row.minY() + 27;
    const double listTop = listView_->convertRectToView(listView_->bounds(), view().get()).minY();
    if (y < listTop) return;
    menuVC_->reloadWithItems(menuItemsAtIndex(index), platform::Rect(VeskScreen::width() - 41, y, 36, 36));
}

void VeskWorkoutEditViewController::didSelectWithMenu(const VeskMenuModel& menu) {
    const int64_t index = showMenuIndex_;
    auto e = exerciseAt(index);
    if (!e) return;
    std::weak_ptr<VeskWorkoutEditViewController> weak = platform::weakFrom(this);
    switch (menu.type) {
        case VeskMenuModel::kReplace:
            // The word is the event's own, as the reports know it.
            VeskDataManager::addTrackerWithEventName("replace_click", menuEventParams("Eidt", index, *e));
            presentExerciseChooser(2, e->actionId, [weak](const ChosenExercises& chosen) {
                auto self = weak.lock();
                if (self && !chosen.empty()) self->replaceActionWith(chosen.front());
            });
            break;
        case VeskMenuModel::kRestTimer: {
            auto sheet = platform::ViewController::make<VeskExerciseRestTimeSettingController>();
            sheet->setExercise(e);
            presentViewController(sheet, true);
            break;
        }
        case VeskMenuModel::kRemoveExercise: {
            VeskDataManager::addTrackerWithEventName("remove_click", menuEventParams("Edit", index, *e));
            // Nothing is removed until the alert calls back, and removeAction then looks up its
            // target anew.
            presentRemoveExerciseAlert(*this, [weak] {
                if (auto self = weak.lock()) self->removeAction();
            });
            break;
        }
        case VeskMenuModel::kReduceSets:
            VeskDataManager::addTrackerWithEventName("reduceset_click", menuEventParams("Edit", index, *e));
            reduceSetAction();
            break;
        case VeskMenuModel::kCreateSuperset:
            // The argument tells the two uses of the sheet apart: 0 creates a superset, 1 adds to
            // the existing one.
            presentSupersetSheet(0);
            break;
        case VeskMenuModel::kAddToSuperset:
            presentSupersetSheet(1);
            break;
        case VeskMenuModel::kRemoveFromSuperset:
            VeskDataManager::addTrackerWithEventName("removesuper_click", "Edit|" + std::to_string(e->actionId));
            showSupersetRemoveActionConfirmAlertWith(e);
            break;
        default:
            break;
    }
}

void VeskWorkoutEditViewController::removeAction() {
    const int64_t index = showMenuIndex_;
    auto e = exerciseAt(index);
    if (!e) return;
    auto exercises = workoutCopy_->exercises();
    exercises.erase(exercises.begin() + index);
    for (size_t i = 0; i < exercises.size(); ++i) exercises[i]->orderIndex = int64_t(i);
    // The group is renumbered from the list that no longer contains the removed entry. The whole
    // card cache is then dropped, so the reload builds the remaining cards with the new numbering.
    // Outside a superset only the removed entry's card goes.
    if (e->inSuperset) {
        VeskSupersetNumbering::renumberGroup(VeskSupersetNumbering::membersOf(exercises, e->supersetId()));
        cacheDic_.clear();
    }
    clearAddReplaceAction(e);
    replaceExercises(std::move(exercises));
    clearCellWithAction(*e);
    listView_->reloadData();
    checkEditStatus();
}

// Opens the card and brings it into view first, then takes the last set away after a short delay.
void VeskWorkoutEditViewController::reduceSetAction() {
    const int64_t index = showMenuIndex_;
    auto e = exerciseAt(index);
    if (!e) return;
    if (!e->isOpening) {
        e->isOpening = true;
        reconfigureCell(index, true);
    }
    const platform::Rect row = listView_->rectForRowAtIndexPath({index, 0});
    // The whole row must be visible, so a card that is partly cut off is scrolled too.
    if (!listView_->bounds().contains(row)) scrollSectionToTop(index, true);
    // The entry is captured rather than its index, since the list can change during the delay; its
    // section is searched for again below.
    onMainAfter(0.3, [e](VeskWorkoutEditViewController& self) {
        // Checked when the block runs, not when it is queued: after two quick taps on a card with
        // two sets, the second finds one set left and stops.
        if (e->roundList.size() <= 1) return;
        auto sets = e->roundList;
        sets.pop_back();
        e->roundList = std::move(sets);
        self.checkEditStatus();
        const auto& list = self.workoutCopy_->exercises();
        auto at = std::find(list.begin(), list.end(), e);
        if (at == list.end()) return;
        self.reconfigureCell(int64_t(at - list.begin()), true);
        // Rebuilds the open menu, so the reduce item disappears once a single set remains.
        self.reloadMenuVCWithIndex(self.showMenuIndex_);
    });
}
