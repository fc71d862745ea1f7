#pragma once
// VeskSettingItemView: one row of the mine tab's cards, a control with a 32 × 32 icon at the leading edge,
// the title 15 after it, a value text at the trailing edge and a switch there (on-colour "#354AD8", hidden
// until a row shows it).
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"

class VeskSettingItemView : public platform::Control {
public:
    VeskSettingItemView();
    std::string className() const override { return "VeskSettingItemView"; }

    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& subTitleLabel() const { return subTitleLabel_; }
    const std::shared_ptr<platform::Switch>& switchView() const { return switchView_; }

private:
    void setupUI();

    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Label> titleLabel_, subTitleLabel_;
    std::shared_ptr<platform::Switch> switchView_;
};
