/*
 * Hosts one row view inside a collection view cell: the first view set is added to the content
 * view, and each layout pass refits it to the content view's bounds.
 */
#include "app/Tool/Picker/PKVPickerContainerCell.h"

#include "platform/graphics/Color.h"

PKVPickerContainerCell::PKVPickerContainerCell(const platform::Rect& frame) : CollectionViewCell(frame) {
    setBackgroundColor(platform::Color::clearColor());
}

void PKVPickerContainerCell::setCustomView(platform::ViewPtr view) {
    // A null view changes nothing, so a later call can still fill the cell.
    if (customView_ || !view) return;
    customView_ = std::move(view);
    contentView()->addSubview(customView_);
    customView_->setFrame(contentView()->bounds());
    customView_->setAutoresizingMask(platform::kAutoresizingFlexibleWidth | platform::kAutoresizingFlexibleHeight);
}

void PKVPickerContainerCell::layoutSubviews() {
    CollectionViewCell::layoutSubviews();
    if (customView_) customView_->setFrame(contentView()->bounds());
}
