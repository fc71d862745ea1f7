#pragma once
// VeskSettingProfileLargeCell: an 83-point settings row of a title above its value, with an arrow at the
// trailing edge and no separator.
#include <memory>
#include <string>

#include "app/Setting/VeskSettingBaseCell.h"
#include "platform/ui/Label.h"

class VeskSettingProfileLargeCell : public VeskSettingBaseCell {
public:
    using VeskSettingBaseCell::VeskSettingBaseCell;
    std::string className() const override { return "VeskSettingProfileLargeCell"; }
    static double cellHeight() { return 83; }

    void setContentUI() override;

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }
    const platform::ViewPtr& arrow() const { return arrow_; }

private:
    platform::ViewPtr backView_, arrow_;
    std::shared_ptr<platform::Label> titleLabel_, desLabel_;
};
