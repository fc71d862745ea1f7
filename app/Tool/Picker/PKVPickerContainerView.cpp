/*
 * Runs a vertical collection view as a snapping column. The first layout pass builds the list, its
 * insets and its snapping layout; until then a selection is only stored. A drag goes through
 * targetContentOffset, which picks the row to rest on, and the end-of-drag handlers report that
 * row, while selectRow reports first and scrolls later. Movement of the list arrives in
 * scrollViewDidScroll, which works out the row at the middle and tells the delegate when it
 * changes. Reloads and layout changes set flags that mute scroll handling or didSelectRow while
 * they work.
 */
#include "app/Tool/Picker/PKVPickerContainerView.h"

#include <algorithm>
#include <cmath>

#include "app/Tool/Picker/PKVPickerContainerCell.h"
#include "app/Tool/Picker/PKVPickerContainerFlowLayout.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Window.h"

using platform::Point;
using platform::Rect;

namespace {

// The row whose centre is nearest to a list offset with the top inset added, counted in single precision
// and rounded halves away from zero (as the column has always counted); 0 without a row height.
int64_t nearestRow(double offset, int64_t rowHeight) {
    if (rowHeight <= 0) return 0;
    // With rows 40 high, an offset of 59 gives 1.475 and row 1, and 60 gives 1.5 and row 2. Pulled
    // past the top, −30 gives −0.75 and row −1, so callers must handle a negative row.
    float rows = static_cast<float>(offset) / static_cast<float>(rowHeight);
    // lround has no defined result for infinity or NaN, so such a quotient counts as row 0.
    if (!std::isfinite(rows)) return 0;
    return static_cast<int64_t>(std::lround(rows));
}

}  // namespace

PKVPickerContainerView::PKVPickerContainerView(const Rect& frame) : View(frame) {}

PKVPickerContainerView::~PKVPickerContainerView() {
    if (observing_) platform::NotificationCenter::defaultCenter().removeObserver(*this);
}

// ---- Setup and layout ----

void PKVPickerContainerView::layoutSubviews() {
    View::layoutSubviews();
    // Setup waits for the first layout pass because it sizes the list and its insets from
    // bounds(). It must come before the next line, which needs flowLayout_.
    if (!isSetupDone_) setup();
    // Set on every pass, so the rows follow a changed column width.
    flowLayout_->setItemSize({bounds().width(), static_cast<double>(rowHeight_)});
}

void PKVPickerContainerView::setup() {
    rotatedRect_ = bounds();
    flowLayout_ = std::make_shared<PKVPickerContainerFlowLayout>();
    // The column owns the layout and the layout owns the handler, so a strong reference here would
    // form a ring that is never released.
    std::weak_ptr<PKVPickerContainerView> weak = platform::weakFrom(this);
    flowLayout_->setTargetOffsetHandler([weak](Point proposed) {
        auto self = weak.lock();
        return self ? self->targetContentOffset(proposed) : proposed;
    });
    collectionView_ = std::make_shared<platform::CollectionView>(bounds(), flowLayout_);
    collectionView_->setAutoresizingMask(platform::kAutoresizingFlexibleWidth | platform::kAutoresizingFlexibleHeight);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setPagingEnabled(false);
    collectionView_->setBackgroundColor(platform::Color::clearColor());
    auto self = platform::sharedFrom(this);
    collectionView_->setDataSource(std::static_pointer_cast<PKVPickerContainerView>(self));
    collectionView_->setDelegate(std::static_pointer_cast<PKVPickerContainerView>(self));
    collectionView_->registerClass<PKVPickerContainerCell>(PKVPickerContainerCell::kReuseIdentifier);
    applyInsets();
    addSubview(collectionView_);
    isSetupDone_ = true;
    // currentRow_ is read when the block runs, not now, so a row chosen in the meantime is the one
    // scrolled to. isSetupDone_ is already true by then, so this first selection is also reported
    // through didSelectRow.
    platform::DispatchQueue::main().async([weak] {
        if (auto column = weak.lock()) column->selectRow(column->currentRow_, false);
    });
}

double PKVPickerContainerView::topInset() const {
    return collectionView_ ? collectionView_->contentInset().top : 0;
}

