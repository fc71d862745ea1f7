// The plan editor: supersets and dragging cards. The menu's create and add items open the superset sheet on
// the working copy; remove (and a card's superset link) asks, then takes the exercise out. A long press drags
// a card: every card closes while the finger is down, the drop decides whether the card leaves its superset or
// joins the one it lands in, and afterwards each card is open or closed as before. After every change the
// supersets hold two or more neighbouring members and Save is checked again.
#include <algorithm>

#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskSupersetImages.h"
#include "app/Train/Logger/VeskCardDrag.h"
#include "app/Train/Superset/VeskSupersetCreateViewController.h"
#include "app/data/VeskSupersetNumbering.h"
#include "app/plans/VeskWorkoutEditViewController.h"
#include "platform/foundation/Format.h"
#include "platform/ui/AlertController.h"

namespace {

// While a card is dragged a closed card and its footer count as this many points.
constexpr double kClosedSectionPitch = 94;
constexpr double kClosedCardHeight = 84;
constexpr double kFooterHeightAfterDrag = 65;
// The card's configuration type in the editor.
constexpr int64_t kCardTypeOfTheEditor = 1;

}  // namespace

using Exercises = VeskWorkoutModel::Exercises;

// ---- The superset sheet ----

void VeskWorkoutEditViewController::presentSupersetSheet(int64_t editType) {
    auto e = exerciseAt(showMenuIndex_);
    if (!e) return;
    auto sheet = platform::ViewController::make<VeskSupersetCreateViewController>();
    std::weak_ptr<VeskWorkoutEditViewController> weak = platform::weakFrom(this);
    sheet->createClosure = [weak] {
        if (auto self = weak.lock()) self->supersetChanged();
    };
    sheet->configWith(editType, 1, e, workoutCopy_->exercises(), workout ? workout->exercises() : Exercises{});
    presentViewController(sheet, true);
}

void VeskWorkoutEditViewController::supersetChanged() {
    cacheDic_.clear();
    auto exercises = workoutCopy_->exercises();
    std::stable_sort(exercises.begin(), exercises.end(),
                     [](const auto& a, const auto& b) { return a->orderIndex < b->orderIndex; });
    replaceExercises(std::move(exercises));
    onMainAfter(0, [](VeskWorkoutEditViewController& self) {
        self.listView_->reloadData();
        self.checkEditStatus();
    });
}

// ---- Taking an exercise out ----

void VeskWorkoutEditViewController::supersetLinkClickedWith(const std::shared_ptr<VeskActionModel>& exercise) {
    showSupersetRemoveActionConfirmAlertWith(exercise);
}

void VeskWorkoutEditViewController::showSupersetRemoveActionConfirmAlertWith(
    const std::shared_ptr<VeskActionModel>& exercise) {
    const std::string title =
        platform::formatRuntime(localizedText("remove_from_superset_ask_gpt"), {localizedText("superset_gpt")});
    auto alert = platform::AlertController::make(title, std::nullopt, platform::AlertControllerStyle::Alert);
    std::weak_ptr<VeskWorkoutEditViewController> weak = platform::weakFrom(this);
    alert->addAction(platform::AlertAction::make(localizedText("yes"), platform::AlertActionStyle::Default,
                                                 [weak, exercise](platform::AlertAction&) {
                                                     if (auto self = weak.lock()) self->supersetRemoveAction(exercise);
                                                 }));
    alert->addAction(platform::AlertAction::make(localizedText("no"), platform::AlertActionStyle::Cancel));
    presentViewController(alert, true);
}

void VeskWorkoutEditViewController::supersetRemoveAction(const std::shared_ptr<VeskActionModel>& exercise) {
    if (!exercise || !exercise->inSuperset || !workoutCopy_) return;
    const auto& exercises = workoutCopy_->exercises();
    if (std::find(exercises.begin(), exercises.end(), exercise) == exercises.end()) return;
    replaceExercises(VeskSupersetNumbering::takeOutOfSuperset(exercises, exercise));
    cacheDic_.clear();
    onMainAfter(0, [](VeskWorkoutEditViewController& self) {
        self.listView_->reloadData();
        self.checkEditStatus();
    });
}

