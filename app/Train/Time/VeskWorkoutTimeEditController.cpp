/*
 * Runs a modal sheet for correcting a workout's start and end, each of them automatic (type 0) or
 * manual (type 1). configWithAwayTime loads the view, fills the state and draws it;
 * reloadWithTimeInterval then moves an automatic end to the time it is given and recomputes the
 * duration. Taps on cards and switch lead to refreshSwitch and switchChanged, which work on the
 * same control types and current times as the wheels' callbacks. The delegate hears of the outcome
 * once saveAction or cancelAction has dismissed the sheet.
 */
#include "app/Train/Time/VeskWorkoutTimeEditController.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

const char* const kAccent = "#354AD8";

// Whole seconds of a millisecond time, truncated toward zero.
double secondsOf(int64_t ms) { return static_cast<double>(ms / 1000); }

std::shared_ptr<platform::Button> makeButton(const char* key, const platform::Color& title, const char* back,
                                             const char* identifier) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setTitle(platform::text::uppercase(localizedText(key)), platform::kControlStateNormal);
    button->setTitleColor(title, platform::kControlStateNormal);
    setTitleFont(*button, veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 18));
    button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button->setContentEdgeInsets(platform::EdgeInsets(0, 10, 0, 10));
    button->setBackgroundColor(colorWithHexString(back));
    button->layer().setCornerRadius(10);
    button->setAccessibilityIdentifier(identifier);
    return button;
}

// Short form for the tracking event: 0 gives A, any other type M.
const char* kindText(int64_t type) { return type == 0 ? "A" : "M"; }

}  // namespace

// The relative words are tried before the year, so on January 1 the day before reads as yesterday
// and not as a date of last year. Other dates show their year only when it is not the current one.
std::string VeskWorkoutTimeEditController::dateStringFromDate(platform::Date date) {
    if (VeskDate::isToday(date)) return platform::text::capitalized(localizedText("today"));
    if (VeskDate::isYesterday(date)) return platform::text::capitalized(localizedText("yesterday"));
    return VeskDate::stringWithFormat(date, VeskDate::isThisYear(date) ? "MMM dd" : "MMM dd,yyyy");
}

std::string VeskWorkoutTimeEditController::workoutCode() const {
    return VeskDataManager::getDataCollectWorkoutId(workoutId_);
}

void VeskWorkoutTimeEditController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    setContentUI();
}

void VeskWorkoutTimeEditController::viewDidAppear(bool animated) {
    VeskCustomPresentBaseViewController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("workouttime_show", workoutCode());
}

