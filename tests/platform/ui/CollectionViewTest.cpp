// The collection view and its layouts: the flow layout's lines, spacings, insets, pinned headers and
// mirroring; a custom layout's hooks with thousands of items and few cells; snapping; reuse and reloading;
// selection and scrolling to an item.
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewFactory.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriverFixture.h"

using namespace platform;

namespace {

constexpr const char* kCell = "cell";
constexpr const char* kHeader = "header";

// Items per section, optional sizes per item; counts the cells it is asked for and the calls it hears.
struct Source : CollectionViewDataSource, CollectionViewDelegateFlowLayout {
    // One entry per section, so the length of this list is the number of sections. Changing it
    // does nothing to a view until that view reloads.
    std::vector<int64_t> items{10};
    std::vector<Size> sizes;  // per item of section 0; empty: the layout's size
    std::optional<EdgeInsets> inset;
    int cellRequests = 0;
    // Keeps the order and repeats of the requests, so a test can prove that a cell was asked for
    // exactly once.
    std::vector<IndexPath> requested;
    std::vector<std::string> calls;
    bool refuseSelection = false;

    int64_t numberOfSectionsInCollectionView(CollectionView&) override { return int64_t(items.size()); }
    int64_t numberOfItemsInSection(CollectionView&, int64_t s) override { return items[size_t(s)]; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& cv, const IndexPath& ip) override {
        ++cellRequests;
        requested.push_back(ip);
        auto cell = cv.dequeueReusableCellWithReuseIdentifier(kCell, ip);
        cell->setTag(ip.section * 10000 + ip.row);
        return cell;
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(CollectionView& cv, const std::string& kind,
                                                                              const IndexPath& ip) override {
        return cv.dequeueReusableSupplementaryViewOfKind(kind, kHeader, ip);
    }
    // Returning nothing hands the choice back to the layout's item size. That happens for other
    // sections and for rows past the end of the list.
    std::optional<Size> sizeForItemAtIndexPath(CollectionView&, const IndexPath& ip) override {
        if (ip.section == 0 && size_t(ip.row) < sizes.size()) return sizes[size_t(ip.row)];
        return std::nullopt;
    }
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView&, int64_t) override { return inset; }
    bool collectionViewShouldSelectItemAtIndexPath(CollectionView&, const IndexPath&) override {
        return !refuseSelection;
    }
    void collectionViewDidSelectItemAtIndexPath(CollectionView&, const IndexPath& ip) override {
        calls.push_back("select " + ip.description());
    }
    void collectionViewDidDeselectItemAtIndexPath(CollectionView&, const IndexPath& ip) override {
        calls.push_back("deselect " + ip.description());
    }
    // The target arrives by reference and is logged as found, without being changed. Rounding to a
    // whole number keeps the text comparable.
    void scrollViewWillEndDragging(ScrollView&, Point, Point& target) override {
        calls.push_back("willEndDragging " + std::to_string(std::lround(target.x)));
    }
};

class CollectionViewTest : public testsupport::UiDriverFixture {
protected:
    // Registration and the data source come before the first layout, because that layout already
    // dequeues cells. The source serves as delegate too, and tests must set its items before
    // calling this.
    std::shared_ptr<CollectionView> make(std::shared_ptr<CollectionViewLayout> layout, Rect frame) {
        auto cv = std::make_shared<CollectionView>(frame, std::move(layout));
        cv->registerClass<CollectionViewCell>(kCell);
        cv->registerClassForSupplementaryView<CollectionReusableView>(kCollectionElementKindSectionHeader, kHeader);
        cv->setDataSource(source);
        cv->setDelegate(source);
        root()->addSubview(cv);
        cv->layoutIfNeeded();
        return cv;
    }
    // Asks for the item's attributes and not its cell, so it also works for items out of view. The
    // result is dereferenced unchecked, so the item must exist.
    Rect cellFrame(CollectionView& cv, IndexPath ip) { return cv.layoutAttributesForItemAtIndexPath(ip)->frame; }

