#pragma once
// VeskTrainLoggerCardCell: one row of an exercise card's set list: it holds the set row view and passes the
// row's events on to the card with the set's index, which it reads from its own place in the card's list
// when the event happens (so a row keeps reporting the right set after sets before it were deleted). A tick
// is written into the set only when a card takes the event.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Tool/VeskBaseTableViewCell.h"
#include "app/Train/Logger/View/VeskWorkoutActionSetItemView.h"
#include "app/data/VeskActionSetModel.h"
#include "platform/foundation/WeakRef.h"

// What a set cell reports to its card; every index is the set's. Each does nothing unless overridden.
class VeskTrainLoggerCardCellDelegate {
public:
    virtual ~VeskTrainLoggerCardCellDelegate() = default;
    virtual void selectActionWithIsSelect(bool isSelect, int64_t index) {
        (void)isSelect;
        (void)index;
    }
    // Field types: 0 weight, 1 repetitions, 2 time.
    virtual void inputBeginEditAtIndex(int64_t index, int64_t type, bool isLastSetInput) {
        (void)index;
        (void)type;
        (void)isLastSetInput;
    }
    virtual void inputEndEditAtIndex(int64_t index, int64_t type) {
        (void)index;
        (void)type;
    }
    virtual void inputChangedAtIndex(int64_t index, int64_t type, const std::string& text) {
        (void)index;
        (void)type;
        (void)text;
    }
    virtual void inputActiveNextAtIndex(int64_t index) { (void)index; }
    virtual void showPlateCalculatorBoardWithWeight(const std::string& weight, int64_t index) {
        (void)weight;
        (void)index;
    }
    virtual void showRPEBoardWithRPE(const std::optional<std::string>& rpe, int64_t index) {
        (void)rpe;
        (void)index;
    }
};

class VeskTrainLoggerCardCell : public VeskBaseTableViewCell, public VeskWorkoutActionSetItemViewViewDelegate {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskTrainLoggerCardCell"; }
    void setContentUI() override;

    static double heightForCell() { return VeskWorkoutActionSetItemView::heightForView(); }

    // Keeps the set and shows it: the number shown (from 1), the mode (0 logger, 1 plan editor), the set type.
    void configWithRound(const std::shared_ptr<VeskActionSetModel>& round, int64_t index, int64_t type,
                         int64_t actionType);

    // Passed to the set row.
    void selectAction() { itemView_->select(); }
    void changeWeight(const std::string& text) { itemView_->changeWeight(text); }
    void userRecentWeight(const std::string& text) { itemView_->useRecentWeight(text); }
    void changeReps(const std::string& text) { itemView_->changeReps(text); }
    void changeTime(const std::string& text) { itemView_->changeTime(text); }
    void changeRPE(const std::optional<std::string>& rpe) { itemView_->changeRPE(rpe); }
    void checkItemStatus() { itemView_->checkStatus(); }
    void formatTimeShow() { itemView_->formatTimeShow(); }
    bool activeNextResponder() { return itemView_->becomeNextResponder(); }
    void saveSetData() { itemView_->saveSetData(); }
    void indicatorSelectWithAnimate(bool animate, bool isOffset) {
        itemView_->indicatorSelectWithAnimate(animate, isOffset);
    }

    void setDelegate(platform::WeakRef<VeskTrainLoggerCardCellDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<VeskWorkoutActionSetItemView>& itemView() const { return itemView_; }
    const std::shared_ptr<VeskActionSetModel>& round() const { return round_; }

    // ---- The set row's events ----
    void selectActionWithIsSelect(bool isSelect) override;
    void inputBeginEditWithType(int64_t type, bool isLastSetInput) override;
    void inputEndEditWithType(int64_t type) override;
    void inputchangedWithType(int64_t type, const std::string& text) override;
    void inputActiveNext() override;
    void showPlateCalculatorBoardWithWeight(const std::string& weight) override;
    void showRPEBoardWithRPE(const std::optional<std::string>& rpe) override;

private:
    // The card and this row's set index, when there is a card and the row stands in its list.
    template <class F>
    void tell(F f);

    std::shared_ptr<VeskWorkoutActionSetItemView> itemView_;
    platform::WeakRef<VeskTrainLoggerCardCellDelegate> delegate_;
    std::shared_ptr<VeskActionSetModel> round_;
};
