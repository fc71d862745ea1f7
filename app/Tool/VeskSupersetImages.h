#pragma once
// The pictures a superset group is drawn with: the white card behind its exercises (rounded at the group's top,
// its bottom, both, or not at all) and the connector line beside them.
//
// The cards are made for the full screen width and 50 points high with corner radius 16, and stretch between
// their cap insets (top, left, bottom, right): head 16, 16, 0, 16; foot 0, 16, 16, 16; a group of one
// 16, 16, 16, 16; the plain body is not stretchable. The line's head ("img_superset_head", insets 16, 16, 0, 0)
// and foot ("img_superset_foot", 0, 16, 16, 0) stretch too and are mirrored in right-to-left languages; its
// body ("img_superset_body") is used as it is. A missing package image gives null.
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

namespace VeskSupersetImages {

platform::Image::Ptr supersetBodyHeadImage();
platform::Image::Ptr supersetBodyFootImage();
platform::Image::Ptr supersetCornerBodyImage();
platform::Image::Ptr supersetBodyImage();

platform::Image::Ptr supersetLineHeadImage();
platform::Image::Ptr supersetLineBodyImage();
platform::Image::Ptr supersetLineFootImage();

// The picture of a card being dragged, dressed for the card's place: its shadow, and in the image views the
// list tagged as background and strip, the superset's head, foot or body pictures, or for a card of its own
// the rounded card and a white strip.
void dressMovingPicture(platform::View& picture, bool inSuperset, bool isHead, bool isFoot);

}  // namespace VeskSupersetImages

// The pictures of one card, each made on first use and kept: apply gives a card its background and its
// bracket for its place, a card of its own (rounded, no bracket) or the head, foot or body of a superset.
class VeskSupersetCardImages {
public:
    void apply(platform::ImageView& card, platform::ImageView& bracket, bool inSuperset, bool isHead, bool isFoot);

private:
    static const platform::Image::Ptr& kept(platform::Image::Ptr& slot, platform::Image::Ptr (*make)());
    platform::Image::Ptr headBg_, bodyBg_, footBg_, cornerBodyBg_, headLine_, bodyLine_, footLine_;
};