// Creates all the views once and links them by constraints. The vertical chain runs from title,
// away line, cards, switch and wheels to the buttons and gives the white card its height, so a
// part taken out or added has to be joined to its neighbours again.
void VeskWorkoutTimeEditController::setContentUI() {
    const auto& root = view();
    root->setBackgroundColor(platform::Color::clearColor());
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    // The controller owns these views and the views own their handlers; a strong capture would
    // form a cycle and keep the sheet alive after it closes.
    std::weak_ptr<VeskWorkoutTimeEditController> weak = platform::weakFrom(this);
    // Turns a member function into a control handler that does nothing once the controller is
    // gone.
    auto on = [weak](void (VeskWorkoutTimeEditController::*action)()) {
        return [weak, action](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) ((*self).*action)();
        };
    };

    bgView_ = std::make_shared<platform::Control>();
    bgView_->setBackgroundColor(platform::Color::blackColor());
    bgView_->setAccessibilityIdentifier("timeEdit.backdrop");
    // A tap outside the card saves, just like the save button; only the cancel button discards.
    bgView_->addTarget(on(&VeskWorkoutTimeEditController::saveAction), platform::kControlEventTouchUpInside);
    root->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(platform::Color::whiteColor());
    contentView_->layer().setCornerRadius(22);
    contentView_->setAccessibilityIdentifier("timeEdit.card");
    root->addSubview(contentView_);
    auto* card = static_cast<platform::LayoutItem*>(contentView_.get());
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(rootItem).offset(15);
        make.right().equalTo(rootItem).offset(-15);
        // Centred with no top or bottom to the root: the height comes from the contents.
        make.centerY().equalTo(rootItem);
    });

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 20));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setText(platform::text::capitalized(localizedText("duration")));
    titleLabel_->setAccessibilityIdentifier("timeEdit.title");
    timeLabel_ = std::make_shared<platform::Label>();
    timeLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 20));
    timeLabel_->setTextColor(colorWithHexString(kAccent));
    timeLabel_->setTextAlignment(platform::TextAlignment::Right);
    timeLabel_->setAccessibilityIdentifier("timeEdit.duration");
    subTitleLabel_ = std::make_shared<platform::Label>();
    subTitleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 13));
    subTitleLabel_->setTextColor(platform::Color::blackColor().withAlphaComponent(0.7));
    subTitleLabel_->setAccessibilityIdentifier("timeEdit.away");
    for (const auto& label : {titleLabel_, timeLabel_, subTitleLabel_}) contentView_->addSubview(label);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(28.5);
        make.left().equalTo(card).offset(20);
    });
    timeLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.right().equalTo(card).offset(-20);
        make.centerY().equalTo(titleLabel_.get());
        make.left().greaterThanOrEqualTo(titleLabel_->mas_right()).offset(10);
    });
    subTitleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(1);
        make.left().equalTo(titleLabel_.get());
        make.right().lessThanOrEqualTo(timeLabel_.get());
    });
    // Makes a zero-height constraint and takes it out at once, so the away line starts at its
    // natural height. The handle is kept because collapseAwayLine installs and removes this same
    // constraint.
    awayHeight_ = subTitleLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.height().equalTo(0); }).front();
    awayHeight_->uninstall();

    startItemView_ = std::make_shared<VeskTrainTimeEditItemView>();
    startItemView_->setAccessibilityIdentifier("timeEdit.start");
    startItemView_->setTitle(platform::text::capitalized(localizedText("start")));
    endItemView_ = std::make_shared<VeskTrainTimeEditItemView>();
    endItemView_->setAccessibilityIdentifier("timeEdit.end");
    endItemView_->setTitle(platform::text::capitalized(localizedText("end")));
    startItemView_->setTapedBlock([weak] {
        if (auto self = weak.lock()) self->startItemTaped();
    });
    endItemView_->setTapedBlock([weak] {
        if (auto self = weak.lock()) self->endItemTaped();
    });
    contentView_->addSubview(startItemView_);
    contentView_->addSubview(endItemView_);
    startItemView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(subTitleLabel_->mas_bottom()).offset(24);
        make.left().equalTo(titleLabel_.get());
    });
    endItemView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // With equal widths, a gap of 10 and the outer edges tied to title and duration, the two
        // cards share the row evenly.
        make.top().width().equalTo(startItemView_.get());
        make.left().equalTo(startItemView_->mas_right()).offset(10);
        make.right().equalTo(timeLabel_.get());
    });

    switchView_ = std::make_shared<VeskTrainTimeEditSwitchView>();
    switchView_->setAccessibilityIdentifier("timeEdit.switch");
    switchView_->setSelectBlock([weak] {
        if (auto self = weak.lock()) self->switchChanged();
    });
    contentView_->addSubview(switchView_);
    switchView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(startItemView_->mas_bottom()).offset(16.5);
        make.left().equalTo(titleLabel_.get());
        make.right().equalTo(timeLabel_.get());
    });

    startPickerView_ = std::make_shared<VeskDateTimePickerView>();
    startPickerView_->setAccessibilityIdentifier("timeEdit.startWheels");
    endPickerView_ = std::make_shared<VeskDateTimePickerView>();
    endPickerView_->setAccessibilityIdentifier("timeEdit.endWheels");
    // Both sets of wheels occupy the same place; refreshSwitch shows the one that belongs to the
    // selected card.
    endPickerView_->setHidden(true);
    // The wheels report seconds while the fields hold milliseconds. The choice goes to
    // startTimeNow_ and leaves startTime_ alone, so that switching back to automatic can restore
    // it. The duration text follows at the next reloadWithTimeInterval.
    startPickerView_->setSelectBlock([weak](double t) {
        auto self = weak.lock();
        if (!self) return;
        self->configStartTimeViewWithTimeInterval(t);
        self->startTimeNow_ = static_cast<int64_t>(t * 1000);
    });
    endPickerView_->setSelectBlock([weak](double t) {
        auto self = weak.lock();
        if (!self) return;
        self->configEndTimeViewWithTimeInterval(t);
        self->endTimeNow_ = static_cast<int64_t>(t * 1000);
    });
    for (const auto& wheels : {startPickerView_, endPickerView_}) {
        contentView_->addSubview(wheels);
        wheels->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(switchView_->mas_bottom()).offset(25);
            make.left().right().equalTo(switchView_.get());
            make.height().equalTo(85);
        });
    }
    tipLabel_ = std::make_shared<platform::Label>();
    tipLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 18));
    tipLabel_->setTextColor(platform::Color::blackColor());
    tipLabel_->setAlpha(0.7);
    tipLabel_->setTextAlignment(platform::TextAlignment::Center);
    tipLabel_->setNumberOfLines(0);
    tipLabel_->setText(localizedText("tip_choose_manual"));
    // It takes the touches meant for the dimmed wheels beneath.
    tipLabel_->setUserInteractionEnabled(true);
    tipLabel_->setAccessibilityIdentifier("timeEdit.tip");
    // Added after the wheels so that it lies above them; below them it could not catch their
    // touches.
    contentView_->addSubview(tipLabel_);
    tipLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        // Following the start wheels is enough to cover the end wheels too, as both have the same
        // constraints.
        make.center().size().equalTo(startPickerView_.get());
    });

    cancelButton_ = makeButton("action_cancel", platform::Color::blackColor(), "#F4F4F4", "timeEdit.cancel");
    cancelButton_->addTarget(on(&VeskWorkoutTimeEditController::cancelAction), platform::kControlEventTouchUpInside);
    saveButton_ = makeButton("save", platform::Color::whiteColor(), kAccent, "timeEdit.save");
    saveButton_->addTarget(on(&VeskWorkoutTimeEditController::saveAction), platform::kControlEventTouchUpInside);
    contentView_->addSubview(cancelButton_);
    contentView_->addSubview(saveButton_);
    cancelButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(startPickerView_->mas_bottom()).offset(25);
        // Last link of the vertical chain, closing the card 20 points below the buttons.
        make.bottom().equalTo(card).offset(-20);
        make.height().equalTo(50);
        make.left().equalTo(card).offset(30);
    });
    saveButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().width().equalTo(cancelButton_.get());
        make.left().equalTo(cancelButton_->mas_right()).offset(15);
        make.right().equalTo(card).offset(-30);
    });
    // Set directly and not through startItemTaped, which would run refreshSwitch before any times
    // have been configured.
    startItemView_->setIsSelected(true);
}

