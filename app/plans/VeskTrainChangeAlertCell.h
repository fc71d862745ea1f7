#pragma once
// One option card of the plan-change dialog: a rounded card, blue with white texts and a tick when chosen,
// light grey with black texts otherwise; the title and, when there is one, a second line under it.
#include <optional>
#include <string>

#include "app/Tool/VeskBaseTableViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VeskTrainChangeAlertCell : public VeskBaseTableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "VeskTrainChangeAlertCell";
    static constexpr double kRowHeight = 68;

    VeskTrainChangeAlertCell() : VeskBaseTableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {}
    std::string className() const override { return "VeskTrainChangeAlertCell"; }

    void setContentUI() override;
    void configWithTitle(const std::string& title, const std::optional<std::string>& subTitle, bool isSelect);

    const platform::ViewPtr& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& subTitleLabel() const { return subTitleLabel_; }
    const std::shared_ptr<platform::ImageView>& signImageView() const { return signImageView_; }

private:
    platform::ViewPtr bgView_, containerView_;
    std::shared_ptr<platform::Label> titleLabel_, subTitleLabel_;
    std::shared_ptr<platform::ImageView> signImageView_;
};
