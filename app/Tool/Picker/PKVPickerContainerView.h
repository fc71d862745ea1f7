#pragma once
// PKVPickerContainerView: one column of the multi-column picker, a vertical list of equal-height rows that
// scrolls freely and snaps so that one row rests in the middle of the column.
//
// While the list moves, the delegate hears the row entering the middle (willSelectRow, after willDeselectRow
// for the one leaving it); when a drag or its deceleration comes to rest it hears the row settled on
// (didSelectRow), once. Selecting by code tells didSelectRow at once and scrolls on the next main-queue turn.
// The column keeps its selection across a reload, a changed size, a hidden keyboard and the app's return to
// the foreground. Built on a collection view whose top and bottom insets let the first and the last row
// reach the middle: with the column h high and rows r high, row k is centred at list offset k·r − (h − r)/2.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"

class PKVPickerContainerCell;
class PKVPickerContainerFlowLayout;
class PKVPickerContainerView;

// The rows of a column (both required).
class PKVPickerContainerViewDateSource {
public:
    virtual ~PKVPickerContainerViewDateSource() = default;
    virtual int64_t numberOfRowsInContainerView(PKVPickerContainerView& containerView) = 0;
    // The view of a row, given the cell's current row view (none for a new cell).
    virtual platform::ViewPtr viewForRow(PKVPickerContainerView& containerView, int64_t row,
                                         platform::ViewPtr reusingView) = 0;
};

// What a column reports; every operation is optional.
class PKVPickerContainerViewDelegate {
public:
    virtual ~PKVPickerContainerViewDelegate() = default;
    virtual void willSelectRow(PKVPickerContainerView& containerView, int64_t row) { (void)containerView, (void)row; }
    virtual void willDeselectRow(PKVPickerContainerView& containerView, int64_t row) {
        (void)containerView, (void)row;
    }
    virtual void didSelectRow(PKVPickerContainerView& containerView, int64_t row) { (void)containerView, (void)row; }
    virtual void containerViewDidScroll(PKVPickerContainerView& containerView) { (void)containerView; }
};

class PKVPickerContainerView : public platform::View,
                               public platform::CollectionViewDataSource,
                               public platform::CollectionViewDelegateFlowLayout {
public:
    explicit PKVPickerContainerView(const platform::Rect& frame = platform::Rect());
    ~PKVPickerContainerView() override;
    std::string className() const override { return "PKVPickerContainerView"; }

    void setDelegate(std::weak_ptr<PKVPickerContainerViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void setDateSource(std::weak_ptr<PKVPickerContainerViewDateSource> dateSource) {
        dateSource_ = std::move(dateSource);
    }

    // The height of every row in points; set before the first layout.
    int64_t rowHeight() const { return rowHeight_; }
    void setRowHeight(int64_t rowHeight) { rowHeight_ = rowHeight; }

    // The list's offset with the top inset added: y = k × rowHeight while row k is centred.
    platform::Point contentOffset() const { return contentOffset_; }
    const std::shared_ptr<platform::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<PKVPickerContainerFlowLayout>& flowLayout() const { return flowLayout_; }

    int64_t currentRow() const { return currentRow_; }
    int64_t willSelectedRow() const { return willSelectedRow_; }
    int64_t willDeselectedRow() const { return willDeselectedRow_; }
    bool isScrolling() const { return isScrolling_; }
    bool isReloadingData() const { return isReloadingData_; }
    bool isAdjustingSelected() const { return isAdjustingSelected_; }
    platform::Rect rotatedRect() const { return rotatedRect_; }
    bool isSetupDone() const { return isSetupDone_; }

    // The list's item count (0 before setup).
    int64_t numberOfRows() const;
    int64_t selectedRow() const { return currentRow_; }
    // The row views of the visible cells in row order, cells without one skipped.
    std::vector<platform::ViewPtr> visibleItemViews() const;

    // Makes the row current, tells didSelectRow at once (unless the selection is being restored) and
    // scrolls the row to the middle on the next main-queue turn.
    void selectRow(int64_t row, bool animated);
    // Reloads the rows and keeps a valid selection: past the new end, the new last row (0 with none).
    void reloadData();
    void reloadDataWithLayout();
    void reloadDataWithoutLayout();
    // The row view of a row's cell, laying the list out first when the cell does not exist yet; none when the
    // row has no cell (far from the visible area).
    platform::ViewPtr viewForRow(int64_t row);
    // The row of the visible cell showing the view; −1 when none does.
    int64_t rowForView(const platform::View* view) const;
    // The frame of a visible row's cell in the column's coordinates (zero when it is not visible).
    platform::Rect viewRectForRow(int64_t row) const;
    // Column width × rowHeight, whatever the row.
    platform::Size sizeForRow(int64_t row) const;
    // Restores the selection after a layout change: new insets for the current height, a reload, and the
    // current row scrolled back to the middle without telling didSelectRow.
    void adjustCurrentSelected();

    void layoutSubviews() override;
    void didMoveToWindow() override;

    // ---- The collection view's data source and delegate ----
    int64_t numberOfItemsInSection(platform::CollectionView& collectionView, int64_t section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView& collectionView,
                                                                         const platform::IndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView& collectionView,
                                                const platform::IndexPath& indexPath) override;
    // The scroll handler: follows the row nearest the middle and reports it entering.
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

private:
    void setup();
    double topInset() const;
    void applyInsets();
    // Snaps a drag's resting offset to the nearest row and takes that row as the current one.
    platform::Point targetContentOffset(platform::Point proposed);
    void scrollToRow(int64_t row, bool animated);
    void addObservers();
    void removeObservers();
    std::shared_ptr<PKVPickerContainerViewDelegate> delegateLocked() const { return delegate_.lock(); }

    std::weak_ptr<PKVPickerContainerViewDelegate> delegate_;
    std::weak_ptr<PKVPickerContainerViewDateSource> dateSource_;
    int64_t rowHeight_ = 0;
    platform::Point contentOffset_;
    std::shared_ptr<platform::CollectionView> collectionView_;
    std::shared_ptr<PKVPickerContainerFlowLayout> flowLayout_;
    int64_t currentRow_ = 0;
    int64_t willSelectedRow_ = 0;
    int64_t willDeselectedRow_ = 0;
    bool isScrolling_ = false;
    bool isReloadingData_ = false;
    bool isAdjustingSelected_ = false;
    platform::Rect rotatedRect_;
    bool isSetupDone_ = false;
    bool observing_ = false;
};
