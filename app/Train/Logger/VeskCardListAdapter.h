#pragma once
// The card list's data source and delegate, shared by the logger and the plan editor: one exercise card a
// section, cards moved by dragging, and the screen answering every question. A screen says how many cards it has
// and may give its footers a view of their own.
#include <memory>
#include <optional>

#include "platform/ui/DragReorderTableView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

template <class Screen>
class VeskCardListAdapter : public platform::DragReorderTableViewDataSource,
                            public platform::DragReorderTableViewDelegate {
public:
    explicit VeskCardListAdapter(Screen& screen) : screen_(screen) {}

    int64_t numberOfRowsInSection(platform::TableView&, int64_t) override { return 1; }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   const platform::IndexPath& ip) override {
        auto cell = screen_.cellAtSection(ip.section);
        return cell ? std::static_pointer_cast<platform::TableViewCell>(cell)
                    : std::make_shared<platform::TableViewCell>();
    }
    platform::ReorderableArray* dataSourceArrayInTableView(platform::DragReorderTableView&) override {
        return screen_.dataSourceArray();
    }
    void willMoveCellAtIndexPath(platform::DragReorderTableView&, const platform::IndexPath& ip) override {
        screen_.tableViewWillMoveCellAtIndexPath(ip);
    }
    void customizeMovalbeCell(platform::DragReorderTableView&, const platform::ViewPtr& picture) override {
        screen_.tableViewCustomizeMovalbeCell(picture);
    }
    void endMoveCellAtIndexPath(platform::DragReorderTableView&, const platform::IndexPath& ip) override {
        screen_.tableViewEndMoveCellAtIndexPath(ip);
    }
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& ip) override {
        return screen_.heightForRow(ip.section);
    }
    std::optional<double> heightForHeaderInSection(platform::TableView&, int64_t) override {
        return platform::TableView::kSmallestHeight;
    }
    platform::ViewPtr viewForHeaderInSection(platform::TableView&, int64_t) override { return nullptr; }
    std::optional<double> heightForFooterInSection(platform::TableView&, int64_t section) override {
        return screen_.heightForFooter(section);
    }
    platform::ViewPtr viewForFooterInSection(platform::TableView&, int64_t) override { return nullptr; }

protected:
    Screen& screen_;
};
