/*
 * Shows exercises in a grouped table and routes taps to the host's blocks according to type.
 * configWithModels groups the models into dataSource_ at once and reloads the table on a later
 * turn of the main queue, so the two can differ for a moment; modelAt and the section checks
 * absorb indexes that no longer fit. Row heights are remembered as rows appear and dropped with
 * each new configuration.
 */
#include "app/Exercise/View/VeskExerciseListView.h"

#include <algorithm>

#include "app/Exercise/View/VeskExerciseTableCell.h"
#include "app/Exercise/View/VeskExerciseTableHeaderView.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskListHelpers.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyboardManager.h"

using platform::IndexPath;
using platform::TableView;

namespace {

const std::string& exerciseCellId() {
    static const std::string id = reuseIdentifierOfType(typeid(VeskExerciseTableCell));
    return id;
}
const std::string& exerciseHeaderId() {
    static const std::string id = reuseIdentifierOfType(typeid(VeskExerciseTableHeaderView));
    return id;
}
constexpr const char* kPlainId = "UITableViewHeaderFooterView";
// Stands in for "no height" wherever a row, header or footer should take up practically no room.
constexpr double kExercisesSmallest = TableView::kSmallestHeight;

}  // namespace

// setContentUI hands out sharedFrom(this) as data source and delegate, so it has to run after the
// shared_ptr is made.
std::shared_ptr<VeskExerciseListView> VeskExerciseListView::create() {
    std::shared_ptr<VeskExerciseListView> view(new VeskExerciseListView());
    view->setContentUI();
    return view;
}

// Exercise 12 has the key "12" in an ordinary section and "12r" in the recent one. The cell is
// configured differently in the two places, so each keeps its own height.
std::string VeskExerciseListView::heightKey(int64_t exerciseId, bool isRecent) {
    return std::to_string(exerciseId) + (isRecent ? "r" : "");
}

void VeskExerciseListView::setContentUI() {
    setAccessibilityIdentifier("exerciseList");
    listView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    listView_->setAccessibilityIdentifier("exerciseList.table");
    listView_->setBackgroundColor(colorWithHexString("#F2F2F4"));
    listView_->setEstimatedRowHeight(87);
    listView_->setEstimatedSectionHeaderHeight(1.1);
    listView_->setEstimatedSectionFooterHeight(10);
    listView_->setKeyboardDismissMode(platform::ScrollViewKeyboardDismissMode::OnDrag);
    listView_->setTableFooterView(
        std::make_shared<platform::View>(platform::Rect(0, 0, VeskScreen::width(), kExercisesSmallest)));
    // The factory and the dequeue in cellForRowAtIndexPath share exerciseCellId(); the static cast
    // there relies on this identifier producing VeskExerciseTableCell only.
    listView_->registerCellFactory(exerciseCellId(), [] {
        return VeskBaseTableViewCell::create<VeskExerciseTableCell>(platform::TableViewCellStyle::Default,
                                                                    exerciseCellId());
    });
    listView_->registerHeaderFooterClass<VeskExerciseTableHeaderView>(exerciseHeaderId());
    listView_->registerHeaderFooterClass<platform::TableViewHeaderFooterView>(kPlainId);
    auto self = platform::sharedFrom(this);
    listView_->setDataSource(self);
    listView_->setDelegate(self);
    addSubview(listView_);
    auto* me = static_cast<platform::LayoutItem*>(this);
    listView_->mas_makeConstraints([&](platform::ConstraintMaker& make) { make.edges().equalTo(me); });
}

void VeskExerciseListView::configWithModels(const std::vector<VeskExerciseListModelPtr>& models,
                                            const std::string& keywords) {
    // Heights are keyed by exercise and not by content, so those measured for the old models or
    // keyword must not carry over. keywords_ is set before generateDataWith, which reads it for
    // the grouping.
    cellHeightDic_.clear();
    keywords_ = keywords;
    generateDataWith(models);
    std::weak_ptr<VeskExerciseListView> weak =
        platform::sharedFrom(this);
    platform::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) self->listView_->reloadData();
    });
}

