#pragma once
// VeskBaseTableView: every list of the app. No separator lines and no room above section headers; the
// screens lay their lists out around the bars themselves (the platform's tables never adjust their insets).
#include <string>

#include "platform/ui/TableView.h"

class VeskBaseTableView : public platform::TableView {
public:
    explicit VeskBaseTableView(const platform::Rect& frame = platform::Rect(),
                               platform::TableViewStyle style = platform::TableViewStyle::Plain);
    std::string className() const override { return "VeskBaseTableView"; }
};
