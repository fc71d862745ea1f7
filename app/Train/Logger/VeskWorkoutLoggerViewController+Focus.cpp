// The logger screen: the focused set and the states of the two bars.
#include "app/Tool/VeskNotificationNumber.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "platform/foundation/NotificationCenter.h"

std::shared_ptr<VeskActionModel> VeskWorkoutLoggerViewController::focusedAction() const { return currentAction_; }

platform::IndexPath VeskWorkoutLoggerViewController::currentSelectIndexPath() const {
    if (!currentAction_ || !lessonCopy_) return {0, 0};
    int64_t section = 0;
    const auto& exercises = lessonCopy_->exercises();
    for (size_t i = 0; i < exercises.size(); ++i) {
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

void VeskWorkoutLoggerViewController::changeFocusToLoaction(const platform::IndexPath& location) {
    if (!lessonCopy_) return;
    const auto& exercises = lessonCopy_->exercises();
    if (location.section < 0 || location.section >= int64_t(exercises.size())) return;
    auto target = exercises[size_t(location.section)];
    for (const auto& e : exercises) {
        if (!e) continue;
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
    checkAllButtonShowStatus();
}

void VeskWorkoutLoggerViewController::checkFinishButtonShowStatus() {
    if (!lessonCopy_) return;
    navigationView_->changeFinishButtonStateWithIsShow(lessonCopy_->finishStatus() != 0);
    bool empty = lessonCopy_->exercises().empty();
    bottomActionView_->setHidden(empty);
    shadowView_->setHidden(empty);
    platform::NotificationCenter::defaultCenter().post(
        VeskLoggerActionView::kLoggerNextBtnOrFinish,
        VeskNotificationNumber::withBool(lessonCopy_->isAllActionFinished()));
}

void VeskWorkoutLoggerViewController::checkAllButtonShowStatus() {
    if (!lessonCopy_) return;
    const auto& exercises = lessonCopy_->exercises();
    bottomActionView_->setHidden(exercises.empty());
    shadowView_->setHidden(exercises.empty());
    if (exercises.empty()) return;
    auto section = currentSelectIndexPath().section;
    const auto& focused = exercises[size_t(section)];
    bool show =
        !lessonCopy_->isAllActionFinished() && focused && focused->isAllSetValueAvailable() && focused->isOpening;
    platform::NotificationCenter::defaultCenter().post(VeskLoggerActionView::kLoggerAllBtnShowAllHide,
                                                       VeskNotificationNumber::withBool(show));
}

// Logging all sets and the next set follow the focus rules, which connect here.
void VeskWorkoutLoggerViewController::allAction() {}

void VeskWorkoutLoggerViewController::nextAction() {}
