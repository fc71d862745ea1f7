#pragma once
// The rows of the popup menu: VeskMenuCell, an item's title on the leading side and its optional short text
// on the trailing side, white on the menu's dark list; VeskMenuLineCell, the thin separator line.
#include <memory>
#include <string>

#include "app/Tool/VeskBaseTableViewCell.h"
#include "app/Tool/VeskMenuModel.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

class VeskMenuCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskMenuCell"; }

    static double heightForCell() { return 37; }
    // Font style 10 at 15 (13 on screens narrower than 375 points).
    static platform::FontPtr titleFont();
    // Font style 13 at 16 (13 on screens narrower than 375 points).
    static platform::FontPtr subTitleFont();

    void setContentUI() override;
    // The item's title and subtitle; no subtitle label when the item has no subtitle.
    void configWithMenu(const VeskMenuModel& menu);

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& subTitleLabel() const { return subTitleLabel_; }

private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> subTitleLabel_;
};

class VeskMenuLineCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskMenuLineCell"; }

    void setContentUI() override;
    const platform::ViewPtr& lineView() const { return lineView_; }

private:
    platform::ViewPtr lineView_;
};
