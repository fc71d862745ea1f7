#pragma once
// VeskExpandControl: the small "more" / "less" control under a folded memo, a title with a chevron after it.
// Selected, it reads "less" with the up chevron; otherwise "more" with the down chevron. It has no action of
// its own: its owner adds itself as the target of touch up inside.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VeskExpandControl : public platform::Control {
public:
    explicit VeskExpandControl(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskExpandControl"; }

    // Changes the selection, then the look.
    void setSelected(bool selected) override;
    // Shows the look of 1 (expanded) or of anything else (folded) without touching the selection.
    const std::optional<double>& isExpand() const { return isExpand_; }
    void setIsExpand(std::optional<double> expand);

    const std::shared_ptr<platform::Label>& titleLab() const { return titleLab_; }
    const std::shared_ptr<platform::ImageView>& iconImageV() const { return iconImageV_; }

private:
    void showExpanded(bool expanded);

    std::shared_ptr<platform::Label> titleLab_;
    std::shared_ptr<platform::ImageView> iconImageV_;
    std::optional<double> isExpand_;
};
