#pragma once
// VeskBaseTableViewCell: the base of the app's table cells. No selection look; subclasses build their views
// in setContentUI, calling the base's first.
//
// A virtual call from a constructor does not reach the subclass, so a cell is made in two steps: constructed,
// then setContentUI. create<T>() does both and is how every cell of the app is made (also in a table's
// registered factory).
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class VeskBaseTableViewCell : public platform::TableViewCell {
public:
    explicit VeskBaseTableViewCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
                                   std::string reuseIdentifier = "");
    std::string className() const override { return "VeskBaseTableViewCell"; }

    // Where a cell creates its subviews; nothing here.
    virtual void setContentUI() {}

    template <class T = VeskBaseTableViewCell, class... A>
    static std::shared_ptr<T> create(A&&... args) {
        auto cell = std::make_shared<T>(std::forward<A>(args)...);
        cell->setContentUI();
        return cell;
    }
};
