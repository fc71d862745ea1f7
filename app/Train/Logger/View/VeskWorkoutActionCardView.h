#pragma once
// VeskWorkoutActionCardView: one exercise of the logger (mode 0) or of the plan editor (mode 1) as a card: the
// header, the exercise's memo, one set row per set in an inner list, last time's sets as chips under the set
// being edited, a button that adds a set, the superset bracket and the arrow that points at the set holding
// the focus. The card edits the exercise entry it is given in place and stores nothing; events go up to its
// delegate (the list's table cell) with the set's index.
//
// The screens size their rows with the class operations, from the exercise alone: a folded card is its
// header (102); an open one adds its list (78 + 58 per set + 8 per set, or + 81 + 8 per set but one while a
// field of it is edited and the exercise has recent sets) and its memo (at least 38).
//
// In the logger, typing into the first set of an exercise whose sets were all alike and untouched carries the
// value into every set. Set rows and chip strips are kept one per set object for the card's life, keyed by
// the set's serial (never an address, which a later set may reuse).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Tool/VeskBaseTableView.h"
#include "app/Tool/VeskImageTitleButton.h"
#include "app/Train/Logger/View/VeskActionSetValueChangeModel.h"
#include "app/Train/Logger/View/VeskAddMemoView.h"
#include "app/Train/Logger/View/VeskTrainLoggerCardCell.h"
#include "app/Train/Logger/View/VeskWorkoutActionCardHeaderView.h"
#include "app/Train/Logger/View/VeskWorkoutExerciseCardFooterView.h"
#include "app/data/VeskActionModel.h"
#include "platform/foundation/WeakRef.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

// What the card reports to its owner; every index is a set's. Each does nothing unless overridden.
class VeskWorkoutActionCardViewDelegate {
public:
    virtual ~VeskWorkoutActionCardViewDelegate() = default;
    virtual void selectActionWithIsSelect(bool isSelect, int64_t index) {
        (void)isSelect;
        (void)index;
    }
    virtual void inputBeginEditAtIndex(int64_t index, bool isLastSetInput) {
        (void)index;
        (void)isLastSetInput;
    }
    virtual void inputEndEditAtIndex(int64_t index) { (void)index; }
    // A field's text changed, or recent values were applied.
    virtual void inputChangedAtIndex(int64_t index) { (void)index; }
    // The card is to unfold (YES) or fold; the exercise's isOpening already says so.
    virtual void showWithSwitch(bool isOpen) { (void)isOpen; }
    virtual void showMenu() {}
    // A set was appended to the exercise.
    virtual void addAction() {}
    virtual void showExplainWithIndicatorIndex(int64_t index) { (void)index; }
    // The user confirmed deleting a set; the card has not removed it.
    virtual void deleteActionAtIndex(int64_t index) { (void)index; }
    // The next key left the last field of set index − 1 (index may equal the set count).
    virtual void inputActiveNextAtIndex(int64_t index) { (void)index; }
    virtual void showPlateCalculatorBoardWithWeight(const std::string& weight, int64_t index) {
        (void)weight;
        (void)index;
    }
    virtual void showRPEBoardWithRPE(const std::optional<std::string>& rpe, int64_t index) {
        (void)rpe;
        (void)index;
    }
    virtual void refreshMemoViewHeight() {}
    virtual void supersetLinkClicked() {}
};

