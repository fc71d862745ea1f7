/*
 * Shows the stored recent sets of an exercise as a horizontal row of chips and keeps track of the
 * chosen one. configWith builds one model for each row, the nested adapter feeds the models to the
 * list, and a tap returns through the adapter to didSelectItemAtIndex, which moves the selection
 * with selectItem and then reports the row's values to the closure. The chosen index is good only
 * for the current models, while the remembered model outlives a rebuild and lets configWith find
 * the same row again.
 */
#include "app/Train/Logger/View/VeskWorkoutExerciseCardFooterView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskCollectionViewFlowLayout.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Train/Logger/View/VeskWorkoutExerciseCardFooterViewCell.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;
using platform::IndexPath;

namespace {
const char* const kCellId = "VeskWorkoutExerciseCardFooterViewCell";
}  // namespace

// Stands between the list and the footer view, reading the owner's dataSource_ directly, so a
// change to the number of models must be followed by reloadData. The owner holds the adapter and
// the adapter holds only a plain reference back, which avoids an ownership cycle.
class VeskWorkoutExerciseCardFooterView::ListAdapter : public platform::CollectionViewDataSource,
                                                       public platform::CollectionViewDelegateFlowLayout {
public:
    explicit ListAdapter(VeskWorkoutExerciseCardFooterView& owner) : owner_(owner) {}

    int64_t numberOfItemsInSection(platform::CollectionView&, int64_t) override {
        return static_cast<int64_t>(owner_.dataSource_.size());
    }
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView& list,
                                                                         const IndexPath& indexPath) override {
        // The unchecked cast relies on setContentUI having registered this cell class under
        // kCellId.
        auto cell = std::static_pointer_cast<VeskWorkoutExerciseCardFooterViewCell>(
            list.dequeueReusableCellWithReuseIdentifier(kCellId, indexPath));
        const auto i = static_cast<size_t>(indexPath.row);
        // A negative row turns into a huge number in the cast to size_t, so this one comparison
        // guards both ends of the vector.
        if (i < owner_.dataSource_.size()) cell->updateWithModel(*owner_.dataSource_[i]);
        cell->setAccessibilityIdentifier("recentSet." + std::to_string(indexPath.row));
        return cell;
    }
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView&, const IndexPath& indexPath) override {
        owner_.didSelectItemAtIndex(indexPath.row);
    }
    std::optional<platform::Size> sizeForItemAtIndexPath(platform::CollectionView&, const IndexPath& indexPath) override {
        const auto i = static_cast<size_t>(indexPath.row);
        if (i >= owner_.dataSource_.size()) return platform::Size(0, VeskWorkoutExerciseCardFooterViewCell::kHeight);
        // The width is measured from the model's attString, so updateAttString must have run
        // before the list asks for sizes.
        return platform::Size(VeskWorkoutExerciseCardFooterViewCell::widthForModel(*owner_.dataSource_[i]),
                              VeskWorkoutExerciseCardFooterViewCell::kHeight);
    }

private:
    VeskWorkoutExerciseCardFooterView& owner_;
};

VeskWorkoutExerciseCardFooterView::VeskWorkoutExerciseCardFooterView(const platform::Rect& frame)
    : platform::View(frame) {
    setClipsToBounds(true);
    // The adapter has to exist before setContentUI, which hands it to the list as data source and
    // delegate.
    adapter_ = std::make_shared<ListAdapter>(*this);
    setContentUI();
}

VeskWorkoutExerciseCardFooterView::~VeskWorkoutExerciseCardFooterView() = default;

void VeskWorkoutExerciseCardFooterView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("recently_used"));
    titleLabel_->setFont(veskFontOf(10, 15));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);
    addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(10);
        make.leading().equalTo(self).offset(18);
    });

    auto layout = std::make_shared<VeskCollectionViewFlowLayout>();
    layout->setScrollDirection(platform::CollectionViewScrollDirection::Horizontal);
    layout->setMinimumInteritemSpacing(10);
    layout->setMinimumLineSpacing(10);
    layout->setSectionInset({0, 16, 0, 16});
    listView_ = std::make_shared<platform::CollectionView>(platform::Rect(), layout);
    listView_->setBackgroundColor(platform::Color::clearColor());
    listView_->setAlwaysBounceHorizontal(true);
    listView_->setShowsHorizontalScrollIndicator(false);
    listView_->registerClass<VeskWorkoutExerciseCardFooterViewCell>(kCellId);
    listView_->setDataSource(adapter_);
    listView_->setDelegate(adapter_);
    listView_->setAccessibilityIdentifier("recentSet.list");
    addSubview(listView_);
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // Of the footer's 81 points, 10 lie above the title, 8 between title and list and 34 in
        // the list, which leaves 29 for the title's line and the space under the chips.
        make.top().equalTo(titleLabel_->mas_bottom()).offset(8);
        make.left().right().equalTo(self);
        make.height().equalTo(VeskWorkoutExerciseCardFooterViewCell::kHeight);
    });
}

