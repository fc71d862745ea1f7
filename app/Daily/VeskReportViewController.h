#pragma once
// VeskReportViewController: the report tab's screen: one scrolling column of the totals card (with the
// workouts-per-week chart), the this-week strip, the training frequency map and the history card of the latest
// training day, and the body-weight board last, under the tab's header.
//
// Its figures come from one pass over the stored records on the global queue (reportFigures), sent off at
// load and on every change the app announces ("kRefreshReportVC", "kRecordChanged", "SyncDone",
// "kHealthUnitUpdateNotification"). The pass writes the totals card's relays from the worker and reaches the
// other cards through main-queue blocks; passes are neither cancelled nor serialised, so the values delivered
// last win. The row menu restarts a record's workout (asking first when another plan's workout is
// unfinished), saves it as a new workout or deletes it. While a workout is unfinished its resume card floats above the
// tab bar (checked on appearing and on "kWorkoutAwayStatusChanged") and continues it in the logger.
// The board's Log button opens the weight sheet over a still picture of the screen; a saved weight reloads
// the board.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Daily/Views/VeskDailyWeightBoardView.h"
#include "app/Daily/Views/VeskReportHistoryView.h"
#include "app/Daily/Views/VeskReportTotalResultView.h"
#include "app/Daily/Views/VeskReportWeekView.h"
#include "app/Daily/Views/VeskTrainingFrequencyView.h"
#include "app/Setting/Picker/YRBasePickerVC.h"
#include "app/Tool/VeskMenuViewController.h"
#include "app/Tool/VeskTrainNavigationView.h"
#include "app/Train/Pause/VeskWorkoutOnAlertController.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

class VeskReportViewController : public VeskBaseViewController,
                                 public VeskMenuControllerDelegate,
                                 public VeskWorkoutOnAlertControllerDelegate,
                                 public VeskDailyWeightBoardViewDelegate,
                                 public YRBasePickerVCDelegate {
public:
    using Records = std::vector<VeskWorkoutRecordModel>;

    // What one pass hands the cards.
    struct ReportFigures {
        std::string countText = "0";
        std::string minutesText = "0";
        std::string volumeText = "0";
        Records records;
        VeskReportWeekView::WeekFigures week;
        Records latestDay;
    };
    // The figures of the records (newest first) for a user of the weight unit: their count, their minutes
    // ("%.0f" of whole seconds / 60, halves away from zero), their volume (each record's kept volume of the
    // unit, else the one its sets give, read for all such records at once) as a short number, the week's
    // figures and the latest training day's records.
    static ReportFigures reportFigures(Records records, int64_t weightUnit);
    // The minutes text of a total duration in milliseconds.
    static std::string minutesText(int64_t milliseconds);

    VeskReportViewController() = default;
    std::string className() const override { return "VeskReportViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Sends one pass off to the global queue.
    void refreshData();
    // The menu of a history row: restart (or continue the unfinished workout of the same plan), save as a
    // new workout, delete.
    void showRecordMenu(const VeskWorkoutRecordModel& record, const platform::Rect& anchor);
    // The menu types for the record: [9, 5, 6] while an unfinished workout of its plan waits, else [4, 5, 6].
    static std::vector<int64_t> menuTypesForRecord(const VeskWorkoutRecordModel& record);
    void didSelectWithMenu(const VeskMenuModel& menu) override;
    // The unfinished workout is given up for the menu's record, which starts in the logger.
    void sure() override;
    // The resume card shown exactly while a workout is unfinished; 0.1 s later the column gets room for it
    // at its lower end (none without it).
    void refreshPauseCard();
    // The board's Log button: the weight sheet on the latest weight, over a picture of the screen.
    void dailyBoardView(VeskDailyWeightBoardView& board, platform::Button& button) override;
    void customPickerSelectedValue(YRBasePickerVC& picker, const std::string& text) override;
    void customPickerCancleEvent(YRBasePickerVC& picker) override;

    const std::shared_ptr<VeskTrainNavigationView>& navigationView() const { return navigationView_; }
    const std::shared_ptr<platform::ScrollView>& bgview() const { return bgview_; }
    const std::shared_ptr<VeskReportTotalResultView>& resultView() const { return resultView_; }
    const std::shared_ptr<VeskReportWeekView>& weekView() const { return weekView_; }
    const std::shared_ptr<VeskTrainingFrequencyView>& frequencyView() const { return frequencyView_; }
    const std::shared_ptr<VeskReportHistoryView>& historyView() const { return historyView_; }
    const std::shared_ptr<VeskDailyWeightBoardView>& weightBoard() const { return weightBoard_; }
    // The still picture laid over the screen while the weight sheet is up.
    const std::shared_ptr<platform::ImageView>& pickerCover() const { return pickerCover_; }
    const std::optional<VeskWorkoutRecordModel>& menuOnWorkoutRecord() const { return menuOnWorkoutRecord_; }
    const platform::ViewPtr& pauseCardView() const { return pauseCardView_; }

protected:
    // Asks, naming the unfinished workout, whether to give it up; its confirmation calls sure.
    virtual void presentWorkoutOnAlert(const std::string& workoutName);
    // The save-as-new-plan sheet for the record; onSaved runs after it saved the new plan.
    virtual void presentSaveNewWorkout(const VeskWorkoutRecordModel& record, std::function<void()> onSaved);

private:
    std::shared_ptr<VeskReportViewController> self();
    void setContentUI();
    void addObservers();
    // Applies a pass's figures to the cards other than the totals card (main thread).
    void showFigures(const ReportFigures& figures);
    void doItAgain(const VeskWorkoutRecordModel& record);
    void deleteRecord(VeskWorkoutRecordModel record);
    void pushLogger(const std::shared_ptr<class VeskWorkoutModel>& lesson, bool isContinue);
    static void sendWorkoutStart(const VeskWorkoutRecordModel& record);

    std::shared_ptr<VeskTrainNavigationView> navigationView_;
    std::shared_ptr<platform::ScrollView> bgview_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<VeskReportTotalResultView> resultView_;
    std::shared_ptr<VeskReportWeekView> weekView_;
    std::shared_ptr<VeskTrainingFrequencyView> frequencyView_;
    std::shared_ptr<VeskReportHistoryView> historyView_;
    std::shared_ptr<VeskDailyWeightBoardView> weightBoard_;
    std::shared_ptr<platform::ImageView> pickerCover_;
    std::shared_ptr<VeskMenuViewController> menuVC_;
    std::optional<VeskWorkoutRecordModel> menuOnWorkoutRecord_;
    platform::ViewPtr pauseCardView_;
};
