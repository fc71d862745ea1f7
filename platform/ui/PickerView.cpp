/*
 * Shows one scrolling column per component, filled from the data source's counts and the
 * delegate's sizes, titles and views. Setting either of them only marks the picker as not loaded;
 * the next layout, reload or selectRow builds the columns, and later layouts just move them. A
 * column keeps its own row count, selected row and row views, and maps rows to offsets through its
 * top inset. When a drag comes to rest, the column stores the row and calls settled(), which
 * passes it to the delegate.
 */
#include "platform/ui/PickerView.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace platform {

// One component: a vertical scroll view whose content is its rows, inset so that the first and the last row
// can stand in the middle.
class PickerView::Column : public ScrollView {
public:
    // The column owns the wheel, and the wheel refers back by plain reference, so the two form no
    // ownership cycle.
    Column(PickerView& owner, int64_t component) : owner_(owner), component_(component) {
        wheel_ = std::make_shared<Wheel>(*this);
        setDelegate(wheel_);
        setShowsVerticalScrollIndicator(false);
        setShowsHorizontalScrollIndicator(false);
        setClipsToBounds(true);
    }
    std::string className() const override { return "UIPickerColumnView"; }

    int64_t rows() const { return rows_; }
    double rowHeight() const { return rowHeight_; }
    int64_t selected() const { return selected_; }
    int64_t component() const { return component_; }

    // Counts again, keeps the selected row within the count and builds the rows in view anew.
    void reload() {
        auto ds = owner_.dataSource_.lock();
        auto delegate = owner_.delegate_.lock();
        rows_ = ds ? std::max<int64_t>(0, ds->numberOfRowsInComponent(owner_, component_)) : 0;
        rowHeight_ = PickerView::kDefaultRowHeight;
        if (delegate)
            if (auto h = delegate->rowHeightForComponent(owner_, component_); h && *h > 0) rowHeight_ = *h;
        // With no rows the selection is −1, and a later reload that finds rows clamps it to 0.
        // With row 7 selected and the count down to 5, it becomes 4.
        selected_ = rows_ == 0 ? -1 : std::clamp<int64_t>(selected_, 0, rows_ - 1);
        // Every view goes to the pool and shown_ is emptied, so layoutRows asks for each row in
        // view again even when its index has not changed.
        for (auto& [row, view] : shown_) {
            view->removeFromSuperview();
            pool_.push_back(view);
        }
        shown_.clear();
        fit();
    }

    // Takes the frame's height into the insets and shows the selected row.
    void fit() {
        // A height of 216 with rows of 32 gives an inset of 92. The inset must be set before
        // scrollTo, because offsetForRow reads it back. The closing layoutRows builds the rows
        // even if the scroll left the offset as it was.
        const double inset = (bounds().height() - rowHeight_) / 2;
        setContentInset({inset, 0, inset, 0});
        setContentSize({bounds().width(), double(rows_) * rowHeight_});
        scrollTo(std::max<int64_t>(selected_, 0), false);
        layoutRows();
    }

    void scrollTo(int64_t row, bool animated) { setContentOffset({0, offsetForRow(row)}, animated); }
    // The selection changes at once, before an animated turn arrives, so selectedRowInComponent
    // answers the new row straight away. Rows out of range are clamped.
    void select(int64_t row, bool animated) {
        if (rows_ == 0) return;
        selected_ = std::clamp<int64_t>(row, 0, rows_ - 1);
        scrollTo(selected_, animated);
    }

