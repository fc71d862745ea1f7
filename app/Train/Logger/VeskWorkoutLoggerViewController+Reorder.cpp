// The logger screen: pressing and dragging a card to another place. While the finger is down every card is
// folded to its header (84 high, one every 94 points) with a spacer above and a longer footer below, so the
// dragged card stays where it was picked up; where it is dropped decides whether it leaves its superset or
// joins the one it lands in, and the members of every superset end up next to each other.
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskSupersetImages.h"
#include "app/Train/Logger/VeskCardDrag.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/data/VeskSupersetNumbering.h"

namespace {

constexpr double kFooterHeight = 65;

}  // namespace

platform::ReorderableArray* VeskWorkoutLoggerViewController::dataSourceArray() {
    if (!dataSource_) {
        dataSource_ = std::make_shared<platform::ReorderableArrayOf<std::shared_ptr<VeskActionModel>>>();
        if (lessonCopy_)
            for (const auto& e : lessonCopy_->exercises()) dataSource_->sections.push_back({e});
    }
    return dataSource_.get();
}

void VeskWorkoutLoggerViewController::tableViewWillMoveCellAtIndexPath(const platform::IndexPath& location) {
    if (!lessonCopy_) return;
    isDraging_ = true;
    movedIndexPath_ = location;
    openIndexDic_.clear();
    const auto& exercises = lessonCopy_->exercises();
    // What folding takes away above the dragged card, and from it down.
    double spacer = 0, below = 0;
    for (size_t j = 0; j < exercises.size(); ++j) {
        double d = VeskTrainLoggerTableCell::heightForCellWithExercise(*exercises[j], false) + 10 - kFoldedCardPitch;
        (int64_t(j) < location.section ? spacer : below) += d;
    }
    if (spacer != 0)
        listView_->setTableHeaderView(
            std::make_shared<platform::View>(platform::Rect(0, 0, VeskScreen::width(), spacer)));
    if (below != 0) {
        platform::Rect frame = footerView_->frame();
        frame.size.height += below;
        footerView_->setFrame(frame);
        listView_->setTableFooterView(footerView_);
    }
    for (size_t j = 0; j < exercises.size(); ++j) {
        const auto& e = exercises[j];
        e->isExpandMemoContentLab = false;
        openIndexDic_[e->identityKey()] = e->isOpening;
        e->isOpening = false;
        auto cell = std::dynamic_pointer_cast<VeskTrainLoggerTableCell>(
            listView_->cellForRowAtIndexPath({int64_t(j), 0}));
        if (!cell) cell = getCellWithAction(*e);
        if (!cell) continue;
        cell->configWithExercise(e, 0);
        platform::Rect frame = cell->frame();
        frame.origin.y = spacer + double(j) * kFoldedCardPitch;
        frame.size.height = kFoldedCardHeight;
        cell->setFrame(frame);
    }
    platform::View::setAnimationsEnabled(false);
    listView_->reloadData();
    onMainAfter(0.3, [](VeskWorkoutLoggerViewController&) { platform::View::setAnimationsEnabled(true); });
}

void VeskWorkoutLoggerViewController::tableViewCustomizeMovalbeCell(const platform::ViewPtr& picture) {
    if (!picture || !movedIndexPath_) return;
    auto e = exerciseAt(movedIndexPath_->section);
    VeskSupersetImages::dressMovingPicture(*picture, e && e->inSuperset, e && e->isSupersetHead,
                                           e && e->isSupersetFoot);
}

void VeskWorkoutLoggerViewController::tableViewEndMoveCellAtIndexPath(const platform::IndexPath& dest) {
    if (!lessonCopy_) return;
    isDraging_ = false;
    listView_->setTableHeaderView(nullptr);
    platform::Rect frame = footerView_->frame();
    frame.size.height = kFooterHeight;
    footerView_->setFrame(frame);
    listView_->setTableFooterView(footerView_);

    const auto& old = lessonCopy_->exercises();
    bool moved = movedIndexPath_ && *movedIndexPath_ != dest;
    int64_t from = movedIndexPath_ ? movedIndexPath_->section : dest.section;
    if (moved && VeskSupersetNumbering::dropChangesMembership(old, from, dest.section)) cacheDic_.clear();

    // The drag data's order, each card open or closed as before the drag.
    auto list = VeskCardDrag::droppedOrder(dataSource_.get(), old, openIndexDic_,
                                           [this](const VeskActionModel& e) { clearCellWithAction(e); });
    bool dissolved = false;
    auto ordered = VeskSupersetNumbering::regroupDroppedOrder(list, &dissolved);
    if (dissolved) cacheDic_.clear();
    openIndexDic_.clear();
    renumberExercises(std::move(ordered));

    platform::View::setAnimationsEnabled(false);
    listView_->reloadData();
    movedIndexPath_.reset();
    onMainAfter(0.3, [](VeskWorkoutLoggerViewController& self) {
        platform::View::setAnimationsEnabled(true);
        VeskCardDrag::removeHiddenCards(*self.listView_);
    });
    setNeedsSaveOnGoing();
}