    std::shared_ptr<Source> source = std::make_shared<Source>();
};

// ---- The flow layout's lines ----

struct FlowCase {
    const char* name;
    CollectionViewScrollDirection direction;
    Size bounds;
    Size itemSize;
    EdgeInsets inset;
    // With {30,20}, {30,40} and {60,10} across 100 points, the first two need 70 with their
    // spacing and the third would make 140, so it wraps. The first line is 40 high, which puts the
    // 20-high item at y = (40 - 20) / 2 = 10, and the next line starts at 40 + 10 = 50.
    std::vector<Size> sizes;  // per item; empty: `count` items of itemSize
    int64_t count;
    std::vector<Rect> frames;
    Size content;
};

class FlowLayoutLines : public CollectionViewTest, public testing::WithParamInterface<FlowCase> {};

TEST_P(FlowLayoutLines, PlacesItemsInLinesWithTheSpacingsAndInsets) {
    const FlowCase& c = GetParam();
    auto flow = std::make_shared<CollectionViewFlowLayout>();
    flow->setScrollDirection(c.direction);
    flow->setItemSize(c.itemSize);
    // The list of sizes decides the item count when there is one, so a case cannot have more items
    // than sizes by mistake.
    source->items = {c.sizes.empty() ? c.count : int64_t(c.sizes.size())};
    source->sizes = c.sizes;
    source->inset = c.inset;
    auto cv = make(flow, Rect({0, 0}, c.bounds));
    for (size_t i = 0; i < c.frames.size(); ++i)
        EXPECT_EQ(cellFrame(*cv, {0, int64_t(i)}), c.frames[i]) << "item " << i;
    EXPECT_EQ(cv->contentSize(), c.content);
}

// In the vertical case three items and two spacings of 10 take 170 of 180 points, so each gap
// grows to 15 and the items start at 10, 75 and 140. The fourth starts a line at 10 + 50 + 10 =
// 70, and the content is 70 + 50 + 10 = 130 high. In the horizontal case a column of 100 holds two
// items of 40, the gap between them grows to 20, and the third opens a column at x = 50.
INSTANTIATE_TEST_SUITE_P(
    Flow, FlowLayoutLines,
    testing::Values(
        // 3 fit across 180; the full first line spreads its spare 10 points over two gaps.
        FlowCase{"Vertical", CollectionViewScrollDirection::Vertical, {200, 400}, {50, 50}, {10, 10, 10, 10}, {}, 4,
                 {{10, 10, 50, 50}, {75, 10, 50, 50}, {140, 10, 50, 50}, {10, 70, 50, 50}}, {200, 130}},
        FlowCase{"Horizontal", CollectionViewScrollDirection::Horizontal, {400, 100}, {40, 40}, {}, {}, 3,
                 {{0, 0, 40, 40}, {0, 60, 40, 40}, {50, 0, 40, 40}}, {90, 100}},
        // A negative left inset widens the line past the left edge; the last line keeps the minimum spacing.
        FlowCase{"NegativeLeftInset", CollectionViewScrollDirection::Vertical, {100, 400}, {50, 50}, {0, -20, 0, 0}, {}, 2,
                 {{-20, 0, 50, 50}, {40, 0, 50, 50}}, {100, 50}},
        // Sizes per item: a line is as high as its highest item, the others centred in it.
        FlowCase{"PerItemSizes", CollectionViewScrollDirection::Vertical, {100, 400}, {50, 50}, {}, {{30, 20}, {30, 40}, {60, 10}}, 0,
                 {{0, 10, 30, 20}, {70, 0, 30, 40}, {0, 50, 60, 10}}, {100, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Pinned headers ----

struct PinCase {
    const char* name;
    CollectionViewScrollDirection direction;
};

class FlowLayoutPinnedHeaders : public CollectionViewTest, public testing::WithParamInterface<PinCase> {};

TEST_P(FlowLayoutPinnedHeaders, StayInViewUntilTheirSectionEnds) {
    const bool horizontal = GetParam().direction == CollectionViewScrollDirection::Horizontal;
    auto flow = std::make_shared<CollectionViewFlowLayout>();
    flow->setScrollDirection(GetParam().direction);
    flow->setItemSize({100, 100});
    flow->setMinimumLineSpacing(0);
    flow->setHeaderReferenceSize({30, 30});
    flow->setSectionHeadersPinToVisibleBounds(true);
    source->items = {5, 5};  // each section: 30 header + 500 of items
    auto cv = make(flow, {0, 0, 100, 100});
    // These three helpers hide the scroll direction, so one set of numbers checks both axes.
    auto along = [&](Rect r) { return horizontal ? r.minX() : r.minY(); };
    auto scrollTo = [&](double at) { cv->setContentOffset(horizontal ? Point(at, 0) : Point(0, at)); };
    // Yields null when that section's header is not on show, which is why the tests check it
    // before reading a frame.
    auto header = [&](int64_t s) { return cv->supplementaryViewForElementKind(kCollectionElementKindSectionHeader, {s, 0}); };

    ASSERT_TRUE(header(0));
    EXPECT_DOUBLE_EQ(along(header(0)->frame()), 0);
    scrollTo(200);  // inside section 0: the header stays at the visible edge, above the cells
    ASSERT_TRUE(header(0));
    EXPECT_DOUBLE_EQ(along(header(0)->frame()), 200);
    // A pinned header overlaps cells of its own section, so it needs the higher z position to stay
    // readable.
    EXPECT_GT(header(0)->layer().zPosition(), cv->visibleCells().front()->layer().zPosition());
    scrollTo(520);  // section 0 ends at 530: its header is pushed out by the end, section 1's follows
    ASSERT_TRUE(header(0));
    // The pinned place would be 520, but a 30-point header must end by 530, so it is held at 530 -
    // 30 = 500.
    EXPECT_DOUBLE_EQ(along(header(0)->frame()), 500);
    EXPECT_DOUBLE_EQ(along(header(1)->frame()), 530);
    scrollTo(700);
    // Section 0 ended at 530, so its header is gone, and section 1, running from 530 to 1060, pins
    // its own at the new offset.
    EXPECT_FALSE(header(0));
    EXPECT_DOUBLE_EQ(along(header(1)->frame()), 700);
}

INSTANTIATE_TEST_SUITE_P(Flow, FlowLayoutPinnedHeaders,
                         testing::Values(PinCase{"Vertical", CollectionViewScrollDirection::Vertical},
                                         PinCase{"Horizontal", CollectionViewScrollDirection::Horizontal}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Mirroring ----

struct MirroringFlowLayout : CollectionViewFlowLayout {
    bool flipsHorizontallyInOppositeLayoutDirection() const override { return true; }
};

TEST_F(CollectionViewTest, MirrorsInRightToLeftOnlyWhenTheLayoutAsks) {
    // Both runs force right to left, so the layout's own answer is the only thing that differs
    // between them.
    for (bool asks : {false, true}) {
        std::shared_ptr<CollectionViewFlowLayout> flow =
            asks ? std::make_shared<MirroringFlowLayout>() : std::make_shared<CollectionViewFlowLayout>();
        flow->setScrollDirection(CollectionViewScrollDirection::Horizontal);
        flow->setItemSize({40, 40});
        source->items = {3};
        auto cv = std::make_shared<CollectionView>(Rect(0, 0, 200, 40), flow);
        // The direction is set before the first layout, so the view is built here by hand instead
        // of through make(), which lays out at once.
        cv->setSemanticContentAttribute(SemanticContentAttribute::ForceRightToLeft);
        cv->registerClass<CollectionViewCell>(kCell);
        cv->setDataSource(source);
        root()->addSubview(cv);
        cv->layoutIfNeeded();
        // Content 140 wide: item 0 at its right end when mirrored.
        EXPECT_DOUBLE_EQ(cv->cellForItemAtIndexPath({0, 0})->frame().minX(), asks ? 100 : 0) << asks;
        // Three items of 40 with two spacings of 10 make 140. Mirroring happens within that
        // content width and not within the 200-point view: item 2 goes from 100 to 140 - 100 - 40
        // = 0.
        EXPECT_DOUBLE_EQ(cv->cellForItemAtIndexPath({0, 2})->frame().minX(), asks ? 0 : 100) << asks;
        cv->removeFromSuperview();
    }
}

TEST_F(CollectionViewTest, AMirroredPinnedHeaderStaysAtTheTrailingEdgeOfTheScreen) {
    auto flow = std::make_shared<MirroringFlowLayout>();
    flow->setScrollDirection(CollectionViewScrollDirection::Horizontal);
    flow->setItemSize({40, 40});
    flow->setMinimumLineSpacing(0);
    flow->setHeaderReferenceSize({20, 20});
    flow->setSectionHeadersPinToVisibleBounds(true);
    source->items = {10};  // 20 of header and 400 of items: 420 wide
    auto cv = std::make_shared<CollectionView>(Rect(0, 0, 100, 40), flow);
    cv->setSemanticContentAttribute(SemanticContentAttribute::ForceRightToLeft);
    cv->registerClass<CollectionViewCell>(kCell);
    cv->registerClassForSupplementaryView<CollectionReusableView>(kCollectionElementKindSectionHeader, kHeader);
    cv->setDataSource(source);
    root()->addSubview(cv);
    cv->layoutIfNeeded();
    // 320 is the furthest offset, 420 - 100, and so the start of a mirrored strip. At 150 the
    // visible part is 150 to 250, and the header must end at 250 although its unpinned place ends
    // at 420.
    for (double x : {320.0, 150.0}) {
        cv->setContentOffset({x, 0});
        auto header = cv->supplementaryViewForElementKind(kCollectionElementKindSectionHeader, {0, 0});
        ASSERT_TRUE(header) << x;
        EXPECT_DOUBLE_EQ(header->frame().maxX(), x + 100) << x;
    }
}

// ---- A custom layout over thousands of items ----

// Ticks 10 points apart along a horizontal strip, snapping to whole ticks; the centre one lifted and faded
// by its attributes.
struct TickLayout : CollectionViewLayout {
    int64_t count = 0;
    // Counts how often the view asks for a fresh layout, which shows that bounds changes really
    // invalidate it.
    int prepares = 0;
    void prepareLayout() override {
        ++prepares;
        // The count is cached here, so the content size and the attributes are valid only after
        // this has run.
        count = collectionView()->numberOfItemsInSection(0);
    }
    Size collectionViewContentSize() const override { return {double(count) * 10, 50}; }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect) const override {
        std::vector<CollectionViewLayoutAttributes> out;
        // Works out the index range from the rectangle, so the cost depends on the visible width
        // and not on the item count. For 0 to 375 the range is 0 to 38, clamped to the items that
        // exist. With no items the last index is -1 and the loop does not run.
        const int64_t first = std::max<int64_t>(0, int64_t(std::floor(rect.minX() / 10)));
        const int64_t last = std::min<int64_t>(count - 1, int64_t(std::ceil(rect.maxX() / 10)));
        for (int64_t i = first; i <= last; ++i) {
            auto a = CollectionViewLayoutAttributes::forCell({0, i}, {double(i) * 10, 0, 10, 50});
            // One tick gets a transform, an alpha and a z index that differ from the others, so a
            // test can see whether attributes reach the cell.
            if (i == 7) {
                a.transform = AffineTransform(1, 0, 0, 1, 0, -5);
                a.alpha = 0.5;
                a.zIndex = 3;
            }
            // Rounding outward can take in a tick that lies beyond the edge. For 0 to 375 tick 38
            // starts at 380 and is dropped here.
            if (a.frame.intersects(rect)) out.push_back(a);
        }
        return out;
    }
    // Asking for invalidation on every bounds change means that each scroll step prepares the
    // layout again.
    bool shouldInvalidateLayoutForBoundsChange(const Rect&) const override { return true; }
    // The nearest tick wins: a proposed x of 157 becomes 160 and 154 becomes 150. The vertical
    // part passes through unchanged.
    Point targetContentOffsetForProposedContentOffset(Point proposed, Point) const override {
        return {std::round(proposed.x / 10) * 10, proposed.y};
    }
};

TEST_F(CollectionViewTest, AFewDozenCellsServeThousandsOfItems) {
    auto layout = std::make_shared<TickLayout>();
    int built = 0;
    source->items = {4891};
    auto cv = std::make_shared<CollectionView>(Rect(0, 0, 375, 50), layout);
    // Registering a factory function lets the test count the cells that are really built, as
    // opposed to those taken from the reuse queue.
    cv->registerCellClass([&built] {
        ++built;
        return std::make_shared<CollectionViewCell>();
    }, kCell);
    cv->setDataSource(source);
    root()->addSubview(cv);
    cv->layoutIfNeeded();
    EXPECT_EQ(cv->contentSize(), Size(48910, 50));
    // A step of 37 is not a multiple of the 10-point tick, so the edges cut ticks at varying
    // places. The extra call afterwards reaches the exact end, which the steps miss.
    for (double x = 0; x <= 48910 - 375; x += 37) cv->setContentOffset({x, 0});
    cv->setContentOffset({48910 - 375, 0});
    EXPECT_LE(built, 45);
    // A 375-point window touches at most 39 ticks: at offset 37 these are ticks 3 to 41. The limit
    // of 45 on built cells therefore leaves room for only a few spares over the whole strip.
    EXPECT_LE(cv->visibleCells().size(), 40u);
    EXPECT_GT(layout->prepares, 1000);  // asked again on every bounds change
    const auto visible = cv->indexPathsForVisibleItems();
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible.back().row, 4890);
    // The span from first to last equals the count, so no tick in between is missing.
    EXPECT_EQ(visible.back().row - visible.front().row + 1, int64_t(visible.size()));

    cv->setContentOffset({0, 0});
    auto lifted = cv->cellForItemAtIndexPath({0, 7});
    ASSERT_TRUE(lifted);
    EXPECT_EQ(lifted->transform(), AffineTransform(1, 0, 0, 1, 0, -5));
    EXPECT_DOUBLE_EQ(lifted->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(lifted->layer().zPosition(), 3);
    // Size and centre keep their untransformed values: tick 7 covers 70 to 80, so its centre is
    // 75, and the lift of 5 points shows only in the transform.
    EXPECT_EQ(lifted->bounds().size, Size(10, 50));
    EXPECT_EQ(lifted->center(), Point(75, 25));
}

TEST_F(CollectionViewTest, TheLayoutSnapsTheRestingOffsetBeforeTheDelegateSeesIt) {
    auto layout = std::make_shared<TickLayout>();
    source->items = {500};
    auto cv = make(layout, {0, 0, 375, 50});
    driver().drag({300, 25}, {143, 25}, 0.3);
    // Long enough for the scroll to come to rest after the finger lifts, so the offset read below
    // is the final one.
    advance(8);
    // A single entry also proves that the drag was not taken for a tap, which would have logged a
    // selection.
    ASSERT_EQ(source->calls.size(), 1u);
    const double snapped = cv->contentOffset().x;
    EXPECT_GT(snapped, 100);
    EXPECT_DOUBLE_EQ(std::fmod(snapped, 10), 0);
    // The delegate was told the very offset where the view came to rest, so snapping had been
    // applied before the call.
    EXPECT_EQ(source->calls[0], "willEndDragging " + std::to_string(std::lround(snapped)));
}

// ---- Reuse and reloading ----

TEST_F(CollectionViewTest, ReloadingAsksAgainForTheCellsInViewOnly) {
    auto flow = std::make_shared<CollectionViewFlowLayout>();
    flow->setItemSize({100, 100});
    source->items = {30};
    auto cv = make(flow, {0, 0, 100, 300});  // 100-point lines 10 apart: items 0 to 2 in view
    EXPECT_EQ(cv->indexPathsForVisibleItems(), (std::vector<IndexPath>{{0, 0}, {0, 1}, {0, 2}}));
    // Cells exist only for items in view, so asking for one further down gives null and does not
    // build it.
    EXPECT_FALSE(cv->cellForItemAtIndexPath({0, 5}));
    auto second = cv->cellForItemAtIndexPath({0, 1});
    EXPECT_EQ(cv->indexPathForCell(second.get()), (IndexPath{0, 1}));

    source->requested.clear();
    // Item 20 is out of view, so reloading it asks the source for nothing.
    cv->reloadItemsAtIndexPaths({{0, 1}, {0, 20}});
    EXPECT_EQ(source->requested, (std::vector<IndexPath>{{0, 1}}));
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 1}), second);  // the same cell came back from the queue

    source->items = {2};
    source->requested.clear();
    // An item is selected first, so that the reload has a selection to clear. The position None
    // leaves the offset alone.
    cv->selectItemAtIndexPath(IndexPath{0, 1}, false, kCollectionViewScrollPositionNone);
    cv->reloadData();
    EXPECT_TRUE(cv->indexPathsForSelectedItems().empty());
    // The selection is gone right after the reload, while the cells are checked only once this
    // layout has run.
    cv->layoutIfNeeded();
    EXPECT_EQ(source->requested, (std::vector<IndexPath>{{0, 0}, {0, 1}}));
    EXPECT_EQ(cv->visibleCells().size(), 2u);
    // Two lines of 100 and one spacing of 10 give 210, so the content size follows the new item
    // count.
    EXPECT_EQ(cv->contentSize(), Size(100, 210));

    // An identifier that was never registered is a programming error and throws instead of
    // returning null.
    EXPECT_THROW(cv->dequeueReusableCellWithReuseIdentifier("unknown", {0, 0}), std::logic_error);
}

// Notes the wake-up call, which tells a cell built through the interface factory from one that was
// merely constructed.
struct NibCell : CollectionViewCell {
    bool awoken = false;
    void awakeFromNib() override { awoken = true; }
};

TEST_F(CollectionViewTest, ACellRegisteredByInterfaceNameIsBuiltAndAwokenByTheFactory) {
    ViewFactory::registerView("TestNibCell", [] { return std::make_shared<NibCell>(); });
    auto cv = std::make_shared<CollectionView>(Rect(0, 0, 100, 100), std::make_shared<CollectionViewFlowLayout>());
    cv->registerNib("TestNibCell", "nib");
    // Registering a name that the factory does not know is accepted. The error comes only when a
    // cell is dequeued for it.
    cv->registerNib("NoSuchInterface", "missing");
    auto cell = std::dynamic_pointer_cast<NibCell>(cv->dequeueReusableCellWithReuseIdentifier("nib", {0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->awoken);
    EXPECT_EQ(cell->reuseIdentifier(), "nib");
    EXPECT_THROW(cv->dequeueReusableCellWithReuseIdentifier("missing", {0, 0}), std::logic_error);
    // The factory's registrations are shared by the whole process, so they are cleared before
    // other tests run.
    ViewFactory::resetForTesting();
}

TEST_F(CollectionViewTest, ANewLayoutAndTheBackgroundViewTakeEffectAtOnce) {
    auto flow = std::make_shared<CollectionViewFlowLayout>();
    source->items = {4};
    auto cv = make(flow, {0, 0, 300, 300});
    auto background = std::make_shared<View>();
    cv->setBackgroundView(background);
    auto other = std::make_shared<CollectionViewFlowLayout>();
    other->setItemSize({20, 20});
    cv->setCollectionViewLayout(other, false);
    // Read without another layout call, so setting the layout must have placed the cells by
    // itself. Four items of 20 fill a single line, which as the last one keeps the spacing of 10
    // and puts item 1 at 20 + 10 = 30.
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 1})->frame(), Rect(30, 0, 20, 20));
    EXPECT_EQ(other->collectionView(), cv.get());
    // The replaced layout is detached, so it no longer points at a view it does not lay out.
    EXPECT_EQ(flow->collectionView(), nullptr);
    // The background fills the visible bounds behind every cell.
    source->items = {100};
    cv->reloadData();
    cv->layoutIfNeeded();
    cv->setContentOffset({0, 120});
    // The bounds origin moves with the content offset, so the background has to move along to stay
    // still on screen. Being the first subview keeps it behind the cells.
    EXPECT_EQ(background->frame(), cv->bounds());
    EXPECT_EQ(cv->subviews().front(), background);
}

// ---- Selection and scrolling ----

TEST_F(CollectionViewTest, ATapSelectsOneItemAndAnimatedDeselectionFadesItsBackground) {
    auto flow = std::make_shared<CollectionViewFlowLayout>();
    flow->setItemSize({90, 90});
    source->items = {6};
    auto cv = make(flow, {0, 0, 300, 300});
    // Given to the cells already on show; later checks read this view's hidden flag and opacity.
    for (auto& cell : cv->visibleCells()) cell->setSelectedBackgroundView(std::make_shared<View>());

    driver().tap(Point{45, 45});
    driver().tap(Point{145, 45});
    // With single selection the old item is deselected before the new one is reported as selected.
    EXPECT_EQ(source->calls, (std::vector<std::string>{"select [0, 0]", "deselect [0, 0]", "select [0, 1]"}));
    EXPECT_EQ(cv->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 1}}));
    auto cell = cv->cellForItemAtIndexPath({0, 1});
    EXPECT_TRUE(cell->isSelected());
    EXPECT_FALSE(cell->selectedBackgroundView()->isHidden());
    EXPECT_TRUE(cv->cellForItemAtIndexPath({0, 0})->selectedBackgroundView()->isHidden());

    cv->deselectItemAtIndexPath({0, 1}, true);
    // The selected state changes at once, and only the background takes time, so code that reads
    // the state need not wait for the fade.
    EXPECT_FALSE(cell->isSelected());
    EXPECT_TRUE(cv->indexPathsForSelectedItems().empty());
    advance(0.125);
    // The wide tolerance allows for an easing curve. What matters is that the opacity is partway
    // and the view not yet hidden, since hiding it early would cut the fade short.
    EXPECT_NEAR(cell->selectedBackgroundView()->layer().presentationState().opacity, 0.5, 0.3);
    EXPECT_FALSE(cell->selectedBackgroundView()->isHidden());
    advance(0.2);
    EXPECT_TRUE(cell->selectedBackgroundView()->isHidden());

    source->refuseSelection = true;
    // The selection was already empty, so a refused tap must leave it so.
    driver().tap(Point{45, 45});
    EXPECT_TRUE(cv->indexPathsForSelectedItems().empty());
}