void PKVPickerContainerView::applyInsets() {
    // For a column 200 high with rows 40 high the inset is 80: row 0 then rests at list offset
    // −80, and row 2 at 0.
    double inset = (bounds().height() - static_cast<double>(rowHeight_)) / 2;
    collectionView_->setContentInset({inset, 0, inset, 0});
}

// ---- Rows ----

int64_t PKVPickerContainerView::numberOfRows() const {
    return collectionView_ ? collectionView_->numberOfItemsInSection(0) : 0;
}

std::vector<platform::ViewPtr> PKVPickerContainerView::visibleItemViews() const {
    std::vector<platform::ViewPtr> views;
    if (!collectionView_) return views;
    for (const auto& indexPath : collectionView_->indexPathsForVisibleItems()) {
        auto cell = std::dynamic_pointer_cast<PKVPickerContainerCell>(collectionView_->cellForItemAtIndexPath(indexPath));
        if (cell && cell->customView()) views.push_back(cell->customView());
    }
    return views;
}

int64_t PKVPickerContainerView::numberOfItemsInSection(platform::CollectionView&, int64_t) {
    auto source = dateSource_.lock();
    // No data source, or a negative count from one, gives an empty column.
    return source ? std::max<int64_t>(0, source->numberOfRowsInContainerView(*this)) : 0;
}

std::shared_ptr<platform::CollectionViewCell> PKVPickerContainerView::cellForItemAtIndexPath(
    platform::CollectionView& collectionView, const platform::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<PKVPickerContainerCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(PKVPickerContainerCell::kReuseIdentifier, indexPath));
    cell->setBackgroundColor(platform::Color::clearColor());
    if (auto source = dateSource_.lock()) {
        // The cell keeps its first row view, so the source has to update and return the view it is
        // handed; a different one would not be shown.
        if (auto view = source->viewForRow(*this, indexPath.row, cell->customView())) cell->setCustomView(view);
    }
    return cell;
}

void PKVPickerContainerView::collectionViewDidSelectItemAtIndexPath(platform::CollectionView&,
                                                                    const platform::IndexPath& indexPath) {
    // A tap takes the same path as a selection by code: it is reported at once and then scrolled
    // to the middle.
    selectRow(indexPath.row, true);
}

platform::ViewPtr PKVPickerContainerView::viewForRow(int64_t row) {
    if (!collectionView_) return nullptr;
    auto cell = collectionView_->cellForItemAtIndexPath({0, row});
    if (!cell) {
        // A pending layout may be all that keeps the cell from existing, so the list is laid out
        // once and asked again.
        collectionView_->layoutIfNeeded();
        cell = collectionView_->cellForItemAtIndexPath({0, row});
    }
    auto pickerCell = std::dynamic_pointer_cast<PKVPickerContainerCell>(cell);
    return pickerCell ? pickerCell->customView() : nullptr;
}

int64_t PKVPickerContainerView::rowForView(const platform::View* view) const {
    if (!collectionView_ || !view) return -1;
    for (const auto& indexPath : collectionView_->indexPathsForVisibleItems()) {
        auto cell = std::dynamic_pointer_cast<PKVPickerContainerCell>(collectionView_->cellForItemAtIndexPath(indexPath));
        if (cell && cell->customView().get() == view) return indexPath.row;
    }
    return -1;
}

Rect PKVPickerContainerView::viewRectForRow(int64_t row) const {
    if (!collectionView_) return Rect();
    auto cell = collectionView_->cellForItemAtIndexPath({0, row});
    return cell ? cell->convertRectToView(cell->bounds(), this) : Rect();
}

platform::Size PKVPickerContainerView::sizeForRow(int64_t row) const {
    (void)row;
    return flowLayout_ ? flowLayout_->itemSize() : platform::Size{bounds().width(), static_cast<double>(rowHeight_)};
}

// ---- Selection ----

