/*
 * Shows the equipment groups of one page as table sections and lets the user mark items by tapping
 * rows. The table callbacks all read equipmentGroups_, with itemAt as the checked lookup for cells
 * and taps. A tap changes the item itself and posts a notification; the page hears its own post
 * through equipmentSelectedChanged, which queues a reload, so the tap handler never touches the
 * table. setEquipmentGroups only stores the groups, so a page already on screen needs a refresh
 * afterwards.
 */
#include "app/Exercise/View/VeskEquipmentListController.h"

#include "app/Exercise/View/VeskEquipmentTableCell.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskListHelpers.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;
using platform::IndexPath;
using platform::TableView;

namespace {

// Built once from the cell's type. Registration and dequeuing both go through this function, since
// the table finds a cell's factory by this identifier.
const std::string& cellId() {
    static const std::string id = reuseIdentifierOfType(typeid(VeskEquipmentTableCell));
    return id;
}
const std::string& headerId() {
    static const std::string id = reuseIdentifierOfType(typeid(VeskEquipmentSectionHeaderView));
    return id;
}
// The height of every footer, and of the headers on a page with fewer than two groups.
constexpr double kSmallest = TableView::kSmallestHeight;

}  // namespace

// ---- Section header ----

VeskEquipmentSectionHeaderView::VeskEquipmentSectionHeaderView(std::string reuseIdentifier)
    : platform::TableViewHeaderFooterView(std::move(reuseIdentifier)) {}

// The label is built on first use and kept, so a reused header only changes its text and does not
// gain a second label.
const std::shared_ptr<platform::Label>& VeskEquipmentSectionHeaderView::titleLabel() {
    if (titleLabel_) return titleLabel_;
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 15));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);
    titleLabel_->setAccessibilityIdentifier("equipmentList.header");
    contentView()->addSubview(titleLabel_);
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(content).offset(20);
        // A priority below the required 1000 lets this pin give way while the header is too
        // narrow. At width 0, for example, insets of 20 on both sides would ask for a label -40
        // wide.
        make.trailing().equalTo(content).offset(-20).priority(900);
        make.centerY().equalTo(content);
    });
    return titleLabel_;
}

void VeskEquipmentSectionHeaderView::configWithTitle(const std::string& title) { titleLabel()->setText(title); }

// ---- Page ----

void VeskEquipmentListController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    auto self = platform::sharedFrom(this);
    // The page listens only from the moment its view loads. Changes made earlier are not lost,
    // because the marks live in the items and the first load reads them from there.
    platform::NotificationCenter::defaultCenter().addObserver<VeskEquipmentListController>(
        self, &VeskEquipmentListController::equipmentSelectedChanged, kUserChangeEquipmentSelected);

    contentView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    contentView_->setAccessibilityIdentifier("equipmentList.table");
    contentView_->setBackgroundColor(platform::Color::whiteColor());
    contentView_->setShowsVerticalScrollIndicator(false);
    // Rows take their height from their cells' own constraints; 80 is only the estimate used for
    // rows not measured yet.
    contentView_->setEstimatedRowHeight(80);
    contentView_->setRowHeight(TableView::kAutomaticDimension);
    // The empty header and footer views leave 20 points free above the first group and below the
    // last one.
    contentView_->setTableHeaderView(std::make_shared<platform::View>(platform::Rect(0, 0, VeskScreen::width(), 20)));
    contentView_->setTableFooterView(std::make_shared<platform::View>(platform::Rect(0, 0, VeskScreen::width(), 20)));
    // Cells and headers have to be registered before the table asks for any, because the callbacks
    // below dequeue by these identifiers and use the result without a null check.
    contentView_->registerCellFactory(cellId(), [] {
        return VeskBaseTableViewCell::create<VeskEquipmentTableCell>(platform::TableViewCellStyle::Default, cellId());
    });
    contentView_->registerHeaderFooterClass<VeskEquipmentSectionHeaderView>(headerId());
    contentView_->setDataSource(self);
    contentView_->setDelegate(self);
    view()->addSubview(contentView_);
    auto* root = static_cast<platform::LayoutItem*>(view().get());
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(root); });
}

void VeskEquipmentListController::refresh() {
    // The block holds the page weakly, so a page closed in the meantime is not kept alive for a
    // reload. The table is checked as well, because it does not exist before viewDidLoad.
    std::weak_ptr<VeskEquipmentListController> weak = platform::sharedFrom(this);
    platform::DispatchQueue::main().async([weak] {
        auto self = weak.lock();
        if (self && self->contentView_) self->contentView_->reloadData();
    });
}

