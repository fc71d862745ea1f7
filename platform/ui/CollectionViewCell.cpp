/*
 * Keeps a reusable view in step with its layout attributes and a cell's backgrounds in step with
 * its selection state. The setters and prepareForReuse() change the flags and then go through
 * updateSelectedBackground(), which derives visibility from both. Only fadeOutSelection() delays
 * that step, until its animation completes.
 */
#include "platform/ui/CollectionViewCell.h"

#include "platform/ui/Layer.h"

namespace platform {

void CollectionReusableView::applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes) {
    setTransform(AffineTransform());
    // Size and centre are set separately while the transform is identity, and the bounds origin is
    // kept.
    setBounds(Rect({bounds().origin}, attributes.frame.size));
    setCenter(attributes.center());
    setTransform(attributes.transform);
    setAlpha(attributes.alpha);
    layer().setZPosition(double(attributes.zIndex));
    setHidden(attributes.hidden);
}

CollectionViewCell::CollectionViewCell(const Rect& frame) : CollectionReusableView(frame) {
    contentView_ = std::make_shared<View>(Rect({}, frame.size));
    addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(ViewPtr view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) insertSubviewAt(backgroundView_, 0);
    setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(ViewPtr view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    // The plain background goes in at index 0, so this order holds whichever setter runs first.
    if (selectedBackgroundView_) insertSubviewBelow(selectedBackgroundView_, contentView_.get());
    updateSelectedBackground();
    setNeedsLayout();
}

void CollectionViewCell::setSelected(bool selected) {
    selected_ = selected;
    updateSelectedBackground();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    updateSelectedBackground();
}

void CollectionViewCell::updateSelectedBackground() {
    if (!selectedBackgroundView_) return;
    // A fade leaves alpha at 0, so without this reset the next selection would stay invisible.
    selectedBackgroundView_->setAlpha(1);
    selectedBackgroundView_->setHidden(!(selected_ || highlighted_));
}

void CollectionViewCell::fadeOutSelection(double duration) {
    selected_ = false;
    // With no visible background to fade, or a highlight that still needs it, the state settles at
    // once.
    if (!selectedBackgroundView_ || highlighted_ || selectedBackgroundView_->isHidden()) return updateSelectedBackground();
    std::weak_ptr<CollectionViewCell> weak = std::static_pointer_cast<CollectionViewCell>(shared_from_this());
    ViewPtr background = selectedBackgroundView_;
    View::animateWithDuration(duration, [background] { background->setAlpha(0); }, [weak, background](bool) {
        auto cell = weak.lock();
        // The cell may be gone or have a new background by now; if it was reselected,
        // setSelected() has already restored the view.
        if (!cell || cell->selectedBackgroundView_ != background) return;
        if (!cell->selected_) cell->updateSelectedBackground();
    });
}

void CollectionViewCell::prepareForReuse() {
    selected_ = false;
    highlighted_ = false;
    updateSelectedBackground();
}

void CollectionViewCell::layoutSubviews() {
    const Rect b = bounds();
    const Rect inside({}, b.size);
    for (const ViewPtr& v : {backgroundView_, selectedBackgroundView_, contentView_})
        if (v) v->setFrame(inside);
    CollectionReusableView::layoutSubviews();
}

}  // namespace platform