    ViewPtr shown(int64_t row) const {
        auto it = shown_.find(row);
        return it == shown_.end() ? nullptr : it->second;
    }

protected:
    void contentOffsetChanged() override { layoutRows(); }

private:
    struct Wheel : ScrollViewDelegate {
        explicit Wheel(Column& c) : column(c) {}
        void scrollViewWillEndDragging(ScrollView&, Point, Point& target) override {
            // Moves the resting point to the nearest row. With an inset of 92 and rows of 32, a
            // target of 20 gives 112 / 32 = 3.5, which rounds to row 4 and so to offset 36.
            target.y = column.offsetForRow(column.rowAt(target.y));
        }
        void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
            // Without deceleration this is the end of the movement; otherwise settling waits for
            // scrollViewDidEndDecelerating, so one drag is not reported twice.
            if (!decelerate) column.settle();
        }
        void scrollViewDidEndDecelerating(ScrollView&) override { column.settle(); }
        Column& column;
    };

    double topInset() const { return contentInset().top; }
    double offsetForRow(int64_t row) const { return double(row) * rowHeight_ - topInset(); }
    int64_t rowAt(double offsetY) const {
        // Without rows the clamp below would have an upper bound under its lower one, which is
        // undefined.
        if (rows_ == 0) return 0;
        return std::clamp<int64_t>(int64_t(std::lround((offsetY + topInset()) / rowHeight_)), 0, rows_ - 1);
    }
    void settle() {
        if (rows_ == 0) return;
        // Stored before the owner is told, so a delegate that asks for the selected row from
        // didSelectRow gets the new one.
        selected_ = rowAt(contentOffset().y);
        owner_.settled(*this);
    }

    // Keeps views only for the rows that meet the visible bounds, whose origin is the content
    // offset. At offset −92 and height 216 with rows of 32, the range runs from row 0 to ceil(124
    // / 32) = 4. Without rows it stays 0 to −1, which recycles everything and builds nothing.
    void layoutRows() {
        const Rect visible = bounds();
        int64_t first = 0, last = -1;
        if (rows_ > 0 && rowHeight_ > 0) {
            first = std::max<int64_t>(0, int64_t(std::floor(visible.minY() / rowHeight_)));
            last = std::min<int64_t>(rows_ - 1, int64_t(std::ceil(visible.maxY() / rowHeight_)));
        }
        // Rows that left are pooled first, so the loop below can reuse their views in the same
        // pass.
        for (auto it = shown_.begin(); it != shown_.end();) {
            if (it->first >= first && it->first <= last) {
                ++it;
                continue;
            }
            it->second->removeFromSuperview();
            pool_.push_back(it->second);
            it = shown_.erase(it);
        }
        for (int64_t row = first; row <= last; ++row) {
            if (shown_.count(row)) continue;
            ViewPtr view = makeRow(row);
            view->setFrame({0, double(row) * rowHeight_, bounds().width(), rowHeight_});
            addSubview(view);
            shown_[row] = view;
        }
    }

    // Offers a pooled view to the delegate first. If the delegate gives no view, the pooled one is
    // used again when it is a Label and dropped when it is not.
    ViewPtr makeRow(int64_t row) {
        ViewPtr reuse;
        if (!pool_.empty()) {
            reuse = pool_.back();
            pool_.pop_back();
        }
        auto delegate = owner_.delegate_.lock();
        if (delegate)
            if (ViewPtr view = delegate->viewForRow(owner_, row, component_, reuse)) return view;
        auto label = std::dynamic_pointer_cast<Label>(reuse);
        if (!label) {
            label = std::make_shared<Label>();
            label->setFont(Font::systemFontOfSize(PickerView::kTitleFontSize));
            label->setTextAlignment(TextAlignment::Center);
        }
        std::optional<std::string> title = delegate ? delegate->titleForRow(owner_, row, component_) : std::nullopt;
        // A missing title sets an empty text, which also clears what a reused label showed before.
        label->setText(title.value_or(""));
        return label;
    }

    PickerView& owner_;
    int64_t component_;
    std::shared_ptr<Wheel> wheel_;
    int64_t rows_ = 0;
    double rowHeight_ = PickerView::kDefaultRowHeight;
    int64_t selected_ = 0;
    std::map<int64_t, ViewPtr> shown_;
    std::vector<ViewPtr> pool_;
};

PickerView::PickerView(const Rect& frame) : View(frame) { setClipsToBounds(true); }

PickerView::~PickerView() = default;

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // Nothing is counted yet, so setting the data source and the delegate one after the other
    // costs a single build at the next layout.
    loaded_ = false;
    setNeedsLayout();
}

void PickerView::setDelegate(std::weak_ptr<PickerViewDelegate> delegate) {
    delegate_ = std::move(delegate);
    loaded_ = false;
    setNeedsLayout();
}

