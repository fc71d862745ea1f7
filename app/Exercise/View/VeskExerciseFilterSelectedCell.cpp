/*
 * Lays out one chip as a rounded background holding a label and a close button, and turns a tap on
 * the button into a call of closeClosure. The constructor builds the views once; the text and the
 * closure are set from outside for each use.
 */
#include "app/Exercise/View/VeskExerciseFilterSelectedCell.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskExerciseFilterSelectedCell::VeskExerciseFilterSelectedCell(const platform::Rect& frame)
    : platform::CollectionViewCell(frame) {
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());
    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(platform::Color::whiteColor());
    // Half of the 32-point chip height that VeskExerciseFilterSelectedView uses, so the ends come
    // out as half circles. Change the two together.
    VeskAppearance::setCornerRadius(*bgView_, 16);
    contentView()->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(content); });
    auto* bg = static_cast<platform::LayoutItem*>(bgView_.get());

    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14));
    nameLabel_->setTextColor(platform::Color::blackColor());
    nameLabel_->setAccessibilityIdentifier("filterChip.name");
    bgView_->addSubview(nameLabel_);
    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(bg).offset(15);
        make.centerY().equalTo(bg);
    });

    closeBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalImage(*closeBtn_, imageNamed("icon_general_delete_circle"));
    // In the 33 by 30 button these insets leave 15 by 15 for the image: 33 - 7.5 - 10.5 across and
    // 30 - 7.5 - 7.5 down.
    rtl_setContentEdgeInsets(*closeBtn_, platform::EdgeInsets(7.5, 7.5, 7.5, 10.5));
    closeBtn_->setAccessibilityIdentifier("filterChip.close");
    // The button lives inside the cell, so the cell outlives its target.
    closeBtn_->addTarget([this](platform::Control&, const platform::Event*) { closeAction(); },
                         platform::kControlEventTouchUpInside);
    bgView_->addSubview(closeBtn_);
    closeBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        // The label has no trailing constraint of its own; the button closes the chain. The fixed
        // parts take 15 + 33 = 48 points, which fit in the 49 that kChipExtraWidth adds to the
        // text's width.
        make.leading().equalTo(nameLabel_->mas_trailing());
        make.trailing().equalTo(bg);
        make.centerY().equalTo(bg);
        make.width().equalTo(33);
        make.height().equalTo(30);
    });
}

void VeskExerciseFilterSelectedCell::closeAction() {
    // Calling an empty std::function throws, so a cell that has no closure yet must ignore the
    // tap.
    if (closeClosure) closeClosure();
}
