/*
 * Arranges columns side by side, draws the selection band and division lines over them, and stands
 * between the columns and the picker's own data source and delegate. Setup runs in the first
 * layout pass: columns come first, because the band and lines are measured from them, and then the
 * stored rows are handed on. Afterwards each column calls back for its rows and movements, and the
 * picker finds the component number from the column's place in containers_. For text rows, each
 * scroll report also repaints the part of the text that lies within the band.
 */
#include "app/Tool/Picker/PKVPickerView.h"

#include <algorithm>
#include <cmath>

#include "app/Tool/Picker/PKVPickerTextRenderView.h"

using platform::Rect;

PKVPickerView::PKVPickerView(const Rect& frame)
    : View(frame),
      font_(platform::Font::systemFontOfSize(kDefaultFontSize)),
      textColor_(platform::Color::lightGrayColor()),
      selectedTextColor_(platform::Color::blackColor()) {}

// ---- Settings ----

void PKVPickerView::setDataSource(std::weak_ptr<PKVPickerViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    auto source = dataSource_.lock();
    if (!source) return;
    // Row views win when the source offers both views and titles; a source that offers neither
    // leaves the kind of row as it was.
    if (source->implementsViewForRow()) isItemTypeText_ = false;
    else if (source->implementsTitleForRow()) isItemTypeText_ = true;
}

void PKVPickerView::setForceItemTypeText(bool force) {
    forceItemTypeText_ = force;
    // Forcing can only switch text rows on: passing false leaves them on if they already are.
    if (!isItemTypeText_) isItemTypeText_ = force;
}

void PKVPickerView::setSelectionIndicatorStyle(int64_t style) {
    selectionIndicatorStyle_ = style;
    // Before setup only the style is stored, and setup builds the band from it.
    if (isSetupDone_) buildSelectionIndicator();
}

platform::Color PKVPickerView::lineColor() const {
    return selectionIndicatorLineColor_.value_or(platform::Color::systemGroupedBackgroundColor());
}

std::vector<int64_t>& PKVPickerView::selectedRowsMap() {
    // Made on first use with row 0 for each component, so that a row chosen before the columns
    // exist has a place to wait until setup.
    if (!selectedRowsMap_) {
        auto source = dataSource_.lock();
        int64_t count = source ? std::max<int64_t>(0, source->numberOfComponentsInPickerView(*this)) : 0;
        selectedRowsMap_.emplace(static_cast<size_t>(count), 0);
    }
    return *selectedRowsMap_;
}

// ---- Setup ----

void PKVPickerView::layoutSubviews() {
    View::layoutSubviews();
    if (!isSetupDone_) setup();
}

void PKVPickerView::setup() {
    if (auto source = dataSource_.lock()) {
        buildColumns(*source);
        if (!containers_.empty()) {
            // Added after the columns, so the band and the lines lie above them.
            buildSelectionIndicator();
            buildDivisionLines();
        }
    }
    // A column that has not been laid out yet only stores the row and scrolls to it after its own
    // setup.
    const std::vector<int64_t> rows = selectedRowsMap();
    for (size_t i = 0; i < rows.size(); ++i)
        if (auto* column = container(static_cast<int64_t>(i))) column->selectRow(rows[i], false);
    isSetupDone_ = true;
}

double PKVPickerView::rowHeightForComponent(int64_t component) {
    auto d = delegate_.lock();
    std::optional<double> height = d ? d->rowHeightForComponent(*this, component) : std::nullopt;
    // Used when there is no delegate and also when the delegate gives no height for this
    // component.
    return height.value_or(kDefaultRowHeight);
}

