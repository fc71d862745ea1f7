#pragma once
// VeskTrainGuideCompleteView: the closing screen of the logger tutorial over the whole screen, dark at 80%:
// "ready for your first workout?", the white go button and the underlined view-the-guide-again link under
// it, centred. The two buttons run goBlock and againBlock (nothing while unset).
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskTrainGuideCompleteView : public platform::View {
public:
    using Block = std::function<void()>;

    explicit VeskTrainGuideCompleteView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskTrainGuideCompleteView"; }

    const Block& goBlock() const { return goBlock_; }
    void setGoBlock(Block block) { goBlock_ = std::move(block); }
    const Block& againBlock() const { return againBlock_; }
    void setAgainBlock(Block block) { againBlock_ = std::move(block); }

    // The buttons' actions.
    void goAction(platform::Control& sender);
    void againAction(platform::Control& sender);

    const platform::ViewPtr& containerView() const { return containerView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& goButton() const { return goButton_; }
    const std::shared_ptr<platform::Button>& againButton() const { return againButton_; }

private:
    void setContentUI();

    Block goBlock_, againBlock_;
    platform::ViewPtr containerView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> goButton_;
    std::shared_ptr<platform::Button> againButton_;
};
