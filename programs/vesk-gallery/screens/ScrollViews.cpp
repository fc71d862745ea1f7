// Scroll views: a long column of cards sized through the content guide, a paging strip and a picture to
// pinch (from 1 to 3).
#include <string>

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

using gallery::hex;

// Stacks three scroll views that differ in how their content size is found: by constraints, by a
// fixed width of three pages, and from the picture's bounds. Each is moved away from its resting
// state (scrolled, paged or zoomed) before the screen is returned, so content size and delegate
// have to be settled before the offset or scale. The zoom view is reached through a delegate
// object that the screen owns.
std::shared_ptr<Label> label(const std::string& text, const Rect& frame, double size = 15) {
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    l->setFont(Font::systemFontOfSize(size));
    l->setTextColor(hex("#FFFFFF"));
    l->setTextAlignment(TextAlignment::Center);
    return l;
}

// Gives the zoom strip its zoom view.
struct ZoomDelegate : ScrollViewDelegate {
    // Weak because the scroll view owns the picture as its subview. Once the picture is gone, lock
    // gives null and there is no view to zoom.
    std::weak_ptr<View> picture;
    ViewPtr viewForZoomingInScrollView(ScrollView&) override { return picture.lock(); }
};

// The screen keeps the zoom strip's delegate.
class ScrollScreen : public View {
public:
    using View::View;
    std::shared_ptr<ZoomDelegate> zoomDelegate = std::make_shared<ZoomDelegate>();
};

ViewPtr buildScrollViews(Size size) {
    auto root = std::make_shared<ScrollScreen>(Rect{{0, 0}, size});
    root->setBackgroundColor(hex("#F2F2F4"));
    const double w = size.width;
    const char* colours[] = {"#354AD8", "#2E9E6A", "#E0893A", "#B8436B", "#5B5F6B"};

    // A column of cards: the content view pinned to the content guide, as wide as the frame guide.
    auto column = std::make_shared<ScrollView>(Rect(0, 0, w, size.height * 0.45));
    column->setAccessibilityIdentifier("gallery.scroll.column");
    column->setBackgroundColor(hex("#FFFFFF"));
    root->addSubview(column);
    auto content = std::make_shared<View>();
    column->addSubview(content);
    // The edges tie the content to the scrollable area, so its height becomes the content height.
    // The width is tied to the visible frame instead, which keeps the column from scrolling
    // sideways.
    content->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(column->contentLayoutGuide().get());
        make.width().equalTo(column->frameLayoutGuide()->mas_width());
    });
    // The card before the current one, null for the first. A plain pointer is enough, since
    // content already holds the card as a subview.
    View* above = nullptr;
    for (int i = 0; i < 12; ++i) {
        auto card = label("Card " + std::to_string(i + 1), Rect(), 17);
        card->setBackgroundColor(hex(colours[i % 5]));
        content->addSubview(card);
        card->mas_makeConstraints([&](ConstraintMaker& make) {
            make.left().equalTo(content.get()).offset(16);
            make.right().equalTo(content.get()).offset(-16);
            make.height().equalTo(64);
            if (above)
                make.top().equalTo(above->mas_bottom()).offset(12);
            else
                make.top().equalTo(content.get()).offset(12);
            // The last card closes the chain from top to bottom, without which the content would
            // have no height. The total is 12 * 64 for the cards, 11 * 12 for the gaps and 24 for
            // both ends: 924.
            if (i == 11) make.bottom().equalTo(content.get()).offset(-12);
        });
        above = card.get();
    }
    // Solves the constraints first, so that the content has its height before the offset is set.
    // An offset of 120 then starts the view in the middle of the second card, which runs from 88
    // to 152.
    column->layoutIfNeeded();
    column->setContentOffset({0, 120});

    // A paging strip of three pages, shown on its second.
    const double stripTop = size.height * 0.45 + 8, stripHeight = size.height * 0.2;
    auto strip = std::make_shared<ScrollView>(Rect(0, stripTop, w, stripHeight));
    strip->setAccessibilityIdentifier("gallery.scroll.pages");
    strip->setPagingEnabled(true);
    strip->setShowsHorizontalScrollIndicator(false);
    // Three pages wide, with height 0 so that there is nothing to scroll vertically. At w = 375
    // the width is 1125 and the offset 375 set below shows page 2.
    strip->setContentSize({w * 3, 0});
    for (int i = 0; i < 3; ++i) {
        auto page = label("Page " + std::to_string(i + 1), Rect(w * i, 0, w, stripHeight), 22);
        page->setBackgroundColor(hex(colours[i]));
        strip->addSubview(page);
    }
    strip->setContentOffset({w, 0});
    root->addSubview(strip);

    // A picture to pinch, shown at zoom 2 on its middle.
    const double zoomTop = stripTop + stripHeight + 8, zoomHeight = size.height - zoomTop;
    // Takes the height that is left: at a screen height of 800 the column ends at 360, the strip
    // runs from 368 to 528, and this view starts at 536 and is 264 high.
    auto zoom = std::make_shared<ScrollView>(Rect(0, zoomTop, w, zoomHeight));
    zoom->setAccessibilityIdentifier("gallery.scroll.zoom");
    zoom->setBackgroundColor(hex("#000000"));
    auto picture = std::make_shared<View>(Rect(0, 0, w, zoomHeight));
    picture->setBackgroundColor(hex("#20232B"));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            // Insets a tile by 4 on each side of its quarter cell, so neighbours are 8 apart. At w
            // = 400 the cells are 100 wide and the tiles 92, starting at 4, 104, 204 and 304.
            auto tile = std::make_shared<View>(Rect(w / 4 * col + 4, zoomHeight / 4 * row + 4, w / 4 - 8, zoomHeight / 4 - 8));
            // Tiles on the same diagonal share a colour. The sum reaches 6, so the remainder wraps
            // it into the five colours: row 3, col 3 gives index 1.
            tile->setBackgroundColor(hex(colours[(row + col) % 5]));
            picture->addSubview(tile);
        }
    picture->addSubview(label("pinch me", Rect(0, zoomHeight / 2 - 12, w, 24), 18));
    zoom->addSubview(picture);
    zoom->setContentSize(picture->bounds().size);
    // The picture, the delegate and the maximum are set in this order before the scale: zooming
    // needs a view to act on, and 2 must lie within the allowed range.
    root->zoomDelegate->picture = picture;
    zoom->setDelegate(root->zoomDelegate);
    zoom->setMaximumZoomScale(3);
    zoom->setZoomScale(2);
    root->addSubview(zoom);
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Scroll views", buildScrollViews)
