/*
 * Adds one exercise's own rest time to the shared rest sheet. The base class loads the sheet and
 * calls setContentUI, which builds and places the second row, and then dealData, which fills it
 * from the stored row; the steps need that order. A save reports the switches before and after
 * through trackSave, then store writes the exercise's row before the base class writes the overall
 * setting.
 */
#include "app/Train/Rest/VeskExerciseRestTimeSettingController.h"

#include "app/Tool/VeskKeyboardChange.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

void VeskExerciseRestTimeSettingController::setContentUI() {
    const bool narrow = VeskScreen::isWidthLessThan375();
    const double factor = VeskScreen::aspect375();
    auto* card = contentView_.get();
    contentView_->setAccessibilityIdentifier("restSheet.card");
    contentView_->layer().setCornerRadius(22);
    placeCard(std::nullopt);

    globalItemView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(narrow ? 15 : 27);
        make.leading().equalTo(card).offset(22);
        make.trailing().equalTo(card).offset(-22);
    });
    singleItemView_ = std::make_shared<VeskExerciseRestTimeSettingItemView>();
    singleItemView_->setAccessibilityIdentifier("restSheet.exercise");
    contentView_->addSubview(singleItemView_);
    singleItemView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(globalItemView_->mas_bottom()).offset(narrow ? 15 : 28);
        make.leading().trailing().equalTo(globalItemView_.get());
    });

    makeButtons(narrow ? 16 : 18, 10);
    cancelButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(singleItemView_->mas_bottom()).offset(narrow ? 10 : 15);
        make.leading().equalTo(card).offset(30);
        make.height().equalTo(narrow ? 40 : 50 * factor);
        // The chain of constraints from the card's top through both rows to this bottom edge gives
        // the card its height, so longer titles make it taller.
        make.bottom().equalTo(card).offset(-(narrow ? 10 : 20) * factor);
    });
    saveButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().width().equalTo(cancelButton_.get());
        make.leading().equalTo(cancelButton_->mas_trailing()).offset(15);
        make.trailing().equalTo(card).offset(-30);
    });
}

void VeskExerciseRestTimeSettingController::placeCard(std::optional<double> top) {
    placeCenteredCard(*contentView_, top);
}

// Without an exercise the id is 0, and without a catalogue entry the row's title is empty.
void VeskExerciseRestTimeSettingController::dealData() {
    VeskRestTimeSheetController::dealData();
    const int64_t id = exerciseId();
    auto row = VeskDataManager::sharedInstance().globalHelper().searchSingle<VeskExerciseRestTimeModel>(
        platform::Dict{{"exerciseId", id}});
    const bool hasRow = row.has_value();
    if (row) {
        restModel_ = std::move(*row);
    } else {
        // Prepared here, stored only by a save.
        restModel_ = VeskExerciseRestTimeModel();
        restModel_.exerciseId = id;
    }
    auto detail = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(id));
    // A row that is switched off shows the overall seconds instead of its own: with 120 stored and
    // 90 overall the fields read 01:30, and a save without edits writes 90.
    const int64_t seconds = restModel_.isEnable ? restModel_.restTime : VeskDataManager::getGlobalRestSeconds();
    singleItemView_->configWithSeconds(seconds, restModel_.isEnable, detail ? detail->name() : "",
                                       localizedText("specified_rest_timer"), localizedText("no_specified"));
    // An exercise without a stored row counts as off here, whatever a new model's default is.
    originalState_ = std::string(flag(VeskDataManager::isGlobalRestTimeEnable())) + "." +
                     flag(hasRow && restModel_.isEnable);
}

void VeskExerciseRestTimeSettingController::viewDidAppear(bool animated) {
    VeskRestTimeSheetController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("resttime_show", std::to_string(exerciseId()));
}

// The event text is the id, the state at load and the state now: for exercise 42 whose own switch
// was just turned on, "42|1.0|1.1".
void VeskExerciseRestTimeSettingController::trackSave() {
    VeskDataManager::addTrackerWithEventName(
        "resttime_save_click", std::to_string(exerciseId()) + "|" + originalState_ + "|" +
                                   flag(globalItemView_->switcherStatus()) + "." + flag(singleItemView_->switcherStatus()));
}

// Works on a copy, so restModel_ keeps what was loaded.
void VeskExerciseRestTimeSettingController::store() {
    VeskExerciseRestTimeModel row = restModel_;
    row.isEnable = singleItemView_->switcherStatus();
    row.restTime = singleItemView_->seconds();
    row.updateTime = platform::Clock::nowMs();
    VeskDataManager::sharedInstance().globalHelper().save(row);
    VeskRestTimeSheetController::store();
}

// The card's top is half of what the keyboard and the card leave free: on a screen 800 high with a
// keyboard of 300 and a card of 340 it is (800 - 300 - 340) / 2 = 80.
void VeskExerciseRestTimeSettingController::keyboadWillShow(const VeskKeyboardChange& change) {
    const double cardHeight = contentView_->frame().height();
    placeCard((VeskScreen::height() - change.height - cardHeight) / 2);
    // Laying out inside the animation block is what makes the card glide to its new place instead
    // of jumping.
    platform::View::animateWithDuration(change.duration, 0, change.animationOptions(), [this] { view()->layoutIfNeeded(); });
}

void VeskExerciseRestTimeSettingController::keyboardWillHide() {
    placeCard(std::nullopt);
    platform::View::animateWithDuration(0.2, [this] { view()->layoutIfNeeded(); });
}
