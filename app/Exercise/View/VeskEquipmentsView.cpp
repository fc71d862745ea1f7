/*
 * Shows equipment as a table with one section per item and tracks which items are chosen.
 * createData fills models_ once, and the section number is from then on the index into it for
 * cells, heights and touches. selectModels_ holds the same row objects as models_, so a row's
 * isSelected flag and its presence in that list have to change together. A touch updates both,
 * redraws the cell and then calls selectEquipmentsBlock, while configWithSelectModels updates both
 * and reloads the table.
 */
#include "app/Exercise/View/VeskEquipmentsView.h"

#include <algorithm>

#include "app/Exercise/View/VeskEquipmentTableCell.h"
#include "app/Tool/VeskListHelpers.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextSearch.h"
#include "platform/ui/ConstraintMaker.h"

using platform::IndexPath;
using platform::TableView;

namespace {

// Registration and dequeuing both take the id from here, so they cannot drift apart.
const std::string& equipmentsCellId() {
    static const std::string id = reuseIdentifierOfType(typeid(VeskEquipmentTableCell));
    return id;
}
constexpr double kEquipmentsSmallest = TableView::kSmallestHeight;

// Builds a new view on each call, because a view can have only one parent and every section needs
// its own header and footer.
platform::ViewPtr smallestView() {
    return std::make_shared<platform::View>(platform::Rect(0, 0, VeskScreen::width(), kEquipmentsSmallest));
}

}  // namespace

// The set-up runs here rather than in the constructor because setContentUI needs a shared pointer
// to the view, which exists only once a shared_ptr owns it. The data comes first so that the rows
// are there when the table gets its source.
std::shared_ptr<VeskEquipmentsView> VeskEquipmentsView::create() {
    std::shared_ptr<VeskEquipmentsView> view(new VeskEquipmentsView());
    view->createData();
    view->setContentUI();
    return view;
}

void VeskEquipmentsView::createData() {
    std::vector<std::pair<std::string, VeskEquipmentModelPtr>> keyed;
    // The lower-cased name is worked out once per item and kept beside it, not again at each
    // comparison. std::move is only a cast here: the pointer is moved inside emplace_back, after
    // the key has been read from the item.
    for (auto& item : sharedEquipmentModels(VeskDataManager::getEquipmentsVeskUsed()))
        keyed.emplace_back(platform::text::lowercase(item->showName()), std::move(item));
    // Stable, so items whose keys are equal, such as "Bench" and "bench", keep the order in which
    // they were supplied.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return platform::text::compareUnits(a.first, b.first) < 0;
    });
    VeskEquipmentModels items;
    // Added ahead of the sorted items, so its name plays no part in its place. The list gets a
    // copy of its own, and if the lookup finds nothing it simply starts with the first sorted
    // item.
    if (auto bodyweight = VeskDataManager::getEquipmentModelWithId(-1))
        items.push_back(std::make_shared<VeskEquipmentModel>(*bodyweight));
    for (auto& entry : keyed) items.push_back(std::move(entry.second));
    models_.clear();
    for (auto& item : items) {
        auto row = std::make_shared<VeskEquipmentListModel>();
        row->equipment = std::move(item);
        models_.push_back(std::move(row));
    }
}

void VeskEquipmentsView::setContentUI() {
    setAccessibilityIdentifier("equipmentsView");
    listView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    listView_->setAccessibilityIdentifier("equipmentsView.table");
    listView_->setBackgroundColor(platform::Color::whiteColor());
    listView_->setEstimatedRowHeight(80);
    listView_->setEstimatedSectionHeaderHeight(1.1);
    listView_->setEstimatedSectionFooterHeight(1.1);
    listView_->setTableHeaderView(smallestView());
    listView_->setTableFooterView(std::make_shared<platform::View>(platform::Rect(0, 0, VeskScreen::width(), 20)));
    // cellForRowAtIndexPath casts the dequeued cell without checking its type, so the factory
    // under this id has to go on producing VeskEquipmentTableCell.
    listView_->registerCellFactory(equipmentsCellId(), [] {
        return VeskBaseTableViewCell::create<VeskEquipmentTableCell>(platform::TableViewCellStyle::Default,
                                                                     equipmentsCellId());
    });
    auto self = platform::sharedFrom(this);
    listView_->setDataSource(self);
    listView_->setDelegate(self);
    addSubview(listView_);
    auto* me = static_cast<platform::LayoutItem*>(this);
    listView_->mas_makeConstraints([&](platform::ConstraintMaker& make) { make.edges().equalTo(me); });
}

