#pragma once
// KMAlbumPhotoBoard: picks one photo of the camera roll. A large preview over a strip of 65-point thumbnails
// (newest first) and a wide confirm button; exactly one thumbnail is selected at a time, and the selection's
// index is kept when the library changes. Confirm hands the previewed picture to addImage, or first passes it
// through the photo editor when isCanEdit is set.
//
// Access is asked first; refused, or a camera roll without still photos, shows the permission alert. The
// photo list is built on the global queue and applied on the main queue. Only one preview request runs: a
// new selection cancels the previous one and a late picture for another photo is dropped; the confirm button
// is enabled once the final picture is in. A photo only in iCloud that cannot be fetched shows the network
// toast.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Tool/Gallery/KMImageManager.h"
#include "app/Tool/VeskBackTitleNavigationView.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"

class KMAlbumPhotoBoard : public VeskBaseViewController,
                          public VeskBackTitleNavigationViewDelegate,
                          public platform::CollectionViewDataSource,
                          public platform::CollectionViewDelegateFlowLayout,
                          public platform::PhotoLibraryChangeObserver {
public:
    static constexpr const char* kCellId = "cellId";

    KMAlbumPhotoBoard() = default;
    ~KMAlbumPhotoBoard() override;
    std::string className() const override { return "KMAlbumPhotoBoard"; }

    bool fromAvatar() const { return fromAvatar_; }
    void setFromAvatar(bool fromAvatar) { fromAvatar_ = fromAvatar; }
    bool isCanEdit() const { return isCanEdit_; }
    void setIsCanEdit(bool canEdit) { isCanEdit_ = canEdit; }
    void setAddImage(std::function<void(const platform::Image::Ptr&)> block) { addImage_ = std::move(block); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Steps.
    void alterAuthorizationInSeting();
    void initUI();
    void initData();
    void fetchAsset(const platform::FetchResult<platform::PhotoAsset>& result);
    void setAsset(const platform::PhotoAsset::Ptr& asset);
    void reloadData();
    void addBtnClick();
    static bool isICloudSyncError(const std::optional<platform::Error>& error);

    // VeskBackTitleNavigationViewDelegate
    void back() override;
    // PhotoLibraryChangeObserver (on a library queue; moved to the main queue)
    void photoLibraryDidChange(const platform::PhotoLibraryChange& change) override;

    // CollectionViewDataSource, CollectionViewDelegate
    int64_t numberOfItemsInSection(platform::CollectionView& collectionView, int64_t section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView& collectionView,
                                                                         const platform::IndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView& collectionView,
                                                const platform::IndexPath& indexPath) override;
    std::optional<platform::Size> sizeForItemAtIndexPath(platform::CollectionView& collectionView,
                                                         const platform::IndexPath& indexPath) override;
    std::optional<platform::EdgeInsets> insetForSectionAtIndex(platform::CollectionView& collectionView,
                                                               int64_t section) override;
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(platform::CollectionView& collectionView,
                                                                   int64_t section) override;

    const std::vector<KMAssetModel::Ptr>& models() const { return models_; }
    const std::map<std::string, KMAssetModel::Ptr>& selectDic() const { return selectDic_; }
    int64_t selectIndex() const { return selectIndex_; }
    const platform::PhotoAsset::Ptr& asset() const { return asset_; }
    platform::ImageRequestID imageRequestID() const { return imageRequestID_; }
    platform::Size targetSize() const { return targetSize_; }
    const std::shared_ptr<VeskBackTitleNavigationView>& navigationView() const { return navigationView_; }
    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::CollectionView>& collectView() const { return collectView_; }
    const std::shared_ptr<platform::Button>& addBtn() const { return addBtn_; }

private:
    // Leaves the picker: a picker that is the root of a presented stack is dismissed, else popped.
    void leave();
    void selectItem(int64_t index);

    bool fromAvatar_ = false;
    bool isCanEdit_ = false;
    bool observing_ = false;
    bool alertPending_ = false;
    std::function<void(const platform::Image::Ptr&)> addImage_;
    std::vector<KMAssetModel::Ptr> models_;
    std::map<std::string, KMAssetModel::Ptr> selectDic_;
    int64_t selectIndex_ = 0;
    uint64_t loadGeneration_ = 0;
    platform::PhotoAsset::Ptr asset_;
    platform::ImageRequestID imageRequestID_ = 0;
    platform::Size targetSize_{0, 0};
    std::shared_ptr<VeskBackTitleNavigationView> navigationView_;
    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<platform::CollectionView> collectView_;
    std::shared_ptr<platform::Button> addBtn_;
};
