#pragma once
// VeskWorkoutAddTableFooterView: the footer under the exercise list of the logger and the plan editor: a white
// rounded bar, 58 points high, with a blue plus sign and "Add exercises" centred together in it (a long
// translation shrinks to the bar's width, the pair still centred). A tap runs the owner's block, which opens
// the exercise chooser. The owners give it the frame (0, 0, screen width, 65) in the logger and 68 high in
// the plan editor.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskWorkoutAddTableFooterView : public platform::View {
public:
    explicit VeskWorkoutAddTableFooterView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskWorkoutAddTableFooterView"; }

    void setAddBlock(std::function<void()> block) { addBlock_ = std::move(block); }
    // The bar's tap: runs the block when one is set.
    void addAction();

    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const platform::ViewPtr& containerView() const { return containerView_; }
    const std::shared_ptr<platform::ImageView>& addImageView() const { return addImageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

private:
    void setContentUI();

    std::shared_ptr<platform::Control> bgView_;
    platform::ViewPtr containerView_;
    std::shared_ptr<platform::ImageView> addImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::function<void()> addBlock_;
};
