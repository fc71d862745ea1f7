/*
 * Fills one picker cell from either of two models, with a setModel overload for each. The asset
 * overload asks KMImageManager for a picture that comes back through a callback, where
 * representedAssetIdentifier_ decides whether it still belongs to the cell; the gallery overload
 * takes the picture straight from its model. Both draw on the same image view, border and cover,
 * so each sets the cover and border afresh for the model it shows.
 */
#include "app/Tool/Gallery/KMPhotoCollectionCell.h"

#include "app/Tool/VeskColor.h"
#include "platform/foundation/Object.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Color;

KMPhotoCollectionCell::KMPhotoCollectionCell() {
    // 65 is only a starting side; layoutSubviews replaces it with the cell's real bounds.
    imageView_ = std::make_shared<platform::ImageView>(platform::Rect(0, 0, 65, 65));
    imageView_->layer().setBorderWidth(2);
    imageView_->layer().setBorderColor(Color::clearColor());
    imageView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    imageView_->setClipsToBounds(true);
    imageView_->setUserInteractionEnabled(true);
    contentView()->addSubview(imageView_);
    coverView_ = std::make_shared<platform::View>(imageView_->bounds());
    coverView_->setBackgroundColor(Color::blackColor().withAlphaComponent(0.3));
    // The cover lies on top of the image view, so it must let touches through to the tap
    // recogniser there.
    coverView_->setUserInteractionEnabled(false);
    imageView_->addSubview(coverView_);
}

void KMPhotoCollectionCell::layoutSubviews() {
    platform::CollectionViewCell::layoutSubviews();
    imageView_->setFrame(bounds());
    // Has to follow the line above, as the cover takes its size from the image view's new bounds.
    coverView_->setFrame(imageView_->bounds());
}

void KMPhotoCollectionCell::setModel(const KMAssetModel::Ptr& model) {
    model_ = model;
    galleryModel_.reset();
    // The recogniser stays attached when the cell is reused for an asset, so it is switched off
    // here to keep PhotoClick for gallery photos.
    if (galleryTap_) galleryTap_->setEnabled(false);
    if (!model || !model->asset) return;
    representedAssetIdentifier_ = model->asset->localIdentifier();
    std::weak_ptr<KMPhotoCollectionCell> weak = platform::weakFrom(this);
    // The callback keeps its own copy of the identifier to compare with the one the cell holds by
    // the time the picture arrives.
    const std::string shown = representedAssetIdentifier_;
    auto& manager = KMImageManager::manager();
    // Before the first layout the width can be 0, and 65 is asked for instead.
    const platform::ImageRequestID id = manager.getPhotoWithAsset(
        model->asset, bounds().size.width > 0 ? bounds().size.width : 65,
        [weak, shown](platform::Image::Ptr image, const platform::ImageRequestInfo&, bool degraded) {
            auto me = weak.lock();
            if (!me) return;
            if (me->representedAssetIdentifier_ == shown) {
                me->imageView_->setImage(image);
            } else if (me->imageRequestID_ != 0) {
                KMImageManager::manager().cancelImageRequest(me->imageRequestID_);
            }
            if (!degraded) me->imageRequestID_ = 0;
        },
        {}, false);
    if (id != 0 && imageRequestID_ != 0 && imageRequestID_ != id) manager.cancelImageRequest(imageRequestID_);
    imageRequestID_ = id;
    coverView_->setHidden(model->isSelect);
    imageView_->layer().setBorderColor(model->isSelect ? colorWithHexString("#354AD8") : Color::clearColor());
}

void KMPhotoCollectionCell::setModel(const KMGalleryPhotoModel::Ptr& model) {
    model_ = model;
    galleryModel_ = model;
    if (!model) return;
    // A picture still on its way for an earlier asset no longer matches after this, so it can't
    // replace the gallery picture.
    representedAssetIdentifier_.clear();
    // One recogniser for the cell's life, on only while a gallery photo shows: a tap calls PhotoClick once.
    if (!galleryTap_) {
        galleryTap_ = std::make_shared<platform::TapGestureRecognizer>(
            [weak = platform::weakFrom(this)](platform::GestureRecognizer&) {
                if (auto me = weak.lock()) me->cellClick();
            });
        imageView_->addGestureRecognizer(galleryTap_);
    }
    galleryTap_->setEnabled(true);
    coverView_->setHidden(true);
    imageView_->setImage(model->image);
    // rgb takes components from 0 to 1, hence the division: 221 / 255 is about 0.87. Each
    // photoType other than 0 and 1 gets the accent colour.
    const Color border = model->photoType == 0   ? Color::clearColor()
                         : model->photoType == 1 ? Color::rgb(221 / 255.0, 69 / 255.0, 0)
                                                 : colorWithHexString("#354AD8");
    imageView_->layer().setBorderColor(border);
}

void KMPhotoCollectionCell::cellClick() {
    if (PhotoClick) PhotoClick(model_);
}

// Looks at the domain alone, whatever the error's code; without an error the answer is false.
bool KMPhotoCollectionCell::isICloudSyncError(const std::optional<platform::Error>& error) {
    return error && (error->domain == "CKErrorDomain" || error->domain == "CloudPhotoLibraryErrorDomain");
}
