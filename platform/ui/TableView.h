#pragma once
// TableView: a scrolling list of rows in sections (the platform's UITableView).
//
// The data source gives the sections, rows and cells; the delegate (also the scroll view's delegate) gives
// heights, header and footer views, and hears of display, selection and editing. Only the rows, headers
// and footers in view are built: as the content scrolls, those that leave go back to the reuse queue (cells
// made from a registration) or are simply let go (cells the caller made and keeps), and those that enter are
// asked for.
//
// Heights, for rows and for section headers and footers: a number is the height; kAutomaticDimension sizes
// the view by its constraints at the table's width (a cell by its content view), measured once and kept until
// a reload of it, a width change or an update pass; a positive height below kNoHeightBelow is none (the
// smallest positive height is how one says so); a header or footer height of 0 means the table's own
// (sectionHeaderHeight …). An automatic row whose estimated height is above 0 takes the estimate until it
// comes into view; with an estimate of 0 every row is measured at once.
//
// In the plain style, section headers float at the top of the view (and footers at the bottom) while their
// section shows; in the grouped style they scroll with the rows.
//
// Touching a row highlights it and lifting the finger on it selects it, unless the content was dragged.
// A horizontal swipe towards the leading edge (the trailing edge in right-to-left) on a row the data source
// may edit with the delete style opens its delete button at the trailing (left-hand) edge; tapping it commits
// the deletion to the data source. Main thread only.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace platform {

class Button;
class GestureRecognizerDelegate;
class TableView;

// The platform's raw values.
enum class TableViewStyle : int64_t { Plain = 0, Grouped = 1 };
enum class TableViewCellSeparatorStyle : int64_t { None = 0, SingleLine = 1 };
enum class TableViewScrollPosition : int64_t { None = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class TableViewCellEditingStyle : int64_t { None = 0, Delete = 1, Insert = 2 };
enum class TableViewRowAnimation : int64_t { Fade = 0, Right, Left, Top, Bottom, None, Middle, Automatic = 100 };

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int64_t numberOfSectionsInTableView(TableView& tableView) {
        (void)tableView;
        return 1;
    }
    virtual int64_t numberOfRowsInSection(TableView& tableView, int64_t section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) = 0;
    // Whether the row may be edited (swiped to delete); no by default.
    virtual bool canEditRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView, (void)indexPath;
        return false;
    }
    virtual void commitEditingStyle(TableView& tableView, TableViewCellEditingStyle style, const IndexPath& indexPath) {
        (void)tableView, (void)style, (void)indexPath;
    }
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // Each answer: none for the table's own.
    virtual std::optional<double> heightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView, (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<double> estimatedHeightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView, (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<double> heightForHeaderInSection(TableView& tableView, int64_t section) {
        (void)tableView, (void)section;
        return std::nullopt;
    }
    virtual std::optional<double> heightForFooterInSection(TableView& tableView, int64_t section) {
        (void)tableView, (void)section;
        return std::nullopt;
    }
    virtual ViewPtr viewForHeaderInSection(TableView& tableView, int64_t section) {
        (void)tableView, (void)section;
        return nullptr;
    }
    virtual ViewPtr viewForFooterInSection(TableView& tableView, int64_t section) {
        (void)tableView, (void)section;
        return nullptr;
    }
    // The cell has its frame (and so its height) when it is told.
    virtual void willDisplayCell(TableView& tableView, TableViewCell& cell, const IndexPath& indexPath) {
        (void)tableView, (void)cell, (void)indexPath;
    }
    virtual void didEndDisplayingCell(TableView& tableView, TableViewCell& cell, const IndexPath& indexPath) {
        (void)tableView, (void)cell, (void)indexPath;
    }
    virtual void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView, (void)indexPath;
    }
    virtual void didDeselectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView, (void)indexPath;
    }
    // Delete unless answered (for rows the data source may edit).
    virtual std::optional<TableViewCellEditingStyle> editingStyleForRowAtIndexPath(TableView& tableView,
                                                                                  const IndexPath& indexPath) {
        (void)tableView, (void)indexPath;
        return std::nullopt;
    }
    // "Delete" unless answered.
    virtual std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(TableView& tableView,
                                                                                        const IndexPath& indexPath) {
        (void)tableView, (void)indexPath;
        return std::nullopt;
    }
    virtual void willBeginEditingRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView, (void)indexPath;
    }
    virtual void didEndEditingRowAtIndexPath(TableView& tableView, const std::optional<IndexPath>& indexPath) {
        (void)tableView, (void)indexPath;
    }
};

