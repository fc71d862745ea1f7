#pragma once
// Rows of buttons that scroll sideways (the body-area pills, the equipment tabs): each item follows the one
// before it along the reading direction, and in right-to-left languages the row opens at its far end, where
// the first items stand.
#include <memory>

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

// Leading edge `inset` in from the content's for the first item (previous null), else `gap` after the
// previous item's trailing edge; the last item ends `inset` before the content's trailing edge.
void chainSidewaysRowItem(platform::ConstraintMaker& make, platform::View* previous, bool last,
                          platform::LayoutItem* content, double inset, double gap);

// In a right-to-left language: 0.1 s later on the main queue, lays `owner` out and scrolls `row` without
// animation to its far end (content width − row width). Nothing otherwise.
void showSidewaysRowStartLater(const std::shared_ptr<platform::View>& owner,
                               const std::shared_ptr<platform::ScrollView>& row);
