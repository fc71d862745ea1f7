/*
 * Fills a reused cell with a freshly made page, so nothing the earlier page held is carried over.
 */
#include "app/Guide/View/VeskGuideCell.h"

#include "app/Guide/View/VeskGuideGenderView.h"
#include "app/Guide/View/VeskSelectFocusPartView.h"
#include "platform/ui/ConstraintMaker.h"

void VeskGuideCell::configWithIndex(int64_t index) {
    const auto& content = contentView();
    // Loops over a copy, because removeFromSuperview changes the subview list being walked.
    for (const auto& view : std::vector<platform::ViewPtr>(content->subviews())) view->removeFromSuperview();
    platform::ViewPtr page;
    if (index == 0) page = VeskGuideGenderView::make();
    else if (index == 1) page = VeskSelectFocusPartView::make();
    if (!page) return;
    content->addSubview(page);
    page->mas_makeConstraints([&](platform::ConstraintMaker& make) { make.edges().equalTo(content.get()); });
}
