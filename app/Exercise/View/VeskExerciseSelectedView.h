#pragma once
// The strip of the chooser's chosen exercises: a row of 35-point thumbnails in the order chosen (the first at
// the right in right-to-left) over a wide button titled with their number ("add_x_exercise" for fewer than
// two, else "add_x_exercises", upper-cased). A thumbnail's tap hands its row to selectBlock, the button runs
// addBlock; the strip only shows and reports, the chooser owns the choice. configWithModels retitles at once
// and reloads the thumbnails on the next turn of the main queue. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Exercise/VeskExerciseListModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskExerciseSelectedCollectionCell : public platform::CollectionViewCell {
public:
    explicit VeskExerciseSelectedCollectionCell(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskExerciseSelectedCollectionCell"; }

    // The exercise's thumbnail, else its custom photo (never mirrored), else the upper-cased initials of its
    // name in the app language.
    void configWithActionId(int64_t actionId);

    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::Label>& abbreviatedNameLabel() const { return abbreviatedNameLabel_; }
    const platform::ViewPtr& coverView() const { return coverView_; }

private:
    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<platform::Label> abbreviatedNameLabel_;
    platform::ViewPtr coverView_;
};

class VeskExerciseSelectedView : public platform::View,
                                 public platform::CollectionViewDataSource,
                                 public platform::CollectionViewDelegateFlowLayout {
public:
    static constexpr double kHeight = 128;

    static std::shared_ptr<VeskExerciseSelectedView> create();
    std::string className() const override { return "VeskExerciseSelectedView"; }

    std::function<void(const VeskExerciseListModelPtr&)> selectBlock;
    std::function<void()> addBlock;

    void configWithModels(const std::vector<VeskExerciseListModelPtr>& models);
    // 0 without models, 128 over the keyboard, else 128 and the bottom safe area.
    double heightForView(bool isKeyboardShow) const;
    // The button's distance from the bottom: 15 over the keyboard, else 15 and the bottom safe area.
    void resetLayout(bool isKeyboardShow);

    void layoutSubviews() override;

    const std::vector<VeskExerciseListModelPtr>& models() const { return models_; }
    const std::shared_ptr<platform::CollectionView>& listView() const { return listView_; }
    const std::shared_ptr<platform::Button>& addButton() const { return addButton_; }

    // CollectionViewDataSource
    int64_t numberOfItemsInSection(platform::CollectionView& collectionView, int64_t section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView& collectionView,
                                                                         const platform::IndexPath& indexPath) override;
    // CollectionViewDelegateFlowLayout: in right-to-left a short row is pushed to the trailing end, so that the
    // first choice stands at the right.
    std::optional<platform::EdgeInsets> insetForSectionAtIndex(platform::CollectionView& collectionView,
                                                               int64_t section) override;
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView& collectionView,
                                                const platform::IndexPath& indexPath) override;

private:
    VeskExerciseSelectedView() = default;
    void setContentUI();

    std::vector<VeskExerciseListModelPtr> models_;
    // What the thumbnails show: models_ as of the last reload.
    std::vector<VeskExerciseListModelPtr> shownModels_;
    std::shared_ptr<platform::CollectionView> listView_;
    std::shared_ptr<platform::Button> addButton_;
    std::shared_ptr<platform::MakerConstraint> buttonBottom_;
};