void VeskExerciseListView::generateDataWith(const std::vector<VeskExerciseListModelPtr>& models) {
    dataSource_ = groupExercises(models, keywords_, VeskExerciseGroupingContext::current());
}

// Scrolls to the first section that holds this very model object, since std::find compares
// pointers. The third row of the second section gives the path {1, 2}. A model that is not in the
// list leaves the table as it is.
void VeskExerciseListView::scrollToModel(const VeskExerciseListModelPtr& model) {
    for (size_t section = 0; section < dataSource_.size(); ++section) {
        const auto& rows = dataSource_[section]->exercises;
        auto it = std::find(rows.begin(), rows.end(), model);
        if (it == rows.end()) continue;
        // A reload queued by configWithModels may not have run yet. Reloading and laying out now
        // makes the table match dataSource_, so that the path exists and has a position to scroll
        // to.
        listView_->reloadData();
        listView_->layoutIfNeeded();
        listView_->scrollToRowAtIndexPath(IndexPath{static_cast<int64_t>(section), it - rows.begin()},
                                          platform::TableViewScrollPosition::Top, true);
        return;
    }
}

// Collects a path from every section that holds the model, because one exercise can stand in more
// than one group and all its rows must show the new state. Within a section only the first match
// is taken.
void VeskExerciseListView::reloadListWith(const VeskExerciseListModelPtr& model) {
    std::vector<IndexPath> paths;
    for (size_t section = 0; section < dataSource_.size(); ++section) {
        const auto& rows = dataSource_[section]->exercises;
        auto it = std::find(rows.begin(), rows.end(), model);
        if (it != rows.end()) paths.push_back(IndexPath{static_cast<int64_t>(section), it - rows.begin()});
    }
    if (!paths.empty()) listView_->reloadRowsAtIndexPaths(paths, platform::TableViewRowAnimation::None);
}

// Replaces the whole inset, so the top, left and right go back to 0; the bottom is set to the
// value given, not added to the old one.
void VeskExerciseListView::changeBottomInsetWith(double bottom) {
    listView_->setContentInset(platform::EdgeInsets(0, 0, bottom, 0));
}

// The common bounds check for rows: a section or row outside dataSource_ gives null, and each
// caller picks its own fallback.
VeskExerciseListModelPtr VeskExerciseListView::modelAt(const IndexPath& indexPath) const {
    if (indexPath.section < 0 || static_cast<size_t>(indexPath.section) >= dataSource_.size()) return nullptr;
    const auto& rows = dataSource_[static_cast<size_t>(indexPath.section)]->exercises;
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= rows.size()) return nullptr;
    return rows[static_cast<size_t>(indexPath.row)];
}

int64_t VeskExerciseListView::numberOfSectionsInTableView(TableView&) {
    return static_cast<int64_t>(dataSource_.size());
}

int64_t VeskExerciseListView::numberOfRowsInSection(TableView&, int64_t section) {
    if (section < 0 || static_cast<size_t>(section) >= dataSource_.size()) return 0;
    return static_cast<int64_t>(dataSource_[static_cast<size_t>(section)]->exercises.size());
}

std::shared_ptr<platform::TableViewCell> VeskExerciseListView::cellForRowAtIndexPath(TableView& tableView,
                                                                                    const IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<VeskExerciseTableCell>(
        tableView.dequeueReusableCellWithIdentifier(exerciseCellId(), indexPath));
    auto model = modelAt(indexPath);
    if (!model) return cell;
    std::weak_ptr<VeskExerciseListView> weak =
        platform::sharedFrom(this);
    // The blocks capture the model and not the index path, so a tap still acts on the exercise
    // shown after rows have moved. The view is held weakly because it owns the table that holds
    // the cells.
    cell->showExplainBlock = [weak, model] {
        auto self = weak.lock();
        if (self && self->showExplainBlock) self->showExplainBlock(model);
    };
    cell->replaceBlock = [weak, model] {
        auto self = weak.lock();
        if (!self) return;
        // Read at the time of the tap, not when the cell was configured. The exercise that is
        // being replaced opens its explanation; any other one is offered as the replacement.
        if (model->isBeReplacing()) {
            if (self->showExplainBlock) self->showExplainBlock(model);
        } else if (self->replaceBlock) {
            self->replaceBlock(model);
        }
    };
    cell->configWithModel(*model, keywords_, type, isRecentSection(indexPath.section));
    return cell;
}

