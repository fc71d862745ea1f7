// The logger screen: where the focus goes when a set is ticked or unticked, when the keypad's next key leaves
// a set, and when the bottom bar logs the next set or all sets; the completion sound, the rest countdown
// between sets, and the states of the two bars.
#include <algorithm>

#include "app/Tool/VeskNotificationNumber.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/Train/Logger/View/VeskWorkoutActionSetItemView.h"
#include "app/Train/Rest/VeskAudioManager.h"
#include "app/Train/Rest/VeskTrainRestTimerController.h"
#include "app/data/VeskExerciseRestTimeModel.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Numbers.h"

namespace {

// The first set at or after `from` that is not done, else none.
std::optional<int64_t> firstOpenSetFrom(const VeskActionModel& e, int64_t from) {
    // A negative `from` starts at set 0 and one past the end finds nothing; null entries are
    // skipped. With sets 1 and 3 open, `from` 2 gives 3 and `from` 4 gives none. The search does
    // not wrap, so callers that want an earlier open set have to ask again from the start.
    for (int64_t i = std::max<int64_t>(from, 0); i < int64_t(e.roundList.size()); ++i)
        if (e.roundList[size_t(i)] && !e.roundList[size_t(i)]->isFinished) return i;
    return std::nullopt;
}

}  // namespace

std::shared_ptr<VeskActionModel> VeskWorkoutLoggerViewController::focusedAction() const { return currentAction_; }

// Null without a workout or for an index out of range, so delayed blocks and index arithmetic can
// pass what they have and test the result. The pointer is the list's own entry, not a copy: a flag
// set on it changes the workout.
std::shared_ptr<VeskActionModel> VeskWorkoutLoggerViewController::exerciseAt(int64_t section) const {
    if (!lessonCopy_) return nullptr;
    const auto& exercises = lessonCopy_->exercises();
    if (section < 0 || section >= int64_t(exercises.size())) return nullptr;
    return exercises[size_t(section)];
}

// Zero without a workout, which keeps the loops that take an index modulo this count from ever
// dividing by it.
int64_t VeskWorkoutLoggerViewController::exerciseCount() const {
    return lessonCopy_ ? int64_t(lessonCopy_->exercises().size()) : 0;
}

// False without a workout, unlike isAllActionsFinished() in the finishing code, which answers true
// then. The two can't be swapped where lessonCopy_ may be null.
bool VeskWorkoutLoggerViewController::isAllFinished() const {
    return lessonCopy_ && lessonCopy_->isAllActionFinished();
}

// Gives the focus as an exercise and set pair, repaired on the way out: changeFocusToLoaction
// stores the row unchecked, and sets may have gone since. Without a focus the answer is {0, 0},
// which looks the same as a real focus on the first set.
platform::IndexPath VeskWorkoutLoggerViewController::currentSelectIndexPath() const {
    if (!currentAction_ || !lessonCopy_) return {0, 0};
    int64_t section = 0;
    const auto& exercises = lessonCopy_->exercises();
    for (size_t i = 0; i < exercises.size(); ++i) {
        // Matched with isEqual, not by pointer. When no exercise matches, the section stays 0
        // while the row below is still taken from currentAction_.
        if (exercises[i] && exercises[i]->isEqual(*currentAction_)) {
            section = int64_t(i);
            break;
        }
    }
    int64_t row = currentSetIndex_;
    // Compared unsigned: a negative index is past the end too.
    if (uint64_t(row) >= uint64_t(currentAction_->roundList.size())) row = currentAction_->firstUnFinishedSetAtIndex();
    return {section, row};
}

// ---- Moving the list ----

bool VeskWorkoutLoggerViewController::isContentTallerThanList() const {
    // Shorter content has nowhere to scroll, so callers ask this first and leave the offset alone.
    return listView_->contentSize().height > listView_->bounds().height();
}

