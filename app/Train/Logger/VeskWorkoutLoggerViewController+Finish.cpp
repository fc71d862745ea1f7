// The logger screen: finishing. The workout is stored whole in one transaction on the global queue, from
// copies, under a key no other record holds; a marker on disk names that key while the writes run, so that a
// kill at any point leaves either the finished records or the unfinished workout, never both. Only once the
// writes are committed is the unfinished workout cleared and the finish page pushed; a failed write keeps the
// workout on screen and in the resume cards and says so.
#include <algorithm>

#include "app/Tool/VeskAlertHud.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Train/Finish/VeskTrainFinishSureAlertController.h"
#include "app/Train/Finish/VeskTrainFinishViewController.h"
#include "app/Train/Finish/VeskWorkoutUpdateAlertController.h"
#include "app/Train/Finish/VeskWorkoutUpdateModel.h"
#include "app/Train/Logger/VeskWorkoutFinishWriter.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/ads/WVAdCustomManager.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFinishMarker.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"

namespace {

// How often a finish picks a new key when another writer took the chosen one meanwhile.
constexpr int kKeyAttempts = 5;

platform::UserDefaults& finishDefaults() { return platform::UserDefaults::standardUserDefaults(); }

}  // namespace

bool VeskWorkoutLoggerViewController::isAllActionsFinished() const {
    if (!lessonCopy_) return true;
    for (const auto& exercise : lessonCopy_->exercises())
        if (exercise && !exercise->isAllSetFinished()) return false;
    return true;
}

void VeskWorkoutLoggerViewController::finish() {
    view()->endEditing(true);
    if (!lessonCopy_) return;
    if (isAllActionsFinished())
        goFinishVC();
    else if (lessonCopy_->finishStatus() == 1)
        showFinishSureAlert();
}

void VeskWorkoutLoggerViewController::showFinishSureAlert() {
    auto sheet = platform::ViewController::make<VeskTrainFinishSureAlertController>();
    sheet->configWithWorkout(lessonCopy_);
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    sheet->setFinishBlock([weak] {
        if (auto self = weak.lock()) self->goFinishVC();
    });
    presentViewController(sheet, true);
}

bool VeskWorkoutLoggerViewController::showAD() {
    auto& d = finishDefaults();
    auto& ads = WVAdCustomManager::shareAdManger();
    if (d.boolForKey("debug") && d.boolForKey("dontShowFinishAD")) {
        ads.setFinishAdShowed(1);
        return false;
    }
    return ads.showEndInterstitial();
}

void VeskWorkoutLoggerViewController::goFinishAgain() {
    if (!isShowFinishAD_) return;
    goFinishVC();
    isShowFinishAD_ = false;
}

void VeskWorkoutLoggerViewController::goFinishVC() {
    if (finishing_ || !lessonCopy_ || !historyModel_) return;
    if (!isShowFinishAD_ && showAD()) {
        isShowFinishAD_ = true;
        return;
    }
    finishWorkout(0);
}

void VeskWorkoutLoggerViewController::finishWorkout(int attempt) {
    finishing_ = true;
    VeskWorkoutRecordModel record = *historyModel_;
    const int64_t now = platform::Clock::nowMs();
    if (startTimeControlType_ == 1) record.startTime = startTime_;
    record.timeStamp = endTimeControlType_ == 1 ? endTime_ : now;
    // A user-set end before the start, or a clock set back, counts no time rather than a negative one.
    record.duration = std::max<int64_t>(0, static_cast<int64_t>(seconds_ * 1000));
    record.updateTime = now;
    // A key of its own: a time stamp another record holds moves on by a millisecond until it is free.
    while (VeskDataManager::getWorkoutRecordWithWorkoutTimeStamp(record.timeStamp)) ++record.timeStamp;
    VeskFinishMarker::mark(record.timeStamp);

    VeskWorkoutFinishWriter::Workout finished;
    finished.record = record;
    finished.workout = lessonCopy_->copy();
    finished.plan = lesson_ ? lesson_->copy() : nullptr;
    finished.isTemp = isTemp_;
    finished.weightUnit = VeskDataManager::getUserWeightUnit();
    auto shown = finished.workout;
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    const bool isTemp = isTemp_;
    platform::DispatchQueue::global().async([weak, finished, shown, attempt, isTemp] {
        const bool stored = VeskWorkoutFinishWriter::write(finished);
        platform::DispatchQueue::main().async([weak, finished, shown, attempt, isTemp, stored] {
            const int64_t key = finished.record.timeStamp;
            auto self = weak.lock();
            if (stored) {
                // The marker goes with the unfinished workout, in one write.
                if (self) {
                    VeskFinishMarker::remove();
                    self->clearOnGoingInfo();
                } else {
                    VeskFinishMarker::settle();
                    platform::NotificationCenter::defaultCenter().post(kWorkoutAwayStatusChanged);
                }
                if (!isTemp) platform::NotificationCenter::defaultCenter().post(VeskWorkoutUpdateModel::kWorkoutEdited);
                if (!self) return;
                auto page = platform::ViewController::make<VeskTrainFinishViewController>();
                page->setWorkoutRecord(VeskDataManager::getWorkoutRecordWithWorkoutTimeStamp(key).value_or(finished.record));
                page->setWorkout(shown);
                page->setOriginalWorkout(self->lesson_);
                if (!isTemp) {
                    // Whether the plan-update dialog will have anything to list: one set up, never shown.
                    auto changes = platform::ViewController::make<VeskWorkoutUpdateAlertController>();
                    changes->setOriginalWorkout(self->lesson_);
                    changes->setWorkout(self->lessonCopy_);
                    changes->loadViewIfNeeded();
                    page->setIsWorkoutChanged(changes->isHaveChanges());
                }
                if (auto stack = self->navigationController()) stack->pushViewController(page, true);
                return;
            }
            VeskFinishMarker::remove();
            finishDefaults().synchronize();
            if (!self) return;
            self->finishing_ = false;
            // Another writer took the key between the look and the transaction: a new key.
            if (attempt + 1 < kKeyAttempts && VeskDataManager::getWorkoutRecordWithWorkoutTimeStamp(key)) {
                self->finishWorkout(attempt + 1);
                return;
            }
            platform::Log::error("The finished workout " + std::to_string(key) + " could not be stored");
            showAlertHudMessage(self->view(), localizedText("workout_save_failed"), 0);
            self->setNeedsSaveOnGoing();
        });
    });
}
