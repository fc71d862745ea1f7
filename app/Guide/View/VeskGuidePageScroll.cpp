/*
 * Adds a scroll view to a page and pins a content view inside it, so that the height of the
 * content decides how far the page scrolls.
 */
#include "app/Guide/View/VeskGuidePageScroll.h"

#include "app/Tool/VeskScreen.h"
#include "platform/ui/ConstraintMaker.h"

VeskGuidePageScroll addGuidePageScroll(platform::View& page, double contentTop) {
    using platform::ConstraintMaker;
    auto* self = static_cast<platform::LayoutItem*>(&page);
    VeskGuidePageScroll parts{std::make_shared<platform::ScrollView>(), std::make_shared<platform::View>()};
    auto& scroll = parts.scrollView;
    scroll->setShowsVerticalScrollIndicator(false);
    page.addSubview(scroll);
    scroll->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(VeskScreen::statusBarHeight());
        make.left().right().bottom().equalTo(self);
    });
    scroll->addSubview(parts.contentView);
    // The equal width rules out sideways scrolling. No height is set, so the views placed in
    // contentView must fix it from top to bottom.
    parts.contentView->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(scroll.get()).offset(contentTop);
        make.left().right().bottom().equalTo(scroll.get());
        make.width().equalTo(scroll.get());
    });
    return parts;
}
