#pragma once
// VeskEquipmentSelectedView: the strip of the equipment choice screen's chosen items, their icons in a
// sideways row (mirrored in right-to-left) with the count at the trailing end, the row's last half item faded
// under a white cover. Five items fit the row: side (screen width − 40 − 118 × a) / 5, a = width / 375. The
// strip only shows and reports: configWithEquipments keeps the list, and on the next turn of the main queue
// sets the count and reloads the row (in right-to-left starting from the first item, at the right); a tap on
// an icon hands its item to the delegate.
//
// Ids: "equipmentStrip", "equipmentStrip.list", "equipmentStrip.item.<index>", "equipmentStrip.count".
#include <memory>
#include <optional>
#include <string>

#include "app/data/VeskEquipmentModel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {
class GradientLayer;
}

class VeskEquipmentSelectedViewDelegate {
public:
    virtual ~VeskEquipmentSelectedViewDelegate() = default;
    virtual void didSelectEquipment(const VeskEquipmentModelPtr& equipment) { (void)equipment; }
};

class VeskEquipmentSelectedItemCell : public platform::CollectionViewCell {
public:
    explicit VeskEquipmentSelectedItemCell(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskEquipmentSelectedItemCell"; }

    // The image of that name, mirrored in right-to-left.
    void configWithImageName(const std::string& imageName);
    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }

private:
    std::shared_ptr<platform::ImageView> imageView_;
};

class VeskEquipmentSelectedView : public platform::View,
                                  public platform::CollectionViewDataSource,
                                  public platform::CollectionViewDelegateFlowLayout {
public:
    static std::shared_ptr<VeskEquipmentSelectedView> create();
    std::string className() const override { return "VeskEquipmentSelectedView"; }

    std::weak_ptr<VeskEquipmentSelectedViewDelegate> delegate;

    static double itemSize();
    void configWithEquipments(const VeskEquipmentModels& equipments);

    void layoutSubviews() override;

    const VeskEquipmentModels& equipments() const { return equipments_; }
    const std::shared_ptr<platform::CollectionView>& listView() const { return listView_; }
    const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
    const platform::ViewPtr& coverView() const { return coverView_; }
    const std::shared_ptr<platform::GradientLayer>& coverGradient() const { return coverGradient_; }

    // CollectionViewDataSource
    int64_t numberOfItemsInSection(platform::CollectionView& collectionView, int64_t section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView& collectionView,
                                                                         const platform::IndexPath& indexPath) override;
    // CollectionViewDelegateFlowLayout: in right-to-left a short row is pushed to the trailing end, so that the
    // first item stands at the right.
    std::optional<platform::EdgeInsets> insetForSectionAtIndex(platform::CollectionView& collectionView,
                                                               int64_t section) override;
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView& collectionView,
                                                const platform::IndexPath& indexPath) override;

private:
    VeskEquipmentSelectedView() = default;
    void setContentUI();

    VeskEquipmentModels equipments_;
    // What the row shows: equipments_ as of the last reload.
    VeskEquipmentModels shownEquipments_;
    std::shared_ptr<platform::CollectionView> listView_;
    std::shared_ptr<platform::Label> countLabel_;
    platform::ViewPtr coverView_;
    std::shared_ptr<platform::GradientLayer> coverGradient_;
};
