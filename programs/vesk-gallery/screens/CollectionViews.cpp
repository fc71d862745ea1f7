// Collection views: a flow layout of chips in sections with pinned headers, and a carousel of cards placed
// by a layout of its own that scales the cards by their distance from the centre and snaps one to it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

using gallery::hex;
// The users of this table take their index modulo a literal 5, so a change in its length has to be
// made there too.
const char* kColours[] = {"#354AD8", "#2E9E6A", "#E0893A", "#B8436B", "#5B5F6B"};

// One cell class serves both lists, registered as "chip" in one and "card" in the other. Cells are
// reused, so whoever dequeues one has to set its text and colours anew each time.
class TextCell : public CollectionViewCell {
public:
    TextCell() {
        label = std::make_shared<Label>();
        label->setFont(Font::systemFontOfSize(14));
        label->setTextAlignment(TextAlignment::Center);
        label->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
        contentView()->addSubview(label);
        layer().setCornerRadius(8);
        setClipsToBounds(true);
    }
    // The base class lays out first, so that the content view has its size before the label takes
    // over its bounds.
    void layoutSubviews() override {
        CollectionViewCell::layoutSubviews();
        label->setFrame(contentView()->bounds());
    }
    std::shared_ptr<Label> label;
};

// The background is solid because a pinned header lies over chips that scroll beneath it; they
// would otherwise show through the text.
class HeaderView : public CollectionReusableView {
public:
    HeaderView() {
        label = std::make_shared<Label>();
        label->setFont(Font::boldSystemFontOfSize(13));
        label->setTextColor(hex("#FFFFFF"));
        addSubview(label);
        setBackgroundColor(hex("#1C1C24"));
    }
    // The 16 points at the sides match the section inset of the flow layout, which lines the title
    // up with the first chip.
    void layoutSubviews() override { label->setFrame(bounds().inset({0, 16, 0, 16})); }
    std::shared_ptr<Label> label;
};

// Chips of different widths in three sections.
struct Chips : CollectionViewDataSource, CollectionViewDelegateFlowLayout {
    // The same twelve words fill each of the three sections, so the list has 36 chips. Item sizes
    // and cell texts both index this list by row.
    const std::vector<std::string> words{"Squat", "Bench press", "Deadlift", "Row", "Overhead press", "Curl",
                                         "Lunge", "Pull-up", "Dip", "Plank", "Hip thrust", "Calf raise"};
    int64_t numberOfSectionsInCollectionView(CollectionView&) override { return 3; }
    int64_t numberOfItemsInSection(CollectionView&, int64_t) override { return int64_t(words.size()); }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& cv, const IndexPath& ip) override {
        // The cast is unchecked: it relies on TextCell being the class registered under "chip".
        auto cell = std::static_pointer_cast<TextCell>(cv.dequeueReusableCellWithReuseIdentifier("chip", ip));
        cell->label->setText(words[size_t(ip.row)]);
        cell->label->setTextColor(hex("#FFFFFF"));
        // Adding the section shifts the colours, so each section starts with another one: row 4 of
        // section 2 gives 6 % 5 = 1, the second colour.
        cell->setBackgroundColor(hex(kColours[(ip.row + ip.section) % 5]));
        return cell;
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(CollectionView& cv, const std::string& kind,
                                                                              const IndexPath& ip) override {
        auto header = std::static_pointer_cast<HeaderView>(cv.dequeueReusableSupplementaryViewOfKind(kind, "header", ip));
        header->label->setText("Section " + std::to_string(ip.section + 1));
        return header;
    }
    // The width is estimated from the length of the word, not measured: 24 for the padding and 8
    // per character. "Row" gets 48 and "Bench press" 112. The length counts bytes, which equals
    // characters only for plain ASCII words like these.
    std::optional<Size> sizeForItemAtIndexPath(CollectionView&, const IndexPath& ip) override {
        return Size(24 + 8.0 * double(words[size_t(ip.row)].size()), 34);
    }
};

