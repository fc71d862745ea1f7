#pragma once
// VeskSupersetSelectActionsView: the white strip at the bottom of the superset sheet: a row of 36-point
// thumbnails of the picked exercises in pick order (from the right in right-to-left) over the create button.
// The sheet feeds `ids`; every tap on a thumbnail, also a repeated one, puts its id into `idTaped`. The
// button's bottom holds at priority 900, so the sheet can fold the strip to no height. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Train/Superset/VeskActionThumbImageView.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Subjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/View.h"

// One thumbnail of the strip; the thumbnail lets a tap through to the strip's item.
class VeskSupersetSelectActionCell : public platform::CollectionViewCell {
public:
    explicit VeskSupersetSelectActionCell(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskSupersetSelectActionCell"; }
    const std::shared_ptr<VeskActionThumbImageView>& imageView() const { return imageView_; }

private:
    std::shared_ptr<VeskActionThumbImageView> imageView_;
};

class VeskSupersetSelectActionsView : public platform::View,
                                      public platform::CollectionViewDataSource,
                                      public platform::CollectionViewDelegateFlowLayout {
public:
    static constexpr double kItemSide = 36;
    static constexpr double kItemGap = 11;

    static std::shared_ptr<VeskSupersetSelectActionsView> create();
    std::string className() const override { return "VeskSupersetSelectActionsView"; }

    platform::rx::BehaviorRelay<std::vector<int64_t>> ids{{}};
    platform::rx::BehaviorRelay<std::optional<int64_t>> idTaped{std::nullopt};

    const std::shared_ptr<platform::CollectionView>& listView() const { return listView_; }
    const std::shared_ptr<platform::Button>& createButton() const { return createButton_; }
    // What the thumbnails show: the ids as of the last reload.
    const std::vector<int64_t>& shownIds() const { return shownIds_; }

    // CollectionViewDataSource
    int64_t numberOfItemsInSection(platform::CollectionView& collectionView, int64_t section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView& collectionView,
                                                                         const platform::IndexPath& indexPath) override;
    // CollectionViewDelegateFlowLayout: in right-to-left a short row is pushed to the trailing end.
    std::optional<platform::EdgeInsets> insetForSectionAtIndex(platform::CollectionView& collectionView,
                                                               int64_t section) override;
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView& collectionView,
                                                const platform::IndexPath& indexPath) override;

private:
    VeskSupersetSelectActionsView() = default;
    void setContentUI();

    std::shared_ptr<platform::CollectionView> listView_;
    std::shared_ptr<platform::Button> createButton_;
    std::vector<int64_t> shownIds_;
    platform::rx::DisposeBag disposeBag_;
};
