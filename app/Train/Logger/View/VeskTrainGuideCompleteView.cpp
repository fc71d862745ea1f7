/*
 * Builds a dimmed screen with a title and two buttons stacked in one centred container. A press
 * travels from the button to connect's handler, which finds the enclosing screen and runs goAction
 * or againAction on it, and that method calls the owner's block. The blocks are read at the moment
 * of the press, so they can be set after construction. The view does not remove itself, so closing
 * it is left to the owner.
 */
#include "app/Train/Logger/View/VeskTrainGuideCompleteView.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/ConstraintMaker.h"

using platform::Color;
using platform::ConstraintMaker;

namespace {

// A button whose touch-up-inside runs a member of the closing screen it lies in.
void connect(platform::Button& button, void (VeskTrainGuideCompleteView::*action)(platform::Control&)) {
    button.addTarget(
        [action](platform::Control& sender, const platform::Event*) {
            // Only the member pointer is captured; the screen is looked up at touch time, so the
            // button holds no reference back to it. The buttons lie in containerView_, which makes
            // the screen their grandparent, so checking the direct superview would not be enough.
            // With no such ancestor, the press does nothing.
            if (auto screen = sender.nearestAncestor<VeskTrainGuideCompleteView>()) ((*screen).*action)(sender);
        },
        platform::kControlEventTouchUpInside);
}

}  // namespace

VeskTrainGuideCompleteView::VeskTrainGuideCompleteView(const platform::Rect& frame) : platform::View(frame) {
    setBackgroundColor(Color::blackColor().withAlphaComponent(0.8));
    setContentUI();
}

void VeskTrainGuideCompleteView::setContentUI() {
    containerView_ = std::make_shared<platform::View>();
    addSubview(containerView_);

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("ready_for_your_first_training"));
    titleLabel_->setTextColor(Color::whiteColor());
    titleLabel_->setFont(veskFontOf(13, 24));
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    containerView_->addSubview(titleLabel_);

    goButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitle(*goButton_, localizedText("go"));
    setNormalTitleColor(*goButton_, Color::blackColor());
    setTitleFont(*goButton_, veskFontOf(13, 22));
    goButton_->setBackgroundColor(Color::whiteColor());
    // Half of the button's height of 46, which makes both ends full half circles. Change the two
    // numbers together.
    VeskAppearance::setCornerRadius(*goButton_, 23);
    goButton_->setAccessibilityIdentifier("loggerGuide.go");
    connect(*goButton_, &VeskTrainGuideCompleteView::goAction);
    containerView_->addSubview(goButton_);

    againButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    // The underline needs an attributed title, so font and colour are given as attributes here too
    // and not through the plain title setters used for the go button.
    platform::TextAttributes look;
    look.font = veskFontOf(12, 16);
    look.foregroundColor = Color::whiteColor();
    look.underlineStyle = platform::UnderlineStyle::Single;
    againButton_->setAttributedTitle(platform::AttributedString(localizedText("view_the_guide_again"), look),
                                     platform::kControlStateNormal);
    againButton_->setAccessibilityIdentifier("loggerGuide.again");
    connect(*againButton_, &VeskTrainGuideCompleteView::againAction);
    containerView_->addSubview(againButton_);

    auto* self = static_cast<platform::LayoutItem*>(this);
    auto* container = containerView_.get();
    // No height is set here. It follows from the chain of children, from the title's top down to
    // the again button's bottom: the title's height + 33 + 46 + 15 + 20. A title 60 points high
    // gives 174, centred as a block. Breaking any link in the chain would leave the height
    // undefined.
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(self);
        make.left().right().equalTo(self);
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(container);
        make.centerX().equalTo(container);
        // The fixed width makes a long title wrap; with no line limit the label then grows
        // downwards and pushes the buttons along.
        make.width().equalTo(200 * VeskScreen::aspect375());
    });
    goButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(33);
        make.centerX().equalTo(container);
        make.width().equalTo(215);
        make.height().equalTo(46);
    });
    againButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(goButton_->mas_bottom()).offset(15);
        make.centerX().equalTo(goButton_.get());
        make.height().equalTo(20);
        make.bottom().equalTo(container);
    });
}

void VeskTrainGuideCompleteView::goAction(platform::Control&) {
    if (goBlock_) goBlock_();
}

void VeskTrainGuideCompleteView::againAction(platform::Control&) {
    if (againBlock_) againBlock_();
}
