#pragma once
// VeskTrainPauseQuitActionCell: one choice of the pause or quit sheet: a rounded box, black at 30 % with a
// white title (white with an accent title for resume), and for the two-line rows a sub-title under it.
#include <cstdint>
#include <memory>
#include <string>

#include "app/Tool/VeskBaseTableViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskTrainPauseQuitActionCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskTrainPauseQuitActionCell"; }
    void setContentUI() override;

    // Row codes: 0 away for a while, 1 restart, 2 quit, 3 resume, 4 finish and save; sheets: 0 pause, 1 quit.
    void configWithActionType(int64_t actionType, int64_t pageType);

    const platform::ViewPtr& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& subTitleLabel() const { return subTitleLabel_; }

private:
    platform::ViewPtr bgView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> subTitleLabel_;
};
