/*
 * Shows record points as bars in a sideways scrolling strip, one section per year. setDataSource
 * groups the points, marks the best one and makes the first selection; taps and scrollToModel move
 * it later. Selection and best mark are flags in the shared points, so a change shows once the
 * strip is reloaded and its cells read them again. Scrolling runs resetBestViewShow, which keeps
 * the best bar's callout inside the card by shifting it and, near the strip's ends, by laying a
 * copy over the strip. The Adapter passes the strip's callbacks on to the chart.
 */
#include "app/Daily/Views/WVNormalBarChatView.h"

#include <algorithm>
#include <map>
#include <string>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskCollectionViewFlowLayout.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskViewFrame.h"
#include "platform/foundation/Numbers.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewFactory.h"

using platform::IndexPath;

namespace {

const char* const kBarCellId = "WVNormalBarChartCell";
const char* const kReusableViewId = "UICollectionReusableView";
constexpr double kHeaderWidth = 10;
// The overlay stands this far above the chart's top edge.
constexpr double kOverlayTop = -40;

// The year of a day key "yyyyMMdd", read as its English digits whatever the app language (a formatter of the
// app language writes Arabic-Indic digits, whose integer value is 0); none for a text that is no day key.
std::optional<int64_t> yearOf(const std::string& day) {
    if (day.size() != 8 || !std::all_of(day.begin(), day.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // The check above makes the first four characters plain digits: "20240315" gives 2024.
    return platform::numbers::integerValue(std::string_view(day).substr(0, 4));
}

}  // namespace

// The collection view's data source and delegates, held by the chart (the collection view keeps weak ones).
class WVNormalBarChatView::Adapter : public platform::CollectionViewDataSource,
                                     public platform::CollectionViewDelegateFlowLayout {
public:
    explicit Adapter(WVNormalBarChatView& owner) : owner_(owner) {}

    int64_t numberOfSectionsInCollectionView(platform::CollectionView&) override { return owner_.numberOfSections(); }
    int64_t numberOfItemsInSection(platform::CollectionView&, int64_t section) override {
        return owner_.numberOfItemsInSection(section);
    }
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView&,
                                                                         const IndexPath& indexPath) override {
        return owner_.cellForItemAtIndexPath(indexPath);
    }
    std::shared_ptr<platform::CollectionReusableView> viewForSupplementaryElementOfKind(platform::CollectionView&,
                                                                                      const std::string& kind,
                                                                                      const IndexPath& indexPath) override {
        // Year headers are the one kind supplied; a request for another kind gets null.
        if (kind != platform::kCollectionElementKindSectionHeader) return nullptr;
        return owner_.viewForHeaderAtIndexPath(indexPath);
    }
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView&, const IndexPath& indexPath) override {
        owner_.didSelectItemAtIndexPath(indexPath);
    }
    std::optional<platform::Size> sizeForItemAtIndexPath(platform::CollectionView& list, const IndexPath&) override {
        // The item takes up the height under the top inset less 2 points, which leaves no room for
        // a second row, so the bars run side by side.
        return platform::Size(kItemWidth, list.frame().height() - kSectionTop - 2);
    }
    std::optional<platform::EdgeInsets> insetForSectionAtIndex(platform::CollectionView&, int64_t section) override {
        // The newest bar keeps half a spacing after it, where the value over it overhangs the bar.
        const bool last = section == owner_.numberOfSections() - 1;
        return platform::EdgeInsets{kSectionTop, 0, 0, last ? kBarSpacing / 2 : 0};
    }
    std::optional<double> minimumLineSpacingForSectionAtIndex(platform::CollectionView&, int64_t) override {
        return kBarSpacing;
    }
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(platform::CollectionView&, int64_t) override {
        return 0;
    }
    std::optional<platform::Size> referenceSizeForHeaderInSection(platform::CollectionView& list, int64_t) override {
        return platform::Size(kHeaderWidth, list.frame().height() - kSectionTop);
    }
    void scrollViewDidScroll(platform::ScrollView&) override { owner_.scrollViewDidScroll(); }
    void scrollViewDidEndDecelerating(platform::ScrollView&) override { owner_.scrollViewDidEndScrolling(); }
    void scrollViewDidEndDragging(platform::ScrollView&, bool willDecelerate) override {
        // A drag that goes on gliding is reported later by scrollViewDidEndDecelerating; reporting
        // it here too would tell the delegate about a strip still in motion.
        if (!willDecelerate) owner_.scrollViewDidEndScrolling();
    }
    void scrollViewDidEndScrollingAnimation(platform::ScrollView&) override { owner_.scrollViewDidEndScrolling(); }

private:
    // A plain reference that does not keep the chart alive; the chart's destructor takes the
    // adapter off the strip.
    WVNormalBarChatView& owner_;
};

