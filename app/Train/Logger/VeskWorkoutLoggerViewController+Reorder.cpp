// The logger screen: pressing and dragging a card to another place. While the finger is down every card is
// folded to its header (84 high, one every 94 points) with a spacer above and a longer footer below, so the
// dragged card stays where it was picked up; where it is dropped decides whether it leaves its superset or
// joins the one it lands in, and the members of every superset end up next to each other.
#include <map>

#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskSupersetImages.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/Tool/VeskColor.h"
#include "platform/ui/ImageView.h"

namespace {

constexpr double kFooterHeight = 65;

// The first and last position of a superset's members in the list.
std::pair<int64_t, int64_t> spanOf(const VeskWorkoutModel::Exercises& exercises, const std::string& supersetId) {
    int64_t first = -1, last = -1;
    for (const auto& e : exercises) {
        if (!e || e->supersetId() != supersetId) continue;
        if (first < 0) first = e->orderIndex;
        last = e->orderIndex;
    }
    return {first, last};
}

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
    VeskAppearance::addShadowWithColor(*picture, colorWithHexString("#F2F2F4"), 3, platform::Size{0, 3}, 0.5);
    auto e = exerciseAt(movedIndexPath_->section);
    auto card = std::dynamic_pointer_cast<platform::ImageView>(
        picture->viewWithTag(platform::DragReorderTableView::kBackgroundImageTag));
    auto strip = std::dynamic_pointer_cast<platform::ImageView>(
        picture->viewWithTag(platform::DragReorderTableView::kStripImageTag));
    if (!e || !card || !strip) return;
    if (e->inSuperset) {
        card->setImage(e->isSupersetHead   ? VeskSupersetImages::supersetBodyHeadImage()
                       : e->isSupersetFoot ? VeskSupersetImages::supersetBodyFootImage()
                                           : VeskSupersetImages::supersetBodyImage());
        strip->setImage(e->isSupersetHead   ? VeskSupersetImages::supersetLineHeadImage()
                        : e->isSupersetFoot ? VeskSupersetImages::supersetLineFootImage()
                                            : VeskSupersetImages::supersetLineBodyImage());
    } else {
        strip->setImage(VeskImage::vesk_imageWithColor(platform::Color::whiteColor(), strip->bounds().size, 0, 0));
        card->setImage(VeskSupersetImages::supersetCornerBodyImage());
    }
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
    auto dragged = exerciseAt(from);
    // Dropped outside its own superset's span: it leaves.
    if (moved && dragged && dragged->inSuperset) {
        auto [first, last] = spanOf(old, *dragged->supersetId());
        if (dest.section < first || dest.section > last) {
            dragged->removeFromSuperset();
            cacheDic_.clear();
        }
    }
    // Dropped between two members of the superset that stood there: it joins.
    auto there = exerciseAt(dest.section);
    if (moved && dragged && there && there->inSuperset) {
        auto [first, last] = spanOf(old, *there->supersetId());
        bool down = dest.section > from;
        if ((down && first <= dest.section && dest.section < last) ||
            (!down && first < dest.section && dest.section <= last)) {
            dragged->setSupersetId(there->supersetId());
            cacheDic_.clear();
        }
    }

    // The drag data's order, with the open states of before the drag.
    VeskWorkoutModel::Exercises list;
    std::vector<std::string> groupOrder;
    std::map<std::string, VeskWorkoutModel::Exercises> groups;
    if (dataSource_) {
        for (const auto& row : dataSource_->sections) {
            if (row.empty() || !row[0]) continue;
            const auto& e = row[0];
            auto open = openIndexDic_.find(e->identityKey());
            e->isOpening = open != openIndexDic_.end() && open->second;
            e->orderIndex = int64_t(list.size());
            clearCellWithAction(*e);
            list.push_back(e);
            if (e->inSuperset) {
                const std::string& id = *e->supersetId();
                if (!groups.count(id)) groupOrder.push_back(id);
                groups[id].push_back(e);
            }
        }
    } else {
        list = old;
    }
    for (const auto& id : groupOrder) {
        auto& members = groups[id];
        if (members.size() < 2) {
            for (const auto& m : members) m->removeFromSuperset();
            cacheDic_.clear();
            continue;
        }
        for (size_t j = 0; j < members.size(); ++j) {
            members[j]->setSupersetInsideIndex(int64_t(j));
            members[j]->setSupersetActionCount(int64_t(members.size()));
        }
    }
    // Each superset gathered where its first member stands.
    VeskWorkoutModel::Exercises ordered;
    std::map<std::string, bool> placed;
    for (const auto& e : list) {
        if (!e->inSuperset) {
            ordered.push_back(e);
            continue;
        }
        const std::string& id = *e->supersetId();
        if (placed[id]) continue;
        placed[id] = true;
        for (const auto& m : groups[id]) ordered.push_back(m);
    }
    openIndexDic_.clear();
    renumberExercises(std::move(ordered));

    platform::View::setAnimationsEnabled(false);
    listView_->reloadData();
    movedIndexPath_.reset();
    onMainAfter(0.3, [](VeskWorkoutLoggerViewController& self) {
        platform::View::setAnimationsEnabled(true);
        // Cells the drag hid and the reload left behind.
        auto subviews = self.listView_->subviews();
        for (const auto& v : subviews)
            if (std::dynamic_pointer_cast<VeskTrainLoggerTableCell>(v) && v->isHidden()) v->removeFromSuperview();
    });
    setNeedsSaveOnGoing();
}
