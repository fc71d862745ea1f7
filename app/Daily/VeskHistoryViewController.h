#pragma once
// VeskHistoryViewController: every finished workout, by week under a month calendar. Under its own top bar
// (back and the title "history") the list starts with the calendar, which marks the days a workout started;
// the weeks follow newest first, each a white card of a week header and one row per workout.
//
// A row opens the record's detail; its more button opens a menu: restart the workout (or continue it when
// a workout of the same plan is unfinished), save it as a new plan, delete it. The list is rebuilt at every
// refresh: at load, after a deletion and on every "kRecordChanged". The calendar is made once, with the
// workout days of the screen's opening. The list keeps 70 points under its last row for the history
// banner. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Daily/VeskHistoryWeeks.h"
#include "app/Daily/Views/ZQCalendar.h"
#include "app/Tool/VeskBackTitleNavigationView.h"
#include "app/Tool/VeskBaseTableView.h"
#include "app/Tool/VeskMenuViewController.h"
#include "app/Train/Pause/VeskWorkoutOnAlertController.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/TableView.h"

class VeskWorkoutModel;

class VeskHistoryViewController : public VeskBaseViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public ZQCalendarDelegate,
                                  public VeskMenuControllerDelegate,
                                  public VeskBackTitleNavigationViewDelegate,
                                  public VeskWorkoutOnAlertControllerDelegate {
public:
    static constexpr double kBannerRoom = 70;

    VeskHistoryViewController() = default;
    ~VeskHistoryViewController() override;
    std::string className() const override { return "VeskWorkout.VeskHistoryViewController"; }

    // Pushes a new history screen on the controller's stack, animated, naming the opener.
    static void showHistory(platform::ViewController& from, const std::optional<std::string>& opener);

    // The opener, sent with "daily_history_show".
    const std::optional<std::string>& from() const { return from_; }
    void setFrom(std::optional<std::string> from) { from_ = std::move(from); }

    const std::shared_ptr<VeskBackTitleNavigationView>& navigationView() const { return navigationView_; }
    const std::shared_ptr<VeskBaseTableView>& tableView() const { return tableView_; }
    const std::shared_ptr<VeskMenuViewController>& menuVC() const { return menuVC_; }
    const std::shared_ptr<ZQCalendar>& calendar() const { return calendar_; }
    const std::vector<VeskHistoryWeeks::Week>& records() const { return records_; }
    const std::optional<VeskWorkoutRecordModel>& menuOnWorkoutRecord() const { return menuOnWorkoutRecord_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // The base's banner hook, then 70 points of room under the list.
    void gotBanner() override;
    void back() override;
    void didSelectWithMenu(const VeskMenuModel& menu) override;
    // The unfinished workout is given up for the menu's record.
    void sure() override;

    // ZQCalendarDelegate
    void didChangeMonth(platform::Date date) override;
    void shortCalendar() override;
    void longCalendar() override;

    // TableViewDataSource
    int64_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    // TableViewDelegate
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    platform::ViewPtr viewForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    platform::ViewPtr viewForFooterInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, int64_t section) override;

    // Groups the stored records by week, at once.
    virtual void loadData();
    // loadData, then on the next turn the header, the banner room and the reload.
    void refreshData();
    void setupHeaderView();

protected:
    // Where the screen hands over; the other screens connect here.
    virtual void openRecordDetail(const VeskWorkoutRecordModel& record);
    virtual void openLogger(const std::shared_ptr<VeskWorkoutModel>& plan);
    // Asks, naming the unfinished workout, whether to give it up; its confirmation calls sure.
    virtual void presentWorkoutOnAlert(const std::string& workoutName);
    // The save-as-new-plan sheet for the record; onSaved runs after it saved the new plan.
    virtual void presentSaveNewWorkout(const VeskWorkoutRecordModel& record, std::function<void()> onSaved);

private:
    std::shared_ptr<VeskHistoryViewController> self();
    void setupSubviews();
    void showRecordMenu(const VeskWorkoutRecordModel& record, const platform::Rect& anchor);
    void restartWorkout();
    void sendWorkoutStart(const VeskWorkoutRecordModel& record);
    void confirmDelete();

    std::optional<std::string> from_;
    std::shared_ptr<VeskBackTitleNavigationView> navigationView_;
    std::shared_ptr<VeskBaseTableView> tableView_;
    std::shared_ptr<VeskMenuViewController> menuVC_;
    std::shared_ptr<ZQCalendar> calendar_;
    std::vector<VeskHistoryWeeks::Week> records_;
    std::optional<VeskWorkoutRecordModel> menuOnWorkoutRecord_;
    std::optional<VeskHistoryWeeks::HeaderTextMaker> headerTexts_;
};
