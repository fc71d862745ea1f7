#pragma once
// VeskTrainGuideMenuView: the logger tutorial's copy of the exercise menu, a dark panel under a small arrow
// near its trailing edge, listing add memo, replace, rest timer (with its "60s" value), remove exercise and
// remove last set. The panel is as wide as its widest line needs, and at least 160; its height is that of
// the five lines. The owner opens and closes it by its height (it clips what does not fit).
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskTrainGuideMenuView : public platform::View {
public:
    static constexpr double kMinimumPanelWidth = 160;
    static constexpr const char* kRestValue = "60s";

    explicit VeskTrainGuideMenuView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskTrainGuideMenuView"; }

    // The panel's width for its item titles (in order; the third is the rest timer's) and the value text.
    static double panelWidth(const std::vector<std::string>& titles, const std::string& value);

    const std::shared_ptr<platform::ImageView>& indicatorImageView() const { return indicatorImageView_; }
    const platform::ViewPtr& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Label>& secondLabel() const { return secondLabel_; }
    const std::shared_ptr<platform::Label>& valueLabel() const { return valueLabel_; }
    const std::vector<std::shared_ptr<platform::Label>>& itemLabels() const { return itemLabels_; }

private:
    void setContentUI();

    std::shared_ptr<platform::ImageView> indicatorImageView_;
    platform::ViewPtr bgView_;
    std::shared_ptr<platform::Label> secondLabel_;
    std::shared_ptr<platform::Label> valueLabel_;
    std::vector<std::shared_ptr<platform::Label>> itemLabels_;
};
