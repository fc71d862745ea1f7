#include "platform/ui/LayoutGuide.h"

#include "platform/ui/View.h"

namespace platform {

void LayoutGuide::setFrameSource(std::function<Rect()> source) {
    source_ = std::move(source);
    setTranslatesAutoresizingMaskIntoConstraints(static_cast<bool>(source_));
    layoutConstraintsChanged();
}

LayoutItem* LayoutGuide::layoutSuperitem() const { return owner_; }

bool LayoutGuide::layoutRightToLeft() const { return owner_ && owner_->isRightToLeft(); }

std::string LayoutGuide::layoutDescription() const {
    return "UILayoutGuide" + (identifier_.empty() ? std::string() : " '" + identifier_ + "'") +
           (owner_ ? " of " + owner_->layoutDescription() : std::string());
}

void LayoutGuide::layoutConstraintsChanged() {
    if (owner_) owner_->setNeedsLayout();
}

}  // namespace platform
