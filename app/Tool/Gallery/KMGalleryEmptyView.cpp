/*
 * Builds the whole placeholder once from the frame's width and after that only changes its
 * pictures and positions. The constructor stacks the year, the line and the row with month and
 * tile, hangs the progress strip just above the view's own top edge, and then sets the view's
 * height to fit. Swapping the picture and running the animation are independent: one touches the
 * tile's image and the add picture, the other the veil, the strip, the bar and the view's
 * position. The animation is two timed steps, the second started by the end of the first.
 */
#include "app/Tool/Gallery/KMGalleryEmptyView.h"

#include "app/Tool/Gallery/KMGalleryPhotoModel.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Object.h"

using platform::Color;
using platform::Rect;

// Only the width of the frame shapes the layout; its height is replaced at the end. With w = 375
// the row starts at y 55, the tile is (375 - 80 - 25) / 2 = 135 wide and high, and the view ends
// up 190 high.
KMGalleryEmptyView::KMGalleryEmptyView(const Rect& frame) : platform::View(frame) {
    const double w = frame.size.width;
    const platform::Date now = platform::Clock::now();
    yearLabel_ = std::make_shared<platform::Label>(Rect(15, 0, w - 30, 35));
    yearLabel_->setBackgroundColor(colorWithHexString("#354AD8"));
    yearLabel_->setFont(veskFontOf(12, 16));
    yearLabel_->setTextColor(Color::whiteColor().withAlphaComponent(0.5));
    yearLabel_->setNumberOfLines(1);
    yearLabel_->setAdjustsFontSizeToFitWidth(true);
    yearLabel_->setText(std::to_string(VeskDate::year(now)));
    addSubview(yearLabel_);
    auto line = std::make_shared<platform::View>(Rect(0, yearLabel_->frame().maxY() - 0.5, w, 0.5));
    line->setBackgroundColor(Color::whiteColor().withAlphaComponent(0.3));
    addSubview(line);

    // Right to left, the month and its tile change sides.
    const bool rtl = RBInternationalHandler::isNeedRTL();
    // Mirrors a rectangle across the view's width: at w = 375 the month at x 15, 45 wide, ends at
    // 60 and so moves to x 315. The year label needs no mirroring, as its margins are equal.
    auto placed = [rtl, w](Rect r) {
        if (rtl) r.origin.x = w - r.maxX();
        return r;
    };
    const double rowTop = yearLabel_->frame().maxY() + 20;
    monthLabel_ = std::make_shared<platform::Label>(placed(Rect(15, rowTop, 45, 20)));
    monthLabel_->setFont(veskFontOf(12, 18));
    monthLabel_->setTextColor(Color::whiteColor());
    monthLabel_->setTextAlignment(rtl ? platform::TextAlignment::Left : platform::TextAlignment::Right);
    monthLabel_->setAdjustsFontSizeToFitWidth(true);
    monthLabel_->setText(KMGalleryPhotoModel::monthName(now.secondsSince1970));
    addSubview(monthLabel_);

    const double left = 15 + 45 + 20;
    const double side = (w - left - 25) / 2;
    tileView_ = std::make_shared<platform::ImageView>(placed(Rect(left, rowTop, side, side)));
    tileView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    tileView_->setClipsToBounds(true);
    tileView_->setUserInteractionEnabled(true);
    tileView_->setBackgroundColor(Color::rgb(47 / 255.0, 54 / 255.0, 71 / 255.0));
    tileView_->setAccessibilityIdentifier("galleryEmpty.tile");
    addSubview(tileView_);
    const double addSide = side * 0.4;
    addImageView_ = std::make_shared<platform::ImageView>(Rect((side - addSide) / 2, (side - addSide) / 2, addSide, addSide));
    addImageView_->setImage(imageNamed("gallery_add"));
    addImageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    tileView_->addSubview(addImageView_);
    // Height 0 keeps the veil out of sight until the animation runs. It is added after the add
    // picture so that it covers it, and it takes no touches, which leaves them to the tile.
    veilView_ = std::make_shared<platform::View>(Rect(0, 0, side, 0));
    veilView_->setBackgroundColor(Color::whiteColor().withAlphaComponent(0.6));
    veilView_->setUserInteractionEnabled(false);
    tileView_->addSubview(veilView_);

    progressStrip_ = std::make_shared<platform::View>(Rect(0, -kStripHeight, w, kStripHeight));
    progressStrip_->setBackgroundColor(Color::rgb(238 / 255.0, 238 / 255.0, 238 / 255.0).withAlphaComponent(0.1));
    progressStrip_->setHidden(true);
    addSubview(progressStrip_);
    progressBar_ = std::make_shared<platform::View>(Rect(0, 0, 0, kStripHeight));
    progressBar_->setBackgroundColor(colorWithHexString("#354AD8"));
    progressStrip_->addSubview(progressBar_);

    Rect own = frame;
    own.size.height = tileView_->frame().maxY();
    setFrame(own);
}

void KMGalleryEmptyView::reSetImage(const std::any& image) {
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing. A held but null image pointer also ends in the clearing branch.
    const auto* picture = std::any_cast<platform::Image::Ptr>(&image);
    if (picture && *picture) {
        tileView_->setImage(*picture);
        addImageView_->setHidden(true);
    } else {
        tileView_->setImage(nullptr);
        addImageView_->setHidden(false);
    }
}

void KMGalleryEmptyView::loadImageAnimation(std::function<void(bool)> completion) {
    // The animation blocks hold this pointer, so the view outlives both steps even if its owner
    // lets go of it meanwhile.
    auto self = std::static_pointer_cast<KMGalleryEmptyView>(platform::sharedFrom(static_cast<platform::View*>(this)));
    const Rect tile = tileView_->bounds();
    // Set outside the animation block, so the veil covers the tile at once and only its lifting is
    // animated.
    veilView_->setFrame(tile);
    platform::View::animateWithDuration(
        0.3,
        [self] {
            self->progressStrip_->setHidden(false);
            Rect moved = self->frame();
            moved.origin.y += kStripHeight;
            self->setFrame(moved);
        },
        [self, tile, completion = std::move(completion)](bool) {
            // Started from the first step's completion, so the strip is fully in view before the
            // bar begins to fill.
            platform::View::animateWithDuration(
                0.5,
                [self, tile] {
                    Rect bar = self->progressBar_->frame();
                    bar.size.width = self->progressStrip_->bounds().size.width;
                    self->progressBar_->setFrame(bar);
                    self->veilView_->setFrame(Rect(tile.minX(), tile.minY(), tile.size.width, 0));
                },
                [self, completion](bool) {
                    Rect back = self->frame();
                    // The resting place is a fixed y of 0, not a remembered one.
                    back.origin.y = 0;
                    self->setFrame(back);
                    self->progressStrip_->setHidden(true);
                    Rect bar = self->progressBar_->frame();
                    bar.size.width = 0;
                    self->progressBar_->setFrame(bar);
                    // Called last, when the strip is hidden and the bar is empty again, so the
                    // block finds the view ready for another run.
                    if (completion) completion(true);
                });
        });
}
