/*
 * Lays out a row that offers to continue with an existing account: a caption between two thin
 * lines, and below it a label with a chevron. A control behind the label and chevron takes the tap
 * and passes it through continueAction to the closure set by the owner. The row's height comes
 * from its own constraints, so the owner need not give one.
 */
#include "app/Guide/View/VeskExsitAccountEntranceView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {
// White level 0 is black, so alpha alone sets the strength: 0.6 gives the greyer caption and 1 the
// solid action text.
std::shared_ptr<platform::Label> entranceLabel(const char* key, double alpha) {
    auto label = std::make_shared<platform::Label>();
    label->setText(localizedText(key));
    label->setFont(veskFontOf(10, 14));
    label->setTextColor(platform::Color::white(0, alpha));
    return label;
}
// Only the colour is set here; the thickness comes from the constraints in the constructor.
platform::ViewPtr hairline() {
    auto line = std::make_shared<platform::View>();
    line->setBackgroundColor(platform::Color::white(0, 0.1));
    return line;
}
}  // namespace

VeskExsitAccountEntranceView::VeskExsitAccountEntranceView(const platform::Rect& frame) : platform::View(frame) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    leftLineView_ = hairline();
    rightLineView_ = hairline();
    titleLabel_ = entranceLabel("already_our_user", 0.6);
    actionLabel_ = entranceLabel("continue_with_existing_account", 1);
    actionLabel_->setAccessibilityIdentifier("guide.gender.existing.label");
    actionView_ = std::make_shared<platform::Control>();
    actionView_->setAccessibilityIdentifier("guide.gender.existing");
    indicatorImageView_ = std::make_shared<platform::ImageView>();
    auto chevron = imageNamed("icon_general_chevron_right");
    // The picture itself is mirrored in right to left, so the chevron still points away from the
    // text, which the leading and trailing constraints move to its other side.
    if (RBInternationalHandler::isNeedRTL()) chevron = VeskImage::flipHorizontal(chevron);
    indicatorImageView_->setImage(chevron);
    // The views must be in the row before the constraints below relate them to it and to each
    // other. The control goes in ahead of the label and chevron, so they are drawn over it.
    for (auto& view : std::initializer_list<platform::ViewPtr>{leftLineView_, titleLabel_, rightLineView_, actionView_,
                                                               actionLabel_, indicatorImageView_})
        addSubview(view);

    const double lineHeight = titleLabel_->font()->lineHeight();
    // One device pixel in points: at a scale of 3 this is a third of a point.
    const double pixel = 1 / VeskScreen::scale();
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self);
        make.centerX().equalTo(self);
        make.height().equalTo(lineHeight);
    });
    // The two lines have no width of their own; they fill what the centred caption leaves, so a
    // longer caption shortens both equally.
    leftLineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(15);
        make.right().equalTo(titleLabel_->mas_left()).offset(-13);
        make.centerY().equalTo(titleLabel_.get());
        make.height().equalTo(pixel);
    });
    rightLineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(titleLabel_->mas_right()).offset(13);
        make.right().equalTo(self).offset(-15);
        make.centerY().equalTo(titleLabel_.get());
        make.height().equalTo(pixel);
    });
    // No width is set here: the label is tied to the leading edge and the chevron to the trailing
    // edge, so the control becomes as wide as the two together and centring it centres the pair.
    // It spans the row's full height, so a tap level with the caption counts too if it falls
    // within that width.
    actionView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        make.centerX().equalTo(self);
    });
    // This chain gives the row its height: the caption's line, a gap of 4, the chevron's 20 and 5
    // below. A line height of 17 makes 46.
    indicatorImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(4);
        make.trailing().equalTo(actionView_->mas_trailing());
        // Yields when the owner folds the row to no height.
        make.bottom().equalTo(self).offset(-5).priority(999);
        make.width().height().equalTo(20);
    });
    actionLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(actionView_->mas_leading());
        make.trailing().equalTo(indicatorImageView_->mas_leading());
        make.centerY().equalTo(indicatorImageView_.get());
    });

    // The control lives no longer than the row.
    actionView_->addTarget([this](platform::Control& sender, const platform::Event*) { continueAction(sender); },
                           platform::kControlEventTouchUpInside);
}

// The closure is optional; while none is set a tap does nothing.
void VeskExsitAccountEntranceView::continueAction(platform::Control&) {
    if (continueWithExsitAccountClosure) continueWithExsitAccountClosure();
}
