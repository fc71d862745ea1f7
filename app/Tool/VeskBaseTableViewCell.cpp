/*
 * The constructor passes style and identifier on and turns the selection look off; it leaves
 * building subviews to setContentUI.
 */
#include "app/Tool/VeskBaseTableViewCell.h"

VeskBaseTableViewCell::VeskBaseTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}
