/*
 * Shows a scrolling list of sections and rows while keeping views only for the part in view.
 * buildModel turns the answers of the data source and delegate into section tops, row heights and
 * running row offsets, which the rect and point queries read once ensureModel has refreshed them.
 * tile, run on layout and on scrolling, compares that model with the bounds, obtains cells,
 * measures rows that had only an estimate, and hands views that left to the reuse queues. Changes
 * that affect heights mark the model stale. Touches and programmatic selection share selected_,
 * which styleCell applies to cells as they are placed.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/ui/Label.h"

namespace platform {
namespace {

// Meant for constant colors: value() throws when the text yields no color.
Color hexColor(const char* text) { return Color::fromHex(text).value(); }

// The height an answer stands for: below the smallest visible height it is none.
double visibleHeight(double h) { return h < TableView::kNoHeightBelow ? 0 : h; }

}  // namespace

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame, ContentSizedByCode()),
      style_(style),
      sectionHeaderHeight_(kAutomaticDimension),
      sectionFooterHeight_(kAutomaticDimension),
      separatorColor_(hexColor("#C6C6C8")) {
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == TableViewStyle::Grouped ? hexColor("#F2F2F7") : Color::whiteColor());
}

TableView::~TableView() = default;

// Both move hooks try to attach the swipe, since the constructor runs before a shared_ptr owns the
// table. Whichever comes first does the work.
void TableView::didMoveToSuperview() {
    ScrollView::didMoveToSuperview();
    attachSwipe();
}

void TableView::didMoveToWindow() {
    ScrollView::didMoveToWindow();
    attachSwipe();
}

// Only the model is dropped here. Cells already in view stay with their rows until they are
// retired, so a source with different content also needs reloadData.
void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    invalidateModel();
}

// The one delegate serves both roles: the base class gets it for scrolling events, while
// tableDelegate_ is asked about rows and sections.
void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
    invalidateModel();
}

// ---- Settings ----

void TableView::setRowHeight(double height) {
    // kAutomaticDimension makes rows measured by their content; other values are used as they are,
    // unless the delegate answers for the row.
    rowHeight_ = height;
    invalidateModel();
}

void TableView::setEstimatedRowHeight(double height) {
    estimatedRowHeight_ = height;
    invalidateModel();
}

void TableView::setSectionHeaderHeight(double height) {
    sectionHeaderHeight_ = height;
    invalidateModel();
}

void TableView::setSectionFooterHeight(double height) {
    sectionFooterHeight_ = height;
    invalidateModel();
}

void TableView::setSectionHeaderTopPadding(double padding) {
    sectionHeaderTopPadding_ = padding;
    invalidateModel();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    separatorStyle_ = style;
    // Separators don't change heights, so the model stays valid and restyling the cells in view is
    // enough. Rows that come later are styled by tile.
    for (auto& [ip, cell] : visible_) styleCell(*cell, ip);
}

void TableView::setSeparatorColor(const Color& color) {
    separatorColor_ = color;
    for (auto& [ip, cell] : visible_) styleCell(*cell, ip);
}

void TableView::setSeparatorInset(const EdgeInsets& inset) {
    separatorInset_ = inset;
    for (auto& [ip, cell] : visible_) styleCell(*cell, ip);
}

// The sections start below this view's height, which restack reads. After resizing the view,
// setting the same one again invalidates the model and so moves the sections; the view itself
// isn't removed in that case.
void TableView::setTableHeaderView(ViewPtr view) {
    if (tableHeaderView_ && tableHeaderView_ != view) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_ && tableHeaderView_->superviewPointer() != this) addSubview(tableHeaderView_);
    invalidateModel();
}

void TableView::setTableFooterView(ViewPtr view) {
    if (tableFooterView_ && tableFooterView_ != view) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_ && tableFooterView_->superviewPointer() != this) addSubview(tableFooterView_);
    invalidateModel();
}

void TableView::setBackgroundView(ViewPtr view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        backgroundView_->setFrame(bounds());
        // Index 0 puts it behind the rows. tile sets its frame to the bounds again each time, so
        // it stays in place while the content scrolls.
        insertSubviewAt(backgroundView_, 0);
    }
}

// ---- Registration and reuse ----

void TableView::registerCellFactory(const std::string& identifier, CellFactory factory) {
    // Replaces an earlier factory under the same identifier, but cells the earlier one made and
    // that wait in the queue are still handed out first.
    cellFactories_[identifier] = std::move(factory);
}

void TableView::registerHeaderFooterFactory(const std::string& identifier, HeaderFooterFactory factory) {
    headerFooterFactories_[identifier] = std::move(factory);
}

// Takes the view queued last, if there is one, and otherwise makes one with the factory. It
// returns null when there is no factory or the factory makes nothing. Only a view from the queue
// gets prepareForReuse; a new one has no earlier content to shed.
template <class V, class Factory>
std::shared_ptr<V> TableView::takeReusable(std::vector<std::shared_ptr<V>>& queue,
                                           const std::map<std::string, Factory>& factories,
                                           const std::string& identifier) {
    if (!queue.empty()) {
        auto view = std::move(queue.back());
        queue.pop_back();
        view->prepareForReuse();
        return view;
    }
    auto it = factories.find(identifier);
    if (it == factories.end() || !it->second) return nullptr;
    std::shared_ptr<V> view = it->second();
    if (!view) return nullptr;
    // The view's own identifier picks the queue it returns to, so one the factory has already set
    // is kept.
    if (view->reuseIdentifier_.empty()) view->reuseIdentifier_ = identifier;
    // The retire functions queue only views carrying this mark. Views the owner made itself are
    // just let go.
    view->reusable_ = true;
    return view;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    return takeReusable(cellQueue_[identifier], cellFactories_, identifier);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                            const IndexPath& indexPath) {
    // Unlike the overload without an index path, which returns null, this one treats a missing
    // registration as a programming error and throws.
    if (!cellFactories_.count(identifier))
        throw std::invalid_argument("no cell is registered under \"" + identifier + "\"");
    auto cell = dequeueReusableCellWithIdentifier(identifier);
    if (!cell) throw std::invalid_argument("the registration of \"" + identifier + "\" made no cell");
    // Gives the cell its final size before the data source fills it. While buildModel is still
    // asking for this row's height the model holds 0, and the cell then keeps the height it came
    // with.
    Rect r = rectForRowAtIndexPath(indexPath);
    cell->setFrame(Rect(0, 0, bounds().width(), r.height() > 0 ? r.height() : cell->frame().height()));
    return cell;
}

std::shared_ptr<TableViewHeaderFooterView> TableView::dequeueReusableHeaderFooterViewWithIdentifier(
    const std::string& identifier) {
    return takeReusable(headerFooterQueue_[identifier], headerFooterFactories_, identifier);
}

// Takes the view off the table and queues it if it came from a factory. Plain views, and header or
// footer views made elsewhere, are only removed.
void TableView::retireHeaderFooter(const ViewPtr& view) {
    view->removeFromSuperview();
    if (auto hf = std::dynamic_pointer_cast<TableViewHeaderFooterView>(view); hf && hf->reusable_) {
        auto& queue = headerFooterQueue_[hf->reuseIdentifier()];
        // A view must not stand in the queue twice, or two sections would later be given the same
        // one.
        if (std::find(queue.begin(), queue.end(), hf) == queue.end()) queue.push_back(hf);
    }
}

// ---- The model: sections, heights and places ----

void TableView::invalidateModel() {
    // The rebuild waits for the next ensureModel, so several settings changed in a row cost one
    // build.
    modelValid_ = false;
    setNeedsLayout();
}

void TableView::ensureModel() {
    // Automatic heights depend on the width, so a new width makes the model stale even when nobody
    // invalidated it.
    if (!modelValid_ || std::fabs(bounds().width() - measuredWidth_) > 1e-9) buildModel();
}

// Settles a row's height in this order: the delegate's answer, else rowHeight_; if that is
// automatic, a height measured earlier, then an estimate, and last a measurement made now.
// automatic is set to true only for an estimate, which tells tile that the row still has to be
// measured once it comes into view.
double TableView::askRowHeight(const IndexPath& ip, bool* automatic) {
    *automatic = false;
    auto d = tableDelegate();
    double h = rowHeight_;
    if (d)
        if (auto answer = d->heightForRowAtIndexPath(*this, ip)) h = *answer;
    if (h != kAutomaticDimension) return visibleHeight(h);
    if (auto it = measuredRows_.find(ip); it != measuredRows_.end()) return it->second;
    double estimate = estimatedRowHeight_;
    if (d)
        if (auto answer = d->estimatedHeightForRowAtIndexPath(*this, ip)) estimate = *answer;
    if (estimate > 0) {
        *automatic = true;
        return estimate;
    }
    // No estimate: the row is measured now.
    auto ds = source();
    auto cell = ds ? ds->cellForRowAtIndexPath(*this, ip) : nullptr;
    // A row without a cell counts as 0 high, and that isn't remembered, so the next build asks
    // again.
    if (!cell) return 0;
    double measured = measureCell(*cell);
    measuredRows_[ip] = measured;
    // A cell fetched only to be measured goes to the queue, where the request for the visible row
    // can pick it up. One that is already on the table is in use and must stay out of the queue.
    if (cell->reusable_ && cell->superviewPointer() != this) {
        auto& queue = cellQueue_[cell->reuseIdentifier()];
        if (std::find(queue.begin(), queue.end(), cell) == queue.end()) queue.push_back(cell);
    }
    return measured;
}

// Does for a header or footer what askRowHeight does for a row, with the section number as the key
// of the remembered heights.
double TableView::askHeaderFooterHeight(int64_t section, bool header, bool* automatic) {
    *automatic = false;
    auto d = tableDelegate();
    std::optional<double> answer;
    if (d) answer = header ? d->heightForHeaderInSection(*this, section) : d->heightForFooterInSection(*this, section);
    // An answer of 0 counts as no answer: if the delegate says 0 and the table's own header height
    // is 28, the header is 28 high.
    double h = answer && *answer != 0 ? *answer : header ? sectionHeaderHeight_ : sectionFooterHeight_;
    if (h != kAutomaticDimension) return visibleHeight(h);
    auto& measured = header ? measuredHeaders_ : measuredFooters_;
    if (auto it = measured.find(section); it != measured.end()) return it->second;
    double estimate = header ? estimatedSectionHeaderHeight_ : estimatedSectionFooterHeight_;
    if (estimate > 0) {
        *automatic = true;
        return estimate;
    }
    ViewPtr view = d ? (header ? d->viewForHeaderInSection(*this, section) : d->viewForFooterInSection(*this, section))
                     : nullptr;
    // No view means no height, and that is remembered too, so the delegate isn't asked for the
    // view again until the entry is erased.
    double value = view ? measureHeaderFooter(*view) : 0;
    measured[section] = value;
    if (view && view->superviewPointer() != this) retireHeaderFooter(view);
    return value;
}

// Rebuilds the sections in two rounds, first the row counts and then the heights, and finally
// places them with restack. Heights measured at the same width survive, so a rebuild doesn't
// measure those rows again.
void TableView::buildModel() {
    double width = bounds().width();
    // Heights measured at another width no longer fit. measuredWidth_ is updated here, before any
    // question is asked, so that ensureModel doesn't start a second build from inside this one.
    if (std::fabs(width - measuredWidth_) > 1e-9) {
        measuredRows_.clear();
        measuredHeaders_.clear();
        measuredFooters_.clear();
        measuredWidth_ = width;
    }
    modelValid_ = true;  // the data source may ask for places while it answers
    sections_.clear();
    auto ds = source();
    // Negative counts are raised to 0, since the casts to size_t would turn them into huge sizes.
    int64_t count = ds ? std::max<int64_t>(0, ds->numberOfSectionsInTableView(*this)) : 0;
    sections_.resize(size_t(count));
    for (int64_t s = 0; s < count; ++s) {
        Section& sec = sections_[size_t(s)];
        int64_t rows = std::max<int64_t>(0, ds->numberOfRowsInSection(*this, s));
        sec.heights.resize(size_t(rows));
        sec.automatic.assign(size_t(rows), 0);
        // rowTops has one entry more than there are rows, the last being the bottom of the rows:
        // heights 44 and 60 give 0, 44, 104. An empty section keeps a single 0, so back() is valid
        // there too.
        sec.rowTops.assign(size_t(rows) + 1, 0);
    }
    // Heights are asked once every section has its rows, so that an answer may ask for the counts.
    for (int64_t s = 0; s < count; ++s) {
        Section& sec = sections_[size_t(s)];
        sec.header = askHeaderFooterHeight(s, true, &sec.headerAutomatic);
        sec.footer = askHeaderFooterHeight(s, false, &sec.footerAutomatic);
        // Only plain tables pad above a header, and a section without a visible header gets no
        // gap.
        sec.headerPadding = style_ == TableViewStyle::Plain && sec.header > 0 ? sectionHeaderTopPadding_ : 0;
        for (size_t r = 0; r < sec.heights.size(); ++r) {
            bool automatic = false;
            sec.heights[r] = askRowHeight({s, int64_t(r)}, &automatic);
            sec.automatic[r] = automatic;
            sec.rowTops[r + 1] = sec.rowTops[r] + sec.heights[r];
        }
    }
    restack(0);
}

// Places the sections from the given index on, each directly below the one before, and then
// refreshes the content size. Sections before that index keep their tops. An index equal to the
// number of sections moves nothing, which is what a change in the last section needs.
void TableView::restack(size_t from) {
    sectionsTop_ = tableHeaderView_ ? tableHeaderView_->frame().height() : 0;
    double y = from == 0 || from > sections_.size() ? sectionsTop_ : sections_[from - 1].top + sections_[from - 1].height();
    if (from > sections_.size()) from = sections_.size();
    for (size_t s = from; s < sections_.size(); ++s) {
        sections_[s].top = y;
        y += sections_[s].height();
    }
    updateContentSize();
}

void TableView::updateContentSize() {
    // The footer view follows the last section, or the table header when there are no sections.
    double y = sections_.empty() ? sectionsTop_ : sections_.back().top + sections_.back().height();
    if (tableFooterView_) y += tableFooterView_->frame().height();
    Size size{bounds().width(), y};
    // Setting an equal size is skipped, so a restack that changes nothing leaves the scroll view
    // alone.
    if (contentSize() != size) setContentSize(size);
}

// Replaces an estimate with the real height and shifts what lies below. The index path must name a
// row of the current model. With three rows of 44, making the first 60 high turns rowTops 0, 44,
// 88, 132 into 0, 60, 104, 148.
void TableView::setRowHeight(const IndexPath& ip, double height) {
    Section& sec = sections_[size_t(ip.section)];
    size_t r = size_t(ip.row);
    // Cleared even when the estimate was exact; otherwise tile would measure the row again on each
    // run.
    sec.automatic[r] = 0;
    double delta = height - sec.heights[r];
    if (delta == 0) return;
    sec.heights[r] = height;
    for (size_t i = r + 1; i < sec.rowTops.size(); ++i) sec.rowTops[i] += delta;
    // The section's own top doesn't change, only those of the sections after it.
    restack(size_t(ip.section) + 1);
}

// Finds the height the content needs at the table's width less the accessory. The width is
// required and the height is left to the content. A cell whose content gives no height gets 44.
double TableView::measureCell(TableViewCell& cell) {
    double width = bounds().width();
    double contentWidth = std::max(0.0, width - cell.accessoryWidth());
    // The cell takes the table's width before it is measured, so that its layout has the width it
    // will be shown with.
    if (cell.frame().width() != width) cell.setFrame(Rect(cell.frame().origin, Size{width, cell.frame().height()}));
    Size fit = cell.contentView()->systemLayoutSizeFittingSize({contentWidth, 0}, LayoutPriority::Required,
                                                               LayoutPriority::FittingSizeLevel);
    return fit.height > 0 ? fit.height : 44;
}

double TableView::measureHeaderFooter(View& view) {
    double width = bounds().width();
    View* measured = &view;
    // For a header or footer view of the table's own type the content view is measured; another
    // view is measured itself. Unlike a cell, a result of 0 stands.
    if (auto* hf = dynamic_cast<TableViewHeaderFooterView*>(&view)) measured = hf->contentView().get();
    Size fit = measured->systemLayoutSizeFittingSize({width, 0}, LayoutPriority::Required,
                                                     LayoutPriority::FittingSizeLevel);
    return std::max(0.0, fit.height);
}

// ---- Queries ----

int64_t TableView::numberOfSections() {
    ensureModel();
    return int64_t(sections_.size());
}

int64_t TableView::numberOfRowsInSection(int64_t section) {
    ensureModel();
    // A section outside the model has no rows; the rect queries below likewise answer with an
    // empty rect.
    if (section < 0 || size_t(section) >= sections_.size()) return 0;
    return int64_t(sections_[size_t(section)].heights.size());
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& ip) {
    ensureModel();
    if (ip.section < 0 || size_t(ip.section) >= sections_.size()) return {};
    const Section& sec = sections_[size_t(ip.section)];
    if (ip.row < 0 || size_t(ip.row) >= sec.heights.size()) return {};
    // From the top, a section holds its padding, header, rows and footer. With a top of 100,
    // padding 10, header 30 and a row top of 44, the row starts at 184.
    return Rect(0, sec.top + sec.headerPadding + sec.header + sec.rowTops[size_t(ip.row)], bounds().width(),
                sec.heights[size_t(ip.row)]);
}

Rect TableView::rectForSection(int64_t section) {
    ensureModel();
    if (section < 0 || size_t(section) >= sections_.size()) return {};
    const Section& sec = sections_[size_t(section)];
    return Rect(0, sec.top, bounds().width(), sec.height());
}

Rect TableView::rectForHeaderInSection(int64_t section) {
    ensureModel();
    if (section < 0 || size_t(section) >= sections_.size()) return {};
    const Section& sec = sections_[size_t(section)];
    // This is the resting place in the content. In a plain table the view itself may float
    // elsewhere, as tileSupplementary decides.
    return Rect(0, sec.top + sec.headerPadding, bounds().width(), sec.header);
}

Rect TableView::rectForFooterInSection(int64_t section) {
    ensureModel();
    if (section < 0 || size_t(section) >= sections_.size()) return {};
    const Section& sec = sections_[size_t(section)];
    return Rect(0, sec.top + sec.headerPadding + sec.header + sec.rowTops.back(), bounds().width(), sec.footer);
}

// Looks only among the cells in view and doesn't make one, so null is an ordinary answer for a row
// that is scrolled away.
std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& ip) {
    auto it = visible_.find(ip);
    return it == visible_.end() ? nullptr : it->second;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (const auto& [ip, c] : visible_)
        if (c.get() == &cell) return ip;
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
    ensureModel();
    for (size_t s = 0; s < sections_.size(); ++s) {
        const Section& sec = sections_[s];
        if (point.y < sec.top || point.y >= sec.top + sec.height()) continue;
        double y = point.y - sec.top - sec.headerPadding - sec.header;
        // Finds the first row top beyond y and steps back one. With rowTops 0, 44, 104, y 50 finds
        // 104 at index 2, which gives row 1. A y above the rows finds the first entry and one
        // below them finds the end; both mean the point is on no row. Rows of zero height are
        // passed over.
        auto it = std::upper_bound(sec.rowTops.begin(), sec.rowTops.end(), y);
        if (it == sec.rowTops.begin() || it == sec.rowTops.end()) return std::nullopt;
        return IndexPath{int64_t(s), int64_t(it - sec.rowTops.begin()) - 1};
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    std::vector<std::shared_ptr<TableViewCell>> out;
    for (const auto& [ip, c] : visible_) out.push_back(c);
    return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    std::vector<IndexPath> out;
    for (const auto& [ip, c] : visible_) out.push_back(ip);
    return out;
}

ViewPtr TableView::headerViewForSection(int64_t section) {
    auto it = visibleHeaders_.find(section);
    return it == visibleHeaders_.end() ? nullptr : it->second;
}

ViewPtr TableView::footerViewForSection(int64_t section) {
    auto it = visibleFooters_.find(section);
    return it == visibleFooters_.end() ? nullptr : it->second;
}

// ---- Building what is in view ----

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    tile();
}

// Scrolling changes which rows are in view, so the rows are updated at once and don't wait for a
// layout pass.
void TableView::contentOffsetChanged() { tile(); }

// An open delete button doesn't survive scrolling.
void TableView::willBeginDragging() { closeSwipe(); }

std::shared_ptr<TableViewCell> TableView::obtainCell(const IndexPath& ip) {
    auto ds = source();
    auto cell = ds ? ds->cellForRowAtIndexPath(*this, ip) : nullptr;
    // An empty cell stands in when the data source gives none, so tile has a cell for each row it
    // asks about.
    if (!cell) cell = std::make_shared<TableViewCell>();
    // A cell its owner hands out for another row now (the rows moved) leaves the row it stood for.
    for (auto it = visible_.begin(); it != visible_.end(); ++it)
        if (it->second == cell && it->first != ip) {
            visible_.erase(it);
            break;
        }
    return cell;
}

// Callers take the cell out of visible_ first, so the delegate, told here, no longer finds it
// through cellForRowAtIndexPath. The index path is the row the cell stood for until now.
void TableView::retire(const std::shared_ptr<TableViewCell>& cell, const IndexPath& ip) {
    if (cell->superviewPointer() == this) cell->removeFromSuperview();
    if (auto d = tableDelegate()) d->didEndDisplayingCell(*this, *cell, ip);
    if (cell->reusable_) {
        auto& queue = cellQueue_[cell->reuseIdentifier()];
        // The same cell may be retired more than once before it is reused; a second entry would
        // hand it to two rows.
        if (std::find(queue.begin(), queue.end(), cell) == queue.end()) queue.push_back(cell);
    }
}

void TableView::retireAll() {
    // The map is emptied before the loop, because the delegate calls in retire may look at the
    // table.
    auto cells = std::exchange(visible_, {});
    for (auto& [ip, cell] : cells) retire(cell, ip);
    for (auto* views : {&visibleHeaders_, &visibleFooters_}) {
        auto list = std::exchange(*views, {});
        for (auto& [s, view] : list) retireHeaderFooter(view);
    }
}

void TableView::styleCell(TableViewCell& cell, const IndexPath& ip) {
    bool last = size_t(ip.section) < sections_.size() &&
                size_t(ip.row) + 1 == sections_[size_t(ip.section)].heights.size();
    // In a grouped table the last row of a section has no separator.
    bool shown = separatorStyle_ == TableViewCellSeparatorStyle::SingleLine &&
                 !(style_ == TableViewStyle::Grouped && last);
    // The cell is touched only when something differs, since this runs for the visible cells on
    // each tile.
    if (shown != cell.separatorShown() || cell.separatorInset_ != separatorInset_ ||
        cell.separator_->backgroundColor() != separatorColor_)
        cell.setSeparator(shown, separatorInset_, separatorColor_);
    bool selected = selected_ && *selected_ == ip;
    // Selection belongs to the row, not the cell: a reused cell loses the highlight of its former
    // row, and a selected row regains it when it scrolls back.
    if (cell.isSelected() != selected) cell.setSelected(selected);
}

void TableView::tile() {
    // Moving the offset or placing views below can lead back here through contentOffsetChanged or
    // layoutSubviews, and a nested run would change the maps being walked.
    if (tiling_) return;
    tiling_ = true;
    ensureModel();
    Rect b = bounds();
    if (backgroundView_) backgroundView_->setFrame(b);
    // Rows that left the view go back first, so that the rows that come can have their cells.
    for (auto it = visible_.begin(); it != visible_.end();) {
        Rect r = rectForRowAtIndexPath(it->first);
        // A row of zero height can't overlap the bounds, so it counts as in view when its top lies
        // inside them.
        bool inView = r.height() > 0 ? r.maxY() > b.minY() && r.minY() < b.maxY() : r.minY() >= b.minY() && r.minY() < b.maxY();
        if (inView) {
            ++it;
            continue;
        }
        // Copies the entry, because erasing it destroys the original while retire still needs the
        // cell and its row.
        auto [ip, cell] = *it;
        it = visible_.erase(it);
        retire(cell, ip);
    }
    // Rows in view; measuring an automatic one may move the rest, so look again until nothing moves.
    std::map<IndexPath, std::shared_ptr<TableViewCell>> shown;
    // Rows that lost their cell to another row during this tile. They aren't asked for again in
    // later passes, or two rows could take one cell from each other in turn.
    std::set<IndexPath> displaced;
    // Each pass stops at the first row whose height changed, as the positions after it are stale.
    // The limit of eight ends the search even if heights keep changing.
    for (int pass = 0; pass < 8; ++pass) {
        bool moved = false;
        b = bounds();
        for (size_t s = 0; s < sections_.size() && !moved; ++s) {
            const Section& sec = sections_[s];
            if (sec.top + sec.height() <= b.minY() || sec.top >= b.maxY()) continue;
            double rowsTop = sec.top + sec.headerPadding + sec.header;
            // Starts at the row that crosses the top edge: with rowTops 0, 44, 88, 132 and the
            // edge 50 below the start of the rows, the search finds 88 and the row before it,
            // number 1, comes first.
            auto first = std::upper_bound(sec.rowTops.begin(), sec.rowTops.end(), b.minY() - rowsTop);
            size_t r = first == sec.rowTops.begin() ? 0 : size_t(first - sec.rowTops.begin()) - 1;
            for (; r < sec.heights.size() && !moved; ++r) {
                double top = rowsTop + sec.rowTops[r];
                if (top >= b.maxY()) break;
                if (top + sec.heights[r] <= b.minY() && sec.heights[r] > 0) continue;
                IndexPath ip{int64_t(s), int64_t(r)};
                std::shared_ptr<TableViewCell> cell;
                if (displaced.count(ip)) continue;
                // A cell chosen in an earlier pass comes first, then the one already in view; the
                // data source is asked only for rows that have neither.
                if (auto it = shown.find(ip); it != shown.end()) {
                    cell = it->second;
                } else if (auto v = visible_.find(ip); v != visible_.end()) {
                    cell = v->second;
                } else {
                    cell = obtainCell(ip);
                }
                // The same cell may stand for one row only: the row asked last keeps it, and the row it
                // left stays without one until it is reloaded.
                for (auto it = shown.begin(); it != shown.end(); ++it)
                    if (it->second == cell && it->first != ip) {
                        displaced.insert(it->first);
                        shown.erase(it);
                        break;
                    }
                shown[ip] = cell;
                if (sec.automatic[r]) {
                    double h = measureCell(*cell);
                    measuredRows_[ip] = h;
                    // Example for the shift below: a row at 100 estimated at 44 but measured at
                    // 60, with the view's top at 120, moves the offset to 136.
                    double delta = h - sec.heights[r];
                    setRowHeight(ip, h);
                    // A row above the top that grows or shrinks keeps what is in view in place.
                    if (delta != 0 && top < b.minY()) setContentOffset(Point{b.minX(), b.minY() + delta});
                    if (delta != 0) moved = true;
                }
            }
        }
        if (!moved) break;
    }
    // What is in view now, after every height settled.
    b = bounds();
    std::map<IndexPath, std::shared_ptr<TableViewCell>> next;
    for (auto& [ip, cell] : shown) {
        Rect r = rectForRowAtIndexPath(ip);
        bool inView = r.height() > 0 ? r.maxY() > b.minY() && r.minY() < b.maxY()
                                     : r.minY() >= b.minY() && r.minY() < b.maxY();
        if (inView) next[ip] = cell;
    }
    // Those that left go back to the queue (or are let go); those that came are placed and announced.
    auto old = std::exchange(visible_, next);
    for (auto& [ip, cell] : old) {
        auto isCell = [&c = cell](const auto& e) { return e.second == c; };
        // Cells are compared by identity, not by row: one that now stands for another row is still
        // in use and must not be queued.
        if (std::none_of(next.begin(), next.end(), isCell)) retire(cell, ip);
    }
    for (auto& [ip, cell] : shown) {
        auto isCell = [&c = cell](const auto& e) { return e.second == c; };
        // Covers cells obtained in this tile whose rows were then pushed out. Those that were in
        // view before have been dealt with in the loop above.
        if (!next.count(ip) && std::none_of(next.begin(), next.end(), isCell) &&
            std::none_of(old.begin(), old.end(), isCell)) {
            retire(cell, ip);
        }
    }
    // Views placed or resized here lay out their own content before the tile ends (see below).
    placedViews_.clear();
    for (auto& [ip, cell] : next) {
        Rect r = rectForRowAtIndexPath(ip);
        bool added = cell->superviewPointer() != this;
        if (cell->frame() != r || added) placedViews_.push_back(cell.get());
        if (cell->frame() != r) cell->setFrame(r);
        styleCell(*cell, ip);
        if (added) addSubview(cell);
        auto before = old.find(ip);
        // willDisplayCell is sent when a cell is new to its row, not on each tile that finds it
        // there again.
        bool announced = before != old.end() && before->second == cell;
        if (!announced)
            if (auto d = tableDelegate()) d->willDisplayCell(*this, *cell, ip);
    }
    // Headers and footers come after the rows so that they end up in front of cells added just
    // now.
    tileSupplementary(b.minY(), b.maxY(), true);
    tileSupplementary(b.minY(), b.maxY(), false);
    placeHeaderFooterViews();
    tiling_ = false;
    // A tile inside the window's layout pass comes after that pass solved the tree's constraints, and the
    // pass solves them only once: the content of the rows, headers and footers placed or resized here would
    // keep the frames of their old size (or none). They are laid out in a pass of their own. (A tile that
    // this layout starts in turn places nothing new of its own.)
    if (!placedViews_.empty() && !layingOutPlaced_) {
        for (View* view : placedViews_) {
            view->setNeedsLayout();
            // The content view is marked as well, since marking the cell alone doesn't mark the
            // views inside it.
            if (auto* cell = dynamic_cast<TableViewCell*>(view)) cell->contentView()->setNeedsLayout();
        }
        // Emptied before the layout, because a tile started by it uses the same list.
        // layingOutPlaced_ keeps that tile from starting yet another layout.
        placedViews_.clear();
        layingOutPlaced_ = true;
        layoutIfNeeded();
        layingOutPlaced_ = false;
    }
    placedViews_.clear();
}

// Does for headers or footers what tile does for rows: keeps the views still needed, asks the
// delegate for new ones, measures estimated heights, places the views and retires the rest. top
// and bottom are the edges of the bounds.
void TableView::tileSupplementary(double top, double bottom, bool header) {
    auto& views = header ? visibleHeaders_ : visibleFooters_;
    auto& measured = header ? measuredHeaders_ : measuredFooters_;
    auto d = tableDelegate();
    std::map<int64_t, ViewPtr> next;
    for (size_t s = 0; s < sections_.size(); ++s) {
        Rect r = header ? rectForHeaderInSection(int64_t(s)) : rectForFooterInSection(int64_t(s));
        // In the plain style a section's header stays at the top of the view and its footer at the bottom
        // while any of the section shows, until the section's other end pushes it along.
        bool floats = style_ == TableViewStyle::Plain;
        // A floating view can show while its resting place is out of view, so in the plain style
        // the whole section decides.
        Rect area = floats ? rectForSection(int64_t(s)) : r;
        if (r.height() <= 0 || area.maxY() <= top || area.minY() >= bottom) continue;
        ViewPtr view;
        if (auto it = views.find(int64_t(s)); it != views.end()) view = it->second;
        else if (d) view = header ? d->viewForHeaderInSection(*this, int64_t(s)) : d->viewForFooterInSection(*this, int64_t(s));
        if (!view) continue;
        Section& sec = sections_[s];
        bool& automatic = header ? sec.headerAutomatic : sec.footerAutomatic;
        if (automatic) {
            double h = measureHeaderFooter(*view);
            measured[int64_t(s)] = h;
            automatic = false;
            (header ? sec.header : sec.footer) = h;
            // The new height moves this section's content and all later sections, so its own rect
            // is read again below.
            restack(s);
            r = header ? rectForHeaderInSection(int64_t(s)) : rectForFooterInSection(int64_t(s));
        }
        if (floats) {
            const EdgeInsets in = adjustedContentInset();
            // A header 30 high in a section from 0 to 300 rests at 0. With the top edge at 280 and
            // no inset it is held at 270, pushed up by the section's end. A footer mirrors this:
            // resting at 570 with the bottom edge at 400, it floats at 370, but it doesn't rise
            // above the start of the rows.
            Rect section = rectForSection(int64_t(s));
            if (header)
                r.origin.y = std::max(r.minY(), std::min(top + in.top, section.maxY() - r.height()));
            else
                r.origin.y = std::min(r.minY(), std::max(bottom - in.bottom - r.height(),
                                                         section.minY() + sec.headerPadding + sec.header));
        }
        if (view->frame() != r || view->superviewPointer() != this) placedViews_.push_back(view.get());
        if (view->frame() != r) view->setFrame(r);
        // A view already on the table is raised again, or cells added in this tile would cover it.
        if (view->superviewPointer() != this) addSubview(view);
        else bringSubviewToFront(view.get());
        next[int64_t(s)] = view;
    }
    for (auto& [s, view] : views) {
        // A view carried over for the same section stays; those that left the view or were
        // replaced are retired.
        if (next.count(s) && next[s] == view) continue;
        retireHeaderFooter(view);
    }
    views = std::move(next);
}

// Fits the table's own header and footer to its width and keeps the heights their owner gave them.
// Only a change of size calls for a new layout of their content; a mere move doesn't.
void TableView::placeHeaderFooterViews() {
    double width = bounds().width();
    if (tableHeaderView_) {
        Rect r(0, 0, width, tableHeaderView_->frame().height());
        if (tableHeaderView_->frame().size != r.size) placedViews_.push_back(tableHeaderView_.get());
        if (tableHeaderView_->frame() != r) tableHeaderView_->setFrame(r);
    }
    if (tableFooterView_) {
        double y = sections_.empty() ? sectionsTop_ : sections_.back().top + sections_.back().height();
        Rect r(0, y, width, tableFooterView_->frame().height());
        if (tableFooterView_->frame().size != r.size) placedViews_.push_back(tableFooterView_.get());
        if (tableFooterView_->frame() != r) tableFooterView_->setFrame(r);
    }
}

// ---- Reloading and updates ----

void TableView::reloadData() {
    // Comes before retireAll, because closing has to find the cell in view to put its offset back.
    closeSwipe();
    retireAll();
    // Measured heights are kept by position, and after a reload a position may hold other content.
    measuredRows_.clear();
    measuredHeaders_.clear();
    measuredFooters_.clear();
    // The selection is dropped without telling the delegate.
    selected_.reset();
    invalidateModel();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation) {
    for (const auto& ip : indexPaths) {
        measuredRows_.erase(ip);
        if (auto it = visible_.find(ip); it != visible_.end()) {
            auto cell = it->second;
            // With its cell gone from visible_, the row is asked for again by the tile below. The
            // retired cell may come straight back from the queue.
            visible_.erase(it);
            retire(cell, ip);
        }
    }
    // The counts and the heights that aren't remembered are asked again for the whole table, not
    // just for these rows.
    invalidateModel();
    tile();
}

void TableView::reloadSections(const std::set<int64_t>& sections, TableViewRowAnimation) {
    // Erases by section number, so rows whose remembered heights lie outside the view are covered
    // too.
    std::erase_if(measuredRows_, [&](const auto& e) { return sections.count(e.first.section) > 0; });
    for (int64_t s : sections) {
        measuredHeaders_.erase(s);
        measuredFooters_.erase(s);
        for (auto* views : {&visibleHeaders_, &visibleFooters_})
            if (auto it = views->find(s); it != views->end()) {
                retireHeaderFooter(it->second);
                views->erase(it);
            }
    }
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (sections.count(it->first.section)) {
            auto [ip, cell] = *it;
            it = visible_.erase(it);
            retire(cell, ip);
        } else {
            ++it;
        }
    }
    invalidateModel();
    tile();
}

void TableView::beginUpdates() { ++updateDepth_; }

void TableView::endUpdates() {
    // Calls may be nested, and only the outermost one runs the pass. A call without a matching
    // beginUpdates runs it as well.
    if (updateDepth_ > 0 && --updateDepth_ > 0) return;
    updatePass(true, {});
}

void TableView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion) {
    // Shares the counter with beginUpdates, so an endUpdates inside the block doesn't start a pass
    // of its own when it closes an inner beginUpdates.
    ++updateDepth_;
    if (updates) updates();
    --updateDepth_;
    if (updateDepth_ == 0) updatePass(true, std::move(completion));
}

void TableView::updatePass(bool animated, std::function<void(bool)> completion) {
    // The rows and headers in view are measured again; the heights of the others are asked again.
    for (const auto& [ip, cell] : visible_) measuredRows_.erase(ip);
    for (const auto& [s, v] : visibleHeaders_) measuredHeaders_.erase(s);
    for (const auto& [s, v] : visibleFooters_) measuredFooters_.erase(s);
    modelValid_ = false;
    auto place = [this] {
        ensureModel();
        tile();
    };
    if (animated)
        View::animateWithDuration(kUpdateAnimationDuration, place, std::move(completion));
    else {
        place();
        // The completion is queued on the main run loop, so it runs after this call has returned,
        // not from inside it.
        if (completion) RunLoop::main().enqueue([completion] { completion(true); });
    }
}

// ---- Scrolling and selection ----

void TableView::scrollToRowAtIndexPath(const IndexPath& ip, TableViewScrollPosition position, bool animated) {
    // The insets count as covered area. Bringing a row that ends at 1000 to the bottom of a 600
    // high view with a bottom inset of 34 gives an offset of 434.
    Rect r = rectForRowAtIndexPath(ip);
    Rect b = bounds();
    EdgeInsets in = adjustedContentInset();
    double y = b.minY();
    switch (position) {
        case TableViewScrollPosition::Top: y = r.minY() - in.top; break;
        case TableViewScrollPosition::Middle: y = r.midY() - b.height() / 2; break;
        case TableViewScrollPosition::Bottom: y = r.maxY() - b.height() + in.bottom; break;
        case TableViewScrollPosition::None:
            // Without a position the table scrolls just far enough to show the row, and not at all
            // if it is in full view.
            if (r.minY() < b.minY() + in.top) y = r.minY() - in.top;
            else if (r.maxY() > b.maxY() - in.bottom) y = r.maxY() - b.height() + in.bottom;
            break;
    }
    // Rows near either end can't reach the wanted place, so the offset stops at the scroll limits.
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset(Point{b.minX(), y}, animated);
}

// Selects from code and, unlike selectByTouch, sends the delegate no selection calls. A row out of
// view is only noted in selected_ and gets its look from styleCell when it appears. An empty index
// path clears the selection.
void TableView::selectRowAtIndexPath(const std::optional<IndexPath>& ip, bool animated, TableViewScrollPosition position) {
    if (selected_ && (!ip || *selected_ != *ip))
        if (auto cell = cellForRowAtIndexPath(*selected_)) cell->setSelected(false, animated);
    selected_ = ip;
    if (!ip) return;
    if (auto cell = cellForRowAtIndexPath(*ip)) cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(*ip, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& ip, bool animated) {
    if (selected_ && *selected_ == ip) selected_.reset();
    if (auto cell = cellForRowAtIndexPath(ip)) cell->setSelected(false, animated);
}

// Climbs from the touched view to the first cell that sits directly on this table. Cells of a
// table nested inside a row have another superview and are passed over. Reaching the table itself
// means no cell was hit.
std::shared_ptr<TableViewCell> TableView::cellUnder(const Touch& touch) const {
    for (auto v = touch.view(); v; v = v->superview()) {
        if (v.get() == this) return nullptr;
        if (auto cell = std::dynamic_pointer_cast<TableViewCell>(v); cell && cell->superviewPointer() == this) return cell;
    }
    return nullptr;
}

void TableView::selectByTouch(const IndexPath& ip) {
    auto d = tableDelegate();
    if (selected_ && *selected_ != ip) {
        // Copied, because selected_ is cleared before the old row is used for the lookup and the
        // delegate call.
        IndexPath old = *selected_;
        selected_.reset();
        if (auto cell = cellForRowAtIndexPath(old)) cell->setSelected(false);
        if (d) d->didDeselectRowAtIndexPath(*this, old);
    }
    selected_ = ip;
    if (auto cell = cellForRowAtIndexPath(ip)) cell->setSelected(true);
    // Sent for a tap on the row that is already selected too; only the deselect step above is
    // skipped then.
    if (d) d->didSelectRowAtIndexPath(*this, ip);
}

void TableView::touchesBegan(const TouchSet& touches, const Event*) {
    // One touch is followed at a time; others that come down meanwhile are ignored.
    if (touches.empty() || touch_) return;
    // A touch while a delete button is open only closes it.
    if (swiped_) {
        closeSwipe();
        return;
    }
    auto cell = allowsSelection_ ? cellUnder(*touches.front()) : nullptr;
    if (!cell) return;
    // The raw pointer serves only to recognize the same touch in later events; the cell is held
    // weakly, as it may go away before the finger lifts.
    touch_ = touches.front().get();
    touchStart_ = touches.front()->locationInView(nullptr);
    touchedCell_ = cell;
    cell->setHighlighted(true);
}

void TableView::touchesMoved(const TouchSet& touches, const Event*) {
    // A finger that wanders off where it came down is not a tap on the row.
    for (const auto& t : touches) {
        if (t.get() != touch_) continue;
        Point now = t->locationInView(nullptr);
        // The straight distance counts: 6 across and 8 down make 10. The cancel clears touch_, so
        // lifting the finger later selects nothing.
        if (std::hypot(now.x - touchStart_.x, now.y - touchStart_.y) > kTapSlop) touchesCancelled(touches, nullptr);
    }
}

void TableView::touchesEnded(const TouchSet& touches, const Event*) {
    auto cell = touchedCell_.lock();
    bool ours = std::any_of(touches.begin(), touches.end(), [&](const TouchPtr& t) { return t.get() == touch_; });
    if (!ours) return;
    touch_ = nullptr;
    touchedCell_.reset();
    if (!cell) return;
    cell->setHighlighted(false);
    const Touch& t = *touches.front();
    // A finger lifted outside the cell it came down on doesn't select.
    if (!cell->pointInside(t.locationInView(cell.get()), nullptr)) return;
    // The row is looked up now and not at touch down, since rows may have moved meanwhile. A cell
    // no longer in view has no row, and nothing is selected.
    if (auto ip = indexPathForCell(*cell)) selectByTouch(*ip);
}

// Drops the followed touch whichever touches are passed, which lets touchesMoved use it to give up
// a tap.
void TableView::touchesCancelled(const TouchSet&, const Event*) {
    if (auto cell = touchedCell_.lock()) cell->setHighlighted(false);
    touch_ = nullptr;
    touchedCell_.reset();
}

}  // namespace platform
