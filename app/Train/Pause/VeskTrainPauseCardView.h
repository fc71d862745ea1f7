#pragma once
// VeskTrainPauseCardView: the green card that the tab pages float above the tab bar while a workout is open:
// the workout's name (scrolling when it is wider than its room), the time it had run when it was left (it
// does not tick), and a continue button. The card reads the open workout's record itself (reloadData); the
// page shows, hides and places it and decides what continue does (continueBlock).
//
// Continue calls the delegate's continueAction first, then the block. In right-to-left languages the button
// stands at the left and the texts are right-aligned. The card's height follows its content.
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MarqueeLabel.h"
#include "platform/ui/View.h"

class VeskTrainPauseCardViewDelegate {
public:
    virtual ~VeskTrainPauseCardViewDelegate() = default;
    virtual void continueAction() {}
};

class VeskTrainPauseCardView : public platform::View {
public:
    VeskTrainPauseCardView();
    std::string className() const override { return "VeskTrainPauseCardView"; }

    void setDelegate(platform::WeakRef<VeskTrainPauseCardViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void setContinueBlock(std::function<void()> block) { continueBlock_ = std::move(block); }

    // The open workout's name and stored duration; an empty name and the text of 0 s when none is open.
    void reloadData();
    void continueActionWithSender();

    void layoutSubviews() override;

    const platform::ViewPtr& bgView() const { return bgView_; }
    const std::shared_ptr<platform::MarqueeLabel>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Button>& continueButton() const { return continueButton_; }

private:
    void setContentUI();

    platform::WeakRef<VeskTrainPauseCardViewDelegate> delegate_;
    std::function<void()> continueBlock_;
    platform::ViewPtr bgView_;
    std::shared_ptr<platform::MarqueeLabel> nameLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Button> continueButton_;
    platform::Size roundedSize_{-1, -1};
};
