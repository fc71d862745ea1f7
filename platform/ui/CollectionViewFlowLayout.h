#pragma once
// CollectionViewFlowLayout: items in lines, section after section (the platform's
// UICollectionViewFlowLayout).
//
// Vertical scrolling fills lines left to right and stacks them downwards; horizontal scrolling fills columns
// top to bottom and stacks them rightwards. A section is its header (full width, or full height when
// horizontal), its inset, its lines, the inset's far side and its footer. Within a line the items stand
// `minimumInteritemSpacing` apart (a full line that is not the section's last spreads its spare room evenly
// between its items), centred across the line; lines stand `minimumLineSpacing` apart. Sizes, insets,
// spacings and header and footer sizes come from the collection view's delegate where it is a
// CollectionViewDelegateFlowLayout that answers them, else from the properties here.
//
// Pinned headers (footers) stay inside the visible bounds while any of their section is in view, along the
// scroll axis, vertically or horizontally, stopping at their section's far end; they stand above the cells.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/CollectionViewLayout.h"

namespace platform {

// The platform's raw values.
enum class CollectionViewScrollDirection : int64_t { Vertical = 0, Horizontal = 1 };

class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    std::string className() const override { return "UICollectionViewFlowLayout"; }

    CollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(CollectionViewScrollDirection direction);
    Size itemSize() const { return itemSize_; }
    void setItemSize(Size size);
    double minimumLineSpacing() const { return lineSpacing_; }
    void setMinimumLineSpacing(double spacing);
    double minimumInteritemSpacing() const { return interitemSpacing_; }
    void setMinimumInteritemSpacing(double spacing);
    EdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(const EdgeInsets& inset);
    Size headerReferenceSize() const { return headerSize_; }
    void setHeaderReferenceSize(Size size);
    Size footerReferenceSize() const { return footerSize_; }
    void setFooterReferenceSize(Size size);
    bool sectionHeadersPinToVisibleBounds() const { return pinHeaders_; }
    void setSectionHeadersPinToVisibleBounds(bool pin);
    bool sectionFootersPinToVisibleBounds() const { return pinFooters_; }
    void setSectionFootersPinToVisibleBounds(bool pin);

    void prepareLayout() override;
    Size collectionViewContentSize() const override { return contentSize_; }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, const IndexPath& indexPath) const override;
    // Yes when the size changed, and always while headers or footers are pinned (they move with the bounds).
    bool shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const override;

private:
    struct Section {
        Rect header, footer;  // null: none
        Rect body;            // from the header's end to the footer's start
        std::vector<Rect> items;
    };
    CollectionViewLayoutAttributes supplementary(const std::string& kind, int64_t section) const;
    Rect pinned(Rect frame, const Section& section, bool header) const;

    CollectionViewScrollDirection scrollDirection_ = CollectionViewScrollDirection::Vertical;
    Size itemSize_{50, 50};
    double lineSpacing_ = 10;
    double interitemSpacing_ = 10;
    EdgeInsets sectionInset_;
    Size headerSize_, footerSize_;
    bool pinHeaders_ = false, pinFooters_ = false;

    std::vector<Section> sections_;
    Size contentSize_;
    Size preparedSize_;
};

}  // namespace platform
