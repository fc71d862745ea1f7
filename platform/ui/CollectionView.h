#pragma once
// CollectionView: a scroll view that shows items in sections placed by a layout (the platform's
// UICollectionView).
//
// Cells and supplementary views are registered by reuse identifier with a factory (a class or a named
// interface file of ViewFactory) and dequeued by the data source. Only the elements that the layout puts in
// the visible bounds exist as views; the rest wait in the reuse queues, so a few dozen cells serve thousands
// of items. Reloading asks the data source again, without animation, at the next layout pass (or at once
// through layoutIfNeeded()).
//
// The background view fills the visible bounds behind every cell. Selection is single: a tap on a cell
// selects it (the delegate may refuse) and deselects the one before. A drag's resting offset goes to the
// layout's targetContentOffsetForProposedContentOffset first, then to the delegate's
// scrollViewWillEndDragging. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/ScrollView.h"

namespace platform {

class CollectionView;
class TapGestureRecognizer;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int64_t numberOfSectionsInCollectionView(CollectionView& collectionView) {
        (void)collectionView;
        return 1;
    }
    virtual int64_t numberOfItemsInSection(CollectionView& collectionView, int64_t section) = 0;
    // A cell dequeued from the collection view and configured for the item.
    virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& collectionView,
                                                                       const IndexPath& indexPath) = 0;
    // A supplementary view dequeued from the collection view (none: nothing is shown there).
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(CollectionView& collectionView,
                                                                                      const std::string& kind,
                                                                                      const IndexPath& indexPath) {
        (void)collectionView, (void)kind, (void)indexPath;
        return nullptr;
    }
};

// The collection view's delegate is its scroll view's delegate too.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual bool collectionViewShouldSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView, (void)indexPath;
        return true;
    }
    virtual void collectionViewDidSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView, (void)indexPath;
    }
    virtual void collectionViewDidDeselectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView, (void)indexPath;
    }
    virtual void collectionViewWillDisplayCell(CollectionView& collectionView, CollectionViewCell& cell,
                                               const IndexPath& indexPath) {
        (void)collectionView, (void)cell, (void)indexPath;
    }
    virtual void collectionViewDidEndDisplayingCell(CollectionView& collectionView, CollectionViewCell& cell,
                                                    const IndexPath& indexPath) {
        (void)collectionView, (void)cell, (void)indexPath;
    }
};

