#pragma once
// VeskExerciseListViewController: the exercises tab, the root of the third tab's stack. It lists the
// catalogue of the app language with the user's own exercises, searches it (the header's search icon swaps
// the header for the search bar in 0.2 s and focuses the field; closing the bar drops the search text), and
// filters it by body areas and equipment through the filter sheet, the chips and the clear button. A row
// opens the exercise's detail sheet (source 4); the round button creates a custom exercise; the resume card of
// an unfinished workout reopens the logger.
//
// The filter and the search text live as long as the screen and survive every reload. "kCustomExerciseChanged",
// "SyncDone" and "RecentExerciseChange" drop the catalogue caches and reload; the resume card is checked on
// every appearance and on "kWorkoutAwayStatusChanged". Everything runs on the main queue, the filtering too.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Exercise/VeskExerciseFilterDataController.h"
#include "app/Exercise/VeskExerciseFilterSelection.h"
#include "app/Exercise/View/VeskExerciseFilterSelectedModel.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"

class VeskEquipmentSearchInputView;
class VeskExercisesView;
class VeskTrainNavigationView;

class VeskExerciseListViewController : public VeskBaseViewController {
public:
    using Parts = VeskExerciseFilterSelection::Parts;
    using Equipments = VeskExerciseFilterSelection::Equipments;

    std::string className() const override { return "VeskExerciseListViewController"; }
    ~VeskExerciseListViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- State
    const std::optional<Parts>& selectedPartModels() const { return selectedPartModels_; }
    const std::optional<Equipments>& selectedEquipments() const { return selectedEquipments_; }
    void setSelection(std::optional<Parts> parts, std::optional<Equipments> equipments);
    const std::optional<std::string>& keywords() const { return keywords_; }
    VeskExerciseFilterDataController& dataController() { return dataController_; }
    // The rows the list shows for the filter and the search text.
    std::vector<VeskExerciseListModelPtr> actions();
    // The chips of the filter: the areas, then the equipment.
    std::vector<VeskExerciseFilterSelectedModel> filterChips() const;

    // ---- Operations
    void reloadView();
    void reloadData();
    void changeInputViewStatusWithIsShow(bool show, bool animate);
    void clearInput();
    void clearFilter();
    void closeFilterWith(const VeskExerciseFilterSelectedModel& chip);
    void checkWoroutAwayStatus();
    void showFilter();
    void showExplainWithModel(const VeskExerciseListModelPtr& model);
    void addAction();
    void continueOnGoingWorkout();

    // ---- Views
    const std::shared_ptr<VeskTrainNavigationView>& navigationView() const { return navigationView_; }
    const std::shared_ptr<VeskEquipmentSearchInputView>& searchInputView() const { return searchInputView_; }
    const std::shared_ptr<VeskExercisesView>& exercisesView() const { return exercisesView_; }
    const std::shared_ptr<platform::Button>& addButton() const { return addButton_; }
    const platform::ViewPtr& pauseCardView();

private:
    void setContentUI();
    void setNotifications();
    void layoutList(bool searching);

    std::optional<Parts> selectedPartModels_;
    std::optional<Equipments> selectedEquipments_;
    std::optional<std::string> keywords_;
    VeskExerciseFilterDataController dataController_;

    std::shared_ptr<VeskTrainNavigationView> navigationView_;
    std::shared_ptr<VeskEquipmentSearchInputView> searchInputView_;
    std::shared_ptr<VeskExercisesView> exercisesView_;
    std::shared_ptr<platform::Button> addButton_;
    platform::ViewPtr pauseCardView_;
};