class VeskWorkoutActionCardView : public platform::View,
                                  public VeskTrainLoggerCardCellDelegate,
                                  public VeskWorkoutActionCardHeaderViewDelegate {
public:
    static constexpr int64_t kLoggerMode = 0;
    static constexpr int64_t kPlanEditorMode = 1;
    // A focus request tries this many times, 0.5 s apart, before it gives up.
    static constexpr int kFocusTries = 10;

    explicit VeskWorkoutActionCardView(const platform::Rect& frame = platform::Rect());
    ~VeskWorkoutActionCardView() override;
    std::string className() const override { return "VeskWorkoutActionCardView"; }

    // ---- Sizes (the screens' row heights) ----
    static double heightForViewWithAction(const VeskActionModel& exercise, bool isActiveEdit);
    static double getListViewHeightWithAction(const VeskActionModel& exercise, bool isActiveEdit);
    // The exercise's stored recent sets, counted afresh at every call.
    static int64_t recentSetDataCount(const VeskActionModel& exercise);

    // ---- For the owner (main thread) ----
    void configWithExercise(const std::shared_ptr<VeskActionModel>& exercise, int64_t type, bool isChangeIndicator);
    // The header again and the list's height from the exercise's isOpening (the argument is not read).
    void changeShowWithIsOpen(bool isOpen);
    // The arrow to set i: placed 0.05 s later, moving over 0.15 s when animated; shown while the exercise
    // has the focus.
    void changeSelectIndicatorWithIndex(int64_t index, bool animate);
    void changeIndicatorToIndex(int64_t index);
    void hideIndicator();
    // Ticks set i as a tap on its tick would.
    void selectWithIndex(int64_t index);
    void changeWeight(const std::string& weight, int64_t index);
    void changeRPE(const std::optional<std::string>& rpe, int64_t index);
    // The set edited last saves its values as a recent set; then no set counts as edited last.
    void saveSetData();
    // Gives the focus to set i, trying again every 0.5 s while its row cannot take it; gives up once i is no
    // set of the exercise, the card left its window, or after kFocusTries tries.
    void changeNextResponderWithIndex(int64_t index);
    std::shared_ptr<VeskWorkoutActionSetItemView> getSetViewAtIndex(int64_t index) const;
    bool isOpened() const;
    void setIsNeedToAddMemo(bool isNeed);
    void configMemoWithExercise(const std::shared_ptr<VeskActionModel>& exercise);
    void deleteMemoView();
    void showKeyboard();
    void memoViewExpandWithAnimation();

    // ---- Its own controls ----
    void addAction();
    void deleteSetWithIndex(int64_t index);
    // Recent values w (pounds) and r for set i from its chip strip; the same values twice clear the set.
    void usePreviousAtIndex(int64_t index, double weight, int64_t reps);
    void reloadFooterAt(int64_t index);

    // ---- Events of the set rows ----
    void selectActionWithIsSelect(bool isSelect, int64_t index) override;
    void inputBeginEditAtIndex(int64_t index, int64_t type, bool isLastSetInput) override;
    void inputEndEditAtIndex(int64_t index, int64_t type) override;
    void inputChangedAtIndex(int64_t index, int64_t type, const std::string& text) override;
    void inputActiveNextAtIndex(int64_t index) override;
    void showPlateCalculatorBoardWithWeight(const std::string& weight, int64_t index) override;
    void showRPEBoardWithRPE(const std::optional<std::string>& rpe, int64_t index) override;
    // ---- Events of the header ----
    void showWithSwitch(bool isOpen) override;
    void showMenu() override;
    void showExplain() override;
    void supersetLinkClicked() override;

    // ---- State ----
    void setDelegate(platform::WeakRef<VeskWorkoutActionCardViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<VeskActionModel>& exercise() const { return exercise_; }
    int64_t type() const { return type_; }
    int64_t indIndex() const { return indIndex_; }
    const std::optional<std::string>& editIndex() const { return editIndex_; }
    const std::optional<VeskActionSetValueChangeModel>& changeModel() const { return changeModel_; }
    bool isNeedToAddMemo() const { return isNeedToAddMemo_; }
    const std::shared_ptr<VeskWorkoutActionCardHeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<VeskAddMemoView>& addMemoView() const { return addMemoView_; }
    const std::shared_ptr<platform::ImageView>& indicatorImageView() const { return indicatorImageView_; }
    const std::shared_ptr<VeskImageTitleButton>& addButton() const { return addButton_; }
    const std::shared_ptr<VeskBaseTableView>& containerView() const { return containerView_; }
    const std::shared_ptr<platform::ImageView>& bgImageView() const { return bgImageView_; }
    const std::shared_ptr<platform::ImageView>& supersetLineView() const { return supersetLineView_; }
    // The set cell and chip strip kept for a set (null when none was made yet).
    std::shared_ptr<VeskTrainLoggerCardCell> cellForSet(const VeskActionSetModel& set) const;
    std::shared_ptr<VeskWorkoutExerciseCardFooterView> footerForSet(const VeskActionSetModel& set) const;
    // The height the list is held at and the memo's.
    double listHeight() const { return listHeight_; }
    double memoHeight() const { return memoHeight_; }

private:
    class ListAdapter;
    friend class ListAdapter;
    void setContentUI();
    // Wires what needs the card's own pointer (the header's delegate, the list's data source and delegate).
    void wireSelf();
    template <class F>
    void tell(F f) {
        if (auto d = delegate_.lock()) f(*d);
    }
    // The cell of set i, made and configured when missing; null when i is no set.
    std::shared_ptr<VeskTrainLoggerCardCell> setCellAt(int64_t index);
    std::shared_ptr<VeskTrainLoggerCardCell> existingCellAt(int64_t index) const;
    std::shared_ptr<VeskWorkoutExerciseCardFooterView> footerAt(int64_t index);
    int64_t setCount() const;
    bool showsFooterAt(int64_t index) const;
    std::optional<int64_t> editIndexValue() const;
    void refreshListHeight();
    double currentMemoHeight() const;
    void setMemoHeight(double height, bool animated);
    void fillMemoFromExercise();
    bool mirrorsInto(int64_t index, int64_t type) const;
    void placeIndicator(int64_t index, bool animate);
    void tryFocus(int64_t index, int tries, uint64_t request);

    std::shared_ptr<platform::ImageView> bgImageView_;
    std::shared_ptr<VeskWorkoutActionCardHeaderView> headerView_;
    std::shared_ptr<VeskAddMemoView> addMemoView_;
    std::shared_ptr<platform::ImageView> supersetLineView_;
    std::shared_ptr<VeskBaseTableView> containerView_;
    platform::ViewPtr addView_;
    std::shared_ptr<VeskImageTitleButton> addButton_;
    std::shared_ptr<platform::ImageView> indicatorImageView_;
    std::shared_ptr<platform::MakerConstraint> memoHeightConstraint_;
    std::shared_ptr<platform::MakerConstraint> listHeightConstraint_;
    std::shared_ptr<ListAdapter> adapter_;

    std::shared_ptr<VeskActionModel> exercise_;
    int64_t type_ = kLoggerMode;
    std::optional<VeskActionSetValueChangeModel> changeModel_;
    int64_t indIndex_ = 0;
    std::map<std::string, std::shared_ptr<VeskTrainLoggerCardCell>> cellDic_;
    std::optional<std::string> editIndex_;
    std::map<std::string, std::shared_ptr<VeskWorkoutExerciseCardFooterView>> footerCache_;
    platform::WeakRef<VeskWorkoutActionCardViewDelegate> delegate_;
    bool isNeedToAddMemo_ = false;
    double listHeight_ = 0;
    double memoHeight_ = 0;
    uint64_t focusRequest_ = 0;
    bool wired_ = false;
};