void PKVPickerView::buildColumns(PKVPickerViewDataSource& source) {
    const int64_t n = source.numberOfComponentsInPickerView(*this);
    if (n <= 0) return;
    const platform::EdgeInsets insets = edgeInsets_;
    // A single column has no neighbour, so the spacing plays no part.
    const double gap = n >= 2 ? spacingOfComponents_ : 0;

    // The delegate's shares hold only when they add up to exactly 1; else every column gets an equal share.
    std::vector<double> shares;
    if (auto d = delegate_.lock()) {
        double sum = 0;
        for (int64_t i = 0; i < n; ++i) {
            std::optional<double> share = d->widthRatioForComponent(*this, i);
            if (!share) {
                // One missing share drops them all, since the rest could not be relied on to fill
                // the width.
                shares.clear();
                break;
            }
            shares.push_back(*share);
            sum += *share;
        }
        if (sum != 1.0) shares.clear();
    }
    if (shares.empty()) shares.assign(static_cast<size_t>(n), static_cast<double>(1.0f / static_cast<float>(n)));

    const Rect b = bounds();
    // Insets and gaps are taken from all columns equally. With width 320, side insets of 10, a gap
    // of 5 and three columns, each gives up (20 + 10) / 3 = 10. Shares 0.5, 0.25 and 0.25 then
    // give widths 150, 70 and 70, which with gaps and insets add up to 320 again.
    const double fixed = (insets.left + insets.right + gap * static_cast<double>(n - 1)) / static_cast<double>(n);
    const double height = b.height() - insets.top - insets.bottom;
    auto self = platform::sharedFrom(this);
    double x = insets.left;
    for (int64_t i = 0; i < n; ++i) {
        auto column = std::make_shared<PKVPickerContainerView>();
        // Registered before it can ask for rows: componentOf finds a column only in containers_,
        // and an unknown one gets no rows.
        containers_.push_back(column);
        double rowHeight = rowHeightForComponent(i);
        // Columns count in whole points, so 36.8 becomes 36; a negative height becomes 0.
        column->setRowHeight(std::max<int64_t>(0, static_cast<int64_t>(std::trunc(rowHeight))));
        // The columns hold the picker weakly, so owning them here makes no ring.
        column->setDelegate(std::static_pointer_cast<PKVPickerContainerViewDelegate>(self));
        column->setDateSource(std::static_pointer_cast<PKVPickerContainerViewDateSource>(self));
        column->setClipsToBounds(true);
        const double width = b.width() * shares[static_cast<size_t>(i)] - fixed;
        column->setFrame({x, insets.top, width, height});
        addSubview(column);
        x += width + gap;
    }
}

platform::ViewPtr PKVPickerView::makeLine(const Rect& frame) const {
    auto line = std::make_shared<platform::View>(frame);
    line->setBackgroundColor(lineColor());
    // Lines lie over the columns and must let touches through to them.
    line->setUserInteractionEnabled(false);
    return line;
}

void PKVPickerView::buildSelectionIndicator() {
    if (containers_.empty()) return;
    // The band is as high as the tallest row of any column, taken before the cut to whole points.
    double bandHeight = 0;
    for (size_t i = 0; i < containers_.size(); ++i)
        bandHeight = std::max(bandHeight, rowHeightForComponent(static_cast<int64_t>(i)));
    const Rect b = bounds();
    // The view is made once and then refilled, so a change of style keeps its place among the
    // subviews.
    if (!selectionIndicatorView_) {
        selectionIndicatorView_ = std::make_shared<platform::View>();
        selectionIndicatorView_->setBackgroundColor(platform::Color::clearColor());
        selectionIndicatorView_->setUserInteractionEnabled(false);
        addSubview(selectionIndicatorView_);
    }
    selectionIndicatorView_->setFrame({0, (b.height() - bandHeight) / 2, b.width(), bandHeight});
    selectionIndicatorView_->removeAllSubviews();
    // An earlier style may have hidden it.
    selectionIndicatorView_->setHidden(false);
    switch (selectionIndicatorStyle_) {
        case 1:
            // Style 1 draws two lines across the whole picker, at the top and bottom of the band.
            selectionIndicatorView_->addSubview(makeLine({0, 0, b.width(), 1}));
            selectionIndicatorView_->addSubview(makeLine({0, bandHeight - 2, b.width(), 1}));
            break;
        case 2:
            for (const auto& column : containers_) {
                const Rect f = column->frame();
                // Style 2 fits the lines to each column's own row height: with a band of 50 and
                // rows of 40 the margin is 5, and the lines lie at 5 and 43.
                const double margin = (bandHeight - static_cast<double>(column->rowHeight())) / 2;
                selectionIndicatorView_->addSubview(makeLine({f.minX(), margin, f.width(), 1}));
                selectionIndicatorView_->addSubview(makeLine({f.minX(), bandHeight - margin - 2, f.width(), 1}));
            }
            break;
        case 3:
            // Style 3 shows the delegate's own view, stretched over the band; without one the band
            // stays empty but not hidden.
            if (auto d = delegate_.lock()) {
                if (auto view = d->selectionIndicatorViewForPickerView(*this)) {
                    view->setFrame(selectionIndicatorView_->bounds());
                    view->setAutoresizingMask(platform::kAutoresizingFlexibleWidth |
                                              platform::kAutoresizingFlexibleHeight);
                    selectionIndicatorView_->addSubview(view);
                }
            }
            break;
        default:
            // Hidden, not removed: renderTextViewInRow still needs its frame to know where the
            // selected colour goes.
            selectionIndicatorView_->setHidden(true);
            break;
    }
}

