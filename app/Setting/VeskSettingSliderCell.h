#pragma once
// VeskSettingSliderCell: the sound-effects row: a title with a switch and, while the switch is on, a volume
// slider (0 to 1) under it. The row is 115 points high with the slider and 64 without.
#include <memory>
#include <string>

#include "app/Setting/VeskSettingBaseCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"

class VeskSettingSliderCell : public VeskSettingBaseCell {
public:
    static constexpr double kHeightOn = 115;
    static constexpr double kHeightOff = 64;

    using VeskSettingBaseCell::VeskSettingBaseCell;
    std::string className() const override { return "VeskSettingSliderCell"; }
    static double cellHeight() { return kHeightOn; }

    void setContentUI() override;
    // Sets the switch; the slider hides while off and the row shrinks to the switch alone.
    void switchOn(bool on);

    const platform::ViewPtr& backView() const { return backView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Switch>& item() const { return item_; }
    const std::shared_ptr<platform::Slider>& slider() const { return slider_; }

private:
    platform::ViewPtr backView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Switch> item_;
    std::shared_ptr<platform::Slider> slider_;
};