void PickerView::buildColumns() {
    // Set before the data source is called, so a selectRow made from inside that call does not
    // start another build.
    loaded_ = true;
    auto ds = dataSource_.lock();
    const int64_t count = ds ? std::max<int64_t>(0, ds->numberOfComponentsInPickerView(*this)) : 0;
    // Columns are removed and added at the end only, which keeps each column's fixed component
    // number equal to its index.
    while (int64_t(columns_.size()) > count) {
        columns_.back()->removeFromSuperview();
        columns_.pop_back();
    }
    while (int64_t(columns_.size()) < count) {
        auto column = std::make_shared<Column>(*this, int64_t(columns_.size()));
        addSubview(column);
        columns_.push_back(column);
    }
    // Frames come before the reload, because the rows take their width and the insets their height
    // from the column's bounds.
    placeColumns();
    for (auto& column : columns_) column->reload();
}

void PickerView::placeColumns() {
    const size_t n = columns_.size();
    if (n == 0) return;
    auto delegate = delegate_.lock();
    const double evenWidth = (bounds().width() - kComponentSpacing * double(n - 1)) / double(n);
    std::vector<double> widths;
    double total = kComponentSpacing * double(n - 1);
    for (size_t c = 0; c < n; ++c) {
        std::optional<double> w = delegate ? delegate->widthForComponent(*this, int64_t(c)) : std::nullopt;
        widths.push_back(w ? std::max(0.0, *w) : std::max(0.0, evenWidth));
        total += widths.back();
    }
    // Centres the group. In a width of 320, columns of 100 and 60 take 165 with the spacing, so
    // they start at 77.5 and 182.5.
    double x = (bounds().width() - total) / 2;
    for (size_t c = 0; c < n; ++c) {
        // Right to left, the first component stands at the right.
        const size_t at = isRightToLeft() ? n - 1 - c : c;
        const Rect frame(x, 0, widths[at], bounds().height());
        Column& column = *columns_[at];
        // fit() scrolls back to the selected row, so it runs only when the frame changed; a layout
        // during a drag would otherwise pull the wheel back. A new column is skipped, as its
        // reload fits it.
        if (column.frame() != frame) {
            column.setFrame(frame);
            if (column.rows() > 0 || column.contentSize().height > 0) column.fit();
        }
        x += widths[at] + kComponentSpacing;
    }
}

void PickerView::layoutSubviews() {
    View::layoutSubviews();
    if (!loaded_) buildColumns();
    else placeColumns();
}

void PickerView::reloadAllComponents() {
    if (!loaded_) return buildColumns();
    auto ds = dataSource_.lock();
    const int64_t count = ds ? std::max<int64_t>(0, ds->numberOfComponentsInPickerView(*this)) : 0;
    // A changed count needs columns added or removed, and buildColumns reloads them all as well.
    if (count != int64_t(columns_.size())) return buildColumns();
    placeColumns();
    for (auto& column : columns_) column->reload();
}

void PickerView::reloadComponent(int64_t component) {
    if (!loaded_) return buildColumns();
    if (component < 0 || component >= int64_t(columns_.size())) return;
    columns_[size_t(component)]->reload();
}

int64_t PickerView::numberOfRowsInComponent(int64_t component) const {
    if (component < 0 || component >= int64_t(columns_.size())) return 0;
    return columns_[size_t(component)]->rows();
}

Size PickerView::rowSizeForComponent(int64_t component) const {
    if (component < 0 || component >= int64_t(columns_.size())) return {};
    const Column& column = *columns_[size_t(component)];
    return {column.bounds().width(), column.rowHeight()};
}

void PickerView::selectRow(int64_t row, int64_t component, bool animated) {
    // Builds now rather than at the next layout, so a row can be selected right after the data
    // source is set.
    if (!loaded_) buildColumns();
    if (component < 0 || component >= int64_t(columns_.size())) return;
    columns_[size_t(component)]->select(row, animated);
}

int64_t PickerView::selectedRowInComponent(int64_t component) const {
    // Asking does not build the columns, so before the first build the answer is −1.
    if (component < 0 || component >= int64_t(columns_.size())) return -1;
    return columns_[size_t(component)]->selected();
}

ViewPtr PickerView::viewForRow(int64_t row, int64_t component) const {
    if (component < 0 || component >= int64_t(columns_.size())) return nullptr;
    return columns_[size_t(component)]->shown(row);
}

void PickerView::settled(Column& column) {
    if (auto delegate = delegate_.lock()) delegate->didSelectRow(*this, column.selected(), column.component());
}

}  // namespace platform
