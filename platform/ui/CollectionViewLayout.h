#pragma once
// CollectionViewLayout: what places the elements of a collection view (the platform's
// UICollectionViewLayout). A subclass answers the hooks below; the collection view asks for the elements of
// the rectangle it shows and builds views for those alone, so a layout of thousands of items costs only the
// cells in view.
//
// The cycle: invalidateLayout() marks the layout; before the collection view next reads it, prepareLayout()
// runs once, then collectionViewContentSize() and layoutAttributesForElementsInRect(). On every bounds change
// (scrolling, resizing) shouldInvalidateLayoutForBoundsChange() decides whether the layout is prepared again.
// When a drag ends, targetContentOffsetForProposedContentOffset() may move the resting offset (snapping),
// before the collection view's delegate sees it.
//
// Right to left: when flipsHorizontallyInOppositeLayoutDirection() answers yes and the collection view runs
// right to left, the collection view mirrors every frame across the content width; the layout itself always
// works left to right.
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"

namespace platform {

class CollectionView;

class CollectionViewLayout : public Object {
public:
    ~CollectionViewLayout() override = default;
    std::string className() const override { return "UICollectionViewLayout"; }

    // The collection view that shows this layout (none before it is given to one).
    CollectionView* collectionView() const { return collectionView_; }

    // ---- Hooks for subclasses ----
    virtual void prepareLayout() {}
    virtual Size collectionViewContentSize() const { return {}; }
    virtual std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect) const {
        (void)rect;
        return {};
    }
    // Default: the cell's entry among the elements of the whole content.
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath) const;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, const IndexPath& indexPath) const;
    virtual bool shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const {
        (void)newBounds;
        return false;
    }
    // `velocity` in points per millisecond, as the scroll view measures it.
    virtual Point targetContentOffsetForProposedContentOffset(Point proposedContentOffset, Point velocity) const {
        (void)velocity;
        return proposedContentOffset;
    }
    virtual bool flipsHorizontallyInOppositeLayoutDirection() const { return false; }

    // Marks the layout for another prepareLayout() and the collection view for another layout pass.
    virtual void invalidateLayout();

    // ---- Used by the collection view ----
    bool needsPrepare() const { return needsPrepare_; }
    // Runs prepareLayout() when the layout was invalidated since the last time.
    void prepareIfNeeded();

private:
    friend class CollectionView;
    CollectionView* collectionView_ = nullptr;
    bool needsPrepare_ = true;
};

}  // namespace platform
