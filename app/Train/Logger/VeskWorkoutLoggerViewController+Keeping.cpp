// The logger screen: keeping the unfinished workout (written through after every change, saved at the
// background and at termination whatever covers the screen) and the ways out through the pause and quit sheets.
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/ads/WVAdCustomManager.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"

namespace {

platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

}  // namespace

// Gate for the automatic saves. It is false until dealData has finished, so a half-built screen
// cannot overwrite the stored workout, and false again once the workout is finishing or discarded,
// so a late save cannot bring it back. The tutorial run is kept out in the same way, through the
// guide flag. saveOnGoingInfo does not ask it.
bool VeskWorkoutLoggerViewController::isKeepingWorkout() const {
    return dealt_ && !finishing_ && !discarded_ && lessonCopy_ && historyModel_ &&
           VeskDataManager::hasShowLoggerGuide();
}

// Common part of the four ways to save: it stamps the record, stores the record and the working
// copy, then the place and times. It does nothing until both models exist. Callers write or remove
// the save reason themselves and then synchronize. Pass notify as true when the user leaves the
// workout or the app, and false for saves made while logging goes on.
void VeskWorkoutLoggerViewController::storeOnGoing(bool notify) {
    if (!lessonCopy_ || !historyModel_) return;
    // dealData subtracts this stamp from the current time to extend awayTime, and takes a stamp
    // above zero as the sign of a record saved before.
    historyModel_->timeStamp = VeskDate::nowTimeinterval();
    // Seconds on screen, milliseconds in the record: 95.5 is stored as 95500. dealData divides by
    // 1000 when it reads the value back, so both places must keep the same unit.
    historyModel_->duration = int64_t(seconds_ * 1000);
    VeskDataManager::updateWorkoutRecordOnGoing(*historyModel_);
    VeskDataManager::updateWorkoutOnGoing(*lessonCopy_);
    auto place = currentSelectIndexPath();
    // dealData reads these same keys, so a key renamed here must be renamed there too. The section
    // is stored as "cell", the exercise's position in the working copy: a cell of 2 resumes the
    // third exercise.
    defaults().setObject(VeskDataManager::kUserWorkoutAwayInfo,
                         platform::Value(platform::Dict{{"cell", place.section},
                                                        {"setIndex", place.row},
                                                        {"startTimeControlType", startTimeControlType_},
                                                        {"endTimeControlType", endTimeControlType_},
                                                        {"startTime", startTime_},
                                                        {"endTime", endTime_}}));
    if (notify) platform::NotificationCenter::defaultCenter().post(kWorkoutAwayStatusChanged);
}

// Save for leaving through the pause sheet. Unlike the automatic saves it does not check
// isKeepingWorkout and it posts the away notice. Removing the reason also wipes one left by an
// earlier background or terminate save.
void VeskWorkoutLoggerViewController::saveOnGoingInfo() {
    storeOnGoing(true);
    // Only the background and terminate saves leave their reason for the start-up repair.
    defaults().removeObjectForKey(kAppSaveOnGoingInfoType);
    defaults().synchronize();
}

// Drops the stored workout and record but leaves the models in memory alone. A caller must
// therefore set discarded_ or rebuild through dealData, or the next automatic save would write the
// old workout back.
void VeskWorkoutLoggerViewController::clearOnGoingInfo() {
    VeskDataManager::clearWorkoutOnGoing();
    VeskDataManager::clearWorkoutRecordOnGoing();
    defaults().removeObjectForKey(kAppSaveOnGoingInfoType);
    defaults().synchronize();
    platform::NotificationCenter::defaultCenter().post(kWorkoutAwayStatusChanged);
}

// Merges a burst of changes into one write. The first call sets savePending_ and queues
// writeThrough on the main queue; further calls return at once until it has run. Ten keystrokes
// handled before that turn cost one save, which stores the state as it is then.
void VeskWorkoutLoggerViewController::setNeedsSaveOnGoing() {
    if (!isKeepingWorkout() || savePending_) return;
    savePending_ = true;
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    platform::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) self->writeThrough();
    });
}

void VeskWorkoutLoggerViewController::writeThrough() {
    // Cleared before the check below, so that a refused save does not block the requests that
    // follow it.
    savePending_ = false;
    // Asked again because the workout may have been discarded or begun finishing between the
    // request and this turn.
    if (!isKeepingWorkout()) return;
    // The workout has not been left: no notice.
    storeOnGoing(false);
    defaults().removeObjectForKey(kAppSaveOnGoingInfoType);
    defaults().synchronize();
}

// Writes directly and not through setNeedsSaveOnGoing, because a queued block may get no further
// turn once the app is terminating.
void VeskWorkoutLoggerViewController::appWillTerminate() {
    if (!isKeepingWorkout()) return;
    storeOnGoing(true);
    // The reason is set after the data is stored, and the synchronize that follows covers both.
    defaults().setInteger(kAppSaveOnGoingInfoType, kSavedAtTerminate);
    defaults().synchronize();
}

// Same steps as the terminate save with a different reason. If the user comes back and changes
// something, writeThrough removes the reason again.
void VeskWorkoutLoggerViewController::appDidEnterBackground() {
    if (!isKeepingWorkout()) return;
    storeOnGoing(true);
    defaults().setInteger(kAppSaveOnGoingInfoType, kSavedAtBackground);
    defaults().synchronize();
}

