/*
 * Shows the elements a layout places in the visible bounds, building views through the data source
 * and recycling those that leave. Reloads, scrolling and layout changes all lead to
 * layoutVisibleElements, which refreshes the item counts, prepares the layout, recycles what left
 * and then places or builds the rest. The layout works in its own coordinates, and frames are
 * mirrored on the way out when the view runs right to left. The selection is kept by index path
 * rather than in the cells, so it outlives recycling. Scroll events reach the delegate through a
 * forwarder.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/ui/Control.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewFactory.h"

namespace platform {

// Stands between the scroll view and the collection view's delegate: the layout chooses the resting offset
// of a drag before the delegate sees it.
class CollectionView::Forwarder : public ScrollViewDelegate {
public:
    explicit Forwarder(CollectionView& owner) : owner_(owner) {}
    void scrollViewDidScroll(ScrollView& s) override { with([&](auto& d) { d.scrollViewDidScroll(s); }); }
    void scrollViewWillBeginDragging(ScrollView& s) override {
        with([&](auto& d) { d.scrollViewWillBeginDragging(s); });
    }
    void scrollViewWillEndDragging(ScrollView& s, Point velocity, Point& target) override {
        // The layout's answer is written into target first, so the delegate receives the adjusted
        // offset and, holding a reference, can still change it.
        target = owner_.targetOffset(target, velocity);
        with([&](auto& d) { d.scrollViewWillEndDragging(s, velocity, target); });
    }
    void scrollViewDidEndDragging(ScrollView& s, bool decelerate) override {
        with([&](auto& d) { d.scrollViewDidEndDragging(s, decelerate); });
    }
    void scrollViewWillBeginDecelerating(ScrollView& s) override {
        with([&](auto& d) { d.scrollViewWillBeginDecelerating(s); });
    }
    void scrollViewDidEndDecelerating(ScrollView& s) override {
        with([&](auto& d) { d.scrollViewDidEndDecelerating(s); });
    }
    void scrollViewDidEndScrollingAnimation(ScrollView& s) override {
        with([&](auto& d) { d.scrollViewDidEndScrollingAnimation(s); });
    }
    ViewPtr viewForZoomingInScrollView(ScrollView& s) override {
        // Stays null when there is no delegate, which then names no view to zoom.
        ViewPtr view;
        with([&](auto& d) { view = d.viewForZoomingInScrollView(s); });
        return view;
    }
    void scrollViewWillBeginZooming(ScrollView& s, View* v) override {
        with([&](auto& d) { d.scrollViewWillBeginZooming(s, v); });
    }
    void scrollViewDidZoom(ScrollView& s) override { with([&](auto& d) { d.scrollViewDidZoom(s); }); }
    void scrollViewDidEndZooming(ScrollView& s, View* v, double scale) override {
        with([&](auto& d) { d.scrollViewDidEndZooming(s, v, scale); });
    }

private:
    template <class F>
    void with(F f) {
        // The lock keeps the delegate alive for the length of the call; once it is gone, events
        // are dropped silently.
        if (auto d = owner_.delegate_.lock()) f(*d);
    }
    CollectionView& owner_;
};

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame, ContentSizedByCode()) {
    // The forwarder stays the scroll view's delegate from here on, as setDelegate of this class
    // replaces only the target it forwards to.
    forwarder_ = std::make_shared<Forwarder>(*this);
    ScrollView::setDelegate(forwarder_);
    // A null layout is replaced by a plain one, so layout_ can be used without a check everywhere
    // else. laidOut_ is still false, so no layout pass runs during construction.
    setCollectionViewLayout(layout ? std::move(layout) : std::make_shared<CollectionViewLayout>());
}

// The tap that selects, attached once something holds the view.
void CollectionView::attachTap() {
    // Both the superview and the window hook call this, and a second recogniser would handle each
    // tap twice.
    if (tap_) return;
    tap_ = std::make_shared<TapGestureRecognizer>([this](GestureRecognizer& g) {
        handleTap(static_cast<TapGestureRecognizer&>(g));
    });
    // Touches go on to the views inside the cells as well; handleTap leaves those on controls
    // alone.
    tap_->setCancelsTouchesInView(false);
    addGestureRecognizer(tap_);
}

void CollectionView::didMoveToSuperview() {
    ScrollView::didMoveToSuperview();
    attachTap();
}

void CollectionView::didMoveToWindow() {
    ScrollView::didMoveToWindow();
    attachTap();
}

CollectionView::~CollectionView() {
    // The layout is shared and may outlive this view. Its back pointer is cleared only if it still
    // points here, since another collection view may have taken the layout over.
    if (layout_ && layout_->collectionView_ == this) layout_->collectionView_ = nullptr;
}

// Hides the scroll view's own setter. The delegate is held weakly, so the caller must keep it
// alive.
void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
    delegate_ = std::move(delegate);
    layout_->invalidateLayout();  // a flow layout reads sizes from the delegate
}

// ---- Registration and reuse ----

namespace {
// The line break keeps pairs apart that would otherwise join to the same text: "a" with "bc" and
// "ab" with "c" give different keys.
std::string supplementaryKey(const std::string& kind, const std::string& identifier) { return kind + "\n" + identifier; }
}  // namespace

void CollectionView::registerCellClass(CellFactory factory, const std::string& reuseIdentifier) {
    cellFactories_[reuseIdentifier] = std::move(factory);
}

void CollectionView::registerNib(const std::string& nibName, const std::string& reuseIdentifier) {
    // The name is captured by value because the factory runs later, whenever the queue of this
    // identifier is empty.
    registerCellClass([nibName] { return ViewFactory::loadAs<CollectionViewCell>(nibName); }, reuseIdentifier);
}

void CollectionView::registerSupplementaryViewClass(SupplementaryFactory factory, const std::string& kind,
                                                    const std::string& reuseIdentifier) {
    supplementaryFactories_[supplementaryKey(kind, reuseIdentifier)] = std::move(factory);
}

namespace {

// A waiting view of the queue, or a new one from the factory registered under `key`.
template <class V, class Factory>
std::shared_ptr<V> takeOrBuild(std::vector<std::shared_ptr<V>>& queue, const std::map<std::string, Factory>& factories,
                               const std::string& key, const std::string& what) {
    // The view recycled last is taken first, and only reused views get prepareForReuse. The
    // factory is looked up only when none is waiting, so a missing registration shows as an
    // exception at that moment.
    if (!queue.empty()) {
        auto view = std::move(queue.back());
        queue.pop_back();
        view->prepareForReuse();
        return view;
    }
    auto factory = factories.find(key);
    if (factory == factories.end()) throw std::logic_error("nothing is registered for " + what);
    auto view = factory->second();
    if (!view) throw std::logic_error("the factory of " + what + " built nothing");
    return view;
}

}  // namespace

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& reuseIdentifier, const IndexPath& indexPath) {
    (void)indexPath;
    auto cell = takeOrBuild(cellQueue_[reuseIdentifier], cellFactories_, reuseIdentifier,
                            "the cell reuse identifier \"" + reuseIdentifier + "\"");
    // The identifier is stamped on the cell because recycleCell later uses it to choose the queue
    // the cell returns to.
    cell->reuseIdentifier_ = reuseIdentifier;
    return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryViewOfKind(
    const std::string& kind, const std::string& reuseIdentifier, const IndexPath& indexPath) {
    (void)indexPath;
    const std::string key = supplementaryKey(kind, reuseIdentifier);
    auto view = takeOrBuild(supplementaryQueue_[key], supplementaryFactories_, key,
                            kind + " views of \"" + reuseIdentifier + "\"");
    view->reuseIdentifier_ = reuseIdentifier;
    return view;
}

// ---- Reloading ----

void CollectionView::reloadData() {
    // Only marks the work: the old cells stay on screen until the next pass, while the counts are
    // asked for anew by whoever needs them first. The delegate isn't told that the selection is
    // gone.
    counts_.reset();
    selected_.reset();
    needsReload_ = true;
    layout_->invalidateLayout();
    setNeedsLayout();
}

// The item counts are kept, so this suits changed contents, not added or removed items. Items out
// of view need no mark, as they have no cell and the data source is asked when they appear. Called
// during a layout pass, the marks wait for the next one.
void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
    for (const IndexPath& ip : indexPaths)
        if (visibleCells_.count(ip)) staleItems_.push_back(ip);
    layout_->invalidateLayout();
    layoutVisibleElements();
}

void CollectionView::reloadCountsIfNeeded() {
    // The counts hold until reloadData drops them. Without a data source an empty list is stored
    // too, so one set later is asked for its counts only after reloadData. Negative answers count
    // as zero.
    if (counts_) return;
    std::vector<int64_t> counts;
    if (auto ds = dataSourceLocked()) {
        const int64_t sections = std::max<int64_t>(0, ds->numberOfSectionsInCollectionView(*this));
        for (int64_t s = 0; s < sections; ++s)
            counts.push_back(std::max<int64_t>(0, ds->numberOfItemsInSection(*this, s)));
    }
    counts_ = std::move(counts);
}

int64_t CollectionView::numberOfSections() {
    reloadCountsIfNeeded();
    return int64_t(counts_->size());
}

int64_t CollectionView::numberOfItemsInSection(int64_t section) {
    reloadCountsIfNeeded();
    // An unknown section has no items, which lets isValid reject a bad section and a bad row with
    // one comparison.
    if (section < 0 || size_t(section) >= counts_->size()) return 0;
    return (*counts_)[size_t(section)];
}

bool CollectionView::isValid(const IndexPath& ip) {
    return ip.row >= 0 && ip.row < numberOfItemsInSection(ip.section);
}

// ---- Layout ----

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout, bool animated) {
    (void)animated;
    // Null is ignored, which keeps layout_ set at all times.
    if (!layout || layout == layout_) return;
    if (layout_ && layout_->collectionView_ == this) layout_->collectionView_ = nullptr;
    layout_ = std::move(layout);
    layout_->collectionView_ = this;
    layout_->invalidateLayout();
    // Before the first pass there is nothing to rearrange, and layoutSubviews will do the work.
    // Later the cells in view are kept and simply receive their new frames.
    if (laidOut_) layoutVisibleElements();
}

bool CollectionView::mirrors() const { return layout_->flipsHorizontallyInOppositeLayoutDirection() && isRightToLeft(); }

CollectionViewLayoutAttributes CollectionView::mirrored(CollectionViewLayoutAttributes a) const {
    if (!mirrors()) return a;
    const double width = layout_->collectionViewContentSize().width;
    // The right edge becomes the left one: in content 300 wide, a frame from 10 to 60 starts at
    // 300 - 60 = 240 and ends at 290, again 10 from its side.
    a.frame.origin.x = width - a.frame.maxX();
    return a;
}

Rect CollectionView::visibleBoundsInLayout() const {
    Rect visible = bounds();
    // Only the origin moves, the width stays: bounds from 0 to 100 in content 300 wide become 200
    // to 300.
    if (mirrors()) visible.origin.x = layout_->collectionViewContentSize().width - visible.maxX();
    return visible;
}

std::vector<CollectionViewLayoutAttributes> CollectionView::attributesInRect(const Rect& rect) {
    // The rectangle is turned into the layout's coordinates for the query, and the frames found
    // are turned back for the views. Doing only one of the two would fetch elements from the wrong
    // end.
    Rect query = rect;
    if (mirrors()) query.origin.x = layout_->collectionViewContentSize().width - rect.maxX();
    auto all = layout_->layoutAttributesForElementsInRect(query);
    for (auto& a : all) a = mirrored(std::move(a));
    return all;
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItemAtIndexPath(const IndexPath& ip) {
    // Lets callers ask before the first pass or after an invalidation, when the layout isn't
    // prepared yet.
    reloadCountsIfNeeded();
    layout_->prepareIfNeeded();
    auto a = layout_->layoutAttributesForItemAtIndexPath(ip);
    if (a) a = mirrored(std::move(*a));
    return a;
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForSupplementaryElementOfKind(
    const std::string& kind, const IndexPath& ip) {
    reloadCountsIfNeeded();
    layout_->prepareIfNeeded();
    auto a = layout_->layoutAttributesForSupplementaryViewOfKind(kind, ip);
    if (a) a = mirrored(std::move(*a));
    return a;
}

void CollectionView::setBackgroundView(ViewPtr view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) insertSubviewAt(backgroundView_, 0);
    placeBackgroundView();
}

void CollectionView::placeBackgroundView() {
    if (!backgroundView_) return;
    // The origin of the bounds moves with the scroll offset, so the view must be placed again
    // after scrolling to stay fixed on screen; each layout pass ends with this call.
    backgroundView_->setFrame(bounds());
    // Keeps it behind the cells whatever the order of the subviews.
    backgroundView_->layer().setZPosition(-1e9);
}

// A path with no cell in view is ignored, so duplicates do no harm. The argument must not refer to
// a key inside visibleCells_, because the entry is erased before the delegate is given the path;
// callers pass copies.
void CollectionView::recycleCell(const IndexPath& ip) {
    auto it = visibleCells_.find(ip);
    if (it == visibleCells_.end()) return;
    auto cell = it->second;
    visibleCells_.erase(it);
    cell->removeFromSuperview();
    if (auto d = delegate_.lock()) d->collectionViewDidEndDisplayingCell(*this, *cell, ip);
    // Queued only after the delegate call, so a dequeue made from that callback can't take this
    // cell while it is still being reported.
    cellQueue_[cell->reuseIdentifier()].push_back(cell);
}

void CollectionView::recycleAll() {
    // The paths are copied first, since recycleCell erases from the map that would otherwise be
    // walked.
    std::vector<IndexPath> cells;
    for (const auto& [ip, cell] : visibleCells_) cells.push_back(ip);
    for (const IndexPath& ip : cells) recycleCell(ip);
    for (auto& [key, view] : visibleSupplementary_) {
        view->removeFromSuperview();
        supplementaryQueue_[supplementaryKey(key.kind, view->reuseIdentifier())].push_back(view);
    }
    visibleSupplementary_.clear();
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // lastBounds_ still holds the size of the previous pass here; layoutVisibleElements updates
    // it. Changes of the offset alone are put to the layout in contentOffsetChanged.
    if (bounds().size != lastBounds_.size && layout_->shouldInvalidateLayoutForBoundsChange(bounds()))
        layout_->invalidateLayout();
    layoutVisibleElements();
}

void CollectionView::contentOffsetChanged() {
    ScrollView::contentOffsetChanged();
    // Offset changes made during a pass are left to that pass, which reads the bounds after it has
    // set the content size.
    if (!laidOut_ || inLayout_) return;
    if (layout_->shouldInvalidateLayoutForBoundsChange(bounds())) layout_->needsPrepare_ = true;
    layoutVisibleElements();
}

void CollectionView::layoutVisibleElements() {
    // Callbacks to the data source, the delegate or the scroll view may lead back here, and a
    // nested pass would change the maps while they are in use. The guard object below clears the
    // flag on exceptions too, such as the one for a missing cell.
    if (inLayout_) return;
    inLayout_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{inLayout_};
    laidOut_ = true;
    lastBounds_ = bounds();

    reloadCountsIfNeeded();
    layout_->prepareIfNeeded();
    const Size size = layout_->collectionViewContentSize();
    if (size != contentSize()) setContentSize(size);
    if (needsReload_) {
        // Cleared before recycling, so a reload requested by a delegate callback meanwhile is kept
        // for the next pass. The stale marks can go, as every cell is recycled anyway.
        needsReload_ = false;
        staleItems_.clear();
        recycleAll();
    }
    // With its cell gone, a stale item that is still in view is treated below like a new one, and
    // the data source is asked again.
    for (const IndexPath& ip : staleItems_) recycleCell(ip);
    staleItems_.clear();

    const auto elements = attributesInRect(bounds());
    std::set<IndexPath> cellsInView;
    std::set<SupplementaryKey> supplementaryInView;
    for (const auto& a : elements) {
        if (a.isCell()) cellsInView.insert(a.indexPath);
        else if (a.representedElementCategory == CollectionElementCategory::SupplementaryView)
            supplementaryInView.insert({a.representedElementKind, a.indexPath});
    }
    // Leaving views are recycled before new ones are built, so a row scrolling out can supply the
    // cells for the row scrolling in.
    std::vector<IndexPath> leaving;
    for (const auto& [ip, cell] : visibleCells_)
        if (!cellsInView.count(ip)) leaving.push_back(ip);
    for (const IndexPath& ip : leaving) recycleCell(ip);
    for (auto it = visibleSupplementary_.begin(); it != visibleSupplementary_.end();) {
        if (supplementaryInView.count(it->first)) {
            ++it;
            continue;
        }
        it->second->removeFromSuperview();
        supplementaryQueue_[supplementaryKey(it->first.kind, it->second->reuseIdentifier())].push_back(it->second);
        // erase returns the next entry; the loop can't advance an iterator to a removed one.
        it = visibleSupplementary_.erase(it);
    }

    // Locked once, so the data source stays alive through the whole loop.
    auto ds = dataSourceLocked();
    for (const auto& a : elements) {
        if (a.isCell()) {
            // The layout may still describe items that the data source no longer counts.
            if (!isValid(a.indexPath)) continue;
            // The lookup inserts an empty slot for a new item. The reference stays valid while
            // other entries are added, as std::map doesn't move its elements.
            auto& cell = visibleCells_[a.indexPath];
            if (!cell) {
                if (!ds) {
                    // Takes out the empty slot made by the lookup.
                    visibleCells_.erase(a.indexPath);
                    continue;
                }
                cell = ds->cellForItemAtIndexPath(*this, a.indexPath);
                if (!cell) throw std::logic_error("the data source gave no cell for " + a.indexPath.description());
                // A selected item scrolled out and back gets its look from selected_, and a reused
                // cell loses the look of its former item.
                cell->setSelected(selected_ == a.indexPath);
                // Attributes come first, then the superview, then the cell's own layout, so the
                // delegate is told about a cell already placed and laid out.
                cell->applyLayoutAttributes(a);
                addSubview(cell);
                cell->layoutIfNeeded();
                if (auto d = delegate_.lock()) d->collectionViewWillDisplayCell(*this, *cell, a.indexPath);
            } else {
                cell->applyLayoutAttributes(a);
            }
        } else if (a.representedElementCategory == CollectionElementCategory::SupplementaryView) {
            const SupplementaryKey key{a.representedElementKind, a.indexPath};
            auto found = visibleSupplementary_.find(key);
            if (found == visibleSupplementary_.end()) {
                if (!ds) continue;
                auto view = ds->viewForSupplementaryElementOfKind(*this, a.representedElementKind, a.indexPath);
                // Nothing is stored for a refusal, so the data source is asked again at each pass
                // while the element is in view.
                if (!view) continue;
                view->applyLayoutAttributes(a);
                addSubview(view);
                visibleSupplementary_[key] = view;
            } else {
                found->second->applyLayoutAttributes(a);
            }
        }
    }
    placeBackgroundView();
}

// ---- Visible elements ----

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& ip) const {
    auto it = visibleCells_.find(ip);
    return it == visibleCells_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
    std::vector<std::shared_ptr<CollectionViewCell>> cells;
    for (const auto& [ip, cell] : visibleCells_) cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    std::vector<IndexPath> paths;
    for (const auto& [ip, cell] : visibleCells_) paths.push_back(ip);
    return paths;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const {
    // Compares addresses, so a cell waiting in a reuse queue is not found.
    for (const auto& [ip, shown] : visibleCells_)
        if (shown.get() == cell) return ip;
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) const {
    // The topmost cell under the point.
    std::optional<IndexPath> found;
    double z = -1e300;
    for (const auto& [ip, cell] : visibleCells_) {
        if (cell->isHidden() || !cell->pointInside(cell->convertPointFromView(point, this), nullptr)) continue;
        // Cells are visited in index path order and an equal z position wins, so of two
        // overlapping cells at the same height the later item is chosen.
        if (cell->layer().zPosition() >= z) {
            z = cell->layer().zPosition();
            found = ip;
        }
    }
    return found;
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryViewForElementKind(const std::string& kind,
                                                                                        const IndexPath& ip) const {
    auto it = visibleSupplementary_.find({kind, ip});
    return it == visibleSupplementary_.end() ? nullptr : it->second;
}

// ---- Selection ----

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    if (!selected_) return {};
    return {*selected_};
}

void CollectionView::applySelection(const IndexPath& ip, bool selected, bool animated) {
    auto cell = cellForItemAtIndexPath(ip);
    // Without a cell in view there is nothing to change; the next cell built for the item takes
    // its state from selected_.
    if (!cell) return;
    if (!selected && animated) cell->fadeOutSelection(kDeselectAnimationDuration);
    else cell->setSelected(selected);
}

void CollectionView::selectItemAtIndexPath(const std::optional<IndexPath>& ip, bool animated, uint32_t scrollPosition) {
    // An empty path differs from any selection, so passing none just deselects. An invalid path
    // also leaves nothing selected.
    if (selected_ && selected_ != ip) applySelection(*selected_, false, false);
    selected_.reset();
    if (!ip || !isValid(*ip)) return;
    selected_ = ip;
    applySelection(*ip, true, false);
    if (scrollPosition != kCollectionViewScrollPositionNone) scrollToItemAtIndexPath(*ip, scrollPosition, animated);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& ip, bool animated) {
    // Any item other than the selected one is ignored. The delegate isn't told.
    if (selected_ != ip) return;
    selected_.reset();
    applySelection(ip, false, animated);
}

void CollectionView::handleTap(TapGestureRecognizer& tap) {
    if (tap.state() != GestureRecognizerState::Ended) return;
    // Content coordinates, as both the hit test and the item lookup below expect.
    const Point at = tap.locationInView(this);
    // A control inside a cell takes its own taps.
    if (auto hit = hitTest(at, nullptr))
        for (View* v = hit.get(); v && v != this; v = v->superviewPointer())
            if (dynamic_cast<Control*>(v)) return;
    // A tap in the space between cells leaves the selection as it is.
    if (auto ip = indexPathForItemAtPoint(at)) selectForUser(*ip);
}

void CollectionView::selectForUser(const IndexPath& ip) {
    if (!allowsSelection_) return;
    auto d = delegate_.lock();
    // The delegate is asked before anything changes, so a refusal keeps the old selection.
    if (d && !d->collectionViewShouldSelectItemAtIndexPath(*this, ip)) return;
    // Tapping the selected item again skips the deselection, but the delegate still hears of the
    // selection.
    if (selected_ && *selected_ != ip) {
        const IndexPath old = *selected_;
        // Cleared before the callback, so a delegate reading the selection there finds it empty.
        // The path was copied above because this destroys it.
        selected_.reset();
        applySelection(old, false, false);
        if (d) d->collectionViewDidDeselectItemAtIndexPath(*this, old);
    }
    selected_ = ip;
    applySelection(ip, true, false);
    if (d) d->collectionViewDidSelectItemAtIndexPath(*this, ip);
}

// ---- Scrolling ----

Point CollectionView::targetOffset(Point proposed, Point velocity) const {
    return layout_->targetContentOffsetForProposedContentOffset(proposed, velocity);
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath& ip, uint32_t position, bool animated) {
    // Brings a pending reload or layout up to date, so that the frame and the offset limits belong
    // to the current content.
    layoutIfNeeded();
    auto a = layoutAttributesForItemAtIndexPath(ip);
    if (!a) return;
    const Rect f = a->frame;
    const Rect b = bounds();
    const EdgeInsets inset = adjustedContentInset();
    // Starts at the current offset, so an axis with no flag doesn't move when the item is already
    // within the insets.
    Point target = contentOffset();
    // The first matching flag wins. Without one, the least scroll is taken: with bounds from 100
    // to 400 and no insets, an item from 350 to 450 gives 450 - 300 = 150.
    if (position & kCollectionViewScrollPositionLeft) target.x = f.minX() - inset.left;
    else if (position & kCollectionViewScrollPositionCenteredHorizontally) target.x = f.midX() - b.width() / 2;
    else if (position & kCollectionViewScrollPositionRight) target.x = f.maxX() - b.width() + inset.right;
    else if (f.minX() < b.minX() + inset.left) target.x = f.minX() - inset.left;
    else if (f.maxX() > b.maxX() - inset.right) target.x = f.maxX() - b.width() + inset.right;
    // The insets keep the item clear of covered edges: an item at 500 under a top inset of 64
    // gives 436. Centring uses the full height and ignores them.
    if (position & kCollectionViewScrollPositionTop) target.y = f.minY() - inset.top;
    else if (position & kCollectionViewScrollPositionCenteredVertically) target.y = f.midY() - b.height() / 2;
    else if (position & kCollectionViewScrollPositionBottom) target.y = f.maxY() - b.height() + inset.bottom;
    else if (f.minY() < b.minY() + inset.top) target.y = f.minY() - inset.top;
    else if (f.maxY() > b.maxY() - inset.bottom) target.y = f.maxY() - b.height() + inset.bottom;
    const Point lo = minimumContentOffset(), hi = maximumContentOffset();
    // std::clamp needs its lower limit not to exceed the upper one. If the maximum offset lies
    // below the minimum, the minimum is used for both.
    target.x = std::clamp(target.x, lo.x, std::max(lo.x, hi.x));
    target.y = std::clamp(target.y, lo.y, std::max(lo.y, hi.y));
    setContentOffset(target, animated);
}

}  // namespace platform
