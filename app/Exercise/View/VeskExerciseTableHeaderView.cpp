/*
 * Shows a group's title in a reusable table header, creating the label on first use and placing it
 * again in a layout pass of its own.
 */
#include "app/Exercise/View/VeskExerciseTableHeaderView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskExerciseTableHeaderView::VeskExerciseTableHeaderView(std::string reuseIdentifier)
    : platform::TableViewHeaderFooterView(std::move(reuseIdentifier)) {}

// Later calls return the same label, so a reused header does not gain a second one. The text
// direction is read only at this first call.
const std::shared_ptr<platform::Label>& VeskExerciseTableHeaderView::nameLabel() {
    if (nameLabel_) return nameLabel_;
    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitMedium), 14));
    nameLabel_->setTextColor(platform::Color::blackColor());
    nameLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                     : platform::TextAlignment::Left);
    nameLabel_->setAccessibilityIdentifier("exerciseList.header");
    contentView()->addSubview(nameLabel_);
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());
    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(content).offset(15);
        // May give way while the header is narrower than the two margins, 15 + 15 = 30 points, as
        // it can be before the table sizes it.
        make.trailing().equalTo(content).offset(-15).priority(900);
        make.centerY().equalTo(content).offset(3);
    });
    return nameLabel_;
}

void VeskExerciseTableHeaderView::configWith(const std::optional<std::string>& title) {
    // A missing title clears the text, so a reused header does not keep its former one.
    nameLabel()->setText(title.value_or(""));
}

void VeskExerciseTableHeaderView::layoutSubviews() {
    platform::TableViewHeaderFooterView::layoutSubviews();
    // Placed by the table during the window's pass, after it solved the constraints: lay the title out in a
    // pass of its own.
    if (layingOutContent_) return;
    // Stops recursion if laying out the content calls this method again.
    layingOutContent_ = true;
    contentView()->setNeedsLayout();
    contentView()->layoutIfNeeded();
    layingOutContent_ = false;
}
