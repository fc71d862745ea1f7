/*
 * Invalidates the natural size after the base class has handled a content change, so that layout
 * asks for it again.
 */
#include "app/Train/Logger/View/VeskAutoResizeTextView.h"

#include <algorithm>

platform::Size VeskAutoResizeTextView::intrinsicContentSize() const {
    const auto content = contentSize();
    return {content.width, std::max(content.height, minHeight_)};
}

void VeskAutoResizeTextView::contentChanged() {
    platform::TextView::contentChanged();
    invalidateIntrinsicContentSize();
}
