#pragma once
// VeskPlateClosestWeightTipView: the plate calculator's note under the bar drawing, a red info icon and the
// text of the weight closest to the target that the plates make. Clips its content, so a height of 0 hides it.
#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskPlateClosestWeightTipView : public platform::View {
public:
    explicit VeskPlateClosestWeightTipView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskPlateClosestWeightTipView"; }

    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }

private:
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Label> desLabel_;
};
