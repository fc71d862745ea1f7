/*
 * Builds a self-sizing table with one row for each exercise in the data manager's detail
 * catalogue. Loading the view sets up the table and then calls dealData, which wraps the exercises
 * in row models and reloads. The table's callbacks index straight into that one list of models, so
 * a row number means the same exercise in the cell, in the row count and on a tap. Each cell reads
 * its name and body parts from the row model, but takes the ratio and the counting mode from the
 * English entry with the same ID.
 */
#include "app/debug/VeskExerciseDebugListController.h"

#include <limits>

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskListHelpers.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/data/VeskActionDetailCustomFieldModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;
using platform::Font;
using platform::IndexPath;
using platform::Label;
using platform::TableView;

// Creates the four labels and ties them together so that the row finds its own height. The
// vertical chain runs through the two left labels: 15 above the name, 8 between the labels and 15
// below the body parts.
void VeskExerciseDebugCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    setSelectionStyle(platform::TableViewCellSelectionStyle::Default);
    // Each label joins the content view here, before any constraint is made, because the
    // constraints relate the labels to that view and to each other.
    auto label = [this](double size, platform::Color color, int64_t lines) {
        auto l = std::make_shared<Label>();
        l->setFont(Font::systemFontOfSize(size));
        l->setTextColor(color);
        l->setNumberOfLines(lines);
        contentView()->addSubview(l);
        return l;
    };
    const auto green = colorWithHexString("#539A54");
    nameLabel_ = label(16, platform::Color::blackColor(), 0);
    subNameLabel_ = label(14, platform::Color::grayColor(), 0);
    rightLabel_ = label(14, green, 0);
    ratioLabel_ = label(12, green, 1);
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());
    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().equalTo(content).offset(15);
    });
    subNameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nameLabel_->mas_bottom()).offset(8);
        make.left().right().equalTo(nameLabel_.get());
        make.bottom().equalTo(content).offset(-15);
    });
    // The "at least 10" gap stops a long name from running under the right label; the name has no
    // right edge of its own and wraps instead, as its line count is 0.
    rightLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(5);
        make.left().greaterThanOrEqualTo(nameLabel_->mas_right()).offset(10);
        make.right().equalTo(content).offset(-15);
    });
    ratioLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(rightLabel_->mas_bottom()).offset(5);
        make.right().equalTo(content).offset(-15);
    });
}

void VeskExerciseDebugCell::configWithModel(const VeskExerciseListModel& model) {
    const auto& action = model.action();
    if (!action) return;
    nameLabel_->setText(platform::format("%ld_%@", {action->ID, model.name()}));
    subNameLabel_->setText(model.bodyParts());
    // A custom exercise reads "custom" even when it is also one-sided. For one that is neither,
    // "Oneside" is set but the label is hidden; the hidden state is set both ways because cells
    // are reused.
    rightLabel_->setText(action->isCustom ? "custom" : "Oneside");
    const bool oneSided = action->customfields && action->customfields->oneside == "2";
    rightLabel_->setHidden(!(oneSided || action->isCustom));
    // With no English entry, or one without custom fields, the tag stays empty and is still passed
    // to the ratio lookup; with no entry the row also reads as counting repetitions.
    auto en = VeskDataManager::sharedInstance().getEnActionDetailModelWithID(std::to_string(action->ID));
    const std::string typeTag = en && en->customfields ? en->customfields->type_tag : "";
    const bool timed = en && en->isTimesCount();
    ratioLabel_->setText(getFloatNumStringWithFloat(VeskDataManager::rmRatioWithActionTypeTag(typeTag)) + "--" +
                         (timed ? "计时" : "计次"));
}

void VeskExerciseDebugListController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    auto self = platform::sharedFrom(this);
    listView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Plain);
    listView_->setAccessibilityIdentifier("exerciseDebug.table");
    listView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    listView_->setContentInset({0, 0, VeskScreen::bottomSafeHeight(), 0});
    listView_->setEstimatedRowHeight(70);
    listView_->setRowHeight(TableView::kAutomaticDimension);
    // The identifier comes from the cell's type and is computed the same way in
    // cellForRowAtIndexPath; the two must match for the dequeue to reach this factory.
    const std::string cellId = reuseIdentifierOfType(typeid(VeskExerciseDebugCell));
    listView_->registerCellFactory(cellId, [cellId] {
        return VeskBaseTableViewCell::create<VeskExerciseDebugCell>(platform::TableViewCellStyle::Default, cellId);
    });
    listView_->setDataSource(self);
    listView_->setDelegate(self);
    view()->addSubview(listView_);
    auto* root = static_cast<platform::LayoutItem*>(view().get());
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(root).offset(VeskScreen::statusBarAndNavigationBarHeight());
        make.left().right().bottom().equalTo(root);
    });
    // Comes last because it reloads the table, which by now has its cell factory, data source and
    // delegate.
    dealData();
}

// Clearing first lets this run again without doubling the rows. A missing catalogue gives an empty
// list, and before the view has loaded only the models are built.
void VeskExerciseDebugListController::dealData() {
    actions_.clear();
    if (auto catalogue = VeskDataManager::sharedInstance().detailExercises())
        for (const auto& action : *catalogue) actions_.push_back(std::make_shared<VeskExerciseListModel>(action));
    if (listView_) listView_->reloadData();
}

int64_t VeskExerciseDebugListController::numberOfRowsInSection(TableView&, int64_t) {
    return static_cast<int64_t>(actions_.size());
}

std::shared_ptr<platform::TableViewCell> VeskExerciseDebugListController::cellForRowAtIndexPath(
    TableView& tableView, const IndexPath& indexPath) {
    // The unchecked cast relies on the factory registered in viewDidLoad, which makes only this
    // cell type under this identifier.
    auto cell = std::static_pointer_cast<VeskExerciseDebugCell>(
        tableView.dequeueReusableCellWithIdentifier(reuseIdentifierOfType(typeid(VeskExerciseDebugCell)), indexPath));
    if (indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < actions_.size())
        cell->configWithModel(*actions_[static_cast<size_t>(indexPath.row)]);
    return cell;
}

std::optional<double> VeskExerciseDebugListController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return TableView::kAutomaticDimension;
}
std::optional<double> VeskExerciseDebugListController::heightForHeaderInSection(TableView&, int64_t) {
    // For a double, min() is the smallest positive normal value, about 2.2e-308, not a negative
    // number: the header takes no visible space, yet the height is not zero.
    return std::numeric_limits<double>::min();
}
std::optional<double> VeskExerciseDebugListController::heightForFooterInSection(TableView&, int64_t) {
    return std::numeric_limits<double>::min();
}

void VeskExerciseDebugListController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= actions_.size()) return;
    const auto& action = actions_[static_cast<size_t>(indexPath.row)]->action();
    if (!action) return;
    auto detail = platform::ViewController::make<VeskActionDetailViewController>();
    // The detail screen gets a newly built model, not the row's own pointer.
    detail->setAction(std::make_shared<VeskActionDetailModel>(*action));
    detail->setPageSoureType(4);
    presentViewController(detail, true);
}
