#pragma once
// KMGalleryCell: one month of the progress-photo gallery, a row of a table: the month's name on the leading
// side and its photos in a two-column grid. The photo saved last reveals itself the first time it is shown;
// a tap on a photo calls itemClickBlock with it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Tool/Gallery/KMGalleryPhotoModel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class KMGalleryCell : public platform::TableViewCell,
                      public platform::CollectionViewDataSource,
                      public platform::CollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kCellId = "cellId";
    // After this long a new photo's tile starts its reveal.
    static constexpr double kRevealDelay = 0.35;

    explicit KMGalleryCell(std::string reuseIdentifier = "KMGalleryCell");
    std::string className() const override { return "KMGalleryCell"; }

    // Shows a month entry of KMGalleryPhotoModel::getImageData (none: ignored).
    void resetData(const std::optional<KMGalleryPhotoModel::Month>& month);
    std::function<void(const KMGalleryPhotoModel::Ptr&)> itemClickBlock;

    // The side of a tile on a screen of the given width.
    static double tileSide(double screenWidth);
    // The grid's height for n photos.
    static double gridHeight(size_t photos, double screenWidth);

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::CollectionView>& collectionView() const { return collectionView_; }
    const std::optional<KMGalleryPhotoModel::Month>& month() const { return month_; }

    // CollectionViewDataSource, CollectionViewDelegateFlowLayout
    int64_t numberOfItemsInSection(platform::CollectionView& collectionView, int64_t section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView& collectionView,
                                                                         const platform::IndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView& collectionView,
                                                const platform::IndexPath& indexPath) override;

private:
    std::optional<KMGalleryPhotoModel::Month> month_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::CollectionView> collectionView_;
    bool wired_ = false;
};