WVNormalBarChatView::WVNormalBarChatView(const platform::Rect& frame) : platform::View(frame) {
    adapter_ = std::make_shared<Adapter>(*this);
    setBackgroundColor(platform::Color::whiteColor());
    WVNormalBarChartCell::registerNib();

    auto layout = std::make_shared<VeskCollectionViewFlowLayout>();
    layout->setScrollDirection(platform::CollectionViewScrollDirection::Horizontal);
    // Keeps the year at the leading edge while the bars of that year scroll past under it.
    layout->setSectionHeadersPinToVisibleBounds(true);
    // The strip starts kReachAbove over the chart's top and is taller by the same amount, so its
    // lower edge stays at the chart's while callouts over high bars gain room.
    collectionView_ = std::make_shared<platform::CollectionView>(
        platform::Rect(5, -kReachAbove, frame.width() - 10, frame.height() + kReachAbove), layout);
    collectionView_->setBackgroundColor(platform::Color::clearColor());
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->registerNib(WVNormalBarChartCell::kNibName, kBarCellId);
    collectionView_->registerClassForSupplementaryView<platform::CollectionReusableView>(
        platform::kCollectionElementKindSectionHeader, kReusableViewId);
    collectionView_->registerClassForSupplementaryView<platform::CollectionReusableView>(
        platform::kCollectionElementKindSectionFooter, kReusableViewId);
    collectionView_->setDataSource(adapter_);
    collectionView_->setDelegate(adapter_);
    collectionView_->setAccessibilityIdentifier("chart.bars");
    addSubview(collectionView_);
}

WVNormalBarChatView::~WVNormalBarChatView() {
    // The adapter refers back to this chart, and the strip may be held elsewhere for longer;
    // without this it could call into a destroyed chart.
    collectionView_->setDataSource({});
    collectionView_->setDelegate({});
}

void WVNormalBarChatView::setDataSource(std::vector<VeskChartRecordModelPtr> points) {
    dataSource_ = std::move(points);
    // One list per year, years ascending, each in the order given.
    std::map<int64_t, std::vector<VeskChartRecordModelPtr>> years;
    for (const auto& point : dataSource_) {
        if (!point) continue;
        // The map sorts the years: "20240102", "20231230", "20240105" give section 0 with the one
        // day of 2023 and section 1 with the two of 2024. A point whose day is no day key goes
        // under year 0, ahead of the real years. Null points are left out, so the lists hold valid
        // pointers and none is empty.
        years[yearOf(point->xValue()).value_or(0)].push_back(point);
    }
    datas_.clear();
    for (auto& [year, list] : years) datas_.push_back(std::move(list));
    // The old path points into the previous lists; left in place, select would clear the flag of
    // an unrelated new point.
    currentSelect_.reset();
    bestOffset_ = 0;

    // Has to run before the reload, since the cells read isBest and the best path when they are
    // made.
    checkBest();
    collectionView_->reloadData();
    scrollToLatest();
    // Puts the cells in place, so that resetBestViewShow can find the best cell and give it its
    // offset; the second pass below then applies that offset to the frames.
    collectionView_->layoutIfNeeded();
    resetBestViewShow();
    collectionView_->layoutIfNeeded();
    refreshBestBar();
}

int64_t WVNormalBarChatView::numberOfItemsInSection(int64_t section) const {
    // An unknown section counts as empty, which recordModelWith relies on to refuse a path before
    // it indexes the lists.
    if (section < 0 || section >= numberOfSections()) return 0;
    return static_cast<int64_t>(datas_[static_cast<size_t>(section)].size());
}

VeskChartRecordModelPtr WVNormalBarChatView::recordModelWith(const std::optional<IndexPath>& indexPath) const {
    if (!indexPath || indexPath->row < 0 || indexPath->row >= numberOfItemsInSection(indexPath->section)) return nullptr;
    return datas_[static_cast<size_t>(indexPath->section)][static_cast<size_t>(indexPath->row)];
}