void VeskWorkoutTimeEditController::beforeAnimation() {
    // The views exist only after setContentUI, so the view has to be loaded before the animation
    // steps run.
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
}

void VeskWorkoutTimeEditController::afterAnimation() {
    // Half opacity lets the screen behind show through the black backdrop.
    bgView_->setAlpha(0.5);
    contentView_->setAlpha(1);
}

void VeskWorkoutTimeEditController::dismissAnimation() {
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
}

// ---- Times

void VeskWorkoutTimeEditController::configStartTimeViewWithTimeInterval(double seconds) {
    const platform::Date date{seconds};
    startItemView_->setTimeStr(VeskDate::enStringWithFormat(date, "HH:mm:ss"));
    startItemView_->setDayStr(dateStringFromDate(date));
}

void VeskWorkoutTimeEditController::configEndTimeViewWithTimeInterval(double seconds) {
    const platform::Date date{seconds};
    endItemView_->setTimeStr(VeskDate::enStringWithFormat(date, "HH:mm:ss"));
    endItemView_->setDayStr(dateStringFromDate(date));
}

void VeskWorkoutTimeEditController::showDuration(int64_t seconds) {
    duration_ = seconds;
    timeLabel_->setText(VeskDate::hourStringWithSecond(seconds));
}

// Times are in milliseconds. originalStartTime is the start that automatic stands for, startTime
// the one currently in force, and an endTime of 0 means the end is still open. It draws the panel
// for the start card, the one setContentUI selected.
void VeskWorkoutTimeEditController::configWithAwayTime(int64_t awayTime, int64_t originalStartTime, int64_t startTime,
                                                        int64_t endTime, int64_t startControlType,
                                                        int64_t endControlType) {
    // Has to come first: the labels, cards and wheels used below are created in viewDidLoad.
    loadViewIfNeeded();
    awayTime_ = awayTime;
    startTime_ = originalStartTime;
    startTimeNow_ = startTime;
    endTime_ = endTimeNow_ = endTime;
    // The original types are kept apart from the working ones so that saveAction can report both.
    startControlType_ = originalStartControlType_ = startControlType;
    endControlType_ = originalEndControlType_ = endControlType;
    const double now = platform::Clock::now().secondsSince1970;
    // An open end is shown as the present moment; endTime_ keeps the 0.
    if (endTimeNow_ == 0) endTimeNow_ = static_cast<int64_t>(now * 1000);
    if (awayTime_ != 0) {
        subTitleLabel_->setText(platform::formatRuntime("%@: %@", {localizedText("away_from_workout"),
                                                                   VeskDate::minStringWithSecond(awayTime_ / 1000)}));
    }
    configStartTimeViewWithTimeInterval(secondsOf(startTimeNow_));
    // The two ranges bound each other: the start may go from 2021-01-01 up to the current end, the
    // end from the current start up to now.
    startPickerView_->configWithBegin(VeskDate::dateWithYear(2021, 1, 1).secondsSince1970, secondsOf(endTimeNow_),
                                      secondsOf(startTimeNow_));
    configEndTimeViewWithTimeInterval(secondsOf(endTimeNow_));
    endPickerView_->configWithBegin(secondsOf(startTimeNow_), now, secondsOf(endTimeNow_));
    switchView_->setType(startControlType_);
    switchView_->setTitle(platform::text::capitalized(localizedText("start_time")));
    collapseAwayLine();
    tipLabel_->setHidden(startControlType_ == 1);
    startPickerView_->setAlpha(tipLabel_->isHidden() ? 1 : 0.1);
    // Each time is cut to whole seconds before subtracting, so the duration agrees with the two
    // clock texts. From 10900 ms to 20100 ms gives 20 - 10 = 10, where cutting the difference of
    // 9200 ms would give 9.
    int64_t seconds = endTimeNow_ / 1000 - startTimeNow_ / 1000;
    // Time away counts only while both ends are automatic. With 3600 seconds between them and
    // 600000 ms away the result is 3000; one manual end makes it 3600.
    if (startControlType_ != 1 && endControlType_ != 1) seconds -= awayTime_ / 1000;
    showDuration(seconds);
}