void VeskEquipmentListController::showSelectEquipment(const VeskEquipmentModel& equipment) {
    std::weak_ptr<VeskEquipmentListController> weak = platform::sharedFrom(this);
    // Only the id is copied into the block, because the equipment reference need not outlive this
    // call.
    int64_t itemid = equipment.itemid;
    platform::DispatchQueue::main().async([weak, itemid] {
        auto self = weak.lock();
        if (!self || !self->contentView_) return;
        // The groups are searched when the block runs, not when it was queued. The main queue
        // keeps its order, so a refresh requested just before has already reloaded the table. The
        // first item with the id wins and ends the search.
        for (size_t section = 0; section < self->equipmentGroups_.size(); ++section) {
            const auto& items = self->equipmentGroups_[section]->equipments();
            for (size_t row = 0; row < items.size(); ++row) {
                if (items[row]->itemid != itemid) continue;
                self->contentView_->scrollToRowAtIndexPath(
                    IndexPath{static_cast<int64_t>(section), static_cast<int64_t>(row)},
                    platform::TableViewScrollPosition::Top, true);
                return;
            }
        }
    });
}

// The item in the notification is not looked at: it may belong to another page, and a full reload
// shows whatever marks have changed.
void VeskEquipmentListController::equipmentSelectedChanged(const platform::Notification&) { refresh(); }

// Returns null for a section or row outside the groups. The negative tests come before the casts,
// since a negative number cast to size_t would turn into a huge one.
VeskEquipmentModelPtr VeskEquipmentListController::itemAt(const IndexPath& indexPath) const {
    if (indexPath.section < 0 || static_cast<size_t>(indexPath.section) >= equipmentGroups_.size()) return nullptr;
    const auto& items = equipmentGroups_[static_cast<size_t>(indexPath.section)]->equipments();
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= items.size()) return nullptr;
    return items[static_cast<size_t>(indexPath.row)];
}

int64_t VeskEquipmentListController::numberOfSectionsInTableView(TableView&) {
    return static_cast<int64_t>(equipmentGroups_.size());
}

int64_t VeskEquipmentListController::numberOfRowsInSection(TableView&, int64_t section) {
    if (section < 0 || static_cast<size_t>(section) >= equipmentGroups_.size()) return 0;
    return static_cast<int64_t>(equipmentGroups_[static_cast<size_t>(section)]->equipments().size());
}

std::shared_ptr<platform::TableViewCell> VeskEquipmentListController::cellForRowAtIndexPath(
    TableView& tableView, const IndexPath& indexPath) {
    // The cast holds because the factory registered under this identifier creates only this cell
    // type.
    auto cell = std::static_pointer_cast<VeskEquipmentTableCell>(
        tableView.dequeueReusableCellWithIdentifier(cellId(), indexPath));
    if (auto item = itemAt(indexPath)) cell->configWithEquipment(*item);
    return cell;
}

std::optional<double> VeskEquipmentListController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return TableView::kAutomaticDimension;
}

std::optional<double> VeskEquipmentListController::heightForHeaderInSection(TableView&, int64_t) {
    // Has to follow the same test as viewForHeaderInSection: one group gives the smallest height
    // and no view, two groups give 30 points and a title each.
    return showsHeaders() ? VeskEquipmentSectionHeaderView::heightForHeader() : kSmallest;
}

std::optional<double> VeskEquipmentListController::heightForFooterInSection(TableView&, int64_t) { return kSmallest; }

platform::ViewPtr VeskEquipmentListController::viewForHeaderInSection(TableView& tableView, int64_t section) {
    if (!showsHeaders() || section < 0 || static_cast<size_t>(section) >= equipmentGroups_.size()) return nullptr;
    auto header = std::static_pointer_cast<VeskEquipmentSectionHeaderView>(
        tableView.dequeueReusableHeaderFooterViewWithIdentifier(headerId()));
    header->configWithTitle(equipmentGroups_[static_cast<size_t>(section)]->name());
    return header;
}

platform::ViewPtr VeskEquipmentListController::viewForFooterInSection(TableView&, int64_t) { return nullptr; }

void VeskEquipmentListController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    auto item = itemAt(indexPath);
    if (!item) return;
    // The mark is inverted before the post, so that observers reading the item see its new state.
    // The item is shared, so no other copy needs updating.
    item->isSelected = !item->isSelected;
    platform::NotificationCenter::defaultCenter().post(kUserChangeEquipmentSelected, item);
}
