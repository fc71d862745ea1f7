#pragma once
// VeskPlatePieceView: the loaded end of the bar: the shaft end with the bar weight on it, the collar, the
// sleeve, and one side's plates stacked on the sleeve from the collar outward, centred on the bar's axis.
// Placed by leading and trailing edges, so right to left mirrors it.
#include <memory>

#include "app/Train/PlateCalculator/VeskPlateModel.h"
#include "app/Train/PlateCalculator/VeskPlatePoleView.h"
#include "platform/ui/View.h"

class VeskPlatePieceView : public platform::View {
public:
    static constexpr double kShaftWidth = 57;
    static constexpr double kSleeveWidth = 200;
    static constexpr double kPlateGap = 2;

    explicit VeskPlatePieceView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskPlatePieceView"; }

    const std::shared_ptr<VeskPlatePoleView>& leftPoleView() const { return leftPoleView_; }
    const std::shared_ptr<VeskPlatePoleView>& rightPoleView() const { return rightPoleView_; }
    const std::shared_ptr<platform::View>& middleView() const { return middleView_; }
    const std::shared_ptr<platform::View>& containerView() const { return containerView_; }
    const std::shared_ptr<platform::View>& platesView() const { return platesView_; }

    // Replaces the drawn plates with these, from the collar outward.
    void showPlates(const VeskPlateList& plates);

private:
    std::shared_ptr<VeskPlatePoleView> leftPoleView_;
    std::shared_ptr<VeskPlatePoleView> rightPoleView_;
    std::shared_ptr<platform::View> middleView_;
    std::shared_ptr<platform::View> containerView_;
    std::shared_ptr<platform::View> platesView_;
};
