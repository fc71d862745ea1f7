#pragma once
// Image helpers: turning, mirroring, scaling, cutting and composing images, images made from a colour (plain
// rounded backgrounds and text badges), and the Base64 texts pictures are kept in.
//
// Every helper returns a new image and leaves its argument alone, except where it says it returns the image
// itself; a null image in gives null out. Scale 1 means pixels are points; the "screen scale" is the main
// screen's. Drawing helpers may run on any thread; the screens call them on the main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/ui/View.h"

namespace VeskImage {

using platform::Image;

// ---- Turning and mirroring ----
// The image redrawn (scale 1, the source's pixel size) as it shows under the orientation code: 1 half turn,
// 2 and 3 quarter turns (width and height swap), 4 mirrored left to right, 5 top to bottom, 6 and 7 mirrored
// quarter turns. Code 0 and unknown codes return the very same image.
Image::Ptr rotate(const Image::Ptr& image, int64_t code);
// rotate 4: how arrows and the back arrow are mirrored for right-to-left layouts.
Image::Ptr flipHorizontal(const Image::Ptr& image);
Image::Ptr flipVertical(const Image::Ptr& image);
// Turned about the centre into a bitmap (scale 1) the size of the turned bounding box.
Image::Ptr imageRotatedByRadians(const Image::Ptr& image, double radians);
Image::Ptr imageRotatedByDegrees(const Image::Ptr& image, double degrees);
// The pixels redrawn upright; an upright image is returned itself.
Image::Ptr fixOrientation(const Image::Ptr& image);

// ---- Scaling, cutting and composing ----
// Drawn into exactly the size (scale 1), aspect not kept.
Image::Ptr rescaleImageToSize(const Image::Ptr& image, platform::Size size);
// The image itself when both sides are at most px; else scaled so that the longer side is px, aspect kept.
Image::Ptr rescaleImageToPX(const Image::Ptr& image, double px);
// Drawn into the size at the screen scale.
Image::Ptr scaleToSize(const Image::Ptr& image, platform::Size size);
// The part of the bitmap inside the rectangle (pixels), scale 1; null when nothing of it is inside.
Image::Ptr subImageWithRect(const Image::Ptr& image, const platform::Rect& pixelRect);
// Repeated over a bitmap of the size, scale 1.
Image::Ptr getTiledImageWithSize(const Image::Ptr& image, platform::Size size);
// A bitmap (scale 1) as large as the larger of the two, first at the top left and second over it; null when
// either is missing.
Image::Ptr mergeImage(const Image::Ptr& first, const Image::Ptr& second);
// The view's layer tree rendered at the view's frame size and the screen scale (VeskViewSnapshot::snapshot).
Image::Ptr imageFromView(const platform::View& view);
// An opaque grey image of the point size (whole points) at scale 1: each pixel's luminance drawn over black.
// Null when there is no bitmap to make.
Image::Ptr convertToGrayImage(const Image::Ptr& image);

// ---- Made images (screen scale) ----
// The size filled with the colour (clipped to the inscribed ellipse when circular), with the text drawn
// centred in its attributes. Null without a colour or with a side of 0 or less.
Image::Ptr vesk_imageWithColor(const std::optional<platform::Color>& color, platform::Size size,
                               std::string_view text, const platform::TextAttributes& textAttributes,
                               bool circular);
// The colour inside a rectangle of the size whose given corners (platform::RectCorner bits) are rounded by
// the radius; transparent outside. Null for a size without area.
Image::Ptr vesk_imageWithColor(const platform::Color& color, platform::Size size, uint32_t corners,
                               double cornerRadii);

// ---- Base64 texts ----
// JPEG at quality 1.0, Base64 with a line break every 64 characters; "" when the image does not encode.
std::string UIImageToBase64Str(const Image::Ptr& image);
// The image of a Base64 text (characters outside the alphabet ignored); null when the bytes are no image.
Image::Ptr Base64StrToUIImage(std::string_view text);
// JPEG at quality 0.5, Base64 on one line: how custom-exercise pictures are kept and synced.
std::string getBase64Str(const Image::Ptr& image);

}  // namespace VeskImage
