/*
 * Stands between a set row view and the card that lists it. The cell is the row view's delegate;
 * each event goes through tell, which finds the card and the set's current index and then calls
 * the matching card method. Nothing is queued: an event that finds no card or no place in the list
 * is dropped.
 */
#include "app/Train/Logger/View/VeskTrainLoggerCardCell.h"

#include "app/Tool/VeskViewHierarchy.h"
#include "platform/ui/ConstraintMaker.h"

void VeskTrainLoggerCardCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    // Cell and content view are both clear, so what lies behind the list shows around the row.
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    itemView_ = std::make_shared<VeskWorkoutActionSetItemView>();
    contentView()->addSubview(itemView_);
    auto* content = contentView().get();
    itemView_->mas_makeConstraints([&](platform::ConstraintMaker& make) { make.edges().equalTo(content); });
}

// May be called again for another set: it replaces the one held before, and later ticks go to the
// new one.
void VeskTrainLoggerCardCell::configWithRound(const std::shared_ptr<VeskActionSetModel>& round, int64_t index,
                                              int64_t type, int64_t actionType) {
    round_ = round;
    // Weak, because the cell owns the row view and a strong link back would keep both alive.
    itemView_->setDelegate(platform::weakFrom(this));
    itemView_->configWithRound(round, index, type, actionType);
}

// Looks the index up at every event instead of storing it in configWithRound, where it would go
// stale after a deletion.
template <class F>
void VeskTrainLoggerCardCell::tell(F f) {
    auto card = delegate_.lock();
    if (!card) return;
    auto place = VeskViewHierarchy::indexPath(*this);
    if (!place) return;
    // The section is the set's index, so the card's list must give each set a section of its own.
    f(*card, place->section);
}

void VeskTrainLoggerCardCell::selectActionWithIsSelect(bool isSelect) {
    tell([&](VeskTrainLoggerCardCellDelegate& card, int64_t index) {
        // Written before the card is told, so the card already finds the new state in the set.
        // Without a set the card still gets the event.
        if (round_) round_->isFinished = isSelect;
        card.selectActionWithIsSelect(isSelect, index);
    });
}

void VeskTrainLoggerCardCell::inputBeginEditWithType(int64_t type, bool isLastSetInput) {
    tell([&](VeskTrainLoggerCardCellDelegate& card, int64_t index) {
        card.inputBeginEditAtIndex(index, type, isLastSetInput);
    });
}

void VeskTrainLoggerCardCell::inputEndEditWithType(int64_t type) {
    tell([&](VeskTrainLoggerCardCellDelegate& card, int64_t index) { card.inputEndEditAtIndex(index, type); });
}

void VeskTrainLoggerCardCell::inputchangedWithType(int64_t type, const std::string& text) {
    // Unlike the tick, typed text is not written into the set here; it is only handed on.
    tell([&](VeskTrainLoggerCardCellDelegate& card, int64_t index) { card.inputChangedAtIndex(index, type, text); });
}

void VeskTrainLoggerCardCell::inputActiveNext() {
    tell([&](VeskTrainLoggerCardCellDelegate& card, int64_t index) { card.inputActiveNextAtIndex(index); });
}

void VeskTrainLoggerCardCell::showPlateCalculatorBoardWithWeight(const std::string& weight) {
    tell([&](VeskTrainLoggerCardCellDelegate& card, int64_t index) {
        card.showPlateCalculatorBoardWithWeight(weight, index);
    });
}

void VeskTrainLoggerCardCell::showRPEBoardWithRPE(const std::optional<std::string>& rpe) {
    // An empty optional is passed on as it is, so the card can tell a missing RPE from a given
    // one.
    tell([&](VeskTrainLoggerCardCellDelegate& card, int64_t index) { card.showRPEBoardWithRPE(rpe, index); });
}