// Made on first use and then kept, so the ids set by backAction are still there when
// selectActionType copies them to the quit sheet. The screen owns the sheet and the sheet gets a
// weak delegate, which avoids an ownership cycle.
const std::shared_ptr<VeskTrainPauseQuitController>& VeskWorkoutLoggerViewController::pauseVC() {
    if (!pauseVC_) {
        pauseVC_ = platform::ViewController::make<VeskTrainPauseQuitController>();
        pauseVC_->setType(0);
        pauseVC_->setDelegate(platform::WeakRef<VeskTrainPauseQuitControllerDelegate>(
            std::weak_ptr<VeskWorkoutLoggerViewController>(platform::weakFrom(this))));
    }
    return pauseVC_;
}

const std::shared_ptr<VeskTrainPauseQuitController>& VeskWorkoutLoggerViewController::quitVC() {
    if (!quitVC_) {
        quitVC_ = platform::ViewController::make<VeskTrainPauseQuitController>();
        quitVC_->setType(1);
        quitVC_->setDelegate(platform::WeakRef<VeskTrainPauseQuitControllerDelegate>(
            std::weak_ptr<VeskWorkoutLoggerViewController>(platform::weakFrom(this))));
    }
    return quitVC_;
}

void VeskWorkoutLoggerViewController::backAction() {
    view()->endEditing(true);
    auto& sheet = pauseVC();
    // A controller that is already on screen cannot be presented again, so it is first taken down
    // without animation.
    if (sheet->isPresented() || sheet->isBeingPresented()) sheet->dismissViewControllerAnimated(false);
    auto focused = currentAction_;
    // With no focused exercise both the id and the index are passed as "0".
    sheet->setActionId(focused ? std::to_string(focused->actionId) : "0");
    sheet->setActionIndex(focused ? std::to_string(focused->orderIndex) : "0");
    presentViewController(sheet, true);
}

// Answers both sheets. Page 0 is the pause sheet and accepts actions 0 to 3; page 1 is the quit
// sheet and accepts 2, 3 and 4. Other pairs are ignored and the sheet stays up. The work waits for
// the dismissal to end, because some branches present another controller from this screen.
void VeskWorkoutLoggerViewController::selectActionType(int64_t actionType, int64_t pageType) {
    auto sheet = pageType == 0 ? pauseVC() : quitVC();
    bool known = (pageType == 0 && actionType >= 0 && actionType <= 3) ||
                 (pageType == 1 && (actionType == 4 || actionType == 2 || actionType == 3));
    if (!known) return;
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    sheet->dismissViewControllerAnimated(true, [weak, actionType, pageType] {
        auto self = weak.lock();
        if (!self) return;
        auto leave = [&self](bool toRoot) {
            if (auto nav = self->navigationController()) {
                if (toRoot)
                    nav->popToRootViewControllerAnimated(true);
                else
                    nav->popViewControllerAnimated(true);
            }
        };
        if (pageType == 0 && actionType == 0) {
            // Saved before the screen is popped, while the working copy and the current place are
            // still at hand.
            self->saveOnGoingInfo();
            self->showAD();
            leave(true);
        } else if (pageType == 0 && actionType == 1) {
            auto alert = platform::AlertController::make(
                localizedText("vesk_restart"), localizedText("tip_log_restart"), platform::AlertControllerStyle::Alert);
            alert->addAction(platform::AlertAction::make(localizedText("no"), platform::AlertActionStyle::Cancel));
            alert->addAction(platform::AlertAction::make(localizedText("yes"), platform::AlertActionStyle::Default,
                                                         [weak](platform::AlertAction&) {
                                                             if (auto s = weak.lock()) s->restart();
                                                         }));
            self->presentViewController(alert, true);
        } else if (pageType == 0 && actionType == 2 && self->lessonCopy_ && self->lessonCopy_->finishedSetCount() > 0) {
            // Giving up from the pause sheet goes through the quit sheet when at least one set is
            // finished. With no finished set the branch below discards straight away.
            auto& quit = self->quitVC();
            quit->setActionId(self->pauseVC()->actionId());
            quit->setActionIndex(self->pauseVC()->actionIndex());
            self->presentViewController(quit, true);
        } else if (actionType == 2) {
            self->clearOnGoingInfo();
            // Set before leaving, so a writeThrough still queued, or a background save during the
            // pop, is refused by isKeepingWorkout.
            self->discarded_ = true;
            leave(false);
            self->showAD();
        } else if (pageType == 1 && actionType == 4) {
            self->goFinishVC();
        }
        // Resume and close: the dismissal only.
    });
}

void VeskWorkoutLoggerViewController::cancel() { startTimer(); }

// Starts the same workout afresh: the stored state goes first, then the plan's sets are reopened,
// and dealData builds a new working copy from the plan.
void VeskWorkoutLoggerViewController::restart() {
    // Has to come before dealData, which would otherwise take up the stored record again, since
    // its templateId matches this workout.
    clearOnGoingInfo();
    if (lesson_) {
        for (const auto& e : lesson_->exercises()) {
            if (!e) continue;
            for (const auto& set : e->roundList) {
                if (!set) continue;
                // Both branches of dealData copy lesson_, so a finished mark or rpe left here
                // would show up in the restarted workout.
                set->isFinished = false;
                set->rpe.reset();
            }
        }
    }
    historyModel_.reset();
    dataSource_.reset();
    startTimeControlType_ = 0;
    endTimeControlType_ = 0;
    dealData();
    startTimer();
}

// The end-of-workout interstitial connects here.
void VeskWorkoutLoggerViewController::loadEndInterstital() { WVAdCustomManager::shareAdManger().preLoadEndInterstitalAd(); }
