#pragma once
// VeskWorkoutEditViewController: the plan editor. Pushed by a plan's detail page with the stored plan and by
// the custom tab with a new, unstored one, it edits a deep copy of the plan: the exercises and their sets on
// the logger's cards in plan-editing mode, and, for a custom plan, its name. Save is offered while the copy
// differs from the stored plan by value and holds an exercise (opening cards and moving the focus never
// count); it stores the copy, re-sorts the plans and posts "kWorkoutEdited". Back asks before it discards.
// A write the store refuses keeps the screen, the copy and Save as they were, and posts nothing.
//
// The screen itself (here), its list with the cards' events and the exercise menu (+Cards), and supersets
// with dragging cards into a new order (+Supersets).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Tool/VeskMenuViewController.h"
#include "app/Train/Logger/View/VeskTrainLoggerTableCell.h"
#include "app/Train/Logger/View/VeskWorkoutAddTableFooterView.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/plans/VeskWorkoutEditNavigationView.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragReorderTableView.h"
#include "platform/ui/Label.h"

class VeskActionDetailModel;

class VeskWorkoutEditViewController : public VeskBaseViewController,
                                      public VeskTrainLoggerTableCellDelegate,
                                      public VeskMenuControllerDelegate {
public:
    using ChosenExercises = std::vector<std::shared_ptr<VeskActionDetailModel>>;
    static constexpr double kSaveButtonHeight = 50;
    static constexpr double kSaveButtonBottom = 15;
    static constexpr double kFooterHeight = 68;

    VeskWorkoutEditViewController();
    ~VeskWorkoutEditViewController() override;
    std::string className() const override { return "VeskWorkoutEditViewController"; }

    // Pushes the editor of the plan on the screen's stack (tab bar hidden).
    static std::shared_ptr<VeskWorkoutEditViewController> pushWithWorkout(platform::ViewController& from,
                                                                           const std::shared_ptr<VeskWorkoutModel>& workout,
                                                                           bool isCreateNewWorkout);

    // ---- Given by the opener ----
    // The plan as stored: what changes are measured against; after a save, a copy of the saved plan.
    std::shared_ptr<VeskWorkoutModel> workout;
    bool isCreateNewWorkout = false;

    // ---- Life cycle ----
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    bool backGestureShouldRespond() override;

    void dealData();
    // Save, the tip and the list's insets from whether there is something to save.
    void checkEditStatus();
    // The copy differs from the stored plan by value and holds an exercise.
    bool hasChangesToSave() const;
    void goNameEditVC();
    // Stores the copy; false (screen, copy and Save kept) when the store refuses it.
    bool saveAction();
    void updateRecentExercises();
    void backAction();

    // ---- The keyboard ----
    void keyboadWillShow(const platform::Notification& n);
    void keyboardWillHide(const platform::Notification& n);
    void keyboardHide();
    void tfBeginEdit(const platform::Notification& n);

    // ---- The list (+Cards) ----
    std::shared_ptr<VeskTrainLoggerTableCell> getCellWithAction(const VeskActionModel& exercise) const;
    void updateCellWithAction(const VeskActionModel& exercise, std::shared_ptr<VeskTrainLoggerTableCell> cell);
    void clearCellWithAction(const VeskActionModel& exercise);
    void clearCellCache() { cacheDic_.clear(); }
    std::shared_ptr<VeskTrainLoggerTableCell> cellAtSection(int64_t section);
    double heightForRow(int64_t section) const;
    double heightForFooter(int64_t section) const;
    platform::ReorderableArray* dataSourceArray();

    // ---- The cards' events (+Cards) ----
    void showExplainAtIndexPath(const Location& location) override;
    void showMenuAtIndex(int64_t index) override;
    void showWithSwitch(bool isOpen, int64_t index) override;
    void actionSetAddedAtIndex(int64_t index) override;
    void deleteSetAtLocation(const Location& location) override;
    void currentInputViewBeginEditAtLocation(const Location& location, bool isLastSetInput) override;
    void currentInputViewEndEditAtLocation(const Location& location) override;
    void inputActiveNextAtLocation(const Location& location) override;
    void showPlateCalculatorBoardWithWeight(const std::string& weight, const Location& location) override;
    void changeFocusToLocation(const platform::IndexPath& location);

    // ---- Adding, the menu and its operations (+Cards) ----
    void addExerciseAction();
    // The chooser's add result: the chosen exercises appended as open cards with one empty set.
    void addExercises(const ChosenExercises& chosen);
    // The chooser's replace result for the exercise at showMenuIndex.
    void replaceActionWith(const std::shared_ptr<VeskActionDetailModel>& chosen);
    std::vector<VeskMenuModel> menuItemsAtIndex(int64_t index) const;
    // The rest item's subtitle: "%lds" with the exercise's or the global seconds, or "off".
    static std::string restSubtitleWithAction(const VeskActionModel& e);
    void reloadMenuVCWithIndex(int64_t index);
    void didSelectWithMenu(const VeskMenuModel& menu) override;
    // The confirmed removal of the exercise at showMenuIndex.
    void removeAction();
    void reduceSetAction();
    void supersetLinkClickedWith(const std::shared_ptr<VeskActionModel>& exercise) override;
    void cacheAddReplaceAction(const std::shared_ptr<VeskActionModel>& e);
    void clearAddReplaceAction(const std::shared_ptr<VeskActionModel>& e);

    // ---- Supersets and dragging (+Supersets) ----
    // The superset sheet for the exercise at showMenuIndex: 0 creates a superset from it, 1 adds to its own.
    void presentSupersetSheet(int64_t editType);
    // The sheet's answer: the copy sorted by the positions it wrote and the cards rebuilt.
    void supersetChanged();
    void showSupersetRemoveActionConfirmAlertWith(const std::shared_ptr<VeskActionModel>& exercise);
    void supersetRemoveAction(const std::shared_ptr<VeskActionModel>& exercise);
    // The list's drag: start (every card closed, the pressed one kept under the finger), the moving picture,
    // and the drop (order, superset membership, the open cards restored).
    void tableViewWillMoveCellAtIndexPath(const platform::IndexPath& location);
    void tableViewCustomizeMovalbeCell(const platform::ViewPtr& picture);
    void tableViewEndMoveCellAtIndexPath(const platform::IndexPath& dest);

    // ---- State (read by tests and the tour) ----
    const std::shared_ptr<VeskWorkoutModel>& workoutCopy() const { return workoutCopy_; }
    const std::shared_ptr<VeskWorkoutEditNavigationView>& navigationView() const { return navigationView_; }
    const std::shared_ptr<platform::DragReorderTableView>& listView() const { return listView_; }
    const std::shared_ptr<platform::Button>& saveButton() const { return saveButton_; }
    const std::shared_ptr<platform::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<VeskWorkoutAddTableFooterView>& footerView() const { return footerView_; }
    const std::shared_ptr<VeskMenuViewController>& menuVC() const { return menuVC_; }
    int64_t showMenuIndex() const { return showMenuIndex_; }
    bool isDraging() const { return isDraging_; }
    const std::optional<platform::IndexPath>& movedIndexPath() const { return movedIndexPath_; }
    const std::vector<std::shared_ptr<VeskActionModel>>& addReplaceActions() const { return addReplaceActions_; }
    const std::optional<std::string>& editIndex() const { return editIndex_; }
    const std::optional<std::string>& lastEditIndex() const { return lastEditIndex_; }
    const platform::IndexPath& currentIndexPath() const { return currentIndexPath_; }
    bool isKeyboardOn() const { return isKeyboardOn_; }
    bool isEditingName() const { return isEditingName_; }
    double keyboardHeight() const { return keyboardHeight_; }

protected:
    // Where the exercise chooser is presented: type 1 adds (the chosen exercises, in order), type 2 replaces
    // the exercise replaceActionId (one chosen exercise). Both results come after the chooser has gone.
    virtual void presentExerciseChooser(int64_t type, int64_t replaceActionId,
                                        std::function<void(const ChosenExercises&)> chosen);

private:
    class ListAdapter;
    friend class ListAdapter;
    void setNotifications();
    void setContentUI();
    void installListAdapter();
    std::shared_ptr<VeskActionModel> exerciseAt(int64_t section) const;
    int64_t exerciseCount() const;
    // The copy's exercises replaced by this list, every orderIndex its position; the drag data dropped.
    void replaceExercises(std::vector<std::shared_ptr<VeskActionModel>> exercises);
    // The cell configured again from its exercise while the list animates the new heights.
    void reconfigureCell(int64_t section, bool changeIndicator);
    void reloadRows();
    void scrollSectionToTop(int64_t section, bool animated);
    // The keyboard's scroll step: the field that began editing clear of the keyboard and Save.
    void avoidKeyboard();
    // "<word>|<plan code>_<index>_<exercise id>".
    std::string menuEventParams(const char* word, int64_t index, const VeskActionModel& e) const;
    template <class F>
    void onMainAfter(double seconds, F f);

    std::shared_ptr<VeskWorkoutModel> workoutCopy_;
    std::shared_ptr<VeskWorkoutEditNavigationView> navigationView_;
    platform::ViewPtr containerView_, bgPartView_, listBgView_;
    std::shared_ptr<platform::Label> tipLabel_;
    std::shared_ptr<platform::DragReorderTableView> listView_;
    std::shared_ptr<platform::Button> saveButton_;
    std::shared_ptr<VeskWorkoutAddTableFooterView> footerView_;
    std::shared_ptr<ListAdapter> adapter_;
    std::shared_ptr<platform::ReorderableArrayOf<std::shared_ptr<VeskActionModel>>> dataSource_;
    std::shared_ptr<VeskMenuViewController> menuVC_;
    int64_t showMenuIndex_ = 0;
    std::map<std::string, std::shared_ptr<VeskTrainLoggerTableCell>> cacheDic_;
    bool isKeyboardOn_ = false;
    bool isEditingName_ = false;
    double keyboardHeight_ = 0;
    std::vector<platform::NotificationToken> observers_;
    platform::Observation offsetObservation_;
    platform::IndexPath currentIndexPath_{0, 0};
    std::optional<std::string> editIndex_, lastEditIndex_;
    std::weak_ptr<platform::View> editView_;
    std::vector<std::shared_ptr<VeskActionModel>> addReplaceActions_;
    bool isDraging_ = false;
    std::optional<platform::IndexPath> movedIndexPath_;
    // Each card's open state before the drag, by the entry's identity.
    std::map<std::string, bool> openIndexDic_;
};

template <class F>
void VeskWorkoutEditViewController::onMainAfter(double seconds, F f) {
    std::weak_ptr<VeskWorkoutEditViewController> weak = platform::weakFrom(this);
    platform::DispatchQueue::main().after(seconds, [weak, f] {
        if (auto self = weak.lock()) f(*self);
    });
}
