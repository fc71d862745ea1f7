/*
 * Lays out a title and an icon button once, in the constructor, and afterwards changes just their
 * content and the button's visibility. A tap travels from the button to its superview, the header,
 * and from there to the block the screen has set.
 */
#include "app/Tool/VeskTrainNavigationView.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskFont.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskTrainNavigationView::VeskTrainNavigationView(const platform::Rect& frame) : platform::View(frame) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    titleFont_ = veskFontOf(13, 24);
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(titleFont_);
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setAccessibilityIdentifier("trainNavigation.title");
    addSubview(titleLabel_);

    // Created and added before any constraints are made, because the title's trailing limit refers
    // to it.
    rightItemView_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    // Leaves the icon 24 by 24 points of the 44-point button.
    rtl_setContentEdgeInsets(*rightItemView_, platform::EdgeInsets::all(10));
    rightItemView_->setHidden(true);
    rightItemView_->setAccessibilityIdentifier("trainNavigation.rightItem");
    rightItemView_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            // The header is looked up from the button at tap time instead of being captured, so
            // the button must stay a direct subview of it.
            if (auto header = std::dynamic_pointer_cast<VeskTrainNavigationView>(sender.superview()))
                header->rightItemAction();
        },
        platform::kControlEventTouchUpInside);
    addSubview(rightItemView_);

    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self).offset(18);
        make.height().equalTo(44);
        make.bottom().equalTo(self);
        // A long title stops short of the button.
        make.trailing().lessThanOrEqualTo(rightItemView_->mas_leading());
    });
    // In a header 375 wide, read left to right, the button spans x 326 to 370, so a title starting
    // at 18 gets at most 308 points. Hiding the button leaves these constraints in place, so the
    // title has the same limit without an icon.
    rightItemView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-5);
        make.centerY().equalTo(titleLabel_.get());
        make.width().height().equalTo(44);
    });
}

void VeskTrainNavigationView::configWithTitle(const std::string& title, platform::Image::Ptr rightItemImage) {
    titleLabel_->setText(platform::text::uppercase(title));
    if (rightItemImage) {
        setNormalImage(*rightItemView_, std::move(rightItemImage));
        rightItemView_->setHidden(false);
    } else {
        rightItemView_->setHidden(true);
    }
}

// Updates the stored font and the label together, so titleFont() keeps matching what is drawn.
void VeskTrainNavigationView::setTitleFont(platform::FontPtr font) {
    titleFont_ = std::move(font);
    titleLabel_->setFont(titleFont_);
}

void VeskTrainNavigationView::rightItemAction() {
    if (rightItemBlock_) rightItemBlock_();
}