// An exercise is one table section with its card in row 0; the sets live inside the cell. That is
// why the table is asked for {section, 0} here, while elsewhere the row of an index path means a
// set.
void VeskWorkoutLoggerViewController::scrollSectionToTop(int64_t section, bool onlyWhenHidden) {
    if (!isContentTallerThanList() || section < 0 || section >= exerciseCount()) return;
    auto& list = *listView_;
    platform::Rect row = list.rectForRowAtIndexPath({section, 0});
    // The whole card must be inside the visible part to skip the scroll; one that is partly cut
    // off still moves.
    if (onlyWhenHidden && list.bounds().contains(row)) return;
    // Capped so that the list does not scroll past its end: with content 2000 high, a list of 700
    // and a card starting at 1500, the offset is 1300, not 1500.
    double top = std::min(row.minY(), std::max(0.0, list.contentSize().height - list.bounds().height()));
    list.setContentOffset(platform::Point{0, std::max(0.0, top)}, true);
}

// Without a cell for the section nothing is redrawn, but the model keeps its flags. Callers
// therefore change the exercise first and call this after, since the cell is configured from it.
void VeskWorkoutLoggerViewController::reconfigureCell(int64_t section, bool changeIndicator) {
    auto e = exerciseAt(section);
    auto cell = cellAtSection(section);
    if (!e || !cell) return;
    listView_->beginUpdates();
    cell->configWithExercise(e, 0, changeIndicator);
    listView_->endUpdates();
}

// Does nothing to a card that is already open, not even setting isFocus, so callers still have to
// move the focus with changeFocusToLoaction.
void VeskWorkoutLoggerViewController::openCard(int64_t section) {
    auto e = exerciseAt(section);
    if (!e || e->isOpening) return;
    e->isOpening = true;
    e->isFocus = true;
    reconfigureCell(section, false);
}

// ---- The focus ----

void VeskWorkoutLoggerViewController::changeFocusToLoaction(const platform::IndexPath& location) {
    // An index that leads to no exercise leaves the old focus in place. A result here also proves
    // lessonCopy_ is set, which the loop below relies on.
    auto target = exerciseAt(location.section);
    if (!target) return;
    for (const auto& e : lessonCopy_->exercises()) {
        if (!e) continue;
        // Written for the whole list so that the old focus is dropped in the same pass. The flag
        // is set before the cell is looked up: an exercise without a cell still gets the right
        // state.
        e->isFocus = e->isEqual(*target);
        auto cell = getCellWithAction(*e);
        if (!cell) continue;
        if (e->isFocus)
            cell->changeIndicatorToIndex(location.row);
        else
            cell->hideIndicator();
    }
    currentAction_ = target;
    currentSetIndex_ = location.row;
    // Has to come after the two assignments, because the check finds the focused exercise through
    // currentSelectIndexPath(), which reads both.
    checkAllButtonShowStatus();
}

// Restores a focus only when none is left. An existing one is kept; otherwise the given exercise
// gets it if it has open sets, else the first in the list that has. Once all is finished, the
// flags and indicators are cleared instead.
void VeskWorkoutLoggerViewController::checkIndicatorAtIndex(int64_t section) {
    if (!lessonCopy_) return;
    const auto& exercises = lessonCopy_->exercises();
    if (!isAllFinished()) {
        for (const auto& e : exercises)
            if (e && e->isFocus) return;
        auto e = exerciseAt(section);
        if (e && !e->isAllSetFinished()) {
            changeFocusToLoaction({section, e->firstUnFinishedSetAtIndex()});
            return;
        }
        for (size_t i = 0; i < exercises.size(); ++i) {
            if (exercises[i] && !exercises[i]->isAllSetFinished()) {
                changeFocusToLoaction({int64_t(i), exercises[i]->firstUnFinishedSetAtIndex()});
                return;
            }
        }
        return;
    }
    for (const auto& e : exercises) {
        if (!e) continue;
        e->isFocus = false;
        if (auto cell = getCellWithAction(*e)) cell->hideIndicator();
    }
}

