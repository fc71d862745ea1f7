#pragma once
// VeskBubbleView: one record of an exercise as a small rounded card: a title over a large value with its
// unit, and a downward arrow under the card while it is selected. The card is as wide as the wider of the
// title and the value with its unit, plus 12 on each side; the control is the card and 10 more under it.
// Selected it is the accent blue with white texts, otherwise light grey with black texts.
//
// A tap selects an unselected bubble and then tells the delegate; a tap on the selected one does nothing.
// The owner unselects the others. Main thread only.
//
// VeskSmallBubbleView: the same card at sizes scaled by the screen width over 375, with no tap handling.
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VeskBubbleView;

class VeskBubbleViewDelegate {
public:
    virtual ~VeskBubbleViewDelegate() = default;
    virtual void didSelectBubbleView(VeskBubbleView& bubble) = 0;
};

// The three texts a bubble shows.
struct VeskBubbleTexts {
    std::string title, value, unit;
};

class VeskBubbleView : public platform::Control {
public:
    VeskBubbleView();
    std::string className() const override { return "VeskBubbleView"; }

    std::shared_ptr<VeskBubbleViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VeskBubbleViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const VeskBubbleTexts& dataDict() const { return dataDict_; }
    // Shows the texts and lays the bubble out at once.
    void setDataDict(VeskBubbleTexts texts);
    void setSelected(bool selected) override;
    // The tap's action.
    void bubbleSelect();

    const platform::ViewPtr& bubbleView() const { return bubbleView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& valueLabel() const { return valueLabel_; }
    const std::shared_ptr<platform::Label>& unitLabel() const { return unitLabel_; }
    const std::shared_ptr<platform::ImageView>& arrowImv() const { return arrowImv_; }

private:
    std::weak_ptr<VeskBubbleViewDelegate> delegate_;
    VeskBubbleTexts dataDict_;
    platform::ViewPtr bubbleView_;
    std::shared_ptr<platform::Label> titleLabel_, valueLabel_, unitLabel_;
    std::shared_ptr<platform::ImageView> arrowImv_;
};

class VeskSmallBubbleView : public platform::Control {
public:
    VeskSmallBubbleView();
    std::string className() const override { return "VeskSmallBubbleView"; }

    const VeskBubbleTexts& dataDict() const { return dataDict_; }
    void setDataDict(VeskBubbleTexts texts);
    void setSelected(bool selected) override;

    const platform::ViewPtr& bubbleView() const { return bubbleView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& valueLabel() const { return valueLabel_; }
    const std::shared_ptr<platform::Label>& unitLabel() const { return unitLabel_; }
    const std::shared_ptr<platform::ImageView>& arrowImv() const { return arrowImv_; }

private:
    VeskBubbleTexts dataDict_;
    platform::ViewPtr bubbleView_;
    std::shared_ptr<platform::Label> titleLabel_, valueLabel_, unitLabel_;
    std::shared_ptr<platform::ImageView> arrowImv_;
};