void PKVPickerView::buildDivisionLines() {
    if (!showVerticalDivisionLine_ || containers_.size() < 2) return;
    const double gap = spacingOfComponents_;
    const double top = edgeInsets_.top, height = bounds().height() - edgeInsets_.top - edgeInsets_.bottom;
    for (size_t i = 0; i + 1 < containers_.size(); ++i) {
        // Placed half a gap past the column's right edge: for an edge at 160 and a gap of 6, the
        // line starts at 163.
        auto line = makeLine({containers_[i]->frame().maxX() + gap / 2, top, 1, height});
        divisionLines_.push_back(line);
        addSubview(line);
    }
}

// ---- Operations ----

PKVPickerContainerView* PKVPickerView::container(int64_t component) const {
    // Null covers both a bad component number and columns not built yet; callers turn it into −1,
    // an empty size or no action.
    if (component < 0 || component >= static_cast<int64_t>(containers_.size())) return nullptr;
    return containers_[static_cast<size_t>(component)].get();
}

int64_t PKVPickerView::componentOf(const PKVPickerContainerView& containerView) const {
    for (size_t i = 0; i < containers_.size(); ++i)
        if (containers_[i].get() == &containerView) return static_cast<int64_t>(i);
    // Not one of this picker's columns.
    return -1;
}

int64_t PKVPickerView::numberOfRowsInComponent(int64_t component) const {
    auto* column = container(component);
    return column ? column->numberOfRows() : -1;
}

platform::Size PKVPickerView::rowSizeForComponent(int64_t component) const {
    // Row 0 will do, as the column gives all its rows the same size.
    auto* column = container(component);
    return column ? column->sizeForRow(0) : platform::Size{};
}

platform::ViewPtr PKVPickerView::viewForRow(int64_t row, int64_t component) {
    auto* column = container(component);
    return column ? column->viewForRow(row) : nullptr;
}

void PKVPickerView::reloadAllComponents() {
    for (const auto& column : containers_) column->reloadData();
}

void PKVPickerView::reloadComponent(int64_t component) {
    if (auto* column = container(component)) column->reloadData();
}

void PKVPickerView::selectRow(int64_t row, int64_t component, bool animated) {
    auto& rows = selectedRowsMap();
    // The map and the columns are checked separately, because before setup the map can have an
    // entry for a component that has no column.
    if (component >= 0 && component < static_cast<int64_t>(rows.size())) rows[static_cast<size_t>(component)] = row;
    if (auto* column = container(component)) column->selectRow(row, animated);
}

int64_t PKVPickerView::selectedRowInComponent(int64_t component) const {
    auto* column = container(component);
    // Read from the column, not from the map, because a drag changes only the column's row.
    return column ? column->selectedRow() : -1;
}

// ---- The columns' data source and delegate ----

int64_t PKVPickerView::numberOfRowsInContainerView(PKVPickerContainerView& containerView) {
    auto source = dataSource_.lock();
    int64_t component = componentOf(containerView);
    return source && component >= 0 ? source->numberOfRowsInComponent(*this, component) : 0;
}

