/*
 * Fills a table row with one exercise card and stands between that card and the screen.
 * Configuration flows down: the cell keeps the exercise and type, makes itself the card's delegate
 * and hands the exercise on. Events flow up through tell(), which drops them when the screen is
 * gone. index_ is read when an event fires, not when the cell is configured, so it has to be
 * current whenever the row's position changes.
 */
#include "app/Train/Logger/View/VeskTrainLoggerTableCell.h"

#include "platform/ui/ConstraintMaker.h"

using Delegate = VeskTrainLoggerTableCellDelegate;

void VeskTrainLoggerTableCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    // Set after the base class has done its own setup, so these clear colours have the last word.
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    cardView_ = std::make_shared<VeskWorkoutActionCardView>();
    contentView()->addSubview(cardView_);
    auto* content = contentView().get();
    // The card fills the row without padding, which is why heightForCellWithExercise can return
    // the card's height unchanged.
    cardView_->mas_makeConstraints([&](platform::ConstraintMaker& make) { make.edges().equalTo(content); });
}

// The exercise must not be null, as it is dereferenced at once. The delegate is set before the
// configuration, so it is in place for anything the card reports meanwhile. index_ is not set
// here; it is the caller's to set.
std::shared_ptr<VeskTrainLoggerTableCell> VeskTrainLoggerTableCell::cellForExercise(
    const std::shared_ptr<VeskActionModel>& exercise, platform::WeakRef<VeskTrainLoggerTableCellDelegate> delegate,
    int64_t type, int64_t focusedSet) {
    auto cell = VeskBaseTableViewCell::create<VeskTrainLoggerTableCell>(platform::TableViewCellStyle::Default,
                                                                       exercise->identityKey());
    cell->setDelegate(std::move(delegate));
    cell->configWithExercise(exercise, type);
    if (exercise->isFocus) cell->changeIndicatorToIndex(focusedSet);
    return cell;
}

void VeskTrainLoggerTableCell::configWithExercise(const std::shared_ptr<VeskActionModel>& exercise, int64_t type,
                                                  bool isChangeIndicator) {
    exercise_ = exercise;
    type_ = type;
    // The cell owns the card, so the link back is weak; a strong one would keep both alive. It is
    // set before the card is configured.
    cardView_->setDelegate(platform::WeakRef<VeskWorkoutActionCardViewDelegate>(platform::weakFrom(this)));
    cardView_->configWithExercise(exercise, type, isChangeIndicator);
}

// With index_ 2, a tick on set 1 is reported as section 2, row 1.
void VeskTrainLoggerTableCell::selectActionWithIsSelect(bool isSelect, int64_t index) {
    tell([&](Delegate& d) { d.currentSelectAtLocation(locationOf(index), isSelect); });
}

void VeskTrainLoggerTableCell::inputBeginEditAtIndex(int64_t index, bool isLastSetInput) {
    tell([&](Delegate& d) { d.currentInputViewBeginEditAtLocation(locationOf(index), isLastSetInput); });
}

void VeskTrainLoggerTableCell::inputEndEditAtIndex(int64_t index) {
    tell([&](Delegate& d) { d.currentInputViewEndEditAtLocation(locationOf(index)); });
}

// The set's index is dropped: the screen learns only which exercise changed.
void VeskTrainLoggerTableCell::inputChangedAtIndex(int64_t) {
    tell([&](Delegate& d) { d.currentInputViewChangedAtIndex(index_); });
}

void VeskTrainLoggerTableCell::showWithSwitch(bool isOpen) {
    // A field of the card being edited ends its edit first.
    if (!isOpen) endEditing(true);
    tell([&](Delegate& d) { d.showWithSwitch(isOpen, index_); });
}

void VeskTrainLoggerTableCell::showMenu() {
    tell([&](Delegate& d) { d.showMenuAtIndex(index_); });
}

void VeskTrainLoggerTableCell::addAction() {
    tell([&](Delegate& d) { d.actionSetAddedAtIndex(index_); });
}

void VeskTrainLoggerTableCell::showExplainWithIndicatorIndex(int64_t index) {
    tell([&](Delegate& d) { d.showExplainAtIndexPath(locationOf(index)); });
}

void VeskTrainLoggerTableCell::deleteActionAtIndex(int64_t index) {
    tell([&](Delegate& d) { d.deleteSetAtLocation(locationOf(index)); });
}

// The row is passed on unchecked, so a receiver must compare it with the set count before using
// it.
void VeskTrainLoggerTableCell::inputActiveNextAtIndex(int64_t index) {
    tell([&](Delegate& d) { d.inputActiveNextAtLocation(locationOf(index)); });
}

void VeskTrainLoggerTableCell::showPlateCalculatorBoardWithWeight(const std::string& weight, int64_t index) {
    tell([&](Delegate& d) { d.showPlateCalculatorBoardWithWeight(weight, locationOf(index)); });
}

// An empty optional is passed on as it is, so "no value" stays distinct from a text.
void VeskTrainLoggerTableCell::showRPEBoardWithRPE(const std::optional<std::string>& rpe, int64_t index) {
    tell([&](Delegate& d) { d.showRPEBoardWithRPE(rpe, locationOf(index)); });
}

void VeskTrainLoggerTableCell::refreshMemoViewHeight() {
    tell([&](Delegate& d) { d.refreshMemoViewHeightAtIndex(index_); });
}

// Reports the exercise itself, not a position: the one from the latest configuration.
void VeskTrainLoggerTableCell::supersetLinkClicked() {
    tell([&](Delegate& d) { d.supersetLinkClickedWith(exercise_); });
}
