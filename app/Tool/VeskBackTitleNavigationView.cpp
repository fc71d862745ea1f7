/*
 * Builds a page header in its constructor: the subviews are added first and then tied to the
 * header and to each other by constraints. A tap goes from the button to the header that contains
 * it, then through backAction to the delegate, which is held weakly and may be gone.
 */
#include "app/Tool/VeskBackTitleNavigationView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskScreen.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {
// The arrow points forward in the package; in a right-to-left language it is mirrored, keeping the screen
// scale so that it shows at its own size.
platform::Image::Ptr backArrow() {
    auto image = imageNamed("icon_general_back");
    // A missing image stays null here, and the button is then given no arrow.
    if (image && RBInternationalHandler::isNeedRTL()) image = image->withHorizontallyFlippedOrientation();
    return image;
}
}  // namespace

VeskBackTitleNavigationView::VeskBackTitleNavigationView(const platform::Rect& frame) : platform::View(frame) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    backButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalImage(*backButton_, backArrow());
    // Equal on all sides, so mirroring changes nothing; the 44-point button leaves 24 points for
    // the arrow.
    rtl_setContentEdgeInsets(*backButton_, platform::EdgeInsets::all(10));
    backButton_->setAccessibilityIdentifier("backTitleNavigation.back");
    // The handler captures nothing and finds the header from the sender at tap time, so the button
    // holds no reference back to its owner. The button must stay a direct subview of the header:
    // under another parent the cast gives null and the tap does nothing.
    backButton_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            if (auto header = std::dynamic_pointer_cast<VeskBackTitleNavigationView>(sender.superview()))
                header->backAction();
        },
        platform::kControlEventTouchUpInside);
    addSubview(backButton_);

    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFont(veskFontOf(13, 20));
    nameLabel_->setTextColor(platform::Color::blackColor());
    nameLabel_->setTextAlignment(platform::TextAlignment::Center);
    nameLabel_->setAdjustsFontSizeToFitWidth(true);
    nameLabel_->setAccessibilityIdentifier("backTitleNavigation.title");
    addSubview(nameLabel_);

    // Made after addSubview, since a constraint to the header needs the button in its hierarchy.
    // Leading, unlike left, follows the layout direction.
    backButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self).offset(2);
        make.bottom().equalTo(self);
        make.width().height().equalTo(44);
    });
    // That is 54 points a side, 44 for the button and 10 for margin. A screen 390 points wide
    // gives a title of 282.
    double width = VeskScreen::width() - 108;  // room for a 44-point button and margin on each side
    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(backButton_.get());
        make.centerX().equalTo(self);
        make.width().equalTo(width);
    });
}

void VeskBackTitleNavigationView::configWithTitle(const std::string& title) { nameLabel_->setText(title); }

// The local pointer keeps the delegate alive until back() returns, even if going back drops its
// last other owner.
void VeskBackTitleNavigationView::backAction() {
    if (auto d = delegate()) d->back();
}
