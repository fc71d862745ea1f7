#pragma once
// Pictures of views: the layer tree rendered into a bitmap that is not opaque, in the view's own coordinates.
//
// - snapshot: at the view's frame size and the screen scale.
// - snapshotWithFrame: the whole content (the content size of a scroll view, else the frame size) at scale 1,
//   then the rectangle cut out of it (the photo editor's export of the edited area).
// - toImageWithSize: at the given size and the screen scale; renderImage at the bounds size.
// - vesk_toImage: after pending layout, at the bounds size and the screen scale (the report's daily board and
//   the drag-to-reorder lists).
// Null when there is no bitmap to make (an empty size). Main thread only.
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace VeskViewSnapshot {

platform::Image::Ptr snapshot(const platform::View& view);
platform::Image::Ptr snapshotWithFrame(const platform::View& view, const platform::Rect& frame);
platform::Image::Ptr toImageWithSize(const platform::View& view, platform::Size size);
platform::Image::Ptr renderImage(const platform::View& view);
platform::Image::Ptr renderImageWithSize(const platform::View& view, platform::Size size);
platform::Image::Ptr vesk_toImage(platform::View& view);

}  // namespace VeskViewSnapshot