// Cards along a strip; the one nearest the centre is full size and the others shrink and fade.
struct CarouselLayout : CollectionViewLayout {
    static constexpr double kCard = 120, kGap = 16;
    int64_t count = 0;
    double inset = 0;
    // Stores what the const methods below work from, so it has to run before them. The inset puts
    // the first card in the centre at offset 0: at a width of 390 it is (390 - 120) / 2 = 135.
    // Only section 0 is laid out.
    void prepareLayout() override {
        count = collectionView()->numberOfItemsInSection(0);
        inset = (collectionView()->bounds().width() - kCard) / 2;
    }
    // The last card has no gap after it. With 20 cards at a width of 390 the content is 270 + 20 *
    // 136 - 16 = 2974 wide, so the largest offset is 2584, exactly 19 * 136, where the last card
    // is centred.
    Size collectionViewContentSize() const override {
        return {inset * 2 + double(count) * (kCard + kGap) - kGap, collectionView()->bounds().height()};
    }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect) const override {
        std::vector<CollectionViewLayoutAttributes> out;
        // The origin of a scroll view's bounds is its offset, so the middle of this rectangle
        // moves along the strip as the user scrolls.
        const Rect visible = collectionView()->bounds();
        const double height = visible.height();
        for (int64_t i = 0; i < count; ++i) {
            auto a = CollectionViewLayoutAttributes::forCell({0, i}, {inset + double(i) * (kCard + kGap), (height - kCard) / 2, kCard, kCard});
            // The test uses the full-size frame. The scale only ever shrinks a card, so none that
            // would still show is left out.
            if (!a.frame.intersects(rect)) continue;
            // Distance from the centre in steps of 136, capped at 1 so that cards further out look
            // alike. A card 68 away has 0.5, which gives a scale of 0.875, an alpha of 0.8 and a
            // z-index of 5.
            const double distance = std::min(1.0, std::abs(a.frame.midX() - visible.midX()) / (kCard + kGap));
            const double scale = 1 - 0.25 * distance;
            a.transform = AffineTransform(scale, 0, 0, scale, 0, 0);
            a.alpha = 1 - 0.4 * distance;
            a.zIndex = int64_t(10 - 10 * distance);
            out.push_back(a);
        }
        return out;
    }
    // Scale, alpha and z-index depend on the offset, so they have to be worked out again on each
    // scroll; otherwise the cards would keep the look of an earlier position.
    bool shouldInvalidateLayoutForBoundsChange(const Rect&) const override { return true; }
    // Card i is centred at offset i * 136, so rounding to a whole step snaps to the nearest card:
    // 300 / 136 is about 2.2, which gives 272. The inner max keeps the upper limit at 0 for an
    // empty strip, since clamp needs its limits in order. The velocity plays no part.
    Point targetContentOffsetForProposedContentOffset(Point proposed, Point) const override {
        const double step = kCard + kGap;
        const double index = std::clamp(std::round(proposed.x / step), 0.0, double(std::max<int64_t>(count - 1, 0)));
        return {index * step, proposed.y};
    }
};

struct Cards : CollectionViewDataSource, CollectionViewDelegate {
    int64_t numberOfItemsInSection(CollectionView&, int64_t) override { return 20; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& cv, const IndexPath& ip) override {
        auto cell = std::static_pointer_cast<TextCell>(cv.dequeueReusableCellWithReuseIdentifier("card", ip));
        cell->label->setText("Week " + std::to_string(ip.row + 1));
        cell->label->setTextColor(hex("#FFFFFF"));
        cell->setBackgroundColor(hex(kColours[ip.row % 5]));
        return cell;
    }
};

// The screen keeps the data sources.
class CollectionScreen : public View {
public:
    using View::View;
    std::shared_ptr<Chips> chips = std::make_shared<Chips>();
    std::shared_ptr<Cards> cards = std::make_shared<Cards>();
};

ViewPtr buildCollectionViews(Size size) {
    auto root = std::make_shared<CollectionScreen>(Rect{{0, 0}, size});
    root->setBackgroundColor(hex("#F2F2F4"));

    auto flow = std::make_shared<CollectionViewFlowLayout>();
    flow->setSectionInset({12, 16, 12, 16});
    flow->setHeaderReferenceSize({0, 30});
    flow->setSectionHeadersPinToVisibleBounds(true);
    auto list = std::make_shared<CollectionView>(Rect(0, 0, size.width, size.height * 0.6), flow);
    list->setAccessibilityIdentifier("gallery.collection.flow");
    list->setBackgroundColor(hex("#FFFFFF"));
    // Both classes are registered before the data source is set, because the source dequeues by
    // these identifiers as soon as a layout asks for cells.
    list->registerClass<TextCell>("chip");
    list->registerClassForSupplementaryView<HeaderView>(kCollectionElementKindSectionHeader, "header");
    list->setDataSource(root->chips);
    list->setDelegate(root->chips);
    root->addSubview(list);
    // The layout pass comes first so that the content has its size before the offset is set.
    list->layoutIfNeeded();
    list->setContentOffset({0, 60});  // the first header pinned over its chips

    auto carousel = std::make_shared<CollectionView>(Rect(0, size.height * 0.6 + 16, size.width, 160),
                                                     std::make_shared<CarouselLayout>());
    carousel->setAccessibilityIdentifier("gallery.collection.carousel");
    carousel->setShowsHorizontalScrollIndicator(false);
    // The fast rate brings the strip to rest soon after a flick, which suits the snapping to a
    // card.
    carousel->setDecelerationRate(ScrollView::kDecelerationRateFast);
    carousel->registerClass<TextCell>("card");
    carousel->setDataSource(root->cards);
    carousel->setDelegate(root->cards);
    root->addSubview(carousel);
    carousel->layoutIfNeeded();
    // The path is section 0, item 2, so "Week 3" ends up in the centre at offset 272. The layout
    // has to have run, as it is what counts and places the cards.
    carousel->scrollToItemAtIndexPath({0, 2}, kCollectionViewScrollPositionCenteredHorizontally, false);
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Collection views", buildCollectionViews)
