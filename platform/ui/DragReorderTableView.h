#pragma once
// DragReorderTableView: a table whose rows the user reorders by pressing and dragging them.
//
// A long press on a row asks the data source for its row arrays (one array per section) and tells the
// delegate the drag begins (willMoveCellAtIndexPath, which may reload the table); the table then lifts a
// picture of the row's cell — a view of the cell's size holding a full-size image view tagged 1000, the
// cell's rendering with corners rounded 12 above it and an 8-point-wide full-height image view tagged 2000
// at its left edge — hands it to customizeMovalbeCell, and hides the cell. The picture follows the finger
// up and down; each time its centre crosses into a neighbouring row the two entries of the arrays are
// exchanged in place, the table reloads and, with haptics on, a light impact ticks. Within the edge-scroll
// range of the top or bottom edge the table scrolls on its own, faster the nearer the edge. When the finger
// lifts, endMoveCellAtIndexPath hears the final row once, then the picture returns to that row in 0.25 s
// and the row's cell shows again. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"

namespace platform {

class DragReorderTableView;
class LongPressGestureRecognizer;

// The row arrays a drag reorders: one array per section; the table exchanges two entries in place.
class ReorderableArray {
public:
    virtual ~ReorderableArray() = default;
    virtual int64_t sectionCount() const = 0;
    virtual int64_t rowCount(int64_t section) const = 0;
    virtual void exchange(const IndexPath& a, const IndexPath& b) = 0;
};

// Arrays of T held by the screen (its data source): `sections[s][r]` is the entry of row r in section s.
template <class T>
class ReorderableArrayOf : public ReorderableArray {
public:
    std::vector<std::vector<T>> sections;

    int64_t sectionCount() const override { return int64_t(sections.size()); }
    int64_t rowCount(int64_t section) const override {
        return section >= 0 && section < sectionCount() ? int64_t(sections[size_t(section)].size()) : 0;
    }
    void exchange(const IndexPath& a, const IndexPath& b) override {
        std::swap(sections[size_t(a.section)][size_t(a.row)], sections[size_t(b.section)][size_t(b.row)]);
    }
};

class DragReorderTableViewDataSource : public TableViewDataSource {
public:
    // The arrays to reorder (none: rows cannot be dragged).
    virtual ReorderableArray* dataSourceArrayInTableView(DragReorderTableView& tableView) = 0;
};

class DragReorderTableViewDelegate : public TableViewDelegate {
public:
    virtual void willMoveCellAtIndexPath(DragReorderTableView& tableView, const IndexPath& indexPath) {
        (void)tableView, (void)indexPath;
    }
    // The moving picture, to dress (its tagged image views, a shadow).
    virtual void customizeMovalbeCell(DragReorderTableView& tableView, const ViewPtr& picture) {
        (void)tableView, (void)picture;
    }
    virtual void endMoveCellAtIndexPath(DragReorderTableView& tableView, const IndexPath& indexPath) {
        (void)tableView, (void)indexPath;
    }
};

class DragReorderTableView : public TableView {
public:
    static constexpr int64_t kBackgroundImageTag = 1000;
    static constexpr int64_t kStripImageTag = 2000;
    static constexpr double kStripWidth = 8;
    static constexpr double kPictureCornerRadius = 12;
    static constexpr double kReturnDuration = 0.25;
    // The fastest edge scroll, at the very edge, in points per second.
    static constexpr double kMaximumEdgeScrollSpeed = 600;

    explicit DragReorderTableView(const Rect& frame = Rect(), TableViewStyle style = TableViewStyle::Plain);
    ~DragReorderTableView() override;
    std::string className() const override { return "DragReorderTableView"; }

    // How near the top or bottom edge the finger starts the table scrolling (65 points).
    double edgeScrollTriggerRange() const { return edgeScrollRange_; }
    void setEdgeScrollTriggerRange(double range) { edgeScrollRange_ = range; }
    bool isHapticFeedbackEnabled() const { return haptics_; }
    void setHapticFeedbackEnabled(bool enabled) { haptics_ = enabled; }

    // ---- The drag ----
    bool isMoving() const { return moving_.has_value(); }
    // The row the dragged entry stands at now.
    std::optional<IndexPath> movingIndexPath() const { return moving_; }
    // The moving picture while a drag runs and while it returns.
    const ViewPtr& movingPicture() const { return picture_; }
    const std::shared_ptr<LongPressGestureRecognizer>& longPressGestureRecognizer();

    void didMoveToSuperview() override;
    void didMoveToWindow() override;

private:
    void attachPress();
    void handlePress(LongPressGestureRecognizer& press);
    void begin(Point at);
    void follow(Point at);
    void end();
    void moveTowards(const IndexPath& target);
    std::optional<IndexPath> neighbour(const IndexPath& ip, int direction) const;
    void hideMovingCell();
    void updateEdgeScroll();
    void stepEdgeScroll();
    void stopEdgeScroll();
    void tick();
    std::shared_ptr<DragReorderTableViewDataSource> reorderSource() const;
    std::shared_ptr<DragReorderTableViewDelegate> reorderDelegate() const;

    double edgeScrollRange_ = 65;
    bool haptics_ = false;
    std::shared_ptr<LongPressGestureRecognizer> press_;
    ReorderableArray* array_ = nullptr;
    std::optional<IndexPath> moving_;
    ViewPtr picture_;
    double grabOffset_ = 0;  // from the finger to the picture's centre
    Point finger_;            // in the table's coordinates
    std::vector<std::weak_ptr<View>> hidden_;
    RunLoop::EntryId edgeEntry_ = 0;
    double lastEdgeStep_ = 0;
};

}  // namespace platform
