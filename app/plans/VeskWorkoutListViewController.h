#pragma once
// VeskWorkoutListViewController: the training tab, the root of the first tab's stack. It lists the built-in
// plans as cards in their stored order, covers them with a progress HUD while the plans of the user's gender
// are still being generated, and floats the unfinished workout's resume card above the tab bar. The first
// load runs the consent step and, after it, the tracking-permission prompt when due.
//
// The list is rebuilt from the store on "kWorkoutEdited", "SyncDone", "kGenerateDataFinishedAfterGuide"
// and on "kCustomExerciseChanged" that carries a custom exercise. The questionnaire's generation posts its
// notice from a background queue: the store is read on the thread of the notice, and the list, the HUD and
// the table change on the main queue. The HUD lets touches through to the cards, so a plan that never
// arrives cannot lock the tab.
//
// A card opens the plan's detail page (openWorkoutDetail); the resume card (makePauseCardView, reloadPauseCard)
// reopens the logger with the kept working copy (continueOnGoingWorkout).
#include <memory>
#include <string>
#include <vector>

#include "app/Tool/VeskBaseTableView.h"
#include "app/Tool/VeskTrainNavigationView.h"
#include "app/plans/VeskWorkoutListModel.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/TableView.h"

class VeskWorkoutListViewController : public VeskBaseViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate {
public:
    std::string className() const override { return "VeskWorkoutListViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void setNotification();
    // Reads the built-in plans and the default ids of the user's gender (on the calling thread), then, on the
    // main queue, shows or hides the HUD and publishes the new rows.
    void createData();
    void setContent();
    // On the main queue: one HUD over the screen while YES (a second show changes nothing), none while NO.
    void changeHudStateWithIsShow(bool isShow);
    // The resume card shown exactly while a workout is unfinished; 0.1 s later the list's bottom inset makes
    // room for it.
    void checkWoroutAwayStatus();

    void workoutAway(const platform::Notification& notification);
    // createData, then the table reloaded on the main queue.
    void reloadData(const platform::Notification& notification);
    // Only a hidden custom exercise (the notice's object) changes the cards.
    void customExerciseChanged(const platform::Notification& notification);

    // ---- Consent and tracking permission
    // The consent step at the end of the first load: the consent form when one is needed; when no form was
    // shown, the tracking step follows on the main queue.
    void showGDPRIfNeed();
    // The tracking pre-prompt when due, at most once per screen once shown, on a new first launch or from the
    // second launch on ("att_app_launch_time" above 0).
    void showATT();
    // The pre-prompt's 8 fonts and 11 colours.
    static std::vector<platform::FontPtr> attFonts();
    static std::vector<platform::Color> attColors();
    bool isATTShowed() const { return isATTShowed_; }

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
    const std::shared_ptr<VeskBaseTableView>& contentView() const { return contentView_; }
    const std::vector<std::shared_ptr<VeskWorkoutListModel>>& lessons() const { return lessons_; }
    // Made on first use, hidden at first.
    const platform::ViewPtr& pauseCardView();

protected:
    // Pushes the plan's detail page over the tab bar.
    virtual void openWorkoutDetail(const std::shared_ptr<VeskWorkoutModel>& lesson);
    // The resume card: a view of its own height whose continue calls continueOnGoingWorkout.
    virtual platform::ViewPtr makePauseCardView();
    // Has the card read the unfinished workout's name and time again.
    virtual void reloadPauseCard();
    // The card's tap: the logger reopens the kept working copy.
    virtual void continueOnGoingWorkout();

private:
    std::shared_ptr<VeskWorkoutListViewController> self();

    std::shared_ptr<VeskTrainNavigationView> navigationView_;
    std::shared_ptr<VeskBaseTableView> contentView_;
    std::vector<std::shared_ptr<VeskWorkoutListModel>> lessons_;
    platform::ViewPtr pauseCardView_;
    bool isATTShowed_ = false;
};
