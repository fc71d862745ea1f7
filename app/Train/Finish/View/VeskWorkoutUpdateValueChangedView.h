#pragma once
// VeskWorkoutUpdateValueChangedView: the row of a plan exercise done with other sets: its name, then the
// plan's sets (left column) and the workout's (right column) as numbered badges with their values, an arrow
// between the columns. The columns are 25 points a set apart; the longer one closes the row. Every value
// shares one font, made smaller when the widest texts of the two columns would not fit the row together.
#include <memory>
#include <string>
#include <vector>

#include "app/Train/Finish/View/VeskWorkoutValueChangedView.h"
#include "platform/graphics/Font.h"

class VeskWorkoutUpdateValueChangedView : public VeskWorkoutValueChangedView {
public:
    static constexpr double kRowStep = 25;

    // The sizes of a normal and of a narrow (below 375 points) screen.
    struct Metrics {
        double badgeDiameter, badgeFontSize, arrowGap, arrowSide, gapsReserve, badgesReserve;
    };
    static Metrics metrics(bool narrow);

    VeskWorkoutUpdateValueChangedView();
    std::string className() const override { return "VeskWorkoutUpdateValueChangedView"; }

    void configWithModel(const VeskWorkoutChangedViewModel& model) override;

    virtual const platform::ViewPtr& itemsView();
    virtual const std::shared_ptr<platform::ImageView>& indicatorImageView();
    virtual void setContentUI();

    // What the last fill showed, column by column.
    const std::vector<std::shared_ptr<platform::Label>>& planBadges() const { return planBadges_; }
    const std::vector<std::shared_ptr<platform::Label>>& planValues() const { return planValues_; }
    const std::vector<std::shared_ptr<platform::Label>>& workoutBadges() const { return workoutBadges_; }
    const std::vector<std::shared_ptr<platform::Label>>& workoutValues() const { return workoutValues_; }
    const platform::FontPtr& valueFont() const { return valueFont_; }

private:
    platform::ViewPtr itemsView_;
    std::shared_ptr<platform::ImageView> indicatorImageView_;
    std::vector<std::shared_ptr<platform::Label>> planBadges_, planValues_, workoutBadges_, workoutValues_;
    platform::FontPtr valueFont_;
};
