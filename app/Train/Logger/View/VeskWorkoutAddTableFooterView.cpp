/*
 * Builds the footer's view tree once, in the constructor: the tappable bar is pinned to the top of
 * the footer, a container that hugs its contents is centred in the bar, and the icon and label sit
 * side by side in the container. A touch released inside the bar goes through addAction to the
 * owner's block. The block is looked up at the moment of the tap, so the owner may set or replace
 * it at any time after construction.
 */
#include "app/Train/Logger/View/VeskWorkoutAddTableFooterView.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskWorkoutAddTableFooterView::VeskWorkoutAddTableFooterView(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

void VeskWorkoutAddTableFooterView::setContentUI() {
    setBackgroundColor(platform::Color::clearColor());
    auto blue = colorWithHexString("#354AD8");
    auto* self = static_cast<platform::LayoutItem*>(this);

    bgView_ = std::make_shared<platform::Control>();
    bgView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*bgView_, 16);
    bgView_->setAccessibilityIdentifier("addExercises");
    addSubview(bgView_);
    // The height is fixed here rather than taken from the frame, so a taller frame leaves clear
    // space under the bar: a frame 65 high leaves 7 points.
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().trailing().equalTo(self);
        make.height().equalTo(58);
    });
    auto* bar = bgView_.get();

    containerView_ = std::make_shared<platform::View>();
    // The container covers the middle of the bar; if it took touches, a tap on the icon or text
    // would not reach the bar's control.
    containerView_->setUserInteractionEnabled(false);
    bgView_->addSubview(containerView_);
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(bar);
        make.top().bottom().equalTo(bar);
        make.width().lessThanOrEqualTo(bar).priority(900);
    });
    auto* container = containerView_.get();

    auto plus = imageNamed("icon_plan_plus");
    // Without the picture the image view stays empty, but its 20-point square is still laid out.
    addImageView_ = std::make_shared<platform::ImageView>(plus ? plus->tinted(blue) : nullptr);
    containerView_->addSubview(addImageView_);
    addImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(container);
        make.centerY().equalTo(container);
        make.width().height().equalTo(20);
    });

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("add_exercises"));
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 20));
    titleLabel_->setTextColor(blue);
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    // The 20-point text may shrink to 10 points at the smallest.
    titleLabel_->setMinimumScaleFactor(0.5);
    containerView_->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(addImageView_->mas_trailing()).offset(6);
        make.centerY().equalTo(container);
        // This closes the chain that gives the container its width: 20 for the icon, 6 for the gap
        // and then the label, so a label 120 wide makes it 146.
        make.trailing().equalTo(container);
    });

    // The bar is the footer's own subview: its action cannot outlive it.
    bgView_->addTarget([this](platform::Control&, const platform::Event*) { addAction(); },
                       platform::kControlEventTouchUpInside);
}

void VeskWorkoutAddTableFooterView::addAction() {
    if (addBlock_) addBlock_();
}
