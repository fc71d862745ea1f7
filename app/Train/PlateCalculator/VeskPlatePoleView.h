#pragma once
// VeskPlatePoleView: a length of the bar in the plate drawing, an upper and a lower half (their colours set by
// the owner) with a label 16 points from the leading edge.
#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskPlatePoleView : public platform::View {
public:
    explicit VeskPlatePoleView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskPlatePoleView"; }

    const std::shared_ptr<platform::View>& topView() const { return topView_; }
    const std::shared_ptr<platform::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<platform::Label>& numLabel() const { return numLabel_; }

private:
    std::shared_ptr<platform::View> topView_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::Label> numLabel_;
};