// ---- Dragging ----

void VeskWorkoutEditViewController::tableViewWillMoveCellAtIndexPath(const platform::IndexPath& location) {
    if (!workoutCopy_) return;
    movedIndexPath_ = location;
    openIndexDic_.clear();
    isDraging_ = true;
    const auto& exercises = workoutCopy_->exercises();
    // What closing every card takes away above the pressed one, and from it down.
    double spacer = 0, below = 0;
    for (size_t j = 0; j < exercises.size(); ++j) {
        const double d =
            VeskTrainLoggerTableCell::heightForCellWithExercise(*exercises[j], false) + 10 - kClosedSectionPitch;
        (int64_t(j) < location.section ? spacer : below) += d;
    }
    if (location.section > 0 && spacer != 0)
        listView_->setTableHeaderView(
            std::make_shared<platform::View>(platform::Rect(0, 0, VeskScreen::width(), spacer)));
    else
        spacer = 0;
    if (below != 0) {
        platform::Rect frame = footerView_->frame();
        frame.size.height += below;
        footerView_->setFrame(frame);
        listView_->setTableFooterView(footerView_);
    }
    for (size_t j = 0; j < exercises.size(); ++j) {
        const auto& e = exercises[j];
        openIndexDic_[e->identityKey()] = e->isOpening;
        e->isOpening = false;
        auto cell =
            std::dynamic_pointer_cast<VeskTrainLoggerTableCell>(listView_->cellForRowAtIndexPath({int64_t(j), 0}));
        if (!cell) continue;
        cell->configWithExercise(e, kCardTypeOfTheEditor);
        platform::Rect frame = cell->frame();
        frame.origin.y = spacer + double(j) * kClosedSectionPitch;
        frame.size.height = kClosedCardHeight;
        cell->setFrame(frame);
    }
    listView_->setScrollEnabled(false);
    reloadRows();
    listView_->setScrollEnabled(true);
}

void VeskWorkoutEditViewController::tableViewCustomizeMovalbeCell(const platform::ViewPtr& picture) {
    if (!picture || !movedIndexPath_) return;
    auto e = exerciseAt(movedIndexPath_->section);
    VeskSupersetImages::dressMovingPicture(*picture, e && e->inSuperset, e && e->isSupersetHead,
                                           e && e->isSupersetFoot);
}

void VeskWorkoutEditViewController::tableViewEndMoveCellAtIndexPath(const platform::IndexPath& dest) {
    if (!workoutCopy_ || workoutCopy_->exercises().empty()) return;
    isDraging_ = false;
    listView_->setTableHeaderView(nullptr);
    platform::Rect frame = footerView_->frame();
    frame.size.height = kFooterHeightAfterDrag;
    footerView_->setFrame(frame);
    listView_->setTableFooterView(footerView_);

    const auto& old = workoutCopy_->exercises();
    const bool moved = movedIndexPath_ && *movedIndexPath_ != dest;
    const int64_t from = movedIndexPath_ ? movedIndexPath_->section : dest.section;
    if (moved && VeskSupersetNumbering::dropChangesMembership(old, from, dest.section)) cacheDic_.clear();

    // The drag data's order, each card open or closed as before the drag.
    auto list = VeskCardDrag::droppedOrder(dataSource_.get(), old, openIndexDic_,
                                           [this](const VeskActionModel& e) { clearCellWithAction(e); });
    bool dissolved = false;
    auto ordered = VeskSupersetNumbering::regroupDroppedOrder(list, &dissolved);
    if (dissolved) cacheDic_.clear();
    replaceExercises(std::move(ordered));

    platform::View::setAnimationsEnabled(false);
    listView_->reloadData();
    movedIndexPath_.reset();
    checkEditStatus();
    onMainAfter(0.3, [](VeskWorkoutEditViewController& self) {
        platform::View::setAnimationsEnabled(true);
        VeskCardDrag::removeHiddenCards(*self.listView_);
    });
}
