#pragma once
// VeskWorkoutLoggerViewController: the workout in progress. One card per exercise of a working copy of the
// plan, in a list between the top bar (title, running time, finish) and the bottom bar (all sets, next set).
// The screen binds or starts the running workout record, restores the place the user left, counts the
// workout's time without the time spent away, and keeps the unfinished workout in the user defaults so that
// it survives leaving the app, the background, a sheet on top and a kill at any moment: every change of the
// working copy or its times is written through before the main loop takes the next input (one write per
// turn), from the first load of the data until the workout is finished or discarded.
//
// Its concerns live in files of their own: opening (+Opening), the clock (+Clock), focus and the bars'
// states (+Focus), keeping and leaving the workout (+Keeping), the exercise menu and its operations
// (+Exercises), dragging cards into a new order (+Reorder), and the list with the cards' events (here).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Tool/VeskMenuViewController.h"
#include "app/Train/Logger/VeskTrainGuideViewControllerDelegate.h"
#include "app/Train/Logger/View/VeskLoggerActionView.h"
#include "app/Train/Logger/View/VeskTrainLoggerNavigationView.h"
#include "app/Train/Logger/View/VeskTrainLoggerTableCell.h"
#include "app/Train/Logger/View/VeskWorkoutAddTableFooterView.h"
#include "app/Train/Pause/VeskTrainPauseQuitController.h"
#include "app/Train/Time/VeskTrainTimeEditControllerDelegate.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/DispatchTimerSource.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DragReorderTableView.h"
#include "platform/ui/MakerConstraint.h"

class VeskActionDetailModel;
class VeskWorkoutTimeEditController;