// What a flow layout asks its collection view's delegate; an empty answer takes the layout's own value.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    virtual std::optional<Size> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView, (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView, int64_t section) {
        (void)collectionView, (void)section;
        return std::nullopt;
    }
    virtual std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView& collectionView, int64_t section) {
        (void)collectionView, (void)section;
        return std::nullopt;
    }
    virtual std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView& collectionView,
                                                                           int64_t section) {
        (void)collectionView, (void)section;
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForHeaderInSection(CollectionView& collectionView, int64_t section) {
        (void)collectionView, (void)section;
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForFooterInSection(CollectionView& collectionView, int64_t section) {
        (void)collectionView, (void)section;
        return std::nullopt;
    }
};

// Where scrolling to an item puts it (bit mask, the platform's values).
enum CollectionViewScrollPosition : uint32_t {
    kCollectionViewScrollPositionNone = 0,
    kCollectionViewScrollPositionTop = 1u << 0,
    kCollectionViewScrollPositionCenteredVertically = 1u << 1,
    kCollectionViewScrollPositionBottom = 1u << 2,
    kCollectionViewScrollPositionLeft = 1u << 3,
    kCollectionViewScrollPositionCenteredHorizontally = 1u << 4,
    kCollectionViewScrollPositionRight = 1u << 5,
};

class CollectionView : public ScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
    using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>()>;
    // How long an animated deselection fades the selected background.
    static constexpr double kDeselectAnimationDuration = 0.25;

    CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    ~CollectionView() override;
    std::string className() const override { return "UICollectionView"; }

    // ---- Data source and delegate ----
    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    std::weak_ptr<CollectionViewDataSource> dataSource() const { return dataSource_; }
    // Also the scroll view's delegate.
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);
    std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return delegate_.lock(); }

    // ---- Registration and reuse ----
    void registerCellClass(CellFactory factory, const std::string& reuseIdentifier);
    template <class T>
    void registerClass(const std::string& reuseIdentifier) {
        registerCellClass([] { return std::make_shared<T>(); }, reuseIdentifier);
    }
    // A cell built by ViewFactory under `nibName`.
    void registerNib(const std::string& nibName, const std::string& reuseIdentifier);
    void registerSupplementaryViewClass(SupplementaryFactory factory, const std::string& kind,
                                        const std::string& reuseIdentifier);
    template <class T>
    void registerClassForSupplementaryView(const std::string& kind, const std::string& reuseIdentifier) {
        registerSupplementaryViewClass([] { return std::make_shared<T>(); }, kind, reuseIdentifier);
    }
    // A waiting cell of the identifier, or a new one; throws std::logic_error for an unregistered identifier.
    std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(const std::string& reuseIdentifier,
                                                                               const IndexPath& indexPath);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryViewOfKind(const std::string& kind,
                                                                                   const std::string& reuseIdentifier,
                                                                                   const IndexPath& indexPath);

    // ---- Reloading ----
    // Also clears the selection.
    void reloadData();
    // The items' cells are asked for again (those in view at once, the others when they come into view).
    void reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    int64_t numberOfSections();
    int64_t numberOfItemsInSection(int64_t section);

    // ---- Layout ----
    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return layout_; }
    // Takes the new layout at once (there is no animated change of layouts here).
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout, bool animated = false);
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const IndexPath& indexPath);
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryElementOfKind(
        const std::string& kind, const IndexPath& indexPath);
    // The visible bounds as the layout sees them (mirrored across the content width when the collection
    // view mirrors the layout's frames).
    Rect visibleBoundsInLayout() const;
    const ViewPtr& backgroundView() const { return backgroundView_; }
    void setBackgroundView(ViewPtr view);

    // ---- Visible elements ----
    // The cell shown for the item; none when it is not in view.
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath) const;
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    // In index path order.
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell) const;
    // The item whose cell is under the point (content coordinates).
    std::optional<IndexPath> indexPathForItemAtPoint(Point point) const;
    std::shared_ptr<CollectionReusableView> supplementaryViewForElementKind(const std::string& kind,
                                                                            const IndexPath& indexPath) const;

    // ---- Selection ----
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    // Selects by code (the delegate hears nothing), deselecting any other, and scrolls as asked.
    void selectItemAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated, uint32_t scrollPosition);
    // Animated: the selected background fades out.
    void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);

    // ---- Scrolling ----
    // Brings the item to the position asked for on each axis (none: the least scroll that shows it),
    // within the offsets the content may rest at.
    void scrollToItemAtIndexPath(const IndexPath& indexPath, uint32_t scrollPosition, bool animated);

    void layoutSubviews() override;
    void didMoveToSuperview() override;
    void didMoveToWindow() override;

protected:
    void contentOffsetChanged() override;

private:
    class Forwarder;
    struct SupplementaryKey {
        std::string kind;
        IndexPath indexPath;
        auto operator<=>(const SupplementaryKey&) const = default;
    };
    std::shared_ptr<CollectionViewDataSource> dataSourceLocked() const { return dataSource_.lock(); }
    void reloadCountsIfNeeded();
    bool isValid(const IndexPath& indexPath);
    // Lays out the elements in view: prepares the layout when needed, builds, places and recycles views.
    void layoutVisibleElements();
    std::vector<CollectionViewLayoutAttributes> attributesInRect(const Rect& rect);
    CollectionViewLayoutAttributes mirrored(CollectionViewLayoutAttributes attributes) const;
    bool mirrors() const;
    void recycleCell(const IndexPath& indexPath);
    void recycleAll();
    void placeBackgroundView();
    void attachTap();
    void handleTap(TapGestureRecognizer& tap);
    void selectForUser(const IndexPath& indexPath);
    void applySelection(const IndexPath& indexPath, bool selected, bool animated);
    Point targetOffset(Point proposed, Point velocity) const;

    std::shared_ptr<CollectionViewLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
    std::shared_ptr<Forwarder> forwarder_;

    std::map<std::string, CellFactory> cellFactories_;
    std::map<std::string, SupplementaryFactory> supplementaryFactories_;  // by kind + "\n" + identifier
    std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> cellQueue_;
    std::map<std::string, std::vector<std::shared_ptr<CollectionReusableView>>> supplementaryQueue_;

    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> visibleCells_;
    std::map<SupplementaryKey, std::shared_ptr<CollectionReusableView>> visibleSupplementary_;
    std::vector<IndexPath> staleItems_;  // reloaded while in view: asked for again at the next pass

    std::optional<std::vector<int64_t>> counts_;  // items per section; none: ask the data source
    std::optional<IndexPath> selected_;
    bool allowsSelection_ = true;
    bool needsReload_ = false;
    bool laidOut_ = false;
    bool inLayout_ = false;
    Rect lastBounds_;
    ViewPtr backgroundView_;
    std::shared_ptr<TapGestureRecognizer> tap_;
};

}  // namespace platform
