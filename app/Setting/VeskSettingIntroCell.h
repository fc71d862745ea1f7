#pragma once
// VeskSettingIntroCell: a settings row with its title and value on one line over an explanation on any
// number of lines, an arrow at the trailing edge and a separator 20 points under the explanation.
#include <memory>
#include <string>

#include "app/Setting/VeskSettingBaseCell.h"
#include "platform/ui/Label.h"

class VeskSettingIntroCell : public VeskSettingBaseCell {
public:
    using VeskSettingBaseCell::VeskSettingBaseCell;
    std::string className() const override { return "VeskSettingIntroCell"; }

    void setContentUI() override;
    const platform::ViewPtr& line() const override { return line_; }

    const platform::ViewPtr& backView() const { return backView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }
    const std::shared_ptr<platform::Label>& introLabel() const { return introLabel_; }
    const platform::ViewPtr& arrow() const { return arrow_; }

private:
    platform::ViewPtr backView_, arrow_, line_;
    std::shared_ptr<platform::Label> titleLabel_, desLabel_, introLabel_;
};
