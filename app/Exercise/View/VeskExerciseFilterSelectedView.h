#pragma once
// The horizontal row of filter chips under the exercise list's filter button: one chip per active filter,
// as wide as its text plus 49 points, running from the right in right-to-left languages. A chip's remove
// button reports the chip to the delegate; the chip stays until the host configures the row again.
#include <memory>
#include <string>
#include <vector>

#include "app/Exercise/View/VeskExerciseFilterSelectedModel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/View.h"

class VeskExerciseFilterSelectedViewDelegate {
public:
    virtual ~VeskExerciseFilterSelectedViewDelegate() = default;
    virtual void closeAt(const VeskExerciseFilterSelectedModel& model) = 0;
};

class VeskExerciseFilterSelectedView : public platform::View,
                                       public platform::CollectionViewDataSource,
                                       public platform::CollectionViewDelegateFlowLayout {
public:
    static constexpr double kChipHeight = 32;
    // 1 + 15 + 7 + 15 + 11: the label's inset and the remove button around the text.
    static constexpr double kChipExtraWidth = 49;

    static std::shared_ptr<VeskExerciseFilterSelectedView> create();
    std::string className() const override { return "VeskExerciseFilterSelectedView"; }

    std::weak_ptr<VeskExerciseFilterSelectedViewDelegate> delegate;

    // Replaces the chips; the row reloads with a fresh layout on the next turn of the main queue.
    void configWith(std::vector<VeskExerciseFilterSelectedModel> items);
    const std::vector<VeskExerciseFilterSelectedModel>& items() const { return items_; }
    const std::shared_ptr<platform::CollectionView>& listView();

    // The chip's size: its name's width in Outfit Medium 14 (measured at a height of 20) plus 49, by 32.
    static platform::Size chipSize(const std::string& name);

    // CollectionViewDataSource
    int64_t numberOfItemsInSection(platform::CollectionView& collectionView, int64_t section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView& collectionView,
                                                                         const platform::IndexPath& indexPath) override;
    // CollectionViewDelegateFlowLayout
    std::optional<platform::Size> sizeForItemAtIndexPath(platform::CollectionView& collectionView,
                                                         const platform::IndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView& collectionView,
                                                const platform::IndexPath& indexPath) override;

private:
    VeskExerciseFilterSelectedView() = default;
    static std::shared_ptr<platform::CollectionViewFlowLayout> makeLayout();

    std::vector<VeskExerciseFilterSelectedModel> items_;
    std::shared_ptr<platform::CollectionView> listView_;
};
