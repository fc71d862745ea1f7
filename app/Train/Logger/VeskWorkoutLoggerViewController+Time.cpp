// The logger screen: the start and end time editor opened from the top bar, and the times it hands back.
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/Train/Time/VeskWorkoutTimeEditController.h"

// Opens the time editor with the record's times and takes its answer back as delegate. A set
// timeVC_ means the editor is open and blocks a second one, so both answers, selection and cancel,
// must reset it. Without a record nothing opens.
void VeskWorkoutLoggerViewController::time() {
    view()->endEditing(true);
    if (!historyModel_ || timeVC_) return;
    timeVC_ = platform::ViewController::make<VeskWorkoutTimeEditController>();
    timeVC_->setDelegate(platform::weakFrom(this));
    timeVC_->setWorkoutId(lessonCopy_ ? lessonCopy_->workoutId : 0);
    presentViewController(timeVC_, true);
    timeVC_->configWithAwayTime(historyModel_->awayTime, historyModel_->startTime, startTime_, endTime_,
                                startTimeControlType_, endTimeControlType_);
}

void VeskWorkoutLoggerViewController::selectWithStartTime(int64_t startTime, int64_t endTime, int64_t startControlType,
                                                          int64_t endControlType) {
    // Released first, so the editor can be opened again.
    timeVC_.reset();
    setTimes(startTime, endTime, startControlType, endControlType);
}

void VeskWorkoutLoggerViewController::cancelSelect() { timeVC_.reset(); }
