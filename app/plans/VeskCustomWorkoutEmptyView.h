#pragma once
// VeskCustomWorkoutEmptyView: the custom tab's panel while the user has no plan of their own: a picture,
// a title, a line of explanation and a start button, centred as one block in a white rounded panel. Narrow
// screens (under 375 points) take a smaller picture and tighter gaps. The start button runs startBlock.
#include <functional>
#include <memory>
#include <string>

#include "app/Tool/VeskImageTitleButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskCustomWorkoutEmptyView : public platform::View {
public:
    // initWithFrame: white, corners rounded 12, then setContentUI.
    static std::shared_ptr<VeskCustomWorkoutEmptyView> make(const platform::Rect& frame = platform::Rect());
    explicit VeskCustomWorkoutEmptyView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskCustomWorkoutEmptyView"; }

    void setContentUI();
    // Runs startBlock when it is set.
    void startAction();

    const std::function<void()>& startBlock() const { return startBlock_; }
    void setStartBlock(std::function<void()> block) { startBlock_ = std::move(block); }

    const platform::ViewPtr& containerView() const { return containerView_; }
    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<VeskImageTitleButton>& startBtn() const { return startBtn_; }

private:
    platform::ViewPtr containerView_;
    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<VeskImageTitleButton> startBtn_;
    std::function<void()> startBlock_;
};
