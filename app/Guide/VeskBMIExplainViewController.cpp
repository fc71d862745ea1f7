/*
 * Lays the bubble out with fixed frames, working upward from indicatorFrame_: first the pointer,
 * then the bubble on top of it, then the text inside. The presentation hooks switch the opacity
 * between hidden and shown, and the last of the opening ones also starts the closing timer. Taps
 * and the timer both end in disAppear, which tolerates being called twice.
 */
#include "app/Guide/VeskBMIExplainViewController.h"

#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/ConstraintMaker.h"

namespace {
constexpr double kPointerWidth = 15, kPointerHeight = 10;
constexpr double kBubbleMargin = 48, kTextSide = 15, kTextEnd = 11;
constexpr double kShownFor = 5;
}  // namespace

void VeskBMIExplainViewController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(platform::Color::clearColor());
    const double W = VeskScreen::width();
    std::weak_ptr<VeskBMIExplainViewController> weak = platform::weakFrom(this);

    bgView_ = std::make_shared<platform::Control>();
    bgView_->setBackgroundColor(platform::Color::clearColor());
    bgView_->setAccessibilityIdentifier("bmiExplain.backdrop");
    bgView_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->disAppear();
        },
        platform::kControlEventTouchUpInside);
    root->addSubview(bgView_);
    bgView_->mas_makeConstraints(
        [&](platform::ConstraintMaker& make) { make.edges().equalTo(static_cast<platform::LayoutItem*>(root.get())); });

    const platform::Rect& anchor = indicatorFrame_;
    // Centred on the anchor: for an anchor at x 200 and 24 wide, the pointer starts at 204.5. Its
    // top is 15 above the anchor and it is 10 high, which leaves a gap of 5.
    const platform::Rect pointer{anchor.minX() + (anchor.width() - kPointerWidth) / 2, anchor.minY() - 15,
                                 kPointerWidth, kPointerHeight};

    desLabel_ = std::make_shared<platform::Label>();
    desLabel_->setText(localizedText("bmi_explain"));
    desLabel_->setFont(veskFontOf(10, 14));
    desLabel_->setTextColor(platform::Color::whiteColor());
    desLabel_->setNumberOfLines(0);
    desLabel_->setAccessibilityIdentifier("bmiExplain.text");
    // On a screen 375 wide this is 375 - 96 - 30 = 249. The text is measured at this same width,
    // so the frame set below fits its wrapped lines.
    const double textWidth = W - 2 * kBubbleMargin - 2 * kTextSide;
    const double textHeight = textAutoHeightWithWidth(desLabel_->text(), textWidth, desLabel_->font());
    const double bubbleHeight = textHeight + 2 * kTextEnd;

    // The bubble's bottom edge meets the pointer's top edge, so longer text makes it grow upward
    // and never down over the anchor.
    contentView_ = std::make_shared<platform::View>(
        platform::Rect{kBubbleMargin, pointer.minY() - bubbleHeight, W - 2 * kBubbleMargin, bubbleHeight});
    contentView_->setBackgroundColor(platform::Color::blackColor());
    contentView_->layer().setCornerRadius(10);
    // The bubble, the text and the pointer all refuse touches, so a tap on them reaches the
    // backdrop and closes the bubble.
    contentView_->setUserInteractionEnabled(false);
    contentView_->setAccessibilityIdentifier("bmiExplain.bubble");
    root->addSubview(contentView_);

    desLabel_->setFrame({contentView_->frame().minX() + kTextSide, contentView_->frame().minY() + kTextEnd, textWidth,
                         textHeight});
    desLabel_->setUserInteractionEnabled(false);
    // The label is a sibling of the bubble, not its child. A child would be drawn with the
    // bubble's 0.8 opacity, while the text is meant to show at 1.
    root->addSubview(desLabel_);

    indicatorImgView_ = std::make_shared<platform::ImageView>(VeskImage::rotate(imageNamed("icon_record_point"), 1));
    indicatorImgView_->setFrame(pointer);
    indicatorImgView_->setUserInteractionEnabled(false);
    indicatorImgView_->setAccessibilityIdentifier("bmiExplain.pointer");
    root->addSubview(indicatorImgView_);
}

// Needs the views made in viewDidLoad, so the view must have loaded before any of the animation
// hooks run.
void VeskBMIExplainViewController::setOpacity(double bubble, double text) {
    contentView_->setAlpha(bubble);
    indicatorImgView_->setAlpha(bubble);
    desLabel_->setAlpha(text);
}

void VeskBMIExplainViewController::beforeAnimation() {
    VeskCustomPresentBaseViewController::beforeAnimation();
    setOpacity(0, 0);
}

void VeskBMIExplainViewController::afterAnimation() {
    VeskCustomPresentBaseViewController::afterAnimation();
    setOpacity(0.8, 1);
    std::weak_ptr<VeskBMIExplainViewController> weak = platform::weakFrom(this);
    // A tap does not cancel this timer. If it fires after the bubble has gone, the weak pointer or
    // the check in disAppear turns it into nothing.
    platform::DispatchQueue::main().after(kShownFor, [weak] {
        if (auto self = weak.lock()) self->disAppear();
    });
}

void VeskBMIExplainViewController::dismissAnimation() {
    VeskCustomPresentBaseViewController::dismissAnimation();
    setOpacity(0, 0);
}

void VeskBMIExplainViewController::disAppear() {
    // The tap and the timer can come close together, so a second call during the dismissal is
    // ignored.
    if (isPresented() && !isBeingDismissed()) dismissViewControllerAnimated(true);
}
