/*
 * Shows a list of filter models as a sideways-scrolling row of chips and reports a tapped close
 * button to the delegate. configWith stores the models at once and reloads the list later on the
 * main queue; the data source and size methods read the stored models by index. Closing a chip
 * changes nothing here: the row differs only after configWith is called again.
 */
#include "app/Exercise/View/VeskExerciseFilterSelectedView.h"

#include "app/Exercise/View/VeskExerciseFilterSelectedCell.h"
#include "app/Tool/VeskCollectionViewFlowLayout.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskListHelpers.h"
#include "app/Tool/VeskTextMeasure.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/ConstraintMaker.h"

namespace {

const std::string& filterCellId() {
    static const std::string id = reuseIdentifierOfType(typeid(VeskExerciseFilterSelectedCell));
    return id;
}

}  // namespace

// listView() makes the view the list's data source and delegate through sharedFrom(this), so it
// may be called only once the shared_ptr exists, not from the constructor.
std::shared_ptr<VeskExerciseFilterSelectedView> VeskExerciseFilterSelectedView::create() {
    std::shared_ptr<VeskExerciseFilterSelectedView> view(new VeskExerciseFilterSelectedView());
    view->setAccessibilityIdentifier("filterChips");
    auto list = view->listView();
    view->addSubview(list);
    auto* self = static_cast<platform::LayoutItem*>(view.get());
    list->mas_makeConstraints([&](platform::ConstraintMaker& make) { make.edges().equalTo(self); });
    return view;
}

std::shared_ptr<platform::CollectionViewFlowLayout> VeskExerciseFilterSelectedView::makeLayout() {
    auto layout = std::make_shared<VeskCollectionViewFlowLayout>();
    // Scrolling sideways, each chip stands in a line of its own: the 9 points between chips are the spacing
    // between lines.
    layout->setMinimumInteritemSpacing(9);
    layout->setMinimumLineSpacing(9);
    layout->setScrollDirection(platform::CollectionViewScrollDirection::Horizontal);
    layout->setSectionInset(platform::EdgeInsets(0, 15, 0, 15));
    return layout;
}

// Creates the list on the first call and returns the same one afterwards, so registration and
// wiring happen once.
const std::shared_ptr<platform::CollectionView>& VeskExerciseFilterSelectedView::listView() {
    if (listView_) return listView_;
    listView_ = std::make_shared<platform::CollectionView>(platform::Rect(), makeLayout());
    listView_->setAccessibilityIdentifier("filterChips.list");
    listView_->setBackgroundColor(platform::Color::clearColor());
    listView_->setShowsHorizontalScrollIndicator(false);
    registerCell<VeskExerciseFilterSelectedCell>(*listView_);
    auto self = platform::sharedFrom(this);
    listView_->setDataSource(self);
    listView_->setDelegate(self);
    return listView_;
}

// A name measuring 40 points wide gives a chip of 89 by 32.
platform::Size VeskExerciseFilterSelectedView::chipSize(const std::string& name) {
    auto font = veskFontOf(static_cast<int64_t>(VeskFont::OutfitMedium), 14);
    return platform::Size(textAutoWidthWithHeight(name, 20, font) + kChipExtraWidth, kChipHeight);
}

void VeskExerciseFilterSelectedView::configWith(std::vector<VeskExerciseFilterSelectedModel> items) {
    items_ = std::move(items);
    std::weak_ptr<VeskExerciseFilterSelectedView> weak = platform::weakFrom(this);
    // items_ is already replaced while the list waits for this block, so the list may still ask
    // about indexes of the old row; the bounds checks below answer those. The weak capture lets
    // the view go away before the block runs.
    platform::DispatchQueue::main().async([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->listView()->reloadData();
        // A new layout object is installed after the reload, so chip sizes are worked out from the
        // new names and not kept from the previous layout.
        self->listView()->setCollectionViewLayout(makeLayout(), false);
    });
}

int64_t VeskExerciseFilterSelectedView::numberOfItemsInSection(platform::CollectionView&, int64_t) {
    return static_cast<int64_t>(items_.size());
}

std::shared_ptr<platform::CollectionViewCell> VeskExerciseFilterSelectedView::cellForItemAtIndexPath(
    platform::CollectionView& collectionView, const platform::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<VeskExerciseFilterSelectedCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(filterCellId(), indexPath));
    // An index past the current models still has to return a cell, so the dequeued one goes back
    // without being configured.
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= items_.size()) return cell;
    const auto& item = items_[static_cast<size_t>(indexPath.row)];
    cell->nameLabel()->setText(item.name);
    std::weak_ptr<VeskExerciseFilterSelectedView> weak = platform::weakFrom(this);
    // The closure holds a copy of the model, not its index, so it reports the chip that was shown
    // even if items_ has been replaced since. The weak reference avoids a cycle from the view
    // through its list and cell back to the view.
    cell->closeClosure = [weak, item] {
        auto self = weak.lock();
        if (!self) return;
        if (auto delegate = self->delegate.lock()) delegate->closeAt(item);
    };
    return cell;
}

std::optional<platform::Size> VeskExerciseFilterSelectedView::sizeForItemAtIndexPath(platform::CollectionView&,
                                                                                     const platform::IndexPath& indexPath) {
    // The same bounds rule as for cells: an index with no model takes no room.
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= items_.size()) return platform::Size(0, 0);
    return chipSize(items_[static_cast<size_t>(indexPath.row)].name);
}

// A tap on the chip outside its close button has no effect.
void VeskExerciseFilterSelectedView::collectionViewDidSelectItemAtIndexPath(platform::CollectionView&,
                                                                           const platform::IndexPath&) {}