void VeskWorkoutExerciseCardFooterView::configWith(const std::shared_ptr<VeskActionSetModel>& set) {
    // With no set the chips already shown stay as they are.
    if (!set) return;
    const auto rows = VeskDataManager::getRecentActionSetDataWithActionId(set->actionId);
    dataSource_.clear();
    // The old index means nothing for the new rows. currentSelectData_ is kept on purpose, as the
    // loop below uses it to find the chosen row again.
    currentSelectIndex_.reset();
    auto english = VeskDataManager::sharedInstance().getEnActionDetailModelWithID(std::to_string(set->actionId));
    // An exercise without a detail model is treated as type 0, weight and repetitions.
    const int64_t type = english ? english->actionSetType() : 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        auto model = std::make_shared<Model>();
        model->set = set;
        model->type = type;
        model->setData = rows[i];
        // The remembered row gets its index back even when the set was edited since; only
        // isSelected asks whether the values still agree. If the row of 60 by 10 was chosen and
        // the set now has 8 repetitions, the index points to that row but the chip is not drawn as
        // chosen.
        if (currentSelectData_ && currentSelectData_->setData.isEqualToOther(rows[i])) {
            currentSelectIndex_ = static_cast<int64_t>(i);
            model->isSelected = Model::holdsValuesOf(rows[i], *set);
        }
        // This comes after isSelected is settled, because the colours depend on it, and before the
        // reload, because the chip widths are measured from the text.
        model->updateAttString();
        dataSource_.push_back(std::move(model));
    }
    listView_->reloadData();
    showFirstChip();
}

void VeskWorkoutExerciseCardFooterView::showFirstChip() {
    // Mirrored, the first chip lies at the content's far end: start there, as a reader of the language does.
    if (!RBInternationalHandler::isNeedRTL() || listView_->bounds().width() <= 0) return;
    // Forces the pending layout so that contentSize is that of the chips just loaded.
    listView_->layoutIfNeeded();
    // Content 500 wide in a list 375 wide starts at offset 125; content 300 wide gives -75, which
    // becomes 0.
    const double far = listView_->contentSize().width - listView_->bounds().width();
    listView_->setContentOffset({far > 0 ? far : 0, 0});
}

void VeskWorkoutExerciseCardFooterView::layoutSubviews() {
    // The list has no width until its first layout, when showFirstChip returns early, so it is
    // called again once the width changes. Layout passes that keep the width leave the user's
    // scroll position alone.
    const double before = listView_->bounds().width();
    platform::View::layoutSubviews();
    if (listView_->bounds().width() != before) showFirstChip();
}

// An index out of range is ignored. Unselecting forgets both the index and the remembered row,
// whichever chip is named, so callers must unselect the old chip before they select a new one.
void VeskWorkoutExerciseCardFooterView::selectItem(int64_t index, bool isSelected) {
    if (index < 0 || index >= static_cast<int64_t>(dataSource_.size())) return;
    const auto& model = dataSource_[static_cast<size_t>(index)];
    if (isSelected) {
        currentSelectIndex_ = index;
        currentSelectData_ = model;
    } else {
        currentSelectIndex_.reset();
        currentSelectData_.reset();
    }
    model->isSelected = isSelected;
    model->updateAttString();
    const IndexPath path{0, index};
    // Selection changes colours but not the wording, so the chip keeps its width and one cell can
    // be refreshed without a reload. A chip with no cell at the moment is filled from its model
    // when the list next asks for it.
    if (auto cell = std::dynamic_pointer_cast<VeskWorkoutExerciseCardFooterViewCell>(listView_->cellForItemAtIndexPath(path)))
        cell->updateWithModel(*model);
}

void VeskWorkoutExerciseCardFooterView::didSelectItemAtIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(dataSource_.size())) return;
    const auto model = dataSource_[static_cast<size_t>(index)];
    // Decided before selectItem changes isSelected. A chip equal to the set and not yet chosen
    // gives false, so the first tap only marks it; the next tap on it gives true.
    const bool apply = !(model->isAllSame && !model->isSelected);
    if (!currentSelectIndex_) {
        selectItem(index, true);
    } else if (*currentSelectIndex_ == index) {
        selectItem(index, false);
    } else {
        // The order matters: unselecting clears currentSelectIndex_ and currentSelectData_, and
        // done second it would wipe out the new choice.
        selectItem(*currentSelectIndex_, false);
        selectItem(index, true);
    }
    // Runs last, so a closure that calls configWith finds the new selection in place. It gets the
    // row's own values when a chip is unselected too, not zeros.
    if (apply && useRecentDataClosure_) useRecentDataClosure_(model->setData.reps, model->setData.weight);
}
