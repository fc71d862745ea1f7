#pragma once
// Frame accessors of views, for screens that lay out by frames: the edges, size, origin and centre read from
// and written to a view's frame, and leading / trailing edges that follow the app's reading direction.
//
// Getters read the frame (width, height and size the bounds); setters move or resize the frame and keep
// what they do not name: setRight and setBottom move the view so that its far edge lands on the value, size
// setters keep the origin, centre setters keep the other coordinate.
//
// Leading and trailing are x values in the superview's coordinates. Left to right they are left and right.
// Right to left (the app language reads right to left) with a superview, they count from the superview's
// right edge: leading is superview width − right, trailing is leading + width. So a screen laid out once
// with setLeading / setTrailing mirrors itself in Arabic: a view 40 wide in a superview 375 wide given
// setLeading(16) ends at x 319. Without a superview they are left and right in either direction.
#include "platform/ui/View.h"

namespace VeskFrame {

double left(const platform::View& view);
void setLeft(platform::View& view, double x);
double right(const platform::View& view);
void setRight(platform::View& view, double right);
double top(const platform::View& view);
void setTop(platform::View& view, double y);
double bottom(const platform::View& view);
void setBottom(platform::View& view, double bottom);

double width(const platform::View& view);
void setWidth(platform::View& view, double width);
double height(const platform::View& view);
void setHeight(platform::View& view, double height);
platform::Size size(const platform::View& view);
void setSize(platform::View& view, platform::Size size);
platform::Point origin(const platform::View& view);
void setOrigin(platform::View& view, platform::Point origin);

double centerX(const platform::View& view);
void setCenterX(platform::View& view, double x);
double centerY(const platform::View& view);
void setCenterY(platform::View& view, double y);
// The centre of the view's own bounds (width / 2, height / 2), for drawing inside it; not its centre in the
// superview.
platform::Point qn_center(const platform::View& view);
// Sets the view's centre in its superview.
void setQn_center(platform::View& view, platform::Point center);

double leading(const platform::View& view);
void setLeading(platform::View& view, double leading);
double trailing(const platform::View& view);
void setTrailing(platform::View& view, double trailing);

}  // namespace VeskFrame
