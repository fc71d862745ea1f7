/*
 * Provides the default behaviour of a layout: preparation put off until needed, and single-element
 * lookups built on the rectangle query. invalidateLayout() only sets a flag and asks the view for
 * layout; prepareIfNeeded() later does the work, once for any number of invalidations.
 */
#include "platform/ui/CollectionViewLayout.h"

#include "platform/ui/CollectionView.h"

namespace platform {

namespace {

// Returns the first match from a linear scan, so each lookup costs a full query.
std::optional<CollectionViewLayoutAttributes> findElement(const CollectionViewLayout& layout,
                                                          const std::function<bool(const CollectionViewLayoutAttributes&)>& match) {
    // Content of 100 by 200 is searched from -101 to 201 across and -201 to 401 down.
    Size size = layout.collectionViewContentSize();
    // A margin round the content so that elements pinned or pushed past its edges are found as well.
    Rect all(-size.width - 1, -size.height - 1, size.width * 3 + 2, size.height * 3 + 2);
    for (const auto& attributes : layout.layoutAttributesForElementsInRect(all))
        if (match(attributes)) return attributes;
    return std::nullopt;
}

}  // namespace

std::optional<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath) const {
    return findElement(*this, [&](const CollectionViewLayoutAttributes& a) { return a.isCell() && a.indexPath == indexPath; });
}

std::optional<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, const IndexPath& indexPath) const {
    return findElement(*this, [&](const CollectionViewLayoutAttributes& a) {
        return a.representedElementCategory == CollectionElementCategory::SupplementaryView &&
               a.representedElementKind == kind && a.indexPath == indexPath;
    });
}

void CollectionViewLayout::invalidateLayout() {
    needsPrepare_ = true;
    if (collectionView_) collectionView_->setNeedsLayout();
}

void CollectionViewLayout::prepareIfNeeded() {
    if (!needsPrepare_) return;
    // Cleared before the call so that an invalidation made during prepareLayout() is not lost.
    needsPrepare_ = false;
    prepareLayout();
}

}  // namespace platform