void WVNormalBarChatView::checkBest() {
    bestIndexPath_.reset();
    for (size_t s = 0; s < datas_.size(); ++s) {
        for (size_t i = 0; i < datas_[s].size(); ++i) {
            auto& point = *datas_[s][i];
            point.isSelect = false;
            // Points are matched by day, not by pointer, so maxModel_ may be a separate object.
            // Should two points share that day, both are flagged and the path keeps the later one.
            // Without maxModel_ no bar is best.
            point.isBest = maxModel_ && point.xValue() == maxModel_->xValue();
            if (point.isBest) bestIndexPath_ = IndexPath{static_cast<int64_t>(s), static_cast<int64_t>(i)};
        }
    }
}

void WVNormalBarChatView::select(const IndexPath& indexPath) {
    // The old flag is cleared before the new one is set; the other way round, selecting the same
    // bar again would leave it unselected.
    if (auto previous = recordModelWith(currentSelect_)) previous->isSelect = false;
    currentSelect_ = indexPath;
    if (auto point = recordModelWith(indexPath)) point->isSelect = true;
    collectionView_->reloadData();
}

void WVNormalBarChatView::scrollToLatest() {
    // Without a best bar nothing is selected or scrolled here. The check of datas_ covers a source
    // made up of null points alone.
    if (dataSource_.empty() || !bestIndexPath_ || datas_.empty()) return;
    // The best bar and the newest fit on one screen when the content after the best bar is narrower than it.
    collectionView_->layoutAttributesForItemAtIndexPath(*bestIndexPath_);
    const auto& layout = collectionView_->collectionViewLayout();
    auto best = layout->layoutAttributesForItemAtIndexPath(*bestIndexPath_);
    // With content 1000 wide and the best bar ending at 700, the 300 left over fit a strip 350
    // wide, so the best bar is chosen; in a strip 250 wide the newest bar is.
    const bool bothInView =
        best && layout->collectionViewContentSize().width - best->frame.maxX() < collectionView_->frame().width();
    // The row cannot become -1, because a year has a list only once a point was put in it.
    const IndexPath newest{static_cast<int64_t>(datas_.size()) - 1, static_cast<int64_t>(datas_.back().size()) - 1};
    const IndexPath chosen = bothInView ? *bestIndexPath_ : newest;
    select(chosen);
    collectionView_->scrollToItemAtIndexPath(chosen, platform::kCollectionViewScrollPositionCenteredHorizontally, true);
}

std::shared_ptr<platform::CollectionViewCell> WVNormalBarChatView::cellForItemAtIndexPath(const IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<WVNormalBarChartCell>(
        collectionView_->dequeueReusableCellWithReuseIdentifier(kBarCellId, indexPath));
    // The axis goes first because setModel works out the bar height from it.
    cell->maxValue = maxValue_;
    cell->minValue = minValue_;
    cell->setModel(recordModelWith(indexPath));
    // Set for ordinary bars too, as 0, because a reused cell may still carry the best bar's shift.
    // The indicator gets the opposite value, which holds the pointer over the bar.
    const double offset = bestIndexPath_ && indexPath == *bestIndexPath_ ? bestOffset_ : 0;
    cell->setBestViewCenterX(offset);
    cell->setIndicatorCenterX(-offset);
    return cell;
}

std::shared_ptr<platform::CollectionReusableView> WVNormalBarChatView::viewForHeaderAtIndexPath(
    const IndexPath& indexPath) {
    auto header = collectionView_->dequeueReusableSupplementaryViewOfKind(platform::kCollectionElementKindSectionHeader,
                                                                        kReusableViewId, indexPath);
    // Headers are reused; without this a new year label would be drawn over the old one.
    header->removeAllSubviews();
    auto label = std::make_shared<platform::Label>();
    // The title comes from the section's first point, as the grouping gave the whole section the
    // same year.
    const auto first = recordModelWith(IndexPath{indexPath.section, 0});
    label->setText(first ? first->xValue().substr(0, 4) : std::string());
    label->setTextColor(platform::Color::blackColor().withAlphaComponent(0.4));
    label->setFont(veskFontOf(11, 13));
    label->setAccessibilityIdentifier("chart.year");
    header->addSubview(label);
    auto* box = static_cast<platform::LayoutItem*>(header.get());
    // Just the top and leading edges are tied, so the label takes its own width instead of the
    // header's 10 points.
    label->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.top().equalTo(box);
        make.leading().equalTo(box);
    });
    return header;
}