platform::ViewPtr PKVPickerView::viewForRow(PKVPickerContainerView& containerView, int64_t row,
                                            platform::ViewPtr reusingView) {
    auto source = dataSource_.lock();
    int64_t component = componentOf(containerView);
    if (!source || component < 0) return nullptr;
    const double width = containerView.bounds().width();
    const double height = static_cast<double>(containerView.rowHeight());
    if (isItemTypeText_) {
        // The cast also fails for a null view, so a new cell gets its text view here.
        auto textView = std::dynamic_pointer_cast<PKVPickerTextRenderView>(reusingView);
        if (!textView) {
            textView = std::make_shared<PKVPickerTextRenderView>(Rect{0, 0, width, height});
            textView->setBackgroundColor(platform::Color::clearColor());
            textView->setTextColor(textColor_);
            textView->setFont(font_);
            textView->setSelectedTextColor(selectedTextColor_);
            // Styling is done only when the view is made; a reused view just receives the text of
            // its new row.
            textView->setEnableLineWrap(false);
        }
        textView->setText(source->titleForRow(*this, row, component));
        return textView;
    }
    auto view = source->viewForRow(*this, row, component, std::move(reusingView));
    if (view) {
        const Rect f = view->frame();
        // The source's view keeps its origin but takes the size of the column's row.
        view->setFrame({f.minX(), f.minY(), width, height});
    }
    return view;
}

void PKVPickerView::willSelectRow(PKVPickerContainerView& containerView, int64_t row) {
    if (auto d = delegate_.lock()) d->willSelectRow(*this, row, componentOf(containerView));
}

void PKVPickerView::willDeselectRow(PKVPickerContainerView& containerView, int64_t row) {
    if (auto d = delegate_.lock()) d->willDeselectRow(*this, row, componentOf(containerView));
}

void PKVPickerView::didSelectRow(PKVPickerContainerView& containerView, int64_t row) {
    if (auto d = delegate_.lock()) d->didSelectRow(*this, row, componentOf(containerView));
}

void PKVPickerView::containerViewDidScroll(PKVPickerContainerView& containerView) {
    // Passed on before the text check, so the delegate hears of movement for rows with custom
    // views as well.
    if (auto d = delegate_.lock()) d->didScroll(*this, containerView.contentOffset(), componentOf(containerView));
    if (!isItemTypeText_ || containerView.rowHeight() <= 0) return;
    // A row that has just left the band would otherwise keep its selected colour, so all visible
    // rows are cleared before the ones at the middle are painted.
    for (const auto& view : containerView.visibleItemViews())
        if (auto textView = std::dynamic_pointer_cast<PKVPickerTextRenderView>(view))
            textView->setSelectedTextDrawingRect(Rect());
    const int64_t rows = containerView.numberOfRows();
    if (rows <= 0) return;
    // The position in rows: offset 100 with rows 40 high gives 2.5, so rows 2 and 3 share the
    // middle. Exactly on row 2, both numbers are 2 and the second call repeats the first.
    const float r = static_cast<float>(containerView.contentOffset().y) / static_cast<float>(containerView.rowHeight());
    const auto below = static_cast<int64_t>(std::floor(r)), above = static_cast<int64_t>(std::ceil(r));
    // Pulled past the top, only the first row can be in the band; past the last row, only the
    // last.
    if (below < 0) {
        renderTextViewInRow(0, containerView);
    } else if (above < rows) {
        renderTextViewInRow(above, containerView);
        renderTextViewInRow(below, containerView);
    } else {
        renderTextViewInRow(rows - 1, containerView);
    }
}

void PKVPickerView::renderTextViewInRow(int64_t row, PKVPickerContainerView& containerView) {
    auto textView = std::dynamic_pointer_cast<PKVPickerTextRenderView>(containerView.viewForRow(row));
    // Nothing to paint when the row has no cell or no text view, or when the band has not been
    // built yet.
    if (!textView || !selectionIndicatorView_) return;
    // Row and band must be in the same coordinates: the column gives the row's frame in its own,
    // and the band's frame is in the picker's.
    const Rect rowFrame = containerView.convertRectToView(containerView.viewRectForRow(row), this);
    const Rect band = selectionIndicatorView_->frame();
    const Rect overlap = rowFrame.intersection(band);
    if (overlap.isNull() || overlap.isEmpty()) {
        textView->setSelectedTextDrawingRect(Rect());
        return;
    }
    // The rectangle is relative to the row. With the band from 80 to 120, a row from 60 to 100
    // gets y = 20 and height 20, its lower half; a row from 100 to 140 gets y = 0 and height 20,
    // its upper half.
    const double y = rowFrame.minY() < band.minY() ? band.minY() - rowFrame.minY() : 0;
    textView->setSelectedTextDrawingRect({0, y, overlap.width(), overlap.height()});
}
