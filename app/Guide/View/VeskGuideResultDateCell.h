#pragma once
// A row of the result summary: the emoji, the caption (a scrolling copy of a hidden measuring label, placed
// 0.05 s after the set-up, moving left, or right in right-to-left languages) and the answer, whose font
// shrinks until its longest word fits the row.
#include <memory>

#include "app/Guide/VeskGuideResultDateModel.h"
#include "app/Tool/VeskBaseTableViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/MarqueeLabel.h"

class VeskGuideResultDateCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskGuideResultDateCell"; }

    void setContentUI() override;
    void configWithModel(const VeskGuideResultDateModel& model);

    // The table's width: aspect × 125 + 45; an answer's longest word fits 45 less.
    static double rowWidth();

    const std::shared_ptr<platform::Label>& iconLabel() const { return iconLabel_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::MarqueeLabel>& titleShowLabel() const { return titleShowLabel_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }

private:
    std::shared_ptr<platform::Label> iconLabel_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::MarqueeLabel> titleShowLabel_;
    std::shared_ptr<platform::Label> contentLabel_;
};