std::optional<int64_t> VeskWorkoutLoggerViewController::getNextSuperActionIndexWith(const VeskActionModel& e) const {
    if (!lessonCopy_) return std::nullopt;
    const auto& exercises = lessonCopy_->exercises();
    std::vector<int64_t> members;
    size_t self = 0;
    for (size_t i = 0; i < exercises.size(); ++i) {
        if (!exercises[i] || exercises[i]->supersetId() != e.supersetId()) continue;
        // Found by pointer, since members can look alike. If `e` itself is not in the list, `self`
        // stays 0 and the search begins at the second member.
        if (exercises[i].get() == &e) self = members.size();
        members.push_back(int64_t(i));
    }
    // The members after e, then from the first up to and including e.
    for (size_t step = 1; step <= members.size(); ++step) {
        // With members at 1, 2 and 4 and `e` at 2, the order tried is 4, 1, 2. `e` comes last, so
        // it is returned only when it is the one member with open sets. No members means no steps
        // and no modulo by zero.
        int64_t position = members[(self + step) % members.size()];
        if (!exercises[size_t(position)]->isAllSetFinished()) return position;
    }
    return std::nullopt;
}

std::optional<int64_t> VeskWorkoutLoggerViewController::getNextActionIndexWith(const VeskActionModel& e) const {
    if (!lessonCopy_) return std::nullopt;
    const auto& exercises = lessonCopy_->exercises();
    int64_t n = int64_t(exercises.size());
    // The stored order is only a fallback for an exercise that the pointer search below does not
    // find in the list.
    int64_t self = e.orderIndex;
    for (int64_t i = 0; i < n; ++i)
        if (exercises[size_t(i)].get() == &e) self = i;
    for (int64_t step = 1; step <= n; ++step) {
        // The second modulo brings a negative start back into range: with n = 4, self = -3 and
        // step 1, -2 becomes 2. From self = 3 the order is 0, 1, 2, 3, so the exercise itself is
        // tried last.
        int64_t position = ((self + step) % n + n) % n;
        if (exercises[size_t(position)] && !exercises[size_t(position)]->isAllSetFinished()) return position;
    }
    return std::nullopt;
}

// Starts at the focused exercise itself, unlike the two searches above, which try their own last.
// With nothing open it returns the focused section, so callers check isAllFinished() beforehand to
// tell the cases apart.
int64_t VeskWorkoutLoggerViewController::unAllFinishedActionIndex() const {
    int64_t n = exerciseCount();
    int64_t section = currentSelectIndexPath().section;
    for (int64_t step = 0; step < n; ++step) {
        int64_t position = (section + step) % n;
        auto e = exerciseAt(position);
        if (e && !e->isAllSetFinished()) return position;
    }
    return section;
}

// ---- The rest ----

bool VeskWorkoutLoggerViewController::isRestTimeOnWithAction(const VeskActionModel& e) {
    // The setting is looked up by actionId, so two entries of the same exercise in one workout
    // share it.
    return VeskExerciseRestTimeModel::restOfExercise(e.actionId).isOn;
}

int64_t VeskWorkoutLoggerViewController::restSecondsWithAction(const VeskActionModel& e) {
    return VeskExerciseRestTimeModel::restOfExercise(e.actionId).seconds;
}

// The switch and the seconds come from the exercise just done, while the sheet is configured with
// the one to do next. No rest is shown when the workout is finished or nothing follows.
void VeskWorkoutLoggerViewController::presentRest(const VeskActionModel& rested,
                                                  std::shared_ptr<VeskActionModel> next, int64_t setIndex) {
    if (isAllFinished() || !next) return;
    // Read afresh at every tick: a setting saved a moment ago applies to this set.
    auto rest = VeskExerciseRestTimeModel::restOfExercise(rested.actionId);
    if (!rest.isOn) return;
    // Whatever covers the screen (another countdown among them) keeps its place; the sheets present from the
    // screen's container.
    const platform::ViewController* host = this;
    while (host->parentViewController()) host = host->parentViewController().get();
    if (presentedViewController() || host->presentedViewController()) return;
    auto sheet = platform::ViewController::make<VeskTrainRestTimerController>();
    // lessonCopy_ is set by now: the two methods below take `next` from exerciseAt, which gives
    // null without a workout.
    sheet->setWorkoutId(lessonCopy_->workoutId);
    sheet->configWithSeconds(rest.seconds, std::move(next), setIndex);
    presentViewController(sheet, true);
}

