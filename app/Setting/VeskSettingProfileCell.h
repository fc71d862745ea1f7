#pragma once
// VeskSettingProfileCell: a 65-point settings row: the title at the leading edge, the value before an arrow at
// the trailing edge (at most 30 % of the card wide, never compressed), and a separator along the bottom.
#include <memory>
#include <string>

#include "app/Setting/VeskSettingBaseCell.h"
#include "platform/ui/Label.h"

class VeskSettingProfileCell : public VeskSettingBaseCell {
public:
    using VeskSettingBaseCell::VeskSettingBaseCell;
    std::string className() const override { return "VeskSettingProfileCell"; }
    static double cellHeight() { return 65; }

    void setContentUI() override;
    const platform::ViewPtr& line() const override { return line_; }

    // The value's constraints made again for a width (its one-line width + 1 is what the screens give).
    void remakeDetailConstraints(double width);

    const platform::ViewPtr& backView() const { return backView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }
    const platform::ViewPtr& arrow() const { return arrow_; }

private:
    platform::ViewPtr backView_, arrow_, line_;
    std::shared_ptr<platform::Label> titleLabel_, desLabel_;
};
