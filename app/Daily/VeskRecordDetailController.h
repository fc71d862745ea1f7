#pragma once
// VeskRecordDetailController: one finished workout in full. Under its own top bar (back, "detail", more) the
// list starts with the summary block of the finish page (name, volume, duration, start) and holds one card
// per exercise with its sets, memo and the workout's best set; two wide buttons close the screen: do the
// workout again (or continue it when the unfinished workout was started from this record) and save it as a
// new plan. The more button's menu deletes the record after asking.
//
// The rows are built once per opening on the global queue, from the screen's own copy of the record, behind
// the blocking wait layer; the list and the buttons show when they are in. The data step stores the volume
// on the record in the user's unit. Opened from the history ("history") and the report tab ("daily"); a
// deletion is told by "kRecordChanged". Main thread only, apart from the data step.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Daily/VeskHistoryItemModel.h"
#include "app/Daily/VeskRecordDetailNavigationView.h"
#include "app/Tool/VeskBaseTableView.h"
#include "app/Tool/VeskMenuViewController.h"
#include "app/Train/Finish/VeskTrainFinishResultView.h"
#include "app/Train/Pause/VeskWorkoutOnAlertController.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

class VeskWorkoutModel;

class VeskRecordDetailController : public VeskBaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public VeskMenuControllerDelegate,
                                   public VeskWorkoutOnAlertControllerDelegate {
public:
    std::string className() const override { return "VeskWorkout.VeskRecordDetailController"; }

    // Pushes a new detail of the record on the controller's stack, animated, naming the opener.
    static void showRecordDetail(platform::ViewController& from, const VeskWorkoutRecordModel& record,
                                 const std::string& opener);

    // ---- Inputs, set before the screen loads
    const VeskWorkoutRecordModel& record() const { return record_; }
    void setRecord(const VeskWorkoutRecordModel& record) { record_ = record; }
    // "history" or "daily"; sent with "daily_detail_show" and, as the source, with "workout_start".
    const std::optional<std::string>& from() const { return from_; }
    void setFrom(std::optional<std::string> from) { from_ = std::move(from); }

    // ---- The data step
    struct RecordRows {
        std::vector<VeskHistoryItemModel::Ptr> finishedActions;
        // The volume in the user's weight unit.
        double totalWeight = 0;
        // No exercise of the workout is a weight exercise.
        bool isPureBodyweightAction = true;
    };
    // The exercise rows of a stored workout with their set rows, the volume and the all-bodyweight flag.
    // Reads the store, the catalogue and the profile; writes nothing; runs on any thread.
    static RecordRows rowsOfRecord(const VeskWorkoutRecordModel& record);
    // rowsOfRecord, then the volume stored on the record in the column of the user's unit (only when the
    // stored value differs). The record is the caller's copy.
    static RecordRows dealData(VeskWorkoutRecordModel& record);

    const std::vector<VeskHistoryItemModel::Ptr>& finishedActions() const { return rows_.finishedActions; }
    double totalWeight() const { return rows_.totalWeight; }
    bool isPureBodyweightAction() const { return rows_.isPureBodyweightAction; }
    // Whether the rows are on screen.
    bool isReady() const { return ready_; }
    // The plan of the record's exercises, made on first use: an unsaved plan whose workoutId is the record's
    // timeStamp.
    const std::shared_ptr<VeskWorkoutModel>& workout();

    // ---- Life cycle and actions
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void configView();
    void showMenu();
    void againAction();
    void saveAction();
    void doItAgain();
    void goLoggerVCWithWorkout(const std::shared_ptr<VeskWorkoutModel>& workout);
    // The unfinished workout is given up for this record's exercises.
    void sure() override;
    void didSelectWithMenu(const VeskMenuModel& menu) override;

    // ---- Views
    const std::shared_ptr<VeskRecordDetailNavigationView>& navigationView() const { return navigationView_; }
    const std::shared_ptr<VeskTrainFinishResultView>& resultView() const { return resultView_; }
    const std::shared_ptr<VeskBaseTableView>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Button>& againBtn() const { return againBtn_; }
    const std::shared_ptr<platform::Button>& saveBtn() const { return saveBtn_; }
    const std::shared_ptr<VeskMenuViewController>& menuVC() const { return menuVC_; }

    // ---- Table
    int64_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    platform::ViewPtr viewForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    platform::ViewPtr viewForFooterInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, int64_t section) override;

protected:
    // Where the screen hands over; the other screens connect here.
    // The exercise's detail sheet, opened from a record detail.
    virtual void showActionExplainWithActionId(int64_t actionId);
    // Asks, naming the unfinished workout, whether to give it up; its confirmation calls sure.
    virtual void presentWorkoutOnAlert(const std::string& workoutName);
    // The save-as-new-plan sheet for the record; onSaved runs after it saved the new plan.
    virtual void presentSaveNewWorkout(const VeskWorkoutRecordModel& record, std::function<void()> onSaved);

private:
    std::shared_ptr<VeskRecordDetailController> self();
    void setContentUI();
    // The unfinished workout was started from this record.
    bool isOnGoingFromThisRecord();
    void confirmDelete();

    VeskWorkoutRecordModel record_;
    std::optional<std::string> from_;
    RecordRows rows_;
    bool ready_ = false;
    std::shared_ptr<VeskWorkoutModel> workout_;

    std::shared_ptr<VeskRecordDetailNavigationView> navigationView_;
    std::shared_ptr<VeskTrainFinishResultView> resultView_;
    std::shared_ptr<VeskBaseTableView> contentView_;
    std::shared_ptr<platform::Button> againBtn_, saveBtn_;
    std::shared_ptr<VeskMenuViewController> menuVC_;
};
