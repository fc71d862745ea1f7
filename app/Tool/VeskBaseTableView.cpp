/*
 * Sets the shared list look once, in the constructor, after the platform table has been built with
 * its frame and style.
 */
#include "app/Tool/VeskBaseTableView.h"

VeskBaseTableView::VeskBaseTableView(const platform::Rect& frame, platform::TableViewStyle style)
    : platform::TableView(frame, style) {
    setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    setSectionHeaderTopPadding(0);
}
