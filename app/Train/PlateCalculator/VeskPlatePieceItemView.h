#pragma once
// VeskPlatePieceItemView: one plate of the bar drawing, a block in the plate's colours with its darker lower
// half and its weight written on it. Its size (25 × the plate's pieceHeight) is set by the owner.
#include <memory>

#include "app/Train/PlateCalculator/VeskPlateModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskPlatePieceItemView : public platform::View {
public:
    static constexpr double kWidth = 25;

    explicit VeskPlatePieceItemView(std::shared_ptr<VeskPlateModel> plate);
    std::string className() const override { return "VeskPlatePieceItemView"; }

    const std::shared_ptr<VeskPlateModel>& plate() const { return plate_; }
    const std::shared_ptr<platform::View>& backView() const { return backView_; }
    const std::shared_ptr<platform::View>& frontView() const { return frontView_; }
    const std::shared_ptr<platform::Label>& numLabel() const { return numLabel_; }

private:
    std::shared_ptr<platform::View> backView_;
    std::shared_ptr<platform::View> frontView_;
    std::shared_ptr<platform::Label> numLabel_;
    std::shared_ptr<VeskPlateModel> plate_;
};