// For callers that already know what comes next; showSetRestViewWithIndex searches for it.
void VeskWorkoutLoggerViewController::showSetRestViewWithRestIndex(int64_t restIndex, int64_t nextIndex,
                                                                    int64_t setIndex) {
    auto rested = exerciseAt(restIndex);
    if (!rested) return;
    presentRest(*rested, exerciseAt(nextIndex), setIndex);
}

void VeskWorkoutLoggerViewController::showSetRestViewWithIndex(int64_t index, int64_t setIndex) {
    auto rested = exerciseAt(index);
    if (!rested) return;
    // The exercise itself while it has sets to do, else the next one that has, going round once.
    std::shared_ptr<VeskActionModel> next;
    int64_t n = exerciseCount();
    // Step 0 is the rested exercise. With four exercises and index 2, the order is 2, 3, 0, 1.
    for (int64_t step = 0; step < n && !next; ++step) {
        auto e = exerciseAt((index + step) % n);
        if (e && !e->isAllSetFinished()) next = e;
    }
    presentRest(*rested, next, setIndex);
}

// ---- Ticks ----

void VeskWorkoutLoggerViewController::focusSupersetMember(int64_t rested, int64_t next, bool announceNext) {
    // `next` must come from one of the searches, which return only positions that hold an
    // exercise; it is not tested here. The set is fixed now, before the delays, so the focus and
    // the rest sheet name the same one.
    int64_t k = exerciseAt(next)->firstUnFinishedSetAtIndex();
    openCard(next);
    // Done in stages: the card opens, the focus moves a tenth of a second later, and the rest
    // sheet follows after another tenth.
    onMainAfter(0.1, [rested, next, k, announceNext](VeskWorkoutLoggerViewController& self) {
        self.changeFocusToLoaction({next, k});
        self.setNeedsSaveOnGoing();
        self.onMainAfter(0.1, [rested, next, k, announceNext](VeskWorkoutLoggerViewController& s) {
            // A member that still has open sets would be found first by the search in
            // showSetRestViewWithIndex and be announced as its own successor, so here `next` is
            // passed on directly.
            if (announceNext)
                s.showSetRestViewWithRestIndex(rested, next, k);
            else
                s.showSetRestViewWithIndex(rested, k);
        });
    });
}

void VeskWorkoutLoggerViewController::currentSelectAtLocation(const Location& location, bool isSelected) {
    checkFinishButtonShowStatus();
    checkAllButtonShowStatus();
    setNeedsSaveOnGoing();
    int64_t b = location.section;
    int64_t r = location.row;
    auto ex = exerciseAt(b);
    if (!ex) return;
    // Read once, so the tick must already be in the model. It separates a tick that leaves sets
    // open, which moves the focus on and starts a rest, from one that completes the exercise and
    // leaves it.
    bool done = ex->isAllSetFinished();

    // The next in the superset, else the next exercise with sets to do.
    auto nextAfter = [this](const VeskActionModel& e) {
        // The superset search can return `e` itself: with members 1 and 2, where 2 is done and 1
        // still has sets, the focus stays on 1. The search over the whole list runs only when no
        // member has open sets.
        auto n = e.inSuperset ? getNextSuperActionIndexWith(e) : std::nullopt;
        return n ? n : getNextActionIndexWith(e);
    };

    if (!done && isSelected) {
        if (isContentTallerThanList()) scrollSectionToTop(b, false);
        if (ex->inSuperset) {
            if (auto n = nextAfter(*ex)) focusSupersetMember(b, *n, true);
        } else {
            // The set just ticked is done, so searching from `r` finds the next open one below it.
            // With sets 1 and 2 done and r = 2 there is none, and the focus goes back to set 0.
            int64_t k = firstOpenSetFrom(*ex, r).value_or(ex->firstUnFinishedSetAtIndex());
            changeFocusToLoaction({b, k});
            onMainAfter(0.1, [b, k](VeskWorkoutLoggerViewController& self) { self.showSetRestViewWithIndex(b, k); });
        }
    }

    // While isKeyboardNext_ is set, ticking the last row leaves the exercise even if earlier sets
    // are open, such as r = 3 of four sets with set 1 undone. The sound below is kept for an
    // exercise that is really done.
    bool pastLastSet = !done && isSelected && r == int64_t(ex->roundList.size()) - 1 && isKeyboardNext_;
    if (done || pastLastSet) {
        if (done) VeskAudioManager::share().playDu();
        ex->isFocus = false;
        if (auto cell = getCellWithAction(*ex)) cell->hideIndicator();
        if (!isAllFinished()) {
            if (ex->inSuperset) {
                if (auto n = nextAfter(*ex)) focusSupersetMember(b, *n, false);
            } else {
                // Forward from b; when that finds b itself or nothing, from the start up to b.
                std::optional<int64_t> found;
                int64_t n = exerciseCount();
                // With b = 2 of four exercises and only 1 open, this pass finds nothing in 2 and
                // 3, and the second one then finds 1.
                for (int64_t i = b; i < n && !found; ++i)
                    if (!exerciseAt(i)->isAllSetFinished()) found = i;
                if (!found || *found == b) {
                    found.reset();
                    for (int64_t i = 0; i < b && !found; ++i)
                        if (!exerciseAt(i)->isAllSetFinished()) found = i;
                }
                if (found) {
                    int64_t next = *found;
                    openCard(next);
                    onMainAfter(0.1, [b, next](VeskWorkoutLoggerViewController& self) {
                        // Looked up after the delay, so a set ticked in the meantime is not given
                        // the focus.
                        int64_t k = self.exerciseAt(next)->firstUnFinishedSetAtIndex();
                        self.changeFocusToLoaction({next, k});
                        self.setNeedsSaveOnGoing();
                        self.showSetRestViewWithIndex(b, k);
                    });
                }
            }
        }
        setNeedsSaveOnGoing();
    }

    // Matters most after an untick in a finished workout: no exercise has the focus then, so it
    // returns to the first open set of this one.
    if (!isSelected) checkIndicatorAtIndex(b);
}