class TableView : public ScrollView {
public:
    static constexpr double kAutomaticDimension = -1;
    static constexpr double kNoHeightBelow = 1e-6;
    static constexpr double kSmallestHeight = std::numeric_limits<double>::min();
    // How long the animated parts take (an update pass, scrolling to a row).
    static constexpr double kUpdateAnimationDuration = 0.3;
    // How far a finger may move and still select the row it came down on.
    static constexpr double kTapSlop = 10;

    explicit TableView(const Rect& frame = Rect(), TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;
    std::string className() const override { return "UITableView"; }

    TableViewStyle style() const { return style_; }
    std::weak_ptr<TableViewDataSource> dataSource() const { return dataSource_; }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::weak_ptr<TableViewDelegate> delegate() const { return tableDelegate_; }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    // ---- Heights ----
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double height);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);
    double estimatedSectionHeaderHeight() const { return estimatedSectionHeaderHeight_; }
    void setEstimatedSectionHeaderHeight(double height) { estimatedSectionHeaderHeight_ = height; }
    double estimatedSectionFooterHeight() const { return estimatedSectionFooterHeight_; }
    void setEstimatedSectionFooterHeight(double height) { estimatedSectionFooterHeight_ = height; }
    // Room above each section header in the plain style (none here unless set).
    double sectionHeaderTopPadding() const { return sectionHeaderTopPadding_; }
    void setSectionHeaderTopPadding(double padding);

    // ---- Look ----
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& color);
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& inset);
    // Above the first section and below the last; each keeps the height of its frame (set it again after
    // changing that height).
    ViewPtr tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(ViewPtr view);
    ViewPtr tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(ViewPtr view);
    // Behind the content, filling the visible frame.
    ViewPtr backgroundView() const { return backgroundView_; }
    void setBackgroundView(ViewPtr view);

    // ---- Cells ----
    using CellFactory = std::function<std::shared_ptr<TableViewCell>()>;
    using HeaderFooterFactory = std::function<std::shared_ptr<TableViewHeaderFooterView>()>;
    template <class T>
    void registerCellClass(const std::string& identifier) {
        registerCellFactory(identifier, [identifier] { return std::make_shared<T>(TableViewCellStyle::Default, identifier); });
    }
    // The cell a factory makes (an interface file's) takes the identifier as its reuse identifier.
    void registerCellFactory(const std::string& identifier, CellFactory factory);
    template <class T>
    void registerHeaderFooterClass(const std::string& identifier) {
        registerHeaderFooterFactory(identifier, [identifier] { return std::make_shared<T>(identifier); });
    }
    void registerHeaderFooterFactory(const std::string& identifier, HeaderFooterFactory factory);
    // A cell from the reuse queue (after prepareForReuse) or a new one from the registration; null when the
    // identifier is not registered and the queue holds none.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // The same, for a registered identifier (throws std::invalid_argument otherwise), sized for the row.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                     const IndexPath& indexPath);
    std::shared_ptr<TableViewHeaderFooterView> dequeueReusableHeaderFooterViewWithIdentifier(const std::string& identifier);

    // ---- Reloading ----
    void reloadData();
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void reloadSections(const std::set<int64_t>& sections, TableViewRowAnimation animation);
    // An update pass: heights are asked again and the rows in view measured again, moving to their new
    // places with animation (nothing else is asked of the Parts here: no rows are inserted or deleted).
    void beginUpdates();
    void endUpdates();
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});

    // ---- Queries ----
    int64_t numberOfSections();
    int64_t numberOfRowsInSection(int64_t section);
    Rect rectForRowAtIndexPath(const IndexPath& indexPath);
    Rect rectForSection(int64_t section);
    Rect rectForHeaderInSection(int64_t section);
    Rect rectForFooterInSection(int64_t section);
    // Only rows in view have cells.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    ViewPtr headerViewForSection(int64_t section);
    ViewPtr footerViewForSection(int64_t section);

    // ---- Scrolling and selection ----
    void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

    // ---- Swipe to delete ----
    // The row whose delete button is open.
    std::optional<IndexPath> swipedIndexPath() const { return swiped_; }
    // The open delete button (null when none is open).
    std::shared_ptr<Button> deleteConfirmationButton() const { return deleteButton_; }
    void closeSwipe();

    void layoutSubviews() override;
    void didMoveToSuperview() override;
    void didMoveToWindow() override;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;