void PKVPickerContainerView::selectRow(int64_t row, bool animated) {
    // Stored even before setup, whose queued block later scrolls to it.
    currentRow_ = row;
    if (!isSetupDone_) return;
    // adjustCurrentSelected restores a row that is already selected, so it raises this flag to
    // keep the delegate from hearing it as a new choice.
    if (!isAdjustingSelected_)
        if (auto d = delegateLocked()) d->didSelectRow(*this, row);
    std::weak_ptr<PKVPickerContainerView> weak = platform::weakFrom(this);
    // The row is captured by value, so two calls in the same turn both scroll, in order, and the
    // later one decides the final position.
    platform::DispatchQueue::main().async([weak, row, animated] {
        if (auto column = weak.lock()) column->scrollToRow(row, animated);
    });
}

void PKVPickerContainerView::scrollToRow(int64_t row, bool animated) {
    // Read before the offset is set; afterwards it could no longer tell whether the list had to
    // move.
    double old = collectionView_->contentOffset().y;
    double target = static_cast<double>(row * rowHeight_) - topInset();
    collectionView_->setContentOffset({0, target}, animated);
    if (old == target) {
        // Nothing moves, yet the row is reported as entering the middle.
        willDeselectedRow_ = -1;
        // With −1 as the leaving row, the handler finds a change and calls willSelectRow without a
        // willDeselectRow before it.
        scrollViewDidScroll(*collectionView_);
    }
}

void PKVPickerContainerView::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // During a reload the offset and the row count may not match yet; the reloading methods bring
    // the selection up to date afterwards.
    if (!isSetupDone_ || isReloadingData_) return;
    Point offset = scrollView.contentOffset();
    double top = topInset();
    int64_t rows = numberOfRows();
    // Clamped because the list can be pulled past its ends: with five rows 40 high, an offset of
    // 230 rounds to row 6 and becomes 4, and −30 rounds to −1 and becomes 0. With no rows the
    // upper bound is −1 and the result is 0.
    willSelectedRow_ = std::max<int64_t>(0, std::min(nearestRow(offset.y + top, rowHeight_), rows - 1));
    // Must be stored before the delegate is called, since the picker reads contentOffset() inside
    // containerViewDidScroll.
    contentOffset_ = {offset.x, offset.y + top};
    if (auto d = delegateLocked()) d->containerViewDidScroll(*this);
    // An empty column has no row to enter the middle.
    if (rows == 0 || willSelectedRow_ == willDeselectedRow_) return;
    if (auto d = delegateLocked()) {
        // −1 stands for no row to leave.
        if (willDeselectedRow_ >= 0) d->willDeselectRow(*this, willDeselectedRow_);
        d->willSelectRow(*this, willSelectedRow_);
    }
    // The row now at the middle is the one to report as leaving at the next change.
    willDeselectedRow_ = willSelectedRow_;
}

Point PKVPickerContainerView::targetContentOffset(Point proposed) {
    double top = topInset();
    // With a top inset of 80 and rows 40 high, a proposed y of 13 gives 93 / 40 = 2.325, so row 2,
    // and the list rests at 2 × 40 − 80 = 0.
    int64_t row = nearestRow(proposed.y + top, rowHeight_);
    // Well past the top there is no row to snap to: row 0 becomes current and the proposed offset
    // stands.
    if (row < 0) {
        currentRow_ = 0;
        return proposed;
    }
    // The end-of-drag handlers take the row they report from here.
    currentRow_ = row;
    return {proposed.x, static_cast<double>(row * rowHeight_) - top};
}

void PKVPickerContainerView::scrollViewWillBeginDragging(platform::ScrollView&) { isScrolling_ = true; }

void PKVPickerContainerView::scrollViewDidEndDragging(platform::ScrollView&, bool willDecelerate) {
    // The list is still moving, so the report is left to scrollViewDidEndDecelerating; reporting
    // here too would tell the delegate twice.
    if (willDecelerate) return;
    isScrolling_ = false;
    if (auto d = delegateLocked()) d->didSelectRow(*this, currentRow_);
}

void PKVPickerContainerView::scrollViewDidEndDecelerating(platform::ScrollView&) {
    isScrolling_ = false;
    if (auto d = delegateLocked()) d->didSelectRow(*this, currentRow_);
}

// ---- Reloading ----