void VeskWorkoutLoggerViewController::cellSelectAtIndexPath(const platform::IndexPath& location) {
    auto e = exerciseAt(location.section);
    if (!e) return;
    if (!e->isOpening) {
        e->isOpening = true;
        reconfigureCell(location.section, true);
    }
    scrollSectionToTop(location.section, false);
    // The cell is fetched only after the wait, when the opening and the scroll have had time to
    // bring it in. If there is still none, nothing is selected.
    onMainAfter(0.6, [location](VeskWorkoutLoggerViewController& self) {
        if (auto cell = self.cellAtSection(location.section)) cell->selectWithIndex(location.row);
    });
}

// ---- Editing ----

void VeskWorkoutLoggerViewController::currentInputViewBeginEditAtLocation(const Location& location,
                                                                          bool isLastSetInput) {
    // Moving to another card first keeps what was typed in the last one.
    if (lastEditIndex_ && *lastEditIndex_ != std::to_string(location.section)) {
        // Must run before reloadRows() below, so that the typed values are saved before the rows
        // are rebuilt. The section is kept as decimal text, hence the conversion back.
        if (auto cell = cellAtSection(platform::numbers::integerValue(*lastEditIndex_))) cell->saveSetData();
    }
    editIndex_ = std::to_string(location.section);
    lastEditIndex_ = editIndex_;
    reloadRows();
    changeFocusToLoaction(location);
    auto e = exerciseAt(location.section);
    // True only for the last input of the last set of the last exercise: with three exercises, the
    // last of four sets, that is {2, 3}. The keypad is told on every begin, so the state is also
    // taken back when editing moves elsewhere.
    bool last = e && location.section == exerciseCount() - 1 && location.row == int64_t(e->roundList.size()) - 1 &&
                isLastSetInput;
    platform::NotificationCenter::defaultCenter().post(VeskWorkoutActionSetItemView::kKeyboardNextBtnChanged,
                                                       VeskNotificationNumber::withBool(last));
    setNeedsSaveOnGoing();
}

