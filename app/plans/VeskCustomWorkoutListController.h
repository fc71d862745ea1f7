#pragma once
// VeskCustomWorkoutListController: the custom tab, the root of the second tab's stack. It lists the user's
// own plans as cards, or, while there is none, an empty panel with a start button; with plans a floating
// "new" button stands 20 points above the resume card or the tab bar. Both buttons make a new unsaved plan
// with the first free default name and a random colour and hand it to the plan editor; nothing is stored
// until the editor saves it.
//
// The plans are read on first need and read again after "kWorkoutEdited", "SyncDone",
// "kHealthUnitUpdateNotification" and a "kCustomExerciseChanged" that carries a custom exercise; the resume
// card is checked on every appearance and on "kWorkoutAwayStatusChanged". Everything runs on the main queue.
//
// A card opens the plan's detail page (openWorkoutDetail). Hand-offs that the screens beyond connect: the
// new plan goes to the plan editor (openWorkoutEditor), and the resume card (makePauseCardView,
// reloadPauseCard) reopens the logger (continueOnGoingWorkout).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Tool/VeskBaseTableView.h"
#include "app/Tool/VeskImageTitleButton.h"
#include "app/Tool/VeskTrainNavigationView.h"
#include "app/plans/VeskCustomWorkoutEmptyView.h"
#include "app/plans/VeskWorkoutListModel.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableView.h"

class VeskCustomWorkoutListController : public VeskBaseViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
public:
    using Workouts = std::vector<std::shared_ptr<VeskWorkoutListModel>>;

    std::string className() const override { return "VeskCustomWorkoutListController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void setNotification();
    void setContentUI();
    // The list with the floating button, or the empty panel alone; then the list reloads on the main queue.
    void reloadView();
    // The resume card shown exactly while a workout is unfinished; 0.1 s later the list's bottom inset and
    // the floating button follow its height.
    void checkWoroutAwayStatus();

    void reloadData(const platform::Notification& notification);
    void workoutAway(const platform::Notification& notification);
    void customExerciseChanged(const platform::Notification& notification);

    // The floating button and the panel's start button: "custom_add", then createNewWorkout.
    void addAction();
    // A new unsaved plan (the default name, an empty data text, no exercises, a random plan colour), handed
    // to the plan editor.
    void createNewWorkout();
    // The capitalised "new_training" text and the first number that no custom plan's title takes exactly.
    static std::string newWorkoutName();
    // The plan that createNewWorkout hands on.
    static std::shared_ptr<VeskWorkoutModel> makeNewWorkout();

    // Read from the store when dropped (nil), kept until the next change.
    const Workouts& workouts();
    void dropWorkouts() { workouts_.reset(); }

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

    const std::shared_ptr<VeskTrainNavigationView>& navigationView() const { return navigationView_; }
    const std::shared_ptr<VeskBaseTableView>& listView() const { return listView_; }
    const std::shared_ptr<VeskCustomWorkoutEmptyView>& emptyView() const { return emptyView_; }
    const std::shared_ptr<VeskImageTitleButton>& addButton() const { return addButton_; }
    const platform::ViewPtr& pauseCardView();

protected:
    // Pushes the plan's detail page over the tab bar.
    virtual void openWorkoutDetail(const std::shared_ptr<VeskWorkoutModel>& lesson);
    // Pushes the plan editor with the new plan over the tab bar.
    virtual void openWorkoutEditor(const std::shared_ptr<VeskWorkoutModel>& workout);
    // The resume card: a view of its own height whose continue calls continueOnGoingWorkout.
    virtual platform::ViewPtr makePauseCardView();
    virtual void reloadPauseCard();
    // The card's tap: the logger reopens the kept working copy.
    virtual void continueOnGoingWorkout();

private:
    std::shared_ptr<VeskCustomWorkoutListController> self();

    std::shared_ptr<VeskTrainNavigationView> navigationView_;
    std::shared_ptr<VeskBaseTableView> listView_;
    std::shared_ptr<VeskCustomWorkoutEmptyView> emptyView_;
    std::shared_ptr<VeskImageTitleButton> addButton_;
    platform::ViewPtr pauseCardView_;
    std::optional<Workouts> workouts_;
};
