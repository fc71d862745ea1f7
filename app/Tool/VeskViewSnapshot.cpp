/*
 * Draws a view's layer tree into a bitmap. The public functions differ in the size and scale they
 * hand to rendered(), which does the drawing and returns null for a width or height of zero or
 * less; callers have to expect that null.
 */
#include "app/Tool/VeskViewSnapshot.h"

#include "app/Tool/VeskScreen.h"
#include "platform/graphics/ImageContext.h"
#include "platform/ui/ScrollView.h"

namespace VeskViewSnapshot {

namespace {

platform::Image::Ptr rendered(const platform::View& view, platform::Size size, double scale) {
    if (size.width <= 0 || size.height <= 0) return nullptr;
    return platform::ImageContext::draw(size, false, scale,
                                        [&](platform::Painter& painter) { view.layer().renderInContext(painter); });
}

}  // namespace

platform::Image::Ptr snapshot(const platform::View& view) {
    return rendered(view, view.frame().size, VeskScreen::scale());
}

platform::Image::Ptr snapshotWithFrame(const platform::View& view, const platform::Rect& frame) {
    // A scroll view's frame is just its visible window, so the content size is drawn instead: with
    // a frame 300 high and content 900 high, the picture is 900 high before the crop.
    auto scroll = dynamic_cast<const platform::ScrollView*>(&view);
    auto whole = rendered(view, scroll ? scroll->contentSize() : view.frame().size, 1);
    return whole ? whole->cropped(frame) : nullptr;
}

platform::Image::Ptr toImageWithSize(const platform::View& view, platform::Size size) {
    return rendered(view, size, VeskScreen::scale());
}

platform::Image::Ptr renderImage(const platform::View& view) { return renderImageWithSize(view, view.bounds().size); }

platform::Image::Ptr renderImageWithSize(const platform::View& view, platform::Size size) {
    return rendered(view, size, VeskScreen::scale());
}

platform::Image::Ptr vesk_toImage(platform::View& view) {
    // Runs before bounds() is read, so that size and drawing both follow the finished layout; this
    // is why the view is not const here.
    view.layoutIfNeeded();
    return rendered(view, view.bounds().size, VeskScreen::scale());
}

}  // namespace VeskViewSnapshot