// Takes seconds since 1970 and may be called repeatedly; before the view is loaded it does
// nothing, since there are no labels to fill. It leaves the wheels alone, so it does not disturb a
// choice being made on them.
void VeskWorkoutTimeEditController::reloadWithTimeInterval(double now) {
    if (!isViewLoaded()) return;
    // An automatic start is read from startTime_, so a value left in startTimeNow_ cannot affect
    // the duration.
    const int64_t start = startControlType_ != 0 ? startTimeNow_ / 1000 : startTime_ / 1000;
    configStartTimeViewWithTimeInterval(static_cast<double>(start));
    // Only an automatic end moves along; a manual one keeps the chosen time.
    if (endControlType_ == 0) endTimeNow_ = static_cast<int64_t>(now * 1000);
    int64_t seconds = endTimeNow_ / 1000 - start;
    if (startControlType_ != 1 && endControlType_ != 1) seconds -= awayTime_ / 1000;
    showDuration(seconds);
    configEndTimeViewWithTimeInterval(secondsOf(endTimeNow_));
}

// ---- Cards and panel

void VeskWorkoutTimeEditController::startItemTaped() {
    // Tapping the card that is already selected changes nothing, which spares the wheels a
    // needless reset.
    if (startItemView_->isSelected()) return;
    startItemView_->setIsSelected(true);
    endItemView_->setIsSelected(false);
    refreshSwitch();
}

void VeskWorkoutTimeEditController::endItemTaped() {
    if (endItemView_->isSelected()) return;
    endItemView_->setIsSelected(true);
    startItemView_->setIsSelected(false);
    refreshSwitch();
}

// Brings the shared panel over to the newly selected card. The switch gets its type first because
// refreshTipAndWheels reads it back from there; setType does not run the select block, so this
// does not end up in switchChanged.
void VeskWorkoutTimeEditController::refreshSwitch() {
    const bool start = startItemView_->isSelected();
    switchView_->setType(start ? startControlType_ : endControlType_);
    switchView_->setTitle(platform::text::capitalized(localizedText(start ? "start_time" : "end_time")));
    startPickerView_->setHidden(!start);
    endPickerView_->setHidden(start);
    refreshTipAndWheels();
    reboundWheels();
    collapseAwayLine();
}

