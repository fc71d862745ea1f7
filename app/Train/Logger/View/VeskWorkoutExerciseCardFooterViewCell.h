/*
 * The cell keeps no model of its own: the list sizes it through the static widthForModel, and
 * updateWithModel then copies the look from the model, again whenever the selection changes.
 */
#pragma once
// VeskWorkoutExerciseCardFooterViewCell: one recent-set chip, a pill 34 points high with its text.
#include <memory>
#include <string>

#include "app/Train/Logger/View/VeskWorkoutExerciseCardFooterViewDataModel.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskWorkoutExerciseCardFooterViewCell : public platform::CollectionViewCell {
public:
    // Used for the item size and for the list's own height, so the chips fill the list from top to
    // bottom.
    static constexpr double kHeight = 34;

    VeskWorkoutExerciseCardFooterViewCell();
    std::string className() const override { return "VeskWorkoutExerciseCardFooterViewCell"; }

    // The chip's width for its plain text.
    static double widthForModel(const VeskWorkoutExerciseCardFooterViewDataModel& model);

    // Shows the model's attString and flags as they stand, so call the model's updateAttString
    // first.
    void updateWithModel(const VeskWorkoutExerciseCardFooterViewDataModel& model);

    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }

private:
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::Label> contentLabel_;
};
