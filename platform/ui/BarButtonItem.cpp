/*
 * Builds toolbar items from a title, an image or a system kind, and runs their action on a tap.
 */
#include "platform/ui/BarButtonItem.h"

namespace platform {

BarButtonItem::BarButtonItem(std::string title, BarButtonItemStyle style, Action action)
    : title_(std::move(title)), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(Image::Ptr image, BarButtonItemStyle style, Action action)
    : image_(std::move(image)), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(BarButtonSystemItem item, Action action) : system_(item), action_(std::move(action)) {
    // Spaces are flagged separately because system_ also has a value in items built from a title
    // or image.
    space_ = item == BarButtonSystemItem::FlexibleSpace || item == BarButtonSystemItem::FixedSpace;
    if (item == BarButtonSystemItem::Done) title_ = "Done", style_ = BarButtonItemStyle::Done;
    if (item == BarButtonSystemItem::Cancel) title_ = "Cancel";
}

// Does nothing while the item is disabled or has no action.
void BarButtonItem::perform() {
    if (enabled_ && action_) action_(*this);
}

}  // namespace platform
