#pragma once
// CollectionViewLayoutAttributes: where and how a layout shows one element of a collection view (a cell, or a
// supplementary view such as a section header) — frame, transform, alpha, stacking order and visibility.
#include <cstdint>
#include <string>

#include "platform/graphics/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace platform {

// The platform's raw values.
enum class CollectionElementCategory : int64_t { Cell = 0, SupplementaryView = 1, DecorationView = 2 };

// The kinds of the flow layout's supplementary views.
inline constexpr const char* kCollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
inline constexpr const char* kCollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

struct CollectionViewLayoutAttributes {
    CollectionElementCategory representedElementCategory = CollectionElementCategory::Cell;
    // Empty for cells.
    std::string representedElementKind;
    IndexPath indexPath;
    // The untransformed frame; the transform applies about its centre.
    Rect frame;
    AffineTransform transform;
    double alpha = 1;
    int64_t zIndex = 0;
    bool hidden = false;

    static CollectionViewLayoutAttributes forCell(IndexPath indexPath, Rect frame = {}) {
        CollectionViewLayoutAttributes a;
        a.indexPath = indexPath;
        a.frame = frame;
        return a;
    }
    static CollectionViewLayoutAttributes forSupplementaryView(std::string kind, IndexPath indexPath, Rect frame = {}) {
        CollectionViewLayoutAttributes a;
        a.representedElementCategory = CollectionElementCategory::SupplementaryView;
        a.representedElementKind = std::move(kind);
        a.indexPath = indexPath;
        a.frame = frame;
        return a;
    }
    Point center() const { return frame.center(); }
    void setCenter(Point c) { frame.origin = {c.x - frame.size.width / 2, c.y - frame.size.height / 2}; }
    Size size() const { return frame.size; }
    bool isCell() const { return representedElementCategory == CollectionElementCategory::Cell; }
    bool operator==(const CollectionViewLayoutAttributes&) const = default;
};

}  // namespace platform
