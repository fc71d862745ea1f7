#pragma once
// VeskTrainFinishViewController: the page that closes a finished workout, pushed by the logger once the
// workout is stored. It turns the logged workout into one card per exercise with a finished set, sums the
// volume and an estimated one-repetition maximum per set, marks the workout's one best set, stores the
// volume in the record, and celebrates: a praise header with the number of workouts done so far, confetti,
// the cheer and at set moments the rate-us page. Its one button leaves it: after a workout that departed
// from its plan the plan-update dialog first; then "kGoToHistory" (the tab bar shows the report tab) and the
// stack back to its root. No navigation bar, no back swipe.
//
// The summary is built on the global queue from the page's own copies of the record and the workout (never
// the objects the logger holds) behind a spinner; the page shows it on the main queue.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Daily/VeskHistoryItemModel.h"
#include "app/Tool/VeskBaseTableView.h"
#include "app/Train/Finish/VeskTrainFinishHeaderView.h"
#include "app/Train/Finish/VeskTrainFinishResultView.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/EmitterLayer.h"
#include "platform/ui/TableView.h"

class VeskTrainFinishViewController : public VeskBaseViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate {
public:
    static constexpr const char* kRecordChanged = "kRecordChanged";
    static constexpr const char* kGoToHistory = "kGoToHistory";
    static constexpr const char* kRateAgain = "rateAgain";
    static constexpr const char* kLaunchCount = "launchCount";
    static constexpr double kScoreDelay = 0.5;
    static constexpr double kConfettiDuration = 4;
    static constexpr const char* kConfettiAnimationKey = "heartsBurst";

    std::string className() const override { return "VeskTrainFinishViewController"; }

    // ---- Inputs, set before the page loads
    const VeskWorkoutRecordModel& workoutRecord() const { return workoutRecord_; }
    void setWorkoutRecord(const VeskWorkoutRecordModel& record) { workoutRecord_ = record; }
    const std::shared_ptr<VeskWorkoutModel>& workout() const { return workout_; }
    void setWorkout(std::shared_ptr<VeskWorkoutModel> workout) { workout_ = std::move(workout); }
    const std::shared_ptr<VeskWorkoutModel>& originalWorkout() const { return originalWorkout_; }
    void setOriginalWorkout(std::shared_ptr<VeskWorkoutModel> workout) { originalWorkout_ = std::move(workout); }
    bool isWorkoutChanged() const { return isWorkoutChanged_; }
    void setIsWorkoutChanged(bool changed) { isWorkoutChanged_ = changed; }

    // ---- What the summary holds
    struct Summary {
        std::vector<VeskHistoryItemModel::Ptr> finishedActions;
        // In the user's weight unit.
        double totalWeight = 0;
        bool isPureBodyWeightActions = true;
        std::string headerTitle, headerDes;
    };
    // Builds the summary of a logged workout and stores the record's copy with the volume in the user's
    // total (the other total 0). Reads the catalogue, the profile and the record count; runs on any thread.
    // random picks the praise line.
    static Summary dealData(const VeskWorkoutRecordModel& record, const VeskWorkoutModel& workout, uint32_t random);
    // The completed-count line for the n-th workout: an English ordinal upper-cased in English, the plain
    // number in other languages.
    static std::string headerDesWithCount(int64_t count);

    const std::vector<VeskHistoryItemModel::Ptr>& finishedActions() const { return summary_.finishedActions; }
    double totalWeight() const { return summary_.totalWeight; }
    bool isPureBodyWeightActions() const { return summary_.isPureBodyWeightActions; }
    const std::string& headerTitle() const { return summary_.headerTitle; }
    const std::string& headerDes() const { return summary_.headerDes; }
    double resultHeight() const { return resultHeight_; }
    // Whether the summary is on screen.
    bool isReady() const { return ready_; }

    // ---- Life cycle
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool backGestureShouldRespond() override { return false; }

    void configView();
    // The rating check: at the first stored workout the rating state starts afresh; at the 1st, 3rd, 5th and
    // 10th the rate-us page shows while the user has not rated.
    void showScoreView();
    // The way out: the plan-update dialog first after a workout that departed from its plan.
    void finishAction();
    // On the next turn: "kGoToHistory", then the stack back to its root without animation.
    void finishActionDone();
    // The confetti, once per page; gone after four seconds.
    void showCongratulation();
    void changeResultViewPositionWithOffsetY(double offsetY);

    // ---- Views
    const std::shared_ptr<VeskTrainFinishHeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<VeskTrainFinishResultView>& resultView() const { return resultView_; }
    const std::shared_ptr<VeskBaseTableView>& listView() const { return listView_; }
    const std::shared_ptr<platform::Button>& finishButton() const { return finishButton_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& spinner() const { return spinner_; }
    const platform::ViewPtr& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<platform::EmitterLayer>& emitterLayer() const { return emitterLayer_; }

    // ---- Table
    int64_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, int64_t section) override;
    platform::ViewPtr viewForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    platform::ViewPtr viewForFooterInSection(platform::TableView& tableView, int64_t section) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

protected:
    // The plan-update dialog, presented over the page; its keep and update run finishActionDone.
    virtual void presentWorkoutUpdateAlert();
    // The rate-us page over the full screen. It connects here.
    virtual void showScoreVC();
    // The cheer of the sound effects. It connects here.
    virtual void playCheer();

private:
    std::shared_ptr<VeskTrainFinishViewController> self();
    void setContentUI();
    void remakeResultView(double top);

    VeskWorkoutRecordModel workoutRecord_;
    std::shared_ptr<VeskWorkoutModel> workout_, originalWorkout_;
    bool isWorkoutChanged_ = false;
    Summary summary_;
    double resultHeight_ = 0;
    bool ready_ = false;

    std::shared_ptr<VeskTrainFinishHeaderView> headerView_;
    platform::ViewPtr contentView_, spaceBgView_;
    std::shared_ptr<VeskTrainFinishResultView> resultView_;
    std::shared_ptr<VeskBaseTableView> listView_;
    std::shared_ptr<platform::Button> finishButton_;
    std::shared_ptr<platform::ActivityIndicatorView> spinner_;
    platform::ViewPtr backgroundView_;
    std::shared_ptr<platform::EmitterLayer> emitterLayer_;
};
