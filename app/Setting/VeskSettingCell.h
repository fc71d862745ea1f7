/*
 * Declares a settings row whose parts are created in setContentUI and then handed out by
 * reference, so that the owning screen can set them directly.
 */
#pragma once
// VeskSettingCell: a 60-point settings row of an icon, a title, a value and a switch, with a separator.
#include <memory>
#include <string>

#include "app/Setting/VeskSettingBaseCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"

class VeskSettingCell : public VeskSettingBaseCell {
public:
    using VeskSettingBaseCell::VeskSettingBaseCell;
    std::string className() const override { return "VeskSettingCell"; }
    // Hides the base's static method rather than overriding it, so the class it is called on
    // decides the result. Keep it equal to the height setContentUI gives the card.
    static double cellHeight() { return 60; }

    void setContentUI() override;
    // Empty until setContentUI has run.
    const platform::ViewPtr& line() const override { return line_; }

    const std::shared_ptr<platform::ImageView>& icon() const { return icon_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }
    const std::shared_ptr<platform::Switch>& item() const { return item_; }

private:
    platform::ViewPtr backView_, line_;
    std::shared_ptr<platform::ImageView> icon_;
    std::shared_ptr<platform::Label> titleLabel_, desLabel_;
    std::shared_ptr<platform::Switch> item_;
};
