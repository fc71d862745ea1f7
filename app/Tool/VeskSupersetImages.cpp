#include "app/Tool/VeskSupersetImages.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/DragReorderTableView.h"

namespace VeskSupersetImages {

namespace {

constexpr double kCardHeight = 50;
constexpr double kRadius = 16;

platform::Image::Ptr card(uint32_t corners, double radius) {
    return VeskImage::vesk_imageWithColor(platform::Color::whiteColor(), {VeskScreen::width(), kCardHeight}, corners,
                                          radius);
}

platform::Image::Ptr stretchable(const platform::Image::Ptr& image, const platform::EdgeInsets& capInsets) {
    return image ? image->resizable(capInsets, platform::ImageResizingMode::Stretch) : nullptr;
}

platform::Image::Ptr mirroredWhenNeeded(const platform::Image::Ptr& image) {
    return image && RBInternationalHandler::isNeedRTL() ? image->imageFlippedForRightToLeftLayoutDirection() : image;
}

}  // namespace

platform::Image::Ptr supersetBodyHeadImage() {
    return stretchable(card(platform::kCornerTopLeft | platform::kCornerTopRight, kRadius), {16, 16, 0, 16});
}

platform::Image::Ptr supersetBodyFootImage() {
    return stretchable(card(platform::kCornerBottomLeft | platform::kCornerBottomRight, kRadius), {0, 16, 16, 16});
}

platform::Image::Ptr supersetCornerBodyImage() {
    return stretchable(card(platform::kAllCorners, kRadius), {16, 16, 16, 16});
}

platform::Image::Ptr supersetBodyImage() { return card(0, 0); }

platform::Image::Ptr supersetLineHeadImage() {
    return mirroredWhenNeeded(stretchable(imageNamed("img_superset_head"), {16, 16, 0, 0}));
}

platform::Image::Ptr supersetLineBodyImage() { return imageNamed("img_superset_body"); }

platform::Image::Ptr supersetLineFootImage() {
    return mirroredWhenNeeded(stretchable(imageNamed("img_superset_foot"), {0, 16, 16, 0}));
}

void dressMovingPicture(platform::View& picture, bool inSuperset, bool isHead, bool isFoot) {
    VeskAppearance::addShadowWithColor(picture, colorWithHexString("#F2F2F4"), 3, platform::Size{0, 3}, 0.5);
    auto card = std::dynamic_pointer_cast<platform::ImageView>(
        picture.viewWithTag(platform::DragReorderTableView::kBackgroundImageTag));
    auto strip = std::dynamic_pointer_cast<platform::ImageView>(
        picture.viewWithTag(platform::DragReorderTableView::kStripImageTag));
    if (!card || !strip) return;
    if (inSuperset) {
        card->setImage(isHead ? supersetBodyHeadImage() : isFoot ? supersetBodyFootImage() : supersetBodyImage());
        strip->setImage(isHead ? supersetLineHeadImage() : isFoot ? supersetLineFootImage() : supersetLineBodyImage());
    } else {
        strip->setImage(VeskImage::vesk_imageWithColor(platform::Color::whiteColor(), strip->bounds().size, 0, 0));
        card->setImage(supersetCornerBodyImage());
    }
}

}  // namespace VeskSupersetImages

const platform::Image::Ptr& VeskSupersetCardImages::kept(platform::Image::Ptr& slot, platform::Image::Ptr (*make)()) {
    if (!slot) slot = make();
    return slot;
}

void VeskSupersetCardImages::apply(platform::ImageView& card, platform::ImageView& bracket, bool inSuperset, bool isHead,
                                   bool isFoot) {
    using namespace VeskSupersetImages;
    if (!inSuperset) {
        card.setImage(kept(cornerBodyBg_, supersetCornerBodyImage));
        bracket.setHidden(true);
        bracket.setImage(nullptr);
        return;
    }
    bracket.setHidden(false);
    const bool foot = !isHead && isFoot;
    if (isHead) {
        card.setImage(kept(headBg_, supersetBodyHeadImage));
        bracket.setImage(kept(headLine_, supersetLineHeadImage));
    } else if (foot) {
        card.setImage(kept(footBg_, supersetBodyFootImage));
        bracket.setImage(kept(footLine_, supersetLineFootImage));
    } else {
        card.setImage(kept(bodyBg_, supersetBodyImage));
        bracket.setImage(kept(bodyLine_, supersetLineBodyImage));
    }
}
