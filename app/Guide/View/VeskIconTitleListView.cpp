/*
 * Draws one option row per index path and keeps no option state of its own. Each table callback
 * reduces the index path to a row number and asks the subclass for the row count, the look, the
 * slid-in flag or the choice.
 */
#include "app/Guide/View/VeskIconTitleListView.h"

#include "app/Guide/View/VeskIconTitleCell.h"

namespace {
constexpr const char* kCellId = "VeskIconTitleCell";
}

VeskIconTitleListView::VeskIconTitleListView(std::string idPrefix, std::string titleKey, double titleInset,
                                             RowTiming timing, double estimatedRowHeight)
    : VeskGuideListPageView(std::move(idPrefix), std::move(titleKey), titleInset),
      timing_(timing),
      estimatedRowHeight_(estimatedRowHeight) {}

void VeskIconTitleListView::configList(VeskBaseTableView& list) {
    list.registerCellFactory(kCellId, [] {
        return VeskBaseTableViewCell::create<VeskIconTitleCell>(platform::TableViewCellStyle::Default, kCellId);
    });
    list.setRowHeight(platform::TableView::kAutomaticDimension);
    list.setEstimatedRowHeight(estimatedRowHeight_);
}

int64_t VeskIconTitleListView::numberOfRowsInSection(platform::TableView&, int64_t) { return rowCount(); }

std::shared_ptr<platform::TableViewCell> VeskIconTitleListView::cellForRowAtIndexPath(platform::TableView& tableView,
                                                                                    const platform::IndexPath& indexPath) {
    // The cast is unchecked; it holds because the factory registered under kCellId builds this
    // cell type.
    auto cell = std::static_pointer_cast<VeskIconTitleCell>(tableView.dequeueReusableCellWithIdentifier(kCellId));
    const RowLook look = rowLook(indexPath.row);
    cell->configWithEmoji(look.emoji, look.title, look.isSelected, look.imageName);
    cell->setAccessibilityIdentifier(rowId(indexPath.row));
    return cell;
}

void VeskIconTitleListView::willDisplayCell(platform::TableView&, platform::TableViewCell& cell,
                                            const platform::IndexPath& indexPath) {
    const int64_t row = indexPath.row;
    // With base 0.2 and step 0.1, row 3 gets 0.5. The flag is looked up through a function, not
    // held by reference, because a reload of the data may rebuild the models; a row that no longer
    // exists gives null.
    slideInOnce(cell, timing_.base + timing_.step * static_cast<double>(row),
                [this, row] { return row < rowCount() ? &rowSlidIn(row) : nullptr; });
}

void VeskIconTitleListView::didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) {
    // Checked here because chooseRow may index its models without a check.
    if (indexPath.row >= 0 && indexPath.row < rowCount()) chooseRow(indexPath.row);
}