TEST_F(CollectionViewTest, SelectingByCodeScrollsTheItemToTheCentreOrTheRight) {
    auto flow = std::make_shared<CollectionViewFlowLayout>();
    flow->setScrollDirection(CollectionViewScrollDirection::Horizontal);
    flow->setItemSize({50, 50});
    source->items = {40};  // item i from 60·i
    auto cv = make(flow, {0, 0, 300, 50});
    cv->selectItemAtIndexPath(IndexPath{0, 10}, false, kCollectionViewScrollPositionCenteredHorizontally);
    // Item 10 covers 600 to 650, so its centre is 625, and half the 300-point view is taken off to
    // give 475.
    EXPECT_DOUBLE_EQ(cv->contentOffset().x, 625 - 150);
    EXPECT_TRUE(cv->cellForItemAtIndexPath({0, 10})->isSelected());
    EXPECT_TRUE(source->calls.empty());  // the delegate hears nothing of a selection by code
    cv->scrollToItemAtIndexPath({0, 20}, kCollectionViewScrollPositionRight, true);
    advance(1);
    // Item 20 ends at 60 · 20 + 50 = 1250, and aligning that edge with the right of the view takes
    // off the full width, giving 950.
    EXPECT_DOUBLE_EQ(cv->contentOffset().x, 1250 - 300);
    // Centring item 0 would need an offset of 25 - 150 = -125, which lies before the content.
    cv->scrollToItemAtIndexPath({0, 0}, kCollectionViewScrollPositionCenteredHorizontally, false);
    EXPECT_DOUBLE_EQ(cv->contentOffset().x, 0);  // held within the content
    EXPECT_FALSE(cv->cellForItemAtIndexPath({0, 10}));
    cv->scrollToItemAtIndexPath({0, 10}, kCollectionViewScrollPositionLeft, false);
    // Its earlier cell had left the view, so the selection must be remembered by index path and
    // applied again when a cell is prepared for it.
    EXPECT_TRUE(cv->cellForItemAtIndexPath({0, 10})->isSelected());  // a reused cell shows the selection
}

}  // namespace