// A list that is not empty adds to the current choice: with A chosen, passing B leaves A and B. To
// replace a choice, pass an empty list first.
void VeskEquipmentsView::configWithSelectModels(const std::vector<VeskEquipmentListModelPtr>& models) {
    if (models.empty()) {
        for (auto& row : models_) row->isSelected = false;
        selectModels_.clear();
    } else {
        for (const auto& given : models) {
            if (!given || !given->equipment) continue;
            // Compared by item id because the caller's rows may be other objects. What gets
            // flagged and stored is this view's own row, which lets didSelectRowAtIndexPath find
            // it later by pointer.
            auto row = std::find_if(models_.begin(), models_.end(), [&](const VeskEquipmentListModelPtr& m) {
                return m->equipment->itemid == given->equipment->itemid;
            });
            if (row == models_.end()) continue;
            (*row)->isSelected = true;
            // A row that is already chosen, or an id given twice, keeps its first position and is
            // not added again.
            if (std::find(selectModels_.begin(), selectModels_.end(), *row) == selectModels_.end())
                selectModels_.push_back(*row);
        }
    }
    listView_->reloadData();
}

// Turns a section into its row, or null when out of range; callers then report no rows, the
// smallest height, or ignore the touch.
VeskEquipmentListModelPtr VeskEquipmentsView::modelAt(int64_t section) const {
    if (section < 0 || static_cast<size_t>(section) >= models_.size()) return nullptr;
    return models_[static_cast<size_t>(section)];
}

int64_t VeskEquipmentsView::numberOfSectionsInTableView(TableView&) { return static_cast<int64_t>(models_.size()); }

int64_t VeskEquipmentsView::numberOfRowsInSection(TableView&, int64_t section) { return modelAt(section) ? 1 : 0; }

std::shared_ptr<platform::TableViewCell> VeskEquipmentsView::cellForRowAtIndexPath(TableView& tableView,
                                                                                 const IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<VeskEquipmentTableCell>(
        tableView.dequeueReusableCellWithIdentifier(equipmentsCellId(), indexPath));
    if (auto model = modelAt(indexPath.section)) cell->configWithModel(*model);
    return cell;
}

// Caching by section number holds only while models_ keeps its content and order after create.
// Code that refills or re-sorts it has to clear heightDic_ too, or rows would take the heights of
// other names. A stored 0 counts as not yet measured.
std::optional<double> VeskEquipmentsView::heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    auto model = modelAt(indexPath.section);
    if (!model) return kEquipmentsSmallest;
    std::string key = std::to_string(indexPath.section);
    auto cached = heightDic_.find(key);
    if (cached != heightDic_.end() && cached->second != 0) return cached->second;
    double height = VeskEquipmentTableCell::heightForCellWithModel(*model);
    heightDic_[key] = height;
    return height;
}

// With headers and footers this small, the space between cards comes almost wholly from the cell's
// own margins, 5 below one card and 10 above the next.
std::optional<double> VeskEquipmentsView::heightForHeaderInSection(TableView&, int64_t) { return kEquipmentsSmallest; }
std::optional<double> VeskEquipmentsView::heightForFooterInSection(TableView&, int64_t) { return kEquipmentsSmallest; }
platform::ViewPtr VeskEquipmentsView::viewForHeaderInSection(TableView&, int64_t) { return smallestView(); }
platform::ViewPtr VeskEquipmentsView::viewForFooterInSection(TableView&, int64_t) { return smallestView(); }

// Touching C, then A, then C again gives [C], [C, A] and [A]; a further touch on C puts it at the
// end, [A, C].
void VeskEquipmentsView::didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    auto model = modelAt(indexPath.section);
    if (!model) return;
    auto selected = std::find(selectModels_.begin(), selectModels_.end(), model);
    if (model->isSelected) {
        model->isSelected = false;
        if (selected != selectModels_.end()) selectModels_.erase(selected);
    } else {
        model->isSelected = true;
        if (selected == selectModels_.end()) selectModels_.push_back(model);
    }
    // Only this cell is refreshed, without a reload. A row that has no cell at the moment gives
    // null here and picks up its flag when it is next configured.
    if (auto cell = std::dynamic_pointer_cast<VeskEquipmentTableCell>(tableView.cellForRowAtIndexPath(indexPath)))
        cell->configWithModel(*model);
    // Reported last, when flag, list and card already agree. The vector is copied but its pointers
    // are shared, so the receiver sees later changes to isSelected.
    if (!selectEquipmentsBlock) return;
    if (selectModels_.empty()) selectEquipmentsBlock(std::nullopt);
    else selectEquipmentsBlock(selectModels_);
}