// The row is the set to enter, not the one being left, and may equal the number of sets: row 4 of
// a four-set exercise means going on to the next exercise. At the end of the last exercise the
// keypad closes instead.
void VeskWorkoutLoggerViewController::inputActiveNextAtLocation(const Location& location) {
    setNeedsSaveOnGoing();
    int64_t r = location.section;
    int64_t a = location.row;
    auto e = exerciseAt(r);
    if (!e) return;
    if (e->inSuperset) {
        // In a superset the given row is replaced by the first open set of the next member. When
        // no member has open sets, the exercise and row stay as they came.
        if (auto n = getNextSuperActionIndexWith(*e)) {
            r = *n;
            e = exerciseAt(r);
            a = e->firstUnFinishedSetAtIndex();
        }
    }
    if (a == int64_t(e->roundList.size())) {
        if (r + 1 >= exerciseCount()) {
            view()->endEditing(true);
            return;
        }
        r += 1;
        e = exerciseAt(r);
        a = 0;
    }
    if (isContentTallerThanList()) {
        if (e->inSuperset) {
            platform::Rect row = listView_->rectForRowAtIndexPath({r, 0});
            // Brings the point 84 + 55 * a below the card's top to the lower edge of the list. For
            // a card at 1000, a = 2 and a list of 700, the offset is 1000 + 84 + 110 - 700 = 494.
            double y = std::max(0.0, row.minY() + 84 + double(a) * 55 - listView_->bounds().height());
            listView_->setContentOffset(platform::Point{0, y}, true);
        } else {
            listView_->scrollToRowAtIndexPath({r, 0}, platform::TableViewScrollPosition::Bottom, true);
        }
    }
    auto cell = cellAtSection(r);
    if (!cell) return;
    // The cell and the model each hold an open state; if either says closed, both are set to open
    // before the input is activated.
    if (!cell->isOpened() || !e->isOpening) {
        e->isOpening = true;
        cell->changeShowWithIsOpen(true);
    }
    cell->activeNextAtIndex(a);
}

// ---- The bottom bar ----

void VeskWorkoutLoggerViewController::nextAction() {
    if (!lessonCopy_ || exerciseCount() == 0) return;
    if (isAllFinished()) {
        // goFinishVC ignores the call while a finish is already running, so a second press does
        // not store the workout twice.
        goFinishVC();
        return;
    }
    bottomActionView_->setNextButtonWithLock(true);
    auto location = currentSelectIndexPath();
    auto e = exerciseAt(location.section);
    if (e && e->isAllSetFinished()) {
        // A done exercise would have its set unticked: the next set to do is elsewhere.
        int64_t i = unAllFinishedActionIndex();
        location = {i, exerciseAt(i)->firstUnFinishedSetAtIndex()};
        e = exerciseAt(i);
    }
    bool open = e && location.row >= 0 && location.row < int64_t(e->roundList.size()) &&
                e->roundList[size_t(location.row)] && !e->roundList[size_t(location.row)]->isFinished;
    if (open) {
        cellSelectAtIndexPath(location);
    } else if (e) {
        // The focused set is done but the exercise is not. Selecting it would untick it, so this
        // press only moves the focus: forward from the row first, then from set 0.
        auto k = firstOpenSetFrom(*e, location.row);
        if (!k) k = firstOpenSetFrom(*e, 0);
        if (k) changeFocusToLoaction({location.section, *k});
        setNeedsSaveOnGoing();
    }
    bottomActionView_->setNextButtonWithLock(false);
}

