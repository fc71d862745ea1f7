#pragma once
// VeskWorkoutDetailViewController: the page of one plan, pushed by the training and custom tabs over the tab
// bar. It shows the plan's name, a line about its use, its exercises with their sets (members of a superset
// joined into one block) and, for the eleven built-in plans, the equipment and one-repetition-maximum
// settings they were made from. From here the plan is started in the logger, or, when it is the unfinished
// workout, continued; when another plan's workout is unfinished, the user is asked first.
//
// Three kinds of plan: built-in 101–111, the two five-by-five plans 112 and 113, and custom plans. Every
// refill works on a copy of the plan's entries; the plan itself changes only through the store. On
// "kWorkoutEdited", "kWorkoutAwayStatusChanged" and "kHealthUnitUpdateNotification" the plan is read again
// on the global queue and the page refilled on the main queue; when the read finds no row, the page keeps
// the plan it shows.
//
// The logger opens on start (openLogger), after the question asked before another workout replaces the
// unfinished one (presentWorkoutOnAlert, answered by sure). A row opens the exercise's detail sheet
// (showExerciseDetail).
//
// The plan's own actions: the more menu (reset for a built-in plan that was edited or regenerated; rename and
// delete for a custom plan), each asked or named first; regenerate and the section header's update, which run
// the generator on the global queue behind the progress page once it shows and post "kWorkoutEdited" on the
// main queue when the work is done (also when the page's ring ends first); Edit opens the plan editor; the
// five-by-five plans' help button opens their explanation. The profile header's halves open the equipment
// choice and the benchmark-lift settings for this plan; their answer (0 this plan, 1 all built-in plans, 2 only
// the profile) comes back through dealChangedResultWithType, which stamps the settings-change time first, so
// that every plan made before it offers its update.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Tool/VeskBaseTableView.h"
#include "app/Tool/VeskMenuViewController.h"
#include "app/Train/Pause/VeskWorkoutOnAlertController.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/plans/VeskTrainLessonDetailBottomView.h"
#include "app/plans/VeskTrainLessonDetailNavigationView.h"
#include "app/plans/VeskTrainLessonDetailSectionHeaderView.h"
#include "app/plans/VeskTrainLessonProfileHeaderView.h"
#include "app/plans/VeskTrainLessonTitleView.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableView.h"

