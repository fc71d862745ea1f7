// The logger screen: the one-second clock and the elapsed-time rule.
#include "app/Tool/VeskDate.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/Train/Time/VeskWorkoutTimeEditController.h"
#include "platform/foundation/Clock.h"

// Keeps elapsed time running: each tick of the one-second timer calls beginCount, which works in
// milliseconds and shows whole seconds. A call while timer_ is set starts nothing. closeTimer only
// cancels; the cancel handler then drops timer_, which lets a later call start again.
void VeskWorkoutLoggerViewController::startTimer() {
    if (timer_) return;
    timer_ = platform::DispatchTimerSource::make();
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    timer_->setTimer(0, 1, 0);
    timer_->setEventHandler([weak] {
        if (auto self = weak.lock()) self->beginCount();
    });
    timer_->setCancelHandler([weak] {
        if (auto self = weak.lock()) self->timer_.reset();
    });
    timer_->resume();
}

void VeskWorkoutLoggerViewController::closeTimer() {
    if (timer_) timer_->cancel();
}

void VeskWorkoutLoggerViewController::beginCount() {
    if (!historyModel_) return;
    int64_t start = startTimeControlType_ == 0 ? historyModel_->startTime : startTime_;
    int64_t end = 0;
    if (endTimeControlType_ == 1) {
        end = endTime_;
    } else {
        end = platform::Clock::nowMs();
        endTime_ = end;
    }
    // With a fixed end (type 1) the title and seconds_ stay as setTimes left them.
    if (endTimeControlType_ == 0) {
        // Each division truncates on its own: a start at .900 s drops its fraction before the difference.
        int64_t s = end / 1000 - start / 1000;
        // Time away counts only against the workout's own start. Start 10900 ms, now 15100 ms and
        // 2000 ms away give 15 - 10 - 2 = 3 s.
        if (startTimeControlType_ == 0) s -= historyModel_->awayTime / 1000;
        seconds_ = double(s);
        navigationView_->changeTitleShowWithTimeStr(VeskDate::hourStringWithSecond(s));
    }
    if (timeVC_) timeVC_->reloadWithTimeInterval(platform::Clock::now().secondsSince1970);
}

void VeskWorkoutLoggerViewController::setTimes(int64_t start, int64_t end, int64_t startType, int64_t endType) {
    startTime_ = start;
    endTime_ = end;
    startTimeControlType_ = startType;
    endTimeControlType_ = endType;
    // The four values are stored even without a history model; only the display and the save need
    // one.
    if (!historyModel_) return;
    int64_t s = 0;
    if (startType == 0 && endType == 0) {
        double now = platform::Clock::now().secondsSince1970;
        s = int64_t(now - double(historyModel_->startTime / 1000) - double(historyModel_->awayTime / 1000));
    } else {
        // Once either end is fixed, awayTime is left out and the result is the plain span between
        // both ends.
        int64_t e = endType == 1 ? end : platform::Clock::nowMs();
        s = e / 1000 - (startType == 1 ? start : historyModel_->startTime) / 1000;
    }
    seconds_ = double(s);
    navigationView_->changeTitleShowWithTimeStr(VeskDate::hourStringWithSecond(s));
    setNeedsSaveOnGoing();
}