// Runs in delayed steps with the button locked: open the card after 0.3 s if the list can scroll,
// log all sets after 0.6 s, then move the focus and rest 0.3 s later. Each early exit from a
// delayed step that ends the run must release the lock.
void VeskWorkoutLoggerViewController::allAction() {
    if (!lessonCopy_ || exerciseCount() == 0 || isAllFinished()) return;
    bottomActionView_->setAllButtonWithLock(true);
    int64_t i = unAllFinishedActionIndex();
    auto ex = exerciseAt(i);
    if (isContentTallerThanList()) {
        scrollSectionToTop(i, true);
        // Both this delay and the 0.6 s one below count from the press, so the card has been open
        // for about 0.3 s when its sets are logged.
        onMainAfter(0.3, [i, ex](VeskWorkoutLoggerViewController& self) {
            if (self.exerciseAt(i) != ex) return;
            ex->isOpening = true;
            self.reconfigureCell(i, true);
        });
    }
    onMainAfter(0.6, [i, ex](VeskWorkoutLoggerViewController& self) {
        // The list changed under the delay: nothing to log.
        if (self.exerciseAt(i) != ex) {
            self.bottomActionView_->setAllButtonWithLock(false);
            return;
        }
        // Sets without usable values are not logged. The button is hidden and the focus goes to
        // the first set, where they can be filled in.
        if (!ex->isAllSetValueAvailable()) {
            self.bottomActionView_->changeAllButtonWithIsShow(false);
            self.bottomActionView_->setAllButtonWithLock(false);
            self.changeFocusToLoaction({i, 0});
            return;
        }
        ex->setAllSetToBeFinished();
        ex->isFocus = false;
        self.reconfigureCell(i, true);
        VeskAudioManager::share().playDu();
        self.checkFinishButtonShowStatus();
        self.setNeedsSaveOnGoing();
        if (self.isAllFinished()) {
            self.changeAllButtonWithIsShow(false);
            self.bottomActionView_->setAllButtonWithLock(false);
            return;
        }
        self.onMainAfter(0.3, [i, ex](VeskWorkoutLoggerViewController& s) {
            std::optional<int64_t> n;
            if (ex->inSuperset) {
                n = s.getNextSuperActionIndexWith(*ex);
                if (!n) n = s.getNextActionIndexWith(*ex);
                if (n) s.showSetRestViewWithRestIndex(i, *n, 0);
            } else {
                // The focus has not moved yet, so this search starts at the old one and skips what
                // is done. The rest sheet searches from `i` in the same circular order, so both
                // arrive at the same exercise.
                n = s.unAllFinishedActionIndex();
                s.showSetRestViewWithIndex(i, 0);
            }
            auto next = n ? s.exerciseAt(*n) : nullptr;
            if (next) {
                s.currentAction_ = next;
                s.currentSetIndex_ = 0;
                s.checkAllButtonShowStatus();
                next->isOpening = true;
                next->isFocus = true;
                s.reconfigureCell(*n, true);
                if (auto cell = s.cellAtSection(*n)) cell->changeIndicatorToIndex(next->firstUnFinishedSetAtIndex());
                // Asked a second time because the button needs an open card, and `next` may have
                // been opened only after the first check.
                s.checkAllButtonShowStatus();
                s.setNeedsSaveOnGoing();
            }
            s.bottomActionView_->setAllButtonWithLock(false);
        });
    });
}

void VeskWorkoutLoggerViewController::checkFinishButtonShowStatus() {
    if (!lessonCopy_) return;
    navigationView_->changeFinishButtonStateWithIsShow(lessonCopy_->finishStatus() != 0);
    bool empty = lessonCopy_->exercises().empty();
    bottomActionView_->setHidden(empty);
    shadowView_->setHidden(empty);
    // Sent with the same condition that nextAction() tests, so the button's look and what a press
    // does change together.
    platform::NotificationCenter::defaultCenter().post(VeskLoggerActionView::kLoggerNextBtnOrFinish,
                                                       VeskNotificationNumber::withBool(isAllFinished()));
}

void VeskWorkoutLoggerViewController::checkAllButtonShowStatus() {
    if (!lessonCopy_) return;
    const auto& exercises = lessonCopy_->exercises();
    bottomActionView_->setHidden(exercises.empty());
    shadowView_->setHidden(exercises.empty());
    // Without exercises currentSelectIndexPath() would still answer {0, 0}, so there is no focused
    // exercise to judge.
    if (exercises.empty()) return;
    auto focused = exerciseAt(currentSelectIndexPath().section);
    // The button shows only while the focused card is open and all its sets have usable values.
    // allAction() tests the values again, since they can change before the sets are logged.
    changeAllButtonWithIsShow(!isAllFinished() && focused && focused->isAllSetValueAvailable() && focused->isOpening);
}

void VeskWorkoutLoggerViewController::changeAllButtonWithIsShow(bool isShow) {
    platform::NotificationCenter::defaultCenter().post(VeskLoggerActionView::kLoggerAllBtnShowAllHide,
                                                       VeskNotificationNumber::withBool(isShow));
}