class VeskWorkoutDetailViewController : public VeskBaseViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate,
                                        public VeskTrainLessonDetailNavigationViewDelegate,
                                        public VeskTrainLessonDetailBottomViewDelegate,
                                        public VeskTrainLessonProfileHeaderViewDelegate,
                                        public VeskWorkoutOnAlertControllerDelegate,
                                        public VeskMenuControllerDelegate {
public:
    std::string className() const override { return "VeskWorkoutDetailViewController"; }

    // The page of the plan, tab bar hidden, pushed on the screen's stack.
    static void pushWithLesson(platform::ViewController& from, const std::shared_ptr<VeskWorkoutModel>& lesson);

    // Set before the page loads; replaced by a fresh copy from the store on every reload.
    std::shared_ptr<VeskWorkoutModel> lesson;
    // The entries the list shows: copies of the plan's, in stored order.
    std::vector<std::shared_ptr<VeskActionModel>> showActions;
    // The plan was made before the user last changed the settings plans are made from.
    bool isNeedUpdate = false;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

    void configView();
    void reloadView();
    void configEquipmentShow();
    void config1RMShowName();
    void config1RMShowValue();
    // The logger with the plan, continuing exactly when it is not the page's own plan (the kept working copy).
    void goLoggerVCWithWorkout(const std::shared_ptr<VeskWorkoutModel>& workout);

    // ---- Delegate calls
    void back() override;
    void more() override;
    void explain() override;
    void start() override;
    void regenerate() override;
    void edit() override;
    void leftEdit() override;
    void rightEdit() override;
    void updateWorkout();
    void didSelectWithMenu(const VeskMenuModel& menu) override;

    // ---- The plan's actions
    // The menu's items for the plan: reset for a built-in plan, rename and delete for a custom one.
    static std::vector<int64_t> menuTypesFor(const VeskWorkoutModel& plan);
    void resetData();
    void deleteWorkout();
    void changeWorkoutName();
    void goRegenerateVC();
    void regenerateWorkoutContentWithIsGlobal(bool isGlobal);
    // 0 regenerate this plan, 1 all built-in plans, 2 only refill the page; any other value only stamps and posts.
    void dealChangedResultWithType(int64_t type, bool isByEquipment, bool isByRM);
    const std::shared_ptr<VeskMenuViewController>& menuVC() const { return menuVC_; }
    // The user agreed to give up the unfinished workout of another plan.
    void sure() override;

    // ---- Texts
    static bool isFiveByFive(int64_t workoutId) { return workoutId == 112 || workoutId == 113; }
    static bool isBuiltInWithProfile(const VeskWorkoutModel& plan) {
        return plan.isInside() && !isFiveByFive(plan.workoutId);
    }
    // The use line: none for built-in plans; for the five-by-five plans the last time once finished; for a
    // custom plan the finished count and, with a weight, " | " and the weight lifted, or, never finished, the
    // day it was made. Dates have English month names in every language.
    static std::string useLineText(const VeskWorkoutModel& plan, int64_t finishedCount, double liftedWeight);
    // The estimated one-repetition maximum of a lift (pounds) in the weight unit (1 kilograms), unit first
    // in right-to-left.
    static std::string rmText(double liftPounds, int64_t liftReps, int64_t weightUnit, bool rightToLeft);
    // "workout_show" and "workout_start"'s parameter: plan code, kind, user profile and finished count.
    static std::string eventParameter(const VeskWorkoutModel& plan, int64_t finishedCount);
    // Finished workouts of the plan, not deleted, counted in the store.
    static int64_t finishedCountOf(int64_t workoutId);
    // The weight lifted in all the plan's finished workouts, in the user's unit, from one read of their sets.
    static double liftedWeightOf(int64_t workoutId);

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
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    const std::shared_ptr<VeskTrainLessonDetailNavigationView>& navigationView() const { return navigationView_; }
    const std::shared_ptr<VeskTrainLessonTitleView>& titleView() const { return titleView_; }
    const platform::ViewPtr& partBgView() const { return partBgView_; }
    const std::shared_ptr<VeskBaseTableView>& contentView() const { return contentView_; }
    const std::shared_ptr<VeskTrainLessonDetailBottomView>& bottomView() const { return bottomView_; }
    // Made on first use.
    const std::shared_ptr<VeskTrainLessonProfileHeaderView>& headerView();
    const std::shared_ptr<VeskTrainLessonDetailSectionHeaderView>& sectionHeaderView();
    // The finished count of the last refill.
    int64_t finishedCount() const { return finishedCount_; }

protected:
    // Pushes the logger on the plan (continuing the kept working copy).
    virtual void openLogger(const std::shared_ptr<VeskWorkoutModel>& workout, bool isContinue);
    // Asks, naming the unfinished workout, whether to give it up for this plan; its confirmation calls sure.
    virtual void presentWorkoutOnAlert(const std::string& workoutName);
    // The exercise detail sheet of an entry (source 0).
    virtual void showExerciseDetail(const std::shared_ptr<VeskActionModel>& exercise);

private:
    std::shared_ptr<VeskWorkoutDetailViewController> self();
    void setContentUI();
    void setNotification();
    void observed(const platform::Notification& notification);

    // Presents the progress page; once it shows, runs work on the global queue and then posts "kWorkoutEdited"
    // on the main queue. The page's own end runs finished.
    void regenerateBehindProgress(std::function<void()> work, std::function<void()> finished);
    void askThenRun(const std::string& titleKey, const std::optional<std::string>& messageKey,
                    void (VeskWorkoutDetailViewController::*action)());

    std::shared_ptr<VeskMenuViewController> menuVC_;
    bool isSamePlanOnGoing_ = false;
    int64_t finishedCount_ = 0;
    std::shared_ptr<VeskTrainLessonDetailNavigationView> navigationView_;
    std::shared_ptr<VeskTrainLessonTitleView> titleView_;
    platform::ViewPtr partBgView_;
    platform::ViewPtr listBgView_;
    std::shared_ptr<VeskBaseTableView> contentView_;
    std::shared_ptr<VeskTrainLessonProfileHeaderView> headerView_;
    std::shared_ptr<VeskTrainLessonDetailSectionHeaderView> sectionHeaderView_;
    std::shared_ptr<VeskTrainLessonDetailBottomView> bottomView_;
};
