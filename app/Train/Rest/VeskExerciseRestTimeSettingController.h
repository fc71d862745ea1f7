#pragma once
// VeskExerciseRestTimeSettingController: the rest time of one exercise, opened from an exercise's menu: a
// centred card with the overall row over the exercise's own row (titled with the exercise's catalogue name),
// then Cancel and Save. The exercise's row of "exercise_rest_time" is read when the sheet loads, or a new one
// is prepared; every save stores it (with the seconds its fields hold, also while its switch is off), then
// the overall setting where it changed. The keyboard centres the card in the space above it.
#include <memory>
#include <string>

#include "app/Train/Rest/VeskRestTimeSheetController.h"
#include "app/data/VeskActionModel.h"
#include "app/data/VeskExerciseRestTimeModel.h"

class VeskExerciseRestTimeSettingController : public VeskRestTimeSheetController {
public:
    std::string className() const override { return "VeskExerciseRestTimeSettingController"; }

    // Before presentation.
    void setExercise(std::shared_ptr<VeskActionModel> exercise) { exercise_ = std::move(exercise); }
    const std::shared_ptr<VeskActionModel>& exercise() const { return exercise_; }

    void dealData() override;
    void viewDidAppear(bool animated) override;

    const std::shared_ptr<VeskExerciseRestTimeSettingItemView>& singleItemView() const { return singleItemView_; }
    const VeskExerciseRestTimeModel& restModel() const { return restModel_; }
    // The stored switches when the sheet loaded: overall "." exercise, each "1" or "0" ("1.0").
    const std::string& originalState() const { return originalState_; }

protected:
    void setContentUI() override;
    void trackSave() override;
    void store() override;
    void keyboadWillShow(const VeskKeyboardChange& change) override;
    void keyboardWillHide() override;

private:
    int64_t exerciseId() const { return exercise_ ? exercise_->actionId : 0; }
    // Centred on the screen, or with its top at the given offset.
    void placeCard(std::optional<double> top);

    std::shared_ptr<VeskActionModel> exercise_;
    std::shared_ptr<VeskExerciseRestTimeSettingItemView> singleItemView_;
    VeskExerciseRestTimeModel restModel_;
    std::string originalState_;
};