// Stores the switch's new value for whichever card is selected, then updates what depends on it.
void VeskWorkoutTimeEditController::switchChanged() {
    if (startItemView_->isSelected()) {
        startControlType_ = switchView_->type();
        // Shows the original start again at once; reboundWheels below puts startTimeNow_ back to
        // it as well.
        if (startControlType_ == 0) configStartTimeViewWithTimeInterval(secondsOf(startTime_));
    }
    if (endItemView_->isSelected()) endControlType_ = switchView_->type();
    collapseAwayLine();
    refreshTipAndWheels();
    reboundWheels();
}

// Wheels are usable only in manual mode; in automatic they are dimmed to 0.1 under the tip. Both
// sets get the same opacity, as the hidden one is not seen anyway.
void VeskWorkoutTimeEditController::refreshTipAndWheels() {
    tipLabel_->setHidden(switchView_->type() == 1);
    const double alpha = tipLabel_->isHidden() ? 1 : 0.1;
    startPickerView_->setAlpha(alpha);
    endPickerView_->setAlpha(alpha);
}

void VeskWorkoutTimeEditController::collapseAwayLine() {
    // Follows the rule used for the duration: once either end is manual the time away is no longer
    // deducted, so its line folds to zero height.
    awayCollapsed_ = startControlType_ == 1 || endControlType_ == 1;
    if (awayCollapsed_)
        awayHeight_->install();
    else
        awayHeight_->uninstall();
    contentView_->setNeedsLayout();
}

// Keeps the two times consistent after a change of card or type. Manual wheels get fresh bounds
// from the other end; an automatic start drops the manual choice; an automatic end needs nothing
// here, as reloadWithTimeInterval sets it.
void VeskWorkoutTimeEditController::reboundWheels() {
    if (startItemView_->isSelected()) {
        if (startControlType_ == 1) {
            // A current start of 0 counts as not chosen yet and falls back to the original one.
            const int64_t start = startTimeNow_ != 0 ? startTimeNow_ : startTime_;
            startPickerView_->configWithBegin(VeskDate::dateWithYear(2021, 1, 1).secondsSince1970,
                                              secondsOf(endTimeNow_), secondsOf(start));
        } else {
            startTimeNow_ = startTime_;
            // A manual end before the automatic start cannot stand: the end follows now again.
            if (endTimeNow_ < startTimeNow_) {
                endControlType_ = 0;
                // Holds the end at the start, for a length of zero, until the next reload moves it
                // to the present. For example, a manual end of 08:30 gives way when the automatic
                // start is 09:00.
                endTimeNow_ = startTimeNow_;
            }
        }
    } else if (endControlType_ == 1) {
        const int64_t start = startTimeNow_ != 0 ? startTimeNow_ : startTime_;
        endPickerView_->configWithBegin(secondsOf(start), platform::Clock::now().secondsSince1970, secondsOf(endTimeNow_));
    }
}

// ---- Leaving

void VeskWorkoutTimeEditController::saveAction() {
    // The event carries the workout code, then the types before and after editing as start.end.
    // Changing just the start to manual gives A.A followed by M.A.
    VeskDataManager::addTrackerWithEventName(
        "workouttime_save_click",
        platform::formatRuntime("%@|%@|%@", {workoutCode(),
                                             std::string(kindText(originalStartControlType_)) + "." +
                                                 kindText(originalEndControlType_),
                                             std::string(kindText(startControlType_)) + "." + kindText(endControlType_)}));
    // Held until the sheet is gone, so the times reach the delegate even when nobody else keeps the sheet.
    auto self = platform::weakFrom(this).lock();
    dismissViewControllerAnimated(true, [self] {
        auto delegate = self->delegate_.lock();
        if (!delegate) return;
        // Automatic values are settled only here: the start goes back to the original, and the end
        // becomes 0 instead of the moment last shown. The delegate is called even when nothing was
        // changed.
        if (self->startControlType_ == 0) self->startTimeNow_ = self->startTime_;
        if (self->endControlType_ == 0) self->endTimeNow_ = 0;
        delegate->selectWithStartTime(self->startTimeNow_, self->endTimeNow_, self->startControlType_,
                                      self->endControlType_);
    });
}

void VeskWorkoutTimeEditController::cancelAction() {
    // The completion needs nothing else from the controller, so it takes a copy of the weak
    // delegate and does not keep the sheet alive. The edited times are simply not passed on.
    auto delegate = delegate_;
    dismissViewControllerAnimated(true, [delegate] {
        if (auto d = delegate.lock()) d->cancelSelect();
    });
}
