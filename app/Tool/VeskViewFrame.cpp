/*
 * Reads and writes view geometry as single edges and sizes. The setters finish in setFrame or
 * setCenter, with the edge setters built on one another down to moveTo. Leading and trailing first
 * ask whether the app reads right to left and whether there is a superview, then mirror against
 * that superview's width. A view should therefore be in its superview, and both should have their
 * widths, before these two are set.
 */
#include "app/Tool/VeskViewFrame.h"

#include "app/Tool/RBInternationalHandler.h"

namespace VeskFrame {

namespace {

// Changes a copy of the frame and sets it back whole, so the size is kept.
void moveTo(platform::View& view, double x, double y) {
    auto frame = view.frame();
    frame.origin = {x, y};
    view.setFrame(frame);
}

void resizeTo(platform::View& view, platform::Size size) {
    auto frame = view.frame();
    frame.size = size;
    view.setFrame(frame);
}

// The superview's width when the edges count from its right (right to left); none otherwise.
const platform::View* mirroringSuperview(const platform::View& view) {
    // Null covers both left to right and a view without a superview, so callers need one test to
    // choose the plain edges.
    if (!RBInternationalHandler::isNeedRTL()) return nullptr;
    return view.superviewPointer();
}

}  // namespace

double left(const platform::View& view) { return view.frame().origin.x; }
void setLeft(platform::View& view, double x) { moveTo(view, x, view.frame().origin.y); }
double right(const platform::View& view) { return view.frame().maxX(); }
// Turns the far edge into an origin using the current width: a view 40 wide given 100 moves to x
// 60. A later setWidth keeps x and so shifts the right edge.
void setRight(platform::View& view, double right) { setLeft(view, right - width(view)); }
double top(const platform::View& view) { return view.frame().origin.y; }
void setTop(platform::View& view, double y) { moveTo(view, view.frame().origin.x, y); }
double bottom(const platform::View& view) { return view.frame().maxY(); }
void setBottom(platform::View& view, double bottom) { setTop(view, bottom - height(view)); }

double width(const platform::View& view) { return view.bounds().size.width; }
void setWidth(platform::View& view, double width) { resizeTo(view, {width, view.frame().size.height}); }
double height(const platform::View& view) { return view.bounds().size.height; }
void setHeight(platform::View& view, double height) { resizeTo(view, {view.frame().size.width, height}); }
platform::Size size(const platform::View& view) { return view.bounds().size; }
void setSize(platform::View& view, platform::Size size) { resizeTo(view, size); }
platform::Point origin(const platform::View& view) { return view.frame().origin; }
void setOrigin(platform::View& view, platform::Point origin) { moveTo(view, origin.x, origin.y); }

double centerX(const platform::View& view) { return view.center().x; }
void setCenterX(platform::View& view, double x) { view.setCenter({x, view.center().y}); }
double centerY(const platform::View& view) { return view.center().y; }
void setCenterY(platform::View& view, double y) { view.setCenter({view.center().x, y}); }
// Not the counterpart of setQn_center: a view of 100 by 40 gives (50, 20) wherever it sits, and
// writing that back would move it to (50, 20) in its superview.
platform::Point qn_center(const platform::View& view) {
    auto size = view.bounds().size;
    return {size.width / 2, size.height / 2};
}
void setQn_center(platform::View& view, platform::Point center) { view.setCenter(center); }

double leading(const platform::View& view) {
    if (auto superview = mirroringSuperview(view)) return width(*superview) - right(view);
    return left(view);
}

// Right to left this fixes the right edge, so set the width first. In a superview 375 wide, a view
// 40 wide with leading 16 sits at x 319; widening it to 60 afterwards puts its right edge at 379
// and its leading at -4.
void setLeading(platform::View& view, double leading) {
    if (auto superview = mirroringSuperview(view)) {
        setRight(view, width(*superview) - leading);
        return;
    }
    setLeft(view, leading);
}

double trailing(const platform::View& view) {
    if (mirroringSuperview(view)) return leading(view) + width(view);
    return right(view);
}

// The distance from the superview's right edge to the view's far side is the trailing value, so
// the right edge lies one view width back. With widths 375 and 40, trailing 56 gives right 359 and
// x 319, the same place as leading 16.
void setTrailing(platform::View& view, double trailing) {
    if (auto superview = mirroringSuperview(view)) {
        setRight(view, width(*superview) - trailing + width(view));
        return;
    }
    setLeft(view, trailing - width(view));
}

}  // namespace VeskFrame