void PKVPickerContainerView::reloadDataWithLayout() {
    if (!collectionView_) return;
    // Mutes scrollViewDidScroll while the reload and the forced layout run, so no row is reported
    // from a half-updated list.
    isReloadingData_ = true;
    collectionView_->reloadData();
    collectionView_->layoutIfNeeded();
    isReloadingData_ = false;
}

void PKVPickerContainerView::reloadDataWithoutLayout() {
    if (collectionView_) collectionView_->reloadData();
}

void PKVPickerContainerView::reloadData() {
    if (!isSetupDone_) return;
    reloadDataWithLayout();
    int64_t rows = numberOfRows();
    // When the rows shrink from eight to five, current row 7 becomes 4 and the list jumps there
    // without animation. didSelectRow is not called for this change.
    if (currentRow_ >= rows) {
        currentRow_ = std::max<int64_t>(0, rows - 1);
        collectionView_->setContentOffset({0, static_cast<double>(currentRow_ * rowHeight_) - topInset()}, false);
    }
    // Scroll handling was muted during the reload, so it is run by hand to let the delegate treat
    // the new cells, even if the offset stayed the same.
    scrollViewDidScroll(*collectionView_);
}

// ---- Layout changes ----

void PKVPickerContainerView::adjustCurrentSelected() {
    if (!isSetupDone_) return;
    isAdjustingSelected_ = true;
    // Changing the insets can move the list; the flag keeps that movement from being reported as a
    // row change.
    isReloadingData_ = true;
    applyInsets();
    isReloadingData_ = false;
    reloadDataWithLayout();
    if (numberOfRows() > 0) {
        // Forgets the row last reported, so the restored one is announced as entering the middle
        // again.
        willDeselectedRow_ = -1;
        // selectRow reads isAdjustingSelected_ before it returns, so the flag may be lowered below
        // although the scroll itself runs on a later turn.
        selectRow(currentRow_, isScrolling_);
    }
    isAdjustingSelected_ = false;
}

void PKVPickerContainerView::didMoveToWindow() {
    View::didMoveToWindow();
    if (window()) addObservers();
    else removeObservers();
}

void PKVPickerContainerView::addObservers() {
    auto& center = platform::NotificationCenter::defaultCenter();
    // A move from one window straight to another arrives here while still registered; removing
    // first keeps each notification from being handled twice.
    if (observing_) center.removeObserver(*this);
    observing_ = true;
    auto self = platform::sharedFrom(this);
    center.addObserver<PKVPickerContainerView>(self, platform::UIKeyboardWillHideNotification, nullptr,
                                               [](PKVPickerContainerView& column, const platform::Notification&) {
                                                   // Acts only if a drag or its deceleration has not
                                                   // been seen to end; the column then settles on its
                                                   // current row.
                                                   if (!column.isScrolling_) return;
                                                   column.isScrolling_ = false;
                                                   column.selectRow(column.currentRow_, true);
                                               });
    center.addObserver<PKVPickerContainerView>(self, platform::UIDeviceOrientationDidChangeNotification, nullptr,
                                               [](PKVPickerContainerView& column, const platform::Notification&) {
                                                   // An orientation notice can come without a change of
                                                   // size, and then there is nothing to restore. The
                                                   // size is compared with the one kept at setup or at
                                                   // the last such change.
                                                   if (column.bounds().size == column.rotatedRect_.size) return;
                                                   column.rotatedRect_ = column.bounds();
                                                   column.adjustCurrentSelected();
                                               });
    std::weak_ptr<PKVPickerContainerView> weak = self;
    center.addObserver<PKVPickerContainerView>(
        self, platform::UIApplicationWillEnterForegroundNotification, nullptr,
        [weak](PKVPickerContainerView&, const platform::Notification&) {
            // Waits for the next main-queue turn and holds the column weakly, so a column released
            // in between is skipped.
            platform::DispatchQueue::main().async([weak] {
                if (auto column = weak.lock()) column->adjustCurrentSelected();
            });
        });
}

void PKVPickerContainerView::removeObservers() {
    if (!observing_) return;
    observing_ = false;
    platform::NotificationCenter::defaultCenter().removeObserver(*this);
}
