// Cycle pager: seven cards in a line, the centred one at full size, its neighbours shrunk and faded; swipe
// or tap a neighbour to bring it to the centre.
#include <string>

#include "platform/ui/CyclePagerView.h"
#include "platform/ui/Label.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

// Supplies seven numbered cards to a pager and answers taps on them, while the builder below puts
// the pager on a grey screen. The pager asks for the count, the layout and then a cell per index;
// a tap comes back through the delegate side of the same object, which scrolls the tapped card to
// the centre with animation. The object keeps no state of its own, so one instance can serve every
// pager.
class RangeCards : public CyclePagerViewDataSource, public CyclePagerViewDelegate {
public:
    int64_t numberOfItemsInPagerView(CyclePagerView&) override { return 7; }
    std::shared_ptr<CollectionViewCell> cellForPagerView(CyclePagerView& pager, int64_t index) override {
        auto cell = pager.dequeueReusableCell("card", index);
        // A dequeued cell may have shown another card before, so its old label is removed first;
        // otherwise labels would pile up.
        cell->contentView()->removeAllSubviews();
        cell->contentView()->setBackgroundColor(Color::fromHex(index % 2 ? "#3A4BDB" : "#2DBE6C").value());
        cell->contentView()->layer().setCornerRadius(18);
        auto label = std::make_shared<Label>(Rect(0, 0, 200, 156));
        label->setText("Range " + std::to_string(index + 1));
        label->setFont(Font::boldSystemFontOfSize(24));
        label->setTextColor(Color::whiteColor());
        label->setTextAlignment(TextAlignment::Center);
        cell->contentView()->addSubview(label);
        return cell;
    }
    CyclePagerViewLayout layoutForPagerView(CyclePagerView&) override {
        CyclePagerViewLayout layout;
        layout.itemSize = Size(200, 156);
        return layout;
    }
    void didSelectedItemCell(CyclePagerView& pager, CollectionViewCell&, int64_t index) override {
        pager.scrollToItemAtIndex(index, true);
    }
};

ViewPtr buildCyclePager(Size size) {
    auto root = std::make_shared<View>(Rect{{0, 0}, size});
    root->setBackgroundColor(Color::fromHex("#F2F2F4").value());
    // Static, so the object outlives each pager built here, whatever kind of reference the pager
    // keeps to it.
    static auto cards = std::make_shared<RangeCards>();
    auto pager = std::make_shared<CyclePagerView>(Rect(0, 40, size.width, 160));
    pager->registerClass<CollectionViewCell>("card");
    pager->setDataSource(cards);
    pager->setDelegate(cards);
    root->addSubview(pager);
    pager->reloadData();
    // Index 3 is the middle of 0 to 6, which leaves three cards on either side at the start.
    pager->scrollToItemAtIndex(3, false);
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Cycle pager", buildCyclePager)
