/*
 * Lays rows out vertically and lets a handler, when one is set, choose where scrolling comes to
 * rest.
 */
#include "app/Tool/Picker/PKVPickerContainerFlowLayout.h"

PKVPickerContainerFlowLayout::PKVPickerContainerFlowLayout() {
    setScrollDirection(platform::CollectionViewScrollDirection::Vertical);
    // The column counts row k at k × rowHeight, which holds only without gaps between lines.
    setMinimumLineSpacing(0);
}

platform::Point PKVPickerContainerFlowLayout::targetContentOffsetForProposedContentOffset(
    platform::Point proposedContentOffset, platform::Point velocity) const {
    (void)velocity;
    return handler_ ? handler_(proposedContentOffset) : proposedContentOffset;
}