protected:
    void contentOffsetChanged() override;
    void willBeginDragging() override;

private:
    class Swipe;
    struct Section {
        double top = 0, header = 0, footer = 0, headerPadding = 0;
        bool headerAutomatic = false, footerAutomatic = false;
        std::vector<double> rowTops;  // from the section's top; one more than rows: the end of the last row
        std::vector<double> heights;
        std::vector<char> automatic;  // measured when shown, until measured
        double height() const { return headerPadding + header + rowTops.back() + footer; }
    };
    std::shared_ptr<TableViewDataSource> source() const { return dataSource_.lock(); }
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }
    void invalidateModel();
    void buildModel();
    void ensureModel();
    double askRowHeight(const IndexPath& ip, bool* automatic);
    double askHeaderFooterHeight(int64_t section, bool header, bool* automatic);
    void restack(size_t fromSection);
    void setRowHeight(const IndexPath& ip, double height);
    double measureCell(TableViewCell& cell);
    double measureHeaderFooter(View& view);
    void tile();
    void tileRows(double top, double bottom);
    void tileSupplementary(double top, double bottom, bool header);
    void placeHeaderFooterViews();
    std::shared_ptr<TableViewCell> obtainCell(const IndexPath& ip);
    void retire(const std::shared_ptr<TableViewCell>& cell, const IndexPath& ip);
    void retireAll();
    void retireHeaderFooter(const ViewPtr& view);
    template <class V, class Factory>
    static std::shared_ptr<V> takeReusable(std::vector<std::shared_ptr<V>>& queue,
                                           const std::map<std::string, Factory>& factories, const std::string& identifier);
    void updateContentSize();
    void styleCell(TableViewCell& cell, const IndexPath& ip);
    std::shared_ptr<TableViewCell> cellUnder(const Touch& touch) const;
    void selectByTouch(const IndexPath& ip);
    void updatePass(bool animated, std::function<void(bool)> completion);
    // Swipe to delete (TableView+Editing.cpp).
    void attachSwipe();
    bool swipeShouldBegin();
    void handleSwipe(PanGestureRecognizer& pan);
    void openSwipe(const IndexPath& ip, bool animated);
    void setSwipeOffset(TableViewCell& cell, double offset, bool animated);
    double deleteButtonWidth() const;
    void commitDelete();

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = 44;
    double estimatedRowHeight_ = 44;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    double estimatedSectionHeaderHeight_ = 0;
    double estimatedSectionFooterHeight_ = 0;
    double sectionHeaderTopPadding_ = 0;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_;
    EdgeInsets separatorInset_{0, 16, 0, 0};
    ViewPtr tableHeaderView_, tableFooterView_, backgroundView_;

    std::map<std::string, CellFactory> cellFactories_;
    std::map<std::string, HeaderFooterFactory> headerFooterFactories_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> cellQueue_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewHeaderFooterView>>> headerFooterQueue_;

    bool modelValid_ = false;
    std::vector<Section> sections_;
    double sectionsTop_ = 0;
    // Measured heights of automatic rows and headers and footers, until a reload.
    std::map<IndexPath, double> measuredRows_;
    std::map<int64_t, double> measuredHeaders_, measuredFooters_;
    double measuredWidth_ = -1;

    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<int64_t, ViewPtr> visibleHeaders_, visibleFooters_;
    bool tiling_ = false;
    // Rows, headers and footers that the running tile placed or resized.
    std::vector<View*> placedViews_;
    bool layingOutPlaced_ = false;
    int updateDepth_ = 0;

    bool allowsSelection_ = true;
    std::optional<IndexPath> selected_;
    std::weak_ptr<TableViewCell> touchedCell_;
    const Touch* touch_ = nullptr;
    Point touchStart_;

    std::shared_ptr<PanGestureRecognizer> swipe_;
    std::shared_ptr<GestureRecognizerDelegate> swipeDelegate_;
    std::optional<IndexPath> swiped_;
    std::optional<IndexPath> swiping_;
    std::shared_ptr<Button> deleteButton_;
};

}  // namespace platform