void WVNormalBarChatView::didSelectItemAtIndexPath(const IndexPath& indexPath) {
    // A second tap on the selected bar changes nothing, so the reload is spared.
    if (currentSelect_ && *currentSelect_ == indexPath) return;
    const auto tapped = recordModelWith(indexPath);
    if (!tapped) return;
    for (const auto& section : datas_) {
        // Goes through the whole list instead of clearing the previous bar alone, so one pass
        // leaves the tapped point as the selected one whatever was flagged before.
        for (const auto& point : section) point->isSelect = point == tapped;
    }
    collectionView_->reloadData();
    // The reloaded cells must exist before resetBestViewShow looks for the best one. It is called
    // directly because a tap does not scroll the strip.
    collectionView_->layoutIfNeeded();
    currentSelect_ = indexPath;
    resetBestViewShow();
}

void WVNormalBarChatView::scrollToModel(const VeskChartRecordModelPtr& model, bool animation) {
    (void)animation;  // the best bar always comes to the centre animated
    if (!model || datas_.empty()) return;
    // Stays at the first bar when no point has the model's day, so that bar is then selected.
    IndexPath found{0, 0};
    for (size_t s = 0; s < datas_.size(); ++s) {
        for (size_t i = 0; i < datas_[s].size(); ++i) {
            if (datas_[s][i]->xValue() != model->xValue()) continue;
            found = IndexPath{static_cast<int64_t>(s), static_cast<int64_t>(i)};
            // Ends the outer loop as well: the break leaves the inner one, and the increment then
            // takes s to the size.
            s = datas_.size() - 1;
            break;
        }
    }
    select(found);
    if (bestIndexPath_) {
        collectionView_->scrollToItemAtIndexPath(*bestIndexPath_,
                                                 platform::kCollectionViewScrollPositionCenteredHorizontally, true);
    }
}

void WVNormalBarChatView::refreshBestBar() {
    // The delegate is held weakly; once it is gone the report is dropped.
    if (auto delegate = delegate_.lock()) delegate->visiblePathsAfterScroll(collectionView_->indexPathsForVisibleItems());
}

void WVNormalBarChatView::scrollViewDidScroll() { resetBestViewShow(); }

void WVNormalBarChatView::scrollViewDidEndScrolling() { refreshBestBar(); }

double WVNormalBarChatView::bestViewWidth() {
    const auto best = recordModelWith(bestIndexPath_);
    if (!best) return 0;
    // Measured once and kept, because resetBestViewShow asks for it at each scroll step and
    // measuring text is slow.
    if (!bestViewWidth_) bestViewWidth_ = WVNormalBarChartCell::bestViewWidthFor(*best);
    return *bestViewWidth_;
}

std::shared_ptr<WVNormalBarChartCell> WVNormalBarChatView::bestCell() const {
    if (!bestIndexPath_) return nullptr;
    // Null while the strip has no cell for the best bar, for instance when it is scrolled out of
    // view; callers check for it.
    return std::dynamic_pointer_cast<WVNormalBarChartCell>(collectionView_->cellForItemAtIndexPath(*bestIndexPath_));
}

