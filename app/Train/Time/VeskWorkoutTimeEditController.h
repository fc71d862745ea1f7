#pragma once
// VeskWorkoutTimeEditController: the sheet over the logger on which the user corrects when the running
// workout started and when it ended. It shows the duration as a running clock, the time spent away, a card
// for the start and one for the end, a panel that makes the selected card's time automatic (0) or manual (1),
// the date and time wheels of a manual time, and Cancel and Save.
//
// An automatic start is the record's start; an automatic end is now, moving with the logger's clock
// (reloadWithTimeInterval). The time away counts only while both are automatic: a manual time states the
// true span. A manual start lies between 1 January 2021 and the current end, a manual end between the start
// and the moment its wheels were set up. The sheet edits working copies; Save (also a tap on the dimmed
// background) hands the times and kinds to the delegate once the sheet is gone, an automatic end as 0;
// Cancel hands nothing back. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "app/Train/Time/VeskDateTimePickerView.h"
#include "app/Train/Time/VeskTrainTimeEditControllerDelegate.h"
#include "app/Train/Time/VeskTrainTimeEditItemView.h"
#include "app/Train/Time/VeskTrainTimeEditSwitchView.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/foundation/Date.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/MakerConstraint.h"

class VeskWorkoutTimeEditController : public VeskCustomPresentBaseViewController {
public:
    std::string className() const override { return "VeskWorkoutTimeEditController"; }

    void setDelegate(std::weak_ptr<VeskTrainTimeEditControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    int64_t workoutId() const { return workoutId_; }
    void setWorkoutId(int64_t workoutId) { workoutId_ = workoutId; }

    // Milliseconds: the time away, the record's start, the working start, the end (0 for now), and the two
    // kinds. Called once the sheet is presented.
    void configWithAwayTime(int64_t awayTime, int64_t originalStartTime, int64_t startTime, int64_t endTime,
                            int64_t startControlType, int64_t endControlType);
    // Now in seconds since 1970, every tick of the logger's clock.
    void reloadWithTimeInterval(double now);

    // The card texts of a moment (seconds since 1970).
    void configStartTimeViewWithTimeInterval(double seconds);
    void configEndTimeViewWithTimeInterval(double seconds);
    // "Today", "Yesterday", "MMM dd" in this year, else "MMM dd,yyyy", in the app language.
    static std::string dateStringFromDate(platform::Date date);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    void startItemTaped();
    void endItemTaped();
    void switchChanged();
    void saveAction();
    void cancelAction();

    // ---- State
    int64_t awayTime() const { return awayTime_; }
    int64_t startTime() const { return startTime_; }
    int64_t startTimeNow() const { return startTimeNow_; }
    int64_t endTime() const { return endTime_; }
    int64_t endTimeNow() const { return endTimeNow_; }
    int64_t startControlType() const { return startControlType_; }
    int64_t endControlType() const { return endControlType_; }
    // Whole seconds shown on the clock.
    int64_t duration() const { return duration_; }
    bool isStartSelected() const { return startItemView_ && startItemView_->isSelected(); }
    bool isAwayLineCollapsed() const { return awayCollapsed_; }

    // ---- Views
    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const platform::ViewPtr& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& subTitleLabel() const { return subTitleLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<VeskTrainTimeEditItemView>& startItemView() const { return startItemView_; }
    const std::shared_ptr<VeskTrainTimeEditItemView>& endItemView() const { return endItemView_; }
    const std::shared_ptr<VeskTrainTimeEditSwitchView>& switchView() const { return switchView_; }
    const std::shared_ptr<VeskDateTimePickerView>& startPickerView() const { return startPickerView_; }
    const std::shared_ptr<VeskDateTimePickerView>& endPickerView() const { return endPickerView_; }
    const std::shared_ptr<platform::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<platform::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<platform::Button>& saveButton() const { return saveButton_; }

private:
    void setContentUI();
    void showDuration(int64_t seconds);
    // The panel, the tip, the wheels and the away line after a change of card or kind.
    void refreshSwitch();
    void refreshTipAndWheels();
    void collapseAwayLine();
    void reboundWheels();
    std::string workoutCode() const;

    std::weak_ptr<VeskTrainTimeEditControllerDelegate> delegate_;
    int64_t workoutId_ = 0;
    int64_t awayTime_ = 0, startTime_ = 0, startTimeNow_ = 0, endTime_ = 0, endTimeNow_ = 0;
    int64_t startControlType_ = 0, endControlType_ = 0;
    int64_t originalStartControlType_ = 0, originalEndControlType_ = 0;
    int64_t duration_ = 0;
    bool awayCollapsed_ = false;

    std::shared_ptr<platform::Control> bgView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<platform::Label> titleLabel_, subTitleLabel_, timeLabel_, tipLabel_;
    std::shared_ptr<VeskTrainTimeEditItemView> startItemView_, endItemView_;
    std::shared_ptr<VeskTrainTimeEditSwitchView> switchView_;
    std::shared_ptr<VeskDateTimePickerView> startPickerView_, endPickerView_;
    std::shared_ptr<platform::Button> cancelButton_, saveButton_;
    std::shared_ptr<platform::MakerConstraint> awayHeight_;
};
