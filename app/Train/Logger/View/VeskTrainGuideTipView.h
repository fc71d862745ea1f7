#pragma once
// VeskTrainGuideTipView: the yellow tip bubble of the logger tutorial, a bold title over a lighter subtitle,
// with a small arrow above the bubble pointing up (direction 0) or below it pointing down (direction 2).
//
// showWithIndicatorDirection fills and shapes the bubble; the owner then anchors the tip view in its own
// view. The bubble is widthForViewWithTitle wide: the title's one-line width + 1 (at most the maximum − 30),
// at least 0.56 × the screen width, plus 30 for the margins; the subtitle wraps within it. The arrow stands
// indicatorX from the view's leading edge (the right-hand edge in a right-to-left language). A tip without
// a title starts its subtitle 15 below the bubble's top.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskTrainGuideTipView : public platform::View {
public:
    static constexpr double kArrowWidth = 24;
    static constexpr double kArrowHeight = 12;

    explicit VeskTrainGuideTipView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskTrainGuideTipView"; }

    // The bubble's width for the title (none: no title) and the maximum width.
    double widthForViewWithTitle(const std::optional<std::string>& title, double maxWidth) const;
    // direction 0: arrow above the bubble, pointing up; 2: below it, pointing down.
    void showWithIndicatorDirection(int64_t direction, double indicatorX, const std::optional<std::string>& title,
                                    const std::string& subTitle, double maxWidth);

    const platform::ViewPtr& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& subTitleLabel() const { return subTitleLabel_; }
    const std::shared_ptr<platform::ImageView>& indicatorImageView() const { return indicatorImageView_; }
    int64_t direction() const { return direction_; }

private:
    void setContentUI();

    int64_t direction_ = 0;
    platform::ViewPtr bgView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> subTitleLabel_;
    std::shared_ptr<platform::ImageView> indicatorImageView_;
};
