#pragma once
// Tables as streams:
//   SectionedReloadDataSource<Section>   a table's data source over sections of items (a Section has a vector
//                                        `items`); each cell comes from the configure-cell function
//   bindItems(sections, table, source)   each value of the sections becomes the source's and reloads the whole
//                                        table (on main); the binding keeps the source alive
//   itemSelected(table)                  the index path of each row selected, by a tap or by code through the
//                                        delegate; the table's delegate keeps hearing everything
// itemSelected puts a proxy in front of the delegate the table has when it is subscribed (so set the table's
// delegate first); the last subscription leaving puts that delegate back.
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/reactive/Binder.h"
#include "platform/ui/TableView.h"

namespace platform::rx {

template <class Section>
class SectionedReloadDataSource : public TableViewDataSource {
public:
    using Item = typename decltype(Section::items)::value_type;
    using ConfigureCell = std::function<std::shared_ptr<TableViewCell>(SectionedReloadDataSource&, TableView&,
                                                                       const IndexPath&, const Item&)>;

    explicit SectionedReloadDataSource(ConfigureCell configureCell) : configureCell_(std::move(configureCell)) {}

    const std::vector<Section>& sectionModels() const { return sections_; }
    void setSections(std::vector<Section> sections) { sections_ = std::move(sections); }
    // Throws std::out_of_range for an index path outside the sections.
    const Item& itemAtIndexPath(const IndexPath& indexPath) const {
        return sections_.at(static_cast<size_t>(indexPath.section)).items.at(static_cast<size_t>(indexPath.row));
    }

    int64_t numberOfSectionsInTableView(TableView&) override { return static_cast<int64_t>(sections_.size()); }
    int64_t numberOfRowsInSection(TableView&, int64_t section) override {
        if (section < 0 || static_cast<size_t>(section) >= sections_.size()) return 0;
        return static_cast<int64_t>(sections_[static_cast<size_t>(section)].items.size());
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override {
        return configureCell_(*this, tableView, indexPath, itemAtIndexPath(indexPath));
    }

private:
    ConfigureCell configureCell_;
    std::vector<Section> sections_;
};

template <class Section>
Disposable bindItems(const Observable<std::vector<Section>>& sections, const std::shared_ptr<TableView>& table,
                     const std::shared_ptr<SectionedReloadDataSource<Section>>& source) {
    table->setDataSource(source);
    return bindTo(sections, Binder<std::vector<Section>>(table, [source](TableView& t, const std::vector<Section>& s) {
                      source->setSections(s);
                      t.reloadData();
                  }));
}

Observable<IndexPath> itemSelected(const std::shared_ptr<TableView>& table);

}  // namespace platform::rx
