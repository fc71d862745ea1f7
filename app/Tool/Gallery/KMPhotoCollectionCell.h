#pragma once
// KMPhotoCollectionCell: one thumbnail of the album picker's strip. It shows a camera-roll photo (asked at the
// grid-thumbnail size, never from iCloud; a late picture for another asset than the one now shown is dropped
// and its request cancelled), dimmed unless selected and then framed in the accent colour; or a gallery photo
// with its stored picture, framed by its photoType, whose tap calls PhotoClick.
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "app/Tool/Gallery/KMGalleryPhotoModel.h"
#include "app/Tool/Gallery/KMImageManager.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"

class KMPhotoCollectionCell : public platform::CollectionViewCell {
public:
    using Model = std::variant<std::monostate, KMAssetModel::Ptr, KMGalleryPhotoModel::Ptr>;

    KMPhotoCollectionCell();
    std::string className() const override { return "KMPhotoCollectionCell"; }

    void setModel(const KMAssetModel::Ptr& model);
    void setModel(const KMGalleryPhotoModel::Ptr& model);
    const Model& model() const { return model_; }
    const KMGalleryPhotoModel::Ptr& galleryModel() const { return galleryModel_; }
    // Calls PhotoClick with the model.
    void cellClick();

    std::function<void(const Model&)> PhotoClick;
    const std::string& representedAssetIdentifier() const { return representedAssetIdentifier_; }
    platform::ImageRequestID imageRequestID() const { return imageRequestID_; }
    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const platform::ViewPtr& coverView() const { return coverView_; }

    // Whether a failed download's error says the photo is still in iCloud.
    static bool isICloudSyncError(const std::optional<platform::Error>& error);

    void layoutSubviews() override;

private:
    Model model_;
    KMGalleryPhotoModel::Ptr galleryModel_;
    std::string representedAssetIdentifier_;
    platform::ImageRequestID imageRequestID_ = 0;
    std::shared_ptr<platform::ImageView> imageView_;
    platform::ViewPtr coverView_;
    std::shared_ptr<platform::GestureRecognizer> galleryTap_;
};
