/*
 * Computes the frames of a flow layout once per preparation and answers queries from them.
 * prepareLayout() walks the sections with one running position along the scroll axis and stores
 * header, body, item and footer rectangles in sections_, so it has to run before any lookup can
 * find something. Pinned headers and footers are the exception: their stored frames stay at the
 * natural place, and pinned() shifts them at query time from the current visible bounds. Property
 * setters invalidate the layout, which leads to a new walk.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>

#include "platform/ui/CollectionView.h"

namespace platform {

namespace {

// Setters invalidate only on a change.
template <class T>
void change(CollectionViewLayout& layout, T& field, const T& value) {
    if (field == value) return;
    field = value;
    layout.invalidateLayout();
}

// Geometry along the scroll axis ("main") and across it ("cross"), so that one walk serves both directions.
struct Axes {
    bool horizontal;
    double main(Size s) const { return horizontal ? s.width : s.height; }
    double cross(Size s) const { return horizontal ? s.height : s.width; }
    // Arguments are in axis order, not x and y: when vertical, rect(20, 0, 44, 320) becomes x 0, y
    // 20, width 320, height 44.
    Rect rect(double mainPos, double crossPos, double mainLen, double crossLen) const {
        return horizontal ? Rect(mainPos, crossPos, mainLen, crossLen) : Rect(crossPos, mainPos, crossLen, mainLen);
    }
    // Insets as leading / trailing along each axis.
    double mainStart(const EdgeInsets& i) const { return horizontal ? i.left : i.top; }
    double mainEnd(const EdgeInsets& i) const { return horizontal ? i.right : i.bottom; }
    double crossStart(const EdgeInsets& i) const { return horizontal ? i.top : i.left; }
    double crossEnd(const EdgeInsets& i) const { return horizontal ? i.bottom : i.right; }
    double mainMin(const Rect& r) const { return horizontal ? r.minX() : r.minY(); }
    double mainMax(const Rect& r) const { return horizontal ? r.maxX() : r.maxY(); }
};

}  // namespace

void CollectionViewFlowLayout::setScrollDirection(CollectionViewScrollDirection d) { change(*this, scrollDirection_, d); }
void CollectionViewFlowLayout::setItemSize(Size size) { change(*this, itemSize_, size); }
void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) { change(*this, lineSpacing_, spacing); }
void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) { change(*this, interitemSpacing_, spacing); }
void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& inset) { change(*this, sectionInset_, inset); }
void CollectionViewFlowLayout::setHeaderReferenceSize(Size size) { change(*this, headerSize_, size); }
void CollectionViewFlowLayout::setFooterReferenceSize(Size size) { change(*this, footerSize_, size); }
void CollectionViewFlowLayout::setSectionHeadersPinToVisibleBounds(bool pin) { change(*this, pinHeaders_, pin); }
void CollectionViewFlowLayout::setSectionFootersPinToVisibleBounds(bool pin) { change(*this, pinFooters_, pin); }

void CollectionViewFlowLayout::prepareLayout() {
    // Clearing comes before the view check, so a layout without a collection view reports no
    // elements instead of stale ones.
    sections_.clear();
    contentSize_ = {};
    CollectionView* view = collectionView();
    if (!view) return;
    const Axes ax{scrollDirection_ == CollectionViewScrollDirection::Horizontal};
    auto flow = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(view->collectionDelegate());
    const Size bounds = view->bounds().size;
    // Kept so that shouldInvalidateLayoutForBoundsChange() can tell a resize from a scroll.
    preparedSize_ = bounds;
    const double crossLength = ax.cross(bounds);

    double pos = 0;
    const int64_t sectionCount = view->numberOfSections();
    for (int64_t s = 0; s < sectionCount; ++s) {
        Section section;
        // The delegate is asked only when the cast succeeded, and an empty answer falls back to
        // the property. A delegate answer of zero still counts as an answer.
        auto answer = [&](auto fromDelegate, auto fallback) {
            if (flow)
                if (auto value = fromDelegate()) return *value;
            return fallback;
        };
        const EdgeInsets inset = answer([&] { return flow->insetForSectionAtIndex(*view, s); }, sectionInset_);
        const double lineSpacing = answer([&] { return flow->minimumLineSpacingForSectionAtIndex(*view, s); }, lineSpacing_);
        const double itemSpacing =
            answer([&] { return flow->minimumInteritemSpacingForSectionAtIndex(*view, s); }, interitemSpacing_);
        const Size header = answer([&] { return flow->referenceSizeForHeaderInSection(*view, s); }, headerSize_);
        const Size footer = answer([&] { return flow->referenceSizeForFooterInSection(*view, s); }, footerSize_);

        // Only the length along the scroll axis matters; the cross size is replaced by the full
        // cross length. A length of zero or less gives a null rectangle, which later code reads as
        // "no header", and moves the position by nothing.
        section.header = ax.main(header) > 0 ? ax.rect(pos, 0, ax.main(header), crossLength) : Rect::null();
        pos += std::max(0.0, ax.main(header));
        // Taken before the inset is added, so the body covers both insets and an empty section
        // still has its inset space.
        const double bodyStart = pos;
        pos += ax.mainStart(inset);

        // Lines: as many items as fit across, at least one.
        const double crossStart = ax.crossStart(inset);
        const double room = crossLength - crossStart - ax.crossEnd(inset);
        const int64_t count = view->numberOfItemsInSection(s);
        std::vector<Size> sizes(size_t(std::max<int64_t>(count, 0)));
        for (int64_t i = 0; i < count; ++i)
            sizes[size_t(i)] = answer([&] { return flow->sizeForItemAtIndexPath(*view, IndexPath{s, i}); }, itemSize_);
        size_t first = 0;
        bool firstLine = true;
        while (first < sizes.size()) {
            // The first item is accepted without a width check, so one wider than the room gets
            // its own line and the loop still advances.
            size_t end = first + 1;
            double used = ax.cross(sizes[first]);
            // With room 320, items 100 across and spacing 10, the used length grows 100, 210, 320
            // and the third item just fits. The tiny tolerance keeps rounding in fractional sizes
            // from pushing such an item to the next line.
            while (end < sizes.size() && used + itemSpacing + ax.cross(sizes[end]) <= room + 1e-9)
                used += itemSpacing + ax.cross(sizes[end++]);
            double lineLength = 0;
            for (size_t i = first; i < end; ++i) lineLength = std::max(lineLength, ax.main(sizes[i]));
            if (!firstLine) pos += lineSpacing;
            firstLine = false;
            const size_t n = end - first;
            // Three items of 90 in a room of 320 with spacing 10 use 290, so the spare 30 widens
            // each of the two gaps to 25. The section's last line keeps the plain spacing, and the
            // check on n avoids dividing by zero for a single item.
            const double gap = (end < sizes.size() && n > 1) ? itemSpacing + (room - used) / double(n - 1) : itemSpacing;
            double at = crossStart;
            for (size_t i = first; i < end; ++i) {
                const Size sz = sizes[i];
                // Shorter items are centred in the line's thickness: a 30 long item in a 50 long
                // line starts 10 further on.
                section.items.push_back(ax.rect(pos + (lineLength - ax.main(sz)) / 2, at, ax.main(sz), ax.cross(sz)));
                at += ax.cross(sz) + gap;
            }
            pos += lineLength;
            first = end;
        }
        pos += ax.mainEnd(inset);
        section.body = ax.rect(bodyStart, 0, pos - bodyStart, crossLength);
        section.footer = ax.main(footer) > 0 ? ax.rect(pos, 0, ax.main(footer), crossLength) : Rect::null();
        pos += std::max(0.0, ax.main(footer));
        sections_.push_back(std::move(section));
    }
    // Across the axis the content is exactly as large as the bounds, even if items reach further.
    contentSize_ = ax.horizontal ? Size(pos, bounds.height) : Size(bounds.width, pos);
}

// Moves a header or footer along the scroll axis only, clamping it first to the visible edge
// inside the content inset and then to its own section.
Rect CollectionViewFlowLayout::pinned(Rect frame, const Section& section, bool header) const {
    CollectionView* view = collectionView();
    if (!view) return frame;
    const Axes ax{scrollDirection_ == CollectionViewScrollDirection::Horizontal};
    const Rect visible = view->visibleBoundsInLayout();
    const EdgeInsets inset = view->adjustedContentInset();
    const double length = ax.main(frame.size);
    // The section's whole extent along the axis, header and footer included.
    const double sectionStart = section.header.isNull() ? ax.mainMin(section.body) : ax.mainMin(section.header);
    const double sectionEnd = section.footer.isNull() ? ax.mainMax(section.body) : ax.mainMax(section.footer);
    double at;
    if (header) {
        const double edge = ax.mainMin(visible) + ax.mainStart(inset);
        // The outer min lets the section's end push the header out: with natural start 100, edge
        // 480, length 40 and section end 500, the header sits at 460 instead of 480.
        at = std::min(std::max(ax.mainMin(frame), edge), sectionEnd - length);
    } else {
        const double edge = ax.mainMax(visible) - ax.mainEnd(inset) - length;
        // The mirror case: a footer naturally at 700 with its edge at 560 is lifted to 560, but
        // never above the section's start.
        at = std::max(std::min(ax.mainMin(frame), edge), sectionStart);
    }
    return ax.horizontal ? Rect(at, frame.minY(), frame.width(), frame.height())
                         : Rect(frame.minX(), at, frame.width(), frame.height());
}

// The caller must pass a prepared section whose header or footer is not null; neither is checked
// here.
CollectionViewLayoutAttributes CollectionViewFlowLayout::supplementary(const std::string& kind, int64_t s) const {
    const Section& section = sections_[size_t(s)];
    const bool header = kind == kCollectionElementKindSectionHeader;
    Rect frame = header ? section.header : section.footer;
    auto attributes = CollectionViewLayoutAttributes::forSupplementaryView(kind, IndexPath{s, 0}, frame);
    if (header ? pinHeaders_ : pinFooters_) {
        attributes.frame = pinned(frame, section, header);
        // The higher index applies whenever pinning is enabled, even while the element rests at
        // its natural place.
        attributes.zIndex = 1024;
    } else {
        attributes.zIndex = 10;
    }
    return attributes;
}

std::vector<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const Rect& rect) const {
    std::vector<CollectionViewLayoutAttributes> out;
    for (size_t s = 0; s < sections_.size(); ++s) {
        const Section& section = sections_[s];
        for (const char* kind : {kCollectionElementKindSectionHeader, kCollectionElementKindSectionFooter}) {
            // Comparing pointers is enough because the loop takes its values from these same
            // constants.
            const bool header = kind == kCollectionElementKindSectionHeader;
            if ((header ? section.header : section.footer).isNull()) continue;
            auto attributes = supplementary(kind, int64_t(s));
            // Tested after pinning, since a pinned header can be in the rectangle while its
            // natural frame is far outside.
            if (attributes.frame.intersects(rect)) out.push_back(std::move(attributes));
        }
        Rect extent = section.body;
        if (!extent.intersects(rect) && !section.items.empty()) {
            // Items can reach past the body across the axis only (negative insets); check them too.
            Rect all = section.items.front();
            for (const Rect& r : section.items) all = all.unionWith(r);
            // Skips only the section's cells; its header and footer were handled above.
            if (!all.intersects(rect)) continue;
        }
        for (size_t i = 0; i < section.items.size(); ++i)
            if (section.items[i].intersects(rect))
                out.push_back(CollectionViewLayoutAttributes::forCell(IndexPath{int64_t(s), int64_t(i)}, section.items[i]));
    }
    return out;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath) const {
    // Index paths outside the last prepared sections or items yield no attributes, which also
    // covers queries made before the first preparation.
    if (indexPath.section < 0 || size_t(indexPath.section) >= sections_.size()) return std::nullopt;
    const auto& items = sections_[size_t(indexPath.section)].items;
    if (indexPath.row < 0 || size_t(indexPath.row) >= items.size()) return std::nullopt;
    return CollectionViewLayoutAttributes::forCell(indexPath, items[size_t(indexPath.row)]);
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, const IndexPath& indexPath) const {
    if (indexPath.section < 0 || size_t(indexPath.section) >= sections_.size()) return std::nullopt;
    const Section& section = sections_[size_t(indexPath.section)];
    // The null checks uphold what supplementary() requires. The row is ignored, and the result
    // carries row 0.
    if (kind == kCollectionElementKindSectionHeader && !section.header.isNull()) return supplementary(kind, indexPath.section);
    if (kind == kCollectionElementKindSectionFooter && !section.footer.isNull()) return supplementary(kind, indexPath.section);
    return std::nullopt;
}

bool CollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const {
    // Without pinning, a change of origin alone keeps the cached frames valid.
    return pinHeaders_ || pinFooters_ || newBounds.size != preparedSize_;
}

}  // namespace platform
