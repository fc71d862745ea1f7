#pragma once
// CollectionReusableView and CollectionViewCell: the views a collection view shows and reuses (the
// platform's UICollectionReusableView and UICollectionViewCell).
//
// A cell holds a content view (where its own subviews go) over an optional background view; while selected
// its selected-background view shows between the two. A view leaving the screen goes to its collection
// view's reuse queue and hears prepareForReuse() when it is dequeued again.
#include <string>

#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/View.h"

namespace platform {

class CollectionReusableView : public View {
public:
    explicit CollectionReusableView(const Rect& frame = Rect()) : View(frame) {}
    std::string className() const override { return "UICollectionReusableView"; }

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    virtual void prepareForReuse() {}
    // Takes the frame, transform, alpha, stacking order and visibility of the attributes.
    virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes);

private:
    friend class CollectionView;
    std::string reuseIdentifier_;
};

class CollectionViewCell : public CollectionReusableView {
public:
    explicit CollectionViewCell(const Rect& frame = Rect());
    std::string className() const override { return "UICollectionViewCell"; }

    const ViewPtr& contentView() const { return contentView_; }
    const ViewPtr& backgroundView() const { return backgroundView_; }
    void setBackgroundView(ViewPtr view);
    const ViewPtr& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(ViewPtr view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    friend class CollectionView;
    // Deselects with the selected background fading out over `duration`.
    void fadeOutSelection(double duration);
    void updateSelectedBackground();

    ViewPtr contentView_;
    ViewPtr backgroundView_;
    ViewPtr selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace platform