void WVNormalBarChatView::resetBestViewShow() {
    if (!bestIndexPath_) return;
    // Everything below is measured along the reading direction: x from the leading edge (the right one in
    // right to left), a positive shift toward the trailing side.
    collectionView_->layoutAttributesForItemAtIndexPath(*bestIndexPath_);
    auto attributes = collectionView_->collectionViewLayout()->layoutAttributesForItemAtIndexPath(*bestIndexPath_);
    if (!attributes) return;
    const platform::Rect f = attributes->frame;
    const double o = collectionView_->visibleBoundsInLayout().minX();
    const double stripLeading = VeskFrame::leading(*collectionView_);
    const double stripWidth = collectionView_->frame().width();
    const double L = VeskFrame::leading(*this);
    const double W = frame().width();
    const auto card = superview();
    // The card's width bounds the callout. Without a card, L + W makes the chart's own trailing
    // edge the limit.
    const double S = card ? card->bounds().width() : L + W;
    // How far the centred callout sticks out on either side of the bar: one 40 points wider than
    // the bar gives 20.
    const double h = (bestViewWidth() - kItemWidth) / 2;

    // Distances from the strip's two ends to the bar; they turn negative as the bar slides past
    // that end.
    const double start = f.minX() - o;
    const double end = (o + stripWidth) - f.maxX();
    // The same distances taken to the card's edges, by adding the margins between strip, chart and
    // card.
    const double before = start + stripLeading + L;
    const double after = (S - L - W) + (W - stripLeading - stripWidth) + end;
    std::optional<double> shift;
    bool wanted = false;
    // The nearer card edge decides. With h = 20, a bar 5 from the trailing edge gets 5 - 20 = -15
    // and one 5 from the leading edge gets +15; with 20 or more to spare the callout stays
    // centred. If no shift is set, bestOffset_ keeps its last value.
    if (before > after) {
        if (after > -f.width()) shift = h > after ? after - h : 0;
        // The copy is wanted from the moment the callout would cross the strip's end, where end
        // falls to h, until the bar has left by its full width.
        wanted = -f.width() <= end && end <= h;
    } else {
        if (before >= 0) shift = h > before ? h - before : 0;
        wanted = -f.width() <= start && start <= h;
    }
    // The cells' offsets are in their own points, where right is positive: a shift toward the trailing side
    // goes left in right to left.
    const bool rtl = RBInternationalHandler::isNeedRTL();
    auto cell = bestCell();
    if (shift) {
        // Remembered even when there is no cell now; cellForItemAtIndexPath hands it over when the
        // best bar comes back.
        bestOffset_ = rtl ? -*shift : *shift;
        if (cell) {
            cell->setBestViewCenterX(bestOffset_);
            cell->setIndicatorCenterX(-bestOffset_);
        }
    }
    const auto best = recordModelWith(bestIndexPath_);
    if (wanted && best && best->isSelect) {
        configLeftBestCellWith(best, cell ? cell->bestViewCenterX() : 0, cell ? cell->indicatorCenterX() : 0);
        // Must follow configLeftBestCellWith, which makes the overlay on first use and gives it
        // its width. The sum is the bar's leading edge measured in the chart, so the copy moves
        // along with the bar.
        VeskFrame::setLeading(*fullBestCell_, start + stripLeading);
        fullBestCell_->setHidden(false);
    } else if (fullBestCell_) {
        fullBestCell_->setHidden(true);
    }
}

void WVNormalBarChatView::configLeftBestCellWith(const VeskChartRecordModelPtr& model, double bestCenterX,
                                                 double indicatorX) {
    // Made on the first need and then kept, so a chart whose best bar stays away from the ends
    // does not build it.
    if (!fullBestCell_) {
        fullBestCell_ = platform::ViewFactory::loadAs<WVNormalBarChartCell>(WVNormalBarChartCell::kNibName);
        // Touches go through the copy to the strip beneath, so bars under it can still be tapped
        // and scrolled.
        fullBestCell_->setUserInteractionEnabled(false);
        // The cell in the strip goes on drawing the bar and the pointer; the copy would double
        // them.
        fullBestCell_->bottomView()->setHidden(true);
        fullBestCell_->arrowImv()->setHidden(true);
        // The overlay carries the callout alone: its day label would stand outside the strip.
        fullBestCell_->indexLabel()->setHidden(true);
        fullBestCell_->setAccessibilityIdentifier("chart.overlay");
    }
    fullBestCell_->maxValue = maxValue_;
    fullBestCell_->minValue = minValue_;
    fullBestCell_->setModel(model);
    // Placed over the strip when first attached or moved from another parent, and otherwise raised
    // above views added since.
    if (fullBestCell_->superview().get() != this) insertSubviewAbove(fullBestCell_, collectionView_.get());
    else bringSubviewToFront(fullBestCell_.get());
    fullBestCell_->setHidden(!model->isSelect);
    // Keeps the x it had, since the caller sets it afterwards. The height matters because the cell
    // measures its base from its vertical centre: 2 points more would lower the callout by 1.
    fullBestCell_->setFrame(platform::Rect(fullBestCell_->frame().minX(), kOverlayTop, kItemWidth,
                             collectionView_->frame().height() - kSectionTop));
    fullBestCell_->setBestViewCenterX(bestCenterX);
    fullBestCell_->setIndicatorCenterX(indicatorX);
    // Applies the new frame and offsets at once, so the copy does not lag a step behind the
    // scrolling strip.
    fullBestCell_->layoutIfNeeded();
}