class VeskWorkoutLoggerViewController : public VeskBaseViewController,
                                        public VeskTrainLoggerTableCellDelegate,
                                        public VeskTrainLoggerNavigationViewDelegate,
                                        public VeskTrainPauseQuitControllerDelegate,
                                        public VeskTrainGuideViewControllerDelegate,
                                        public VeskTrainTimeEditControllerDelegate,
                                        public VeskMenuControllerDelegate {
public:
    // "AppSaveOnGoingInfoType": why the unfinished workout was saved last.
    static constexpr const char* kAppSaveOnGoingInfoType = "AppSaveOnGoingInfoType";
    static constexpr int64_t kSavedAtTerminate = 2;
    static constexpr int64_t kSavedAtBackground = 3;
    static constexpr const char* kWorkoutAwayStatusChanged = "kWorkoutAwayStatusChanged";
    // While a card is dragged every card shows its header only, this high, one every kFoldedCardPitch points.
    static constexpr double kFoldedCardHeight = 84;
    static constexpr double kFoldedCardPitch = 94;

    VeskWorkoutLoggerViewController();
    ~VeskWorkoutLoggerViewController() override;
    std::string className() const override { return "VeskWorkoutLoggerViewController"; }

    // ---- Given by the opener ----
    const std::shared_ptr<VeskWorkoutModel>& lesson() const { return lesson_; }
    void setLesson(std::shared_ptr<VeskWorkoutModel> lesson) { lesson_ = std::move(lesson); }
    bool isContinue() const { return isContinue_; }
    void setIsContinue(bool isContinue) { isContinue_ = isContinue; }
    bool isTemp() const { return isTemp_; }
    void setIsTemp(bool isTemp) { isTemp_ = isTemp; }

    // ---- Life cycle ----
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    bool backGestureShouldRespond() override;

    // ---- Opening (+Opening) ----
    void dealData();
    void showGuide();
    void skip() override;

    // ---- The clock (+Clock) ----
    void startTimer();
    void closeTimer();
    void beginCount();
    const std::shared_ptr<platform::DispatchTimerSource>& timer() const { return timer_; }

    // ---- Focus and the bars (+Focus) ----
    platform::IndexPath currentSelectIndexPath() const;
    void changeFocusToLoaction(const platform::IndexPath& location);
    // Gives the focus back to an exercise with sets to do when none holds it; takes it away when all are done.
    void checkIndicatorAtIndex(int64_t section);
    // The position of the next member of e's superset with sets to do, going round once (e last).
    std::optional<int64_t> getNextSuperActionIndexWith(const VeskActionModel& e) const;
    // The position of the next exercise with sets to do after e, going round once (e last).
    std::optional<int64_t> getNextActionIndexWith(const VeskActionModel& e) const;
    // The focused exercise while it has sets to do, else the next that has (wrapping).
    int64_t unAllFinishedActionIndex() const;
    // Opens the card, brings it up and, 0.6 s later, ticks the set as a tap on its check box does.
    void cellSelectAtIndexPath(const platform::IndexPath& location);
    void checkFinishButtonShowStatus();
    void checkAllButtonShowStatus();
    void changeAllButtonWithIsShow(bool isShow);
    void allAction();
    void nextAction();

    // ---- The rest between sets ----
    // The exercise's own rest when it has one switched on, else the global setting; read at every call.
    static bool isRestTimeOnWithAction(const VeskActionModel& e);
    static int64_t restSecondsWithAction(const VeskActionModel& e);
    // The countdown after a set of the exercise at restIndex, announcing set setIndex of the one at nextIndex.
    void showSetRestViewWithRestIndex(int64_t restIndex, int64_t nextIndex, int64_t setIndex);
    // The same, announcing the exercise itself while it has sets to do, else the next that has.
    void showSetRestViewWithIndex(int64_t index, int64_t setIndex);

    // ---- The keyboard (+Keyboard) ----
    void tfBeginEdit(const platform::Notification& n);
    void tvBeginEdit(const platform::Notification& n);
    void keyboadWillShow(const platform::Notification& n);
    void keyboardWillHide(const platform::Notification& n);
    // The keyboard has gone: the card last edited commits its values.
    void keyboardHide();
    void memoTextViewHeightChanged(const platform::Notification& n);
    double keyboardHeight() const { return keyboardHeight_; }

    // ---- Keeping and leaving (+Keeping) ----
    void saveOnGoingInfo();
    void clearOnGoingInfo();
    void backAction();
    void selectActionType(int64_t actionType, int64_t pageType) override;
    void cancel() override;
    void restart();
    // The working copy or its times changed: written through before the next input, once a turn.
    void setNeedsSaveOnGoing();
    // Whether a background or terminate notice must save: the workout is loaded and running here.
    bool isKeepingWorkout() const;
    const std::shared_ptr<VeskTrainPauseQuitController>& pauseVC();
    const std::shared_ptr<VeskTrainPauseQuitController>& quitVC();
    void loadEndInterstital();

    // ---- Finishing (+Finish) ----
    // Stores the workout whole in one transaction under a key no other record holds, clears it from the
    // unfinished state and opens the finish page; a failed write keeps the workout and says so.
    void goFinishVC();
    // Whether the end-of-workout interstitial is shown (the finish then waits for it to close).
    bool showAD();
    // The interstitial closed: the finish it held back goes on.
    void goFinishAgain();
    // Asks before a workout with done and undone sets is finished.
    void showFinishSureAlert();
    bool isAllActionsFinished() const;
    bool isShowFinishAD() const { return isShowFinishAD_; }

    // ---- The top bar ----
    void back() override;
    void time() override;
    void finish() override;

    // ---- The start and end time editor ----
    void selectWithStartTime(int64_t startTime, int64_t endTime, int64_t startControlType,
                             int64_t endControlType) override;
    void cancelSelect() override;
    // While the editor is open.
    const std::shared_ptr<VeskWorkoutTimeEditController>& timeVC() const { return timeVC_; }

    // ---- The cards' events ----
    // The exercise's detail sheet (source 1) with the repetitions of actionRepsForExplain.
    void showExplainAtIndexPath(const Location& location) override;
    // The repetitions the detail shows: the first set's, or the set's on the row where the focused
    // exercise's sets differ in repetitions and the row is one of its sets.
    static int64_t actionRepsForExplain(const VeskActionModel& exercise, int64_t row);
    void showMenuAtIndex(int64_t index) override;
    void currentSelectAtLocation(const Location& location, bool isSelected) override;
    void currentInputViewBeginEditAtLocation(const Location& location, bool isLastSetInput) override;
    void currentInputViewEndEditAtLocation(const Location& location) override;
    void currentInputViewChangedAtIndex(int64_t index) override;
    void actionSetAddedAtIndex(int64_t index) override;
    void showWithSwitch(bool isOpen, int64_t index) override;
    void deleteSetAtLocation(const Location& location) override;
    void inputActiveNextAtLocation(const Location& location) override;
    void showPlateCalculatorBoardWithWeight(const std::string& weight, const Location& location) override;
    void showRPEBoardWithRPE(const std::optional<std::string>& rpe, const Location& location) override;
    void refreshMemoViewHeightAtIndex(int64_t index) override;

    // ---- The exercise menu and its operations (+Exercises) ----
    // The chosen exercises of the add and replace chooser: catalogue entries.
    using ChosenExercises = std::vector<std::shared_ptr<VeskActionDetailModel>>;
    void reloadMenuVCWithIndex(int64_t index);
    void didSelectWithMenu(const VeskMenuModel& menu) override;
    // The menu's items for the exercise at index, in order.
    std::vector<VeskMenuModel> menuItemsAtIndex(int64_t index) const;
    const std::shared_ptr<VeskMenuViewController>& menuVC() const { return menuVC_; }
    int64_t showMenuIndex() const { return showMenuIndex_; }
    // The chooser's blocks: the exercise at showMenuIndex replaced by the chosen one; the chosen ones added.
    void replaceActionWith(const std::shared_ptr<VeskActionDetailModel>& chosen);
    void addExerciseAction();
    void addExercises(const ChosenExercises& chosen);
    void updateRecentExercises(const ChosenExercises& chosen);
    // The confirmed removal of the exercise at showMenuIndex.
    void removeAction();
    void showSupersetRemoveActionConfirmAlertWith(const std::shared_ptr<VeskActionModel>& exercise);
    void supersetRemoveAction(const std::shared_ptr<VeskActionModel>& exercise);
    // The superset screen has renumbered the exercises: the list follows their positions.
    void supersetChanged();
    void addMemoWithIndexPath(const Location& location);
    void deleteMemoWithIndexPath(const Location& location);
    void removeSetWithIndexPath(const Location& location);

    // ---- Dragging cards (+Reorder) ----
    platform::ReorderableArray* dataSourceArray();
    void tableViewWillMoveCellAtIndexPath(const platform::IndexPath& location);
    void tableViewCustomizeMovalbeCell(const platform::ViewPtr& picture);
    void tableViewEndMoveCellAtIndexPath(const platform::IndexPath& dest);
    const std::optional<platform::IndexPath>& movedIndexPath() const { return movedIndexPath_; }

    // ---- The list ----
    std::shared_ptr<VeskTrainLoggerTableCell> getCellWithAction(const VeskActionModel& exercise) const;
    void updateCellWithAction(const VeskActionModel& exercise, std::shared_ptr<VeskTrainLoggerTableCell> cell);
    void clearCellWithAction(const VeskActionModel& exercise);
    // The cell of a section: cached, or made, configured and cached; its index set.
    std::shared_ptr<VeskTrainLoggerTableCell> cellAtSection(int64_t section);
    double heightForRow(int64_t section) const;
    double heightForFooter(int64_t section) const;

    // ---- State (read by the bars' owners and the tests) ----
    const std::shared_ptr<VeskWorkoutModel>& lessonCopy() const { return lessonCopy_; }
    const std::optional<VeskWorkoutRecordModel>& historyModel() const { return historyModel_; }
    double seconds() const { return seconds_; }
    int64_t startTime() const { return startTime_; }
    int64_t endTime() const { return endTime_; }
    int64_t startTimeControlType() const { return startTimeControlType_; }
    int64_t endTimeControlType() const { return endTimeControlType_; }
    void setTimes(int64_t start, int64_t end, int64_t startType, int64_t endType);
    const std::optional<std::string>& editIndex() const { return editIndex_; }
    bool isKeyboardNext() const { return isKeyboardNext_; }
    bool isDraging() const { return isDraging_; }
    const std::shared_ptr<VeskTrainLoggerNavigationView>& navigationView() const { return navigationView_; }
    const std::shared_ptr<VeskLoggerActionView>& bottomActionView() const { return bottomActionView_; }
    const platform::ViewPtr& shadowView() const { return shadowView_; }
    const std::shared_ptr<platform::DragReorderTableView>& listView() const { return listView_; }
    const std::shared_ptr<VeskWorkoutAddTableFooterView>& footerView() const { return footerView_; }
    // Whether the finish has begun (nothing is saved any more).
    bool isFinishing() const { return finishing_; }
    void setIsFinishing(bool finishing) { finishing_ = finishing; }

private:
    class ListAdapter;
    friend class ListAdapter;
    void setNotifications();
    void setContentUI();
    void layoutListNormally();
    // The bottom bar across the screen, its bottom this far above the screen's.
    void layoutBottomBar(double bottomInset);
    // Scrolls the field or memo that began editing clear of the keyboard and the bar.
    void avoidKeyboard();
    // The focused set as the dictionary keeps it.
    std::shared_ptr<VeskActionModel> focusedAction() const;
    std::shared_ptr<VeskActionModel> exerciseAt(int64_t section) const;
    int64_t exerciseCount() const;
    bool isAllFinished() const;
    bool isContentTallerThanList() const;
    // Row 0 of the section to the list's top, never past the end; with onlyWhenHidden only when it is not
    // wholly in sight.
    void scrollSectionToTop(int64_t section, bool onlyWhenHidden);
    // The cell redrawn from its exercise while the list animates the new heights.
    void reconfigureCell(int64_t section, bool changeIndicator);
    // Opens a folded card and gives it the focus mark; its indicator stays.
    void openCard(int64_t section);
    // After a set of the exercise at `rested`: opens the member at `next`, focuses its first open set 0.1 s
    // later and rests 0.1 s after that, announcing that member or (announceNext NO) as the rested one's.
    void focusSupersetMember(int64_t rested, int64_t next, bool announceNext);
    void presentRest(const VeskActionModel& rested, std::shared_ptr<VeskActionModel> next, int64_t setIndex);
    // Runs f on the main queue after a delay, while the screen exists.
    template <class F>
    void onMainAfter(double seconds, F f);
    void reloadRows();
    // After the list changed: every exercise's orderIndex is its position and the drag data is made again.
    void renumberExercises(std::vector<std::shared_ptr<VeskActionModel>> exercises);
    // The events' parameter "log|<workout code>_<section>_<exercise id>".
    std::string menuEventParams(int64_t section, const VeskActionModel& e) const;
    void appWillTerminate();
    void appDidEnterBackground();
    // Writes the four keys; posts "kWorkoutAwayStatusChanged" when told.
    void storeOnGoing(bool notify);
    void writeThrough();
    static platform::Dict awayInfo();
    // The finish past the ad step; attempt counts the keys another writer took meanwhile.
    void finishWorkout(int attempt);

    std::shared_ptr<VeskWorkoutModel> lesson_;
    bool isContinue_ = false;
    bool isTemp_ = false;
    std::shared_ptr<VeskWorkoutModel> lessonCopy_;
    std::optional<VeskWorkoutRecordModel> historyModel_;
    double seconds_ = 0;
    int64_t startTime_ = 0;
    int64_t endTime_ = 0;
    int64_t startTimeControlType_ = 0;
    int64_t endTimeControlType_ = 0;
    // "action" → the focused exercise, "setIndex" → its set.
    std::shared_ptr<VeskActionModel> currentAction_;
    int64_t currentSetIndex_ = 0;
    std::map<std::string, std::shared_ptr<VeskTrainLoggerTableCell>> cacheDic_;
    std::shared_ptr<platform::ReorderableArrayOf<std::shared_ptr<VeskActionModel>>> dataSource_;
    bool isDraging_ = false;
    std::optional<platform::IndexPath> movedIndexPath_;
    // The cards' open states while a drag runs, by the exercise's identity.
    std::map<std::string, bool> openIndexDic_;
    int64_t showMenuIndex_ = 0;
    std::shared_ptr<VeskMenuViewController> menuVC_;
    std::optional<std::string> editIndex_, lastEditIndex_;
    bool isKeyboardNext_ = false;
    std::weak_ptr<platform::View> editView_;
    platform::ViewPtr tempMemoTextView_;
    double tempMemoTextViewChangedHeight_ = 0;
    double keyboardHeight_ = 0;
    std::shared_ptr<platform::DispatchTimerSource> timer_;
    std::shared_ptr<VeskTrainPauseQuitController> pauseVC_, quitVC_;
    std::shared_ptr<VeskWorkoutTimeEditController> timeVC_;

    std::shared_ptr<VeskTrainLoggerNavigationView> navigationView_;
    std::shared_ptr<platform::DragReorderTableView> listView_;
    std::shared_ptr<VeskWorkoutAddTableFooterView> footerView_;
    std::shared_ptr<VeskLoggerActionView> bottomActionView_;
    platform::ViewPtr shadowView_;
    std::shared_ptr<ListAdapter> adapter_;
    std::vector<platform::NotificationToken> observers_;

    // The data is loaded (dealData ran) and the workout is neither finished nor discarded.
    bool dealt_ = false;
    bool finishing_ = false;
    bool isShowFinishAD_ = false;
    bool discarded_ = false;
    bool savePending_ = false;
};

template <class F>
void VeskWorkoutLoggerViewController::onMainAfter(double seconds, F f) {
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    platform::DispatchQueue::main().after(seconds, [weak, f] {
        if (auto self = weak.lock()) f(*self);
    });
}
