/*
 * Shows one gallery photo with a translucent white cover above it, which loadingAnimation draws
 * back to reveal the picture.
 */
#include "app/Tool/Gallery/KMGalleryCollectionCell.h"

KMGalleryCollectionCell::KMGalleryCollectionCell() {
    imageView_ = std::make_shared<platform::ImageView>(platform::Rect(0, 0, 65, 65));
    imageView_->setUserInteractionEnabled(true);
    imageView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    imageView_->setClipsToBounds(true);
    contentView()->addSubview(imageView_);
    // Starts with no height, so nothing is covered until a caller resizes it. It is added after
    // the picture to lie on top.
    coverProgressView_ = std::make_shared<platform::View>(platform::Rect(0, 0, 65, 0));
    coverProgressView_->setBackgroundColor(platform::Color::whiteColor().withAlphaComponent(0.6));
    coverProgressView_->setUserInteractionEnabled(false);
    contentView()->addSubview(coverProgressView_);
}

void KMGalleryCollectionCell::loadingAnimation() {
    const platform::Rect picture = imageView_->frame();
    coverProgressView_->setFrame(picture);
    auto veil = coverProgressView_;
    // The top edge and width stay fixed while the height goes to 0, so the picture is uncovered
    // from the bottom up.
    platform::View::animateWithDuration(kRevealDuration, [veil, picture] {
        veil->setFrame(platform::Rect(picture.minX(), picture.minY(), picture.size.width, 0));
    });
}
