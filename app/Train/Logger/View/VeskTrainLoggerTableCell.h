#pragma once
// VeskTrainLoggerTableCell: one row of the logger's or the plan editor's exercise list, holding one exercise
// card. It passes the card's events on to the screen with the exercise's index (its section in the screen's
// list, which the screen sets every time it hands the cell out): a set's event as a location whose section is
// the exercise and whose row is the set. Folding a card while one of its fields is edited ends that edit
// before the screen hears of the fold.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Tool/VeskBaseTableViewCell.h"
#include "app/Train/Logger/View/VeskWorkoutActionCardView.h"
#include "app/data/VeskActionModel.h"
#include "platform/foundation/WeakRef.h"
#include "platform/ui/IndexPath.h"

// What the list's screen hears (the logger or the plan editor). A location's section is the exercise's index,
// its row the set's. Each does nothing unless overridden.
class VeskTrainLoggerTableCellDelegate {
public:
    using Location = platform::IndexPath;
    virtual ~VeskTrainLoggerTableCellDelegate() = default;
    // Row: the set the card's arrow points at.
    virtual void showExplainAtIndexPath(const Location& location) { (void)location; }
    virtual void showMenuAtIndex(int64_t index) { (void)index; }
    virtual void currentSelectAtLocation(const Location& location, bool isSelected) {
        (void)location;
        (void)isSelected;
    }
    virtual void currentInputViewBeginEditAtLocation(const Location& location, bool isLastSetInput) {
        (void)location;
        (void)isLastSetInput;
    }
    virtual void currentInputViewEndEditAtLocation(const Location& location) { (void)location; }
    virtual void currentInputViewChangedAtIndex(int64_t index) { (void)index; }
    virtual void actionSetAddedAtIndex(int64_t index) { (void)index; }
    virtual void showWithSwitch(bool isOpen, int64_t index) {
        (void)isOpen;
        (void)index;
    }
    virtual void deleteSetAtLocation(const Location& location) { (void)location; }
    // Row: the set after the one whose last field the next key left (may equal the set count).
    virtual void inputActiveNextAtLocation(const Location& location) { (void)location; }
    virtual void showPlateCalculatorBoardWithWeight(const std::string& weight, const Location& location) {
        (void)weight;
        (void)location;
    }
    virtual void showRPEBoardWithRPE(const std::optional<std::string>& rpe, const Location& location) {
        (void)rpe;
        (void)location;
    }
    virtual void refreshMemoViewHeightAtIndex(int64_t index) { (void)index; }
    virtual void supersetLinkClickedWith(const std::shared_ptr<VeskActionModel>& exercise) { (void)exercise; }
};

class VeskTrainLoggerTableCell : public VeskBaseTableViewCell, public VeskWorkoutActionCardViewDelegate {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskTrainLoggerTableCell"; }
    void setContentUI() override;

    // The one cell of an entry: reuse identifier the entry's identity, the list's screen as delegate, the card
    // in the given mode (0 logger, 1 plan editor) and, when the entry has the focus, its indicator at that set.
    static std::shared_ptr<VeskTrainLoggerTableCell> cellForExercise(
        const std::shared_ptr<VeskActionModel>& exercise, platform::WeakRef<VeskTrainLoggerTableCellDelegate> delegate,
        int64_t type, int64_t focusedSet);

    static double heightForCellWithExercise(const VeskActionModel& exercise, bool isActiveEdit) {
        return VeskWorkoutActionCardView::heightForViewWithAction(exercise, isActiveEdit);
    }

    void configWithExercise(const std::shared_ptr<VeskActionModel>& exercise, int64_t type) {
        configWithExercise(exercise, type, true);
    }
    void configWithExercise(const std::shared_ptr<VeskActionModel>& exercise, int64_t type, bool isChangeIndicator);

    // Passed to the card.
    void selectWithIndex(int64_t index) { cardView_->selectWithIndex(index); }
    void changeIndicatorToIndex(int64_t index) { cardView_->changeIndicatorToIndex(index); }
    void hideIndicator() { cardView_->hideIndicator(); }
    void changeShowWithIsOpen(bool isOpen) { cardView_->changeShowWithIsOpen(isOpen); }
    void changeWeight(const std::string& weight, int64_t index) { cardView_->changeWeight(weight, index); }
    void changeRPE(const std::optional<std::string>& rpe, int64_t index) { cardView_->changeRPE(rpe, index); }
    bool isOpened() const { return cardView_->isOpened(); }
    void saveSetData() { cardView_->saveSetData(); }
    void showKeyboard() { cardView_->showKeyboard(); }
    void memoViewExpandWithAnimation() { cardView_->memoViewExpandWithAnimation(); }
    std::shared_ptr<VeskWorkoutActionSetItemView> getSetViewAtIndex(int64_t index) const {
        return cardView_->getSetViewAtIndex(index);
    }
    void addMemo() { cardView_->setIsNeedToAddMemo(true); }
    void deleteMemo() { cardView_->setIsNeedToAddMemo(false); }
    void activeNextAtIndex(int64_t index) { cardView_->changeNextResponderWithIndex(index); }

    void setDelegate(platform::WeakRef<VeskTrainLoggerTableCellDelegate> delegate) { delegate_ = std::move(delegate); }
    int64_t index() const { return index_; }
    void setIndex(int64_t index) { index_ = index; }
    int64_t type() const { return type_; }
    const std::shared_ptr<VeskActionModel>& exercise() const { return exercise_; }
    const std::shared_ptr<VeskWorkoutActionCardView>& cardView() const { return cardView_; }

    // ---- The card's events ----
    void selectActionWithIsSelect(bool isSelect, int64_t index) override;
    void inputBeginEditAtIndex(int64_t index, bool isLastSetInput) override;
    void inputEndEditAtIndex(int64_t index) override;
    void inputChangedAtIndex(int64_t index) override;
    void showWithSwitch(bool isOpen) override;
    void showMenu() override;
    void addAction() override;
    void showExplainWithIndicatorIndex(int64_t index) override;
    void deleteActionAtIndex(int64_t index) override;
    void inputActiveNextAtIndex(int64_t index) override;
    void showPlateCalculatorBoardWithWeight(const std::string& weight, int64_t index) override;
    void showRPEBoardWithRPE(const std::optional<std::string>& rpe, int64_t index) override;
    void refreshMemoViewHeight() override;
    void supersetLinkClicked() override;

private:
    template <class F>
    void tell(F f) {
        if (auto d = delegate_.lock()) f(*d);
    }
    platform::IndexPath locationOf(int64_t set) const { return platform::IndexPath{index_, set}; }

    std::shared_ptr<VeskWorkoutActionCardView> cardView_;
    std::shared_ptr<VeskActionModel> exercise_;
    int64_t type_ = 0;
    platform::WeakRef<VeskTrainLoggerTableCellDelegate> delegate_;
    int64_t index_ = 0;
};
