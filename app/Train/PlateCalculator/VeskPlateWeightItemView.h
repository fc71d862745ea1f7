#pragma once
// VeskPlateWeightItemView: one weight row of the plate calculator (the target, or the bar): a title, a small
// number field edited only with the row's own keypad, and the user's weight unit. The row owns the input
// rules: at most four characters, one decimal at most, a point only after one to three characters. Every
// keypad edit that changes the text sends the field's editing-changed event, which also tints an empty field
// as missing; the next key runs nextClosure.
#include <functional>
#include <memory>

#include "app/Train/Logger/View/VeskActionSetTF.h"
#include "app/Train/Logger/View/VeskInputKeyboardShowModel.h"
#include "app/Train/Logger/View/VeskInputKeyboardView.h"
#include "app/Train/PlateCalculator/PlateCalculatorWeightType.h"
#include "platform/reactive/Binder.h"
#include "platform/reactive/Disposable.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskPlateWeightItemView : public platform::View {
public:
    explicit VeskPlateWeightItemView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskPlateWeightItemView"; }

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<VeskActionSetTF>& tf() const { return tf_; }
    const std::shared_ptr<platform::Label>& unitLabel() const { return unitLabel_; }
    const std::shared_ptr<VeskInputKeyboardView>& inputBoard() const { return inputBoard_; }

    std::function<void()> nextClosure;

    // The role: its title, and for the bar a "done" next key. Delivered on the main thread.
    static platform::rx::Binder<PlateCalculatorWeightType> weightType(
        const std::shared_ptr<VeskPlateWeightItemView>& row);
    void applyWeightType(PlateCalculatorWeightType type);

    // Applies one keypad key to the field.
    void configTF(const VeskInputKeyboardShowModel& key);

    // The screen's width by 36.
    platform::Size intrinsicContentSize() const override;

private:
    void setUpViews();
    void tintField();

    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<VeskActionSetTF> tf_;
    std::shared_ptr<platform::Label> unitLabel_;
    std::shared_ptr<VeskInputKeyboardView> inputBoard_;
    platform::rx::DisposeBag bag_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};
