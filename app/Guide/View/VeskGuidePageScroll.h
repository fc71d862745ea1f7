#pragma once
// The vertical scroll view of the generating and result pages: below the status bar, to the page's other
// edges, no indicator; its content column has the scroll view's width and starts `contentTop` below its top.
#include <memory>

#include "platform/ui/ScrollView.h"

struct VeskGuidePageScroll {
    std::shared_ptr<platform::ScrollView> scrollView;
    platform::ViewPtr contentView;
};

VeskGuidePageScroll addGuidePageScroll(platform::View& page, double contentTop);