// Prefers the height recorded when the row was last measured on display, and falls back to the
// cell class's own value until there is one.
std::optional<double> VeskExerciseListView::heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    auto model = modelAt(indexPath);
    if (!model) return kExercisesSmallest;
    auto cached = cellHeightDic_.find(heightKey(model->exerciseId(), isRecentSection(indexPath.section)));
    if (cached != cellHeightDic_.end() && cached->second > 0) return cached->second;
    return VeskExerciseTableCell::heightForCell();
}

void VeskExerciseListView::willDisplayCell(TableView&, platform::TableViewCell& cell, const IndexPath& indexPath) {
    auto model = modelAt(indexPath);
    if (!model) return;
    auto key = heightKey(model->exerciseId(), isRecentSection(indexPath.section));
    auto cached = cellHeightDic_.find(key);
    // Only the first positive height is kept. If a row appears 96 points high,
    // heightForRowAtIndexPath answers 96 for that key until configWithModels clears the
    // dictionary.
    if (cached == cellHeightDic_.end() || cached->second <= 0) cellHeightDic_[key] = cell.frame().height();
}

std::optional<double> VeskExerciseListView::heightForHeaderInSection(TableView&, int64_t section) {
    if (section < 0 || static_cast<size_t>(section) >= dataSource_.size()) return kExercisesSmallest;
    // Uses the same isShowHeader() test as viewForHeaderInSection, so a section without a header
    // view also gets no visible gap. Keep the two tests in step.
    return dataSource_[static_cast<size_t>(section)]->isShowHeader() ? VeskExerciseTableHeaderView::heightForView()
                                                                     : kExercisesSmallest;
}

std::optional<double> VeskExerciseListView::heightForFooterInSection(TableView&, int64_t) { return kExercisesSmallest; }

platform::ViewPtr VeskExerciseListView::viewForHeaderInSection(TableView& tableView, int64_t section) {
    if (section < 0 || static_cast<size_t>(section) >= dataSource_.size()) return nullptr;
    const auto& group = dataSource_[static_cast<size_t>(section)];
    if (!group->isShowHeader()) return nullptr;
    auto header = std::static_pointer_cast<VeskExerciseTableHeaderView>(
        tableView.dequeueReusableHeaderFooterViewWithIdentifier(exerciseHeaderId()));
    header->configWith(group->title);
    return header;
}

platform::ViewPtr VeskExerciseListView::viewForFooterInSection(TableView& tableView, int64_t) {
    return tableView.dequeueReusableHeaderFooterViewWithIdentifier(kPlainId);
}

// Type 0 opens the explanation and type 1 toggles the selection; with any other type a tap on the
// row does nothing here.
void VeskExerciseListView::didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    auto model = modelAt(indexPath);
    if (!model) {
        // A tap on a row with no model means the table shows rows that dataSource_ no longer has;
        // reloading brings them back into line.
        tableView.reloadData();
        return;
    }
    if (type == 0) {
        if (showExplainBlock) showExplainBlock(model);
    } else if (type == 1) {
        // The flag lives in the shared model, so it is flipped before the reload that redraws it,
        // and selectBlock then sees the new state. The full reload also updates the same exercise
        // in other sections.
        model->setIsSelected(!model->isSelected());
        tableView.reloadData();
        if (selectBlock) selectBlock(model);
    }
}

void VeskExerciseListView::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // Offsets the table sets itself (a reload shrinking the content) leave the field being edited alone.
    if (scrollView.isDragging() || scrollView.isDecelerating()) {
        auto& keyboard = platform::KeyboardManager::sharedManager();
        if (keyboard.keyboardShowing()) keyboard.resignFirstResponder();
    }
}
