#pragma once
// VeskExerciseChooseController: the sheet in which the user picks exercises to add to a workout (type 1), or
// the one exercise that takes an entry's place (type 2), from the searchable and filterable catalogue.
//
// How to call it (the logger and the plan editor):
//   auto chooser = platform::ViewController::make<VeskExerciseChooseController>();
//   chooser->type = 1;                 // 1 add, 2 replace
//   chooser->from = 0;                 // 0 the logger, 1 the plan editor (analytics only)
//   chooser->addExerciseBlock = [weak](const auto& chosen) { ... };      // add: at least one, in the order chosen
//   // replace: chooser->replaceActionId = entry.actionId; chooser->replaceExerciseBlock = [weak](auto chosen) {...};
//   presentViewController(chooser, true);
// Each block runs once, only after the chooser has gone, with catalogue entries of the app language (copies the
// caller may keep); closing without a choice runs neither. Exercises the workout already holds can be chosen.
//
// Add mode gathers the chosen rows in a strip with an add button; the close icon asks before dropping a choice,
// the dimmed band above the card closes at once. The replaced exercise's row offers no replace control and its
// detail no replace button. Filtering runs on the global queue over the chooser's own rows, and only the
// newest reload's result is shown; row selection and the replace mark are read and written on the main
// thread. Everything else runs on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Exercise/VeskExerciseFilterDataController.h"
#include "app/Exercise/VeskExerciseFilterSelection.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskEquipmentSearchInputView;
class VeskExerciseSelectedView;
class VeskExercisesView;

class VeskExerciseChooseController : public VeskCustomPresentBaseViewController {
public:
    using Parts = VeskExerciseFilterSelection::Parts;
    using Equipments = VeskExerciseFilterSelection::Equipments;
    using Chosen = std::vector<std::shared_ptr<VeskActionDetailModel>>;
    static constexpr uint64_t kTypeAdd = 1;
    static constexpr uint64_t kTypeReplace = 2;

    std::string className() const override { return "VeskExerciseChooseController"; }
    ~VeskExerciseChooseController() override;

    // ---- Inputs, set before presenting
    uint64_t type = kTypeAdd;
    uint64_t from = 0;
    int64_t replaceActionId = 0;
    std::function<void(const Chosen&)> addExerciseBlock;
    std::function<void(const std::shared_ptr<VeskActionDetailModel>&)> replaceExerciseBlock;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    // ---- Operations
    void reloadView();
    void showFilter();
    void clearFilter();
    void closeFilterWith(const VeskExerciseFilterSelectedModel& chip);
    void selectWithModel(const VeskExerciseListModelPtr& model);
    void showExplainWithModel(const VeskExerciseListModelPtr& model);
    void replaceExercise(const VeskExerciseListModelPtr& model);
    void addExercises();
    void selectViewSelectWithModel(const VeskExerciseListModelPtr& model);
    void cancelAction();
    void bgClicked();
    void keyboardWillShow(double height, double duration, uint64_t options);
    void keyboardWillHide(double duration, uint64_t options);

    // ---- State
    const std::vector<VeskExerciseListModelPtr>& selectActions() const { return selectActions_; }
    const std::optional<Parts>& selectedPartModels() const { return selectedPartModels_; }
    const std::optional<Equipments>& selectedEquipments() const { return selectedEquipments_; }
    void setSelection(std::optional<Parts> parts, std::optional<Equipments> equipments);
    const std::optional<std::string>& keywords() const { return keywords_; }
    double keyboardHeight() const { return keyboardHeight_; }
    VeskExerciseFilterDataController& dataController() { return *dataController_; }
    // The rows the filter and the search text leave (any thread: it only reads the rows).
    std::vector<VeskExerciseListModelPtr> actions() const;
    // The rows last applied to the list.
    const std::vector<VeskExerciseListModelPtr>& shownActions() const { return shownActions_; }

    // ---- Views
    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<VeskEquipmentSearchInputView>& searchInputView() const { return searchInputView_; }
    const std::shared_ptr<VeskExercisesView>& exercisesView() const { return exercisesView_; }
    const std::shared_ptr<VeskExerciseSelectedView>& selectedView() const { return selectedView_; }

protected:
    // Where a reload filters: the global queue.
    virtual void runFiltering(std::function<void()> work);

private:
    void setContentUI();
    void setNotifications();
    void layoutSelectedView();
    void applyActions(std::vector<VeskExerciseListModelPtr> rows);
    void close(std::function<void()> done);
    bool isReplacing(const VeskExerciseListModel& model) const;

    std::vector<VeskExerciseListModelPtr> selectActions_;
    std::optional<Parts> selectedPartModels_;
    std::optional<Equipments> selectedEquipments_;
    std::optional<std::string> keywords_;
    double keyboardHeight_ = 0;
    // Shared with the background filtering, which may outlive the chooser by one pass.
    std::shared_ptr<VeskExerciseFilterDataController> dataController_ =
        std::make_shared<VeskExerciseFilterDataController>();
    uint64_t reloadGeneration_ = 0;
    std::vector<VeskExerciseListModelPtr> shownActions_;
    bool closing_ = false;
    std::vector<platform::NotificationToken> keyboardObservers_;

    std::shared_ptr<platform::Control> bgView_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> cancelButton_;
    std::shared_ptr<VeskEquipmentSearchInputView> searchInputView_;
    std::shared_ptr<VeskExercisesView> exercisesView_;
    std::shared_ptr<VeskExerciseSelectedView> selectedView_;
};
