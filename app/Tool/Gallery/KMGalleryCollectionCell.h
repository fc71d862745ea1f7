#pragma once
// KMGalleryCollectionCell: one photo tile of a gallery month. A white veil over the picture uncovers it from
// the bottom up when a newly added photo is first shown (loadingAnimation).
#include <memory>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"

class KMGalleryCollectionCell : public platform::CollectionViewCell {
public:
    static constexpr double kRevealDuration = 0.35;

    KMGalleryCollectionCell();
    std::string className() const override { return "KMGalleryCollectionCell"; }

    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const platform::ViewPtr& coverProgressView() const { return coverProgressView_; }
    // The veil takes the picture's size, then shrinks to height 0 with its top edge kept.
    void loadingAnimation();

private:
    std::shared_ptr<platform::ImageView> imageView_;
    platform::ViewPtr coverProgressView_;
};
