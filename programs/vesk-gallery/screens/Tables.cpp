// Tables: a grouped table of settings rows (value-1 cells with accessories, a selected row) over a plain
// table of self-sizing rows under self-sizing section headers.
#include <string>
#include <vector>

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

using gallery::hex;

// A row whose height follows its wrapping text.
class NoteCell : public TableViewCell {
public:
    // Builds the label once per cell; reuse changes its text only.
    NoteCell(TableViewCellStyle style, std::string identifier) : TableViewCell(style, std::move(identifier)) {
        note = std::make_shared<Label>();
        // Zero means no limit on lines, so long notes wrap instead of being cut off.
        note->setNumberOfLines(0);
        note->setFont(Font::systemFontOfSize(15));
        contentView()->addSubview(note);
        // Pinning all four edges ties the cell's height to the text: the content is as high as the
        // wrapped label plus 10 above and 10 below. Dropping the top or bottom edge would leave
        // automatic height nothing to work from.
        note->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(contentView().get()).insets({10, 16, 10, 16}); });
    }
    std::shared_ptr<Label> note;
};

class WeekHeader : public TableViewHeaderFooterView {
public:
    explicit WeekHeader(std::string identifier) : TableViewHeaderFooterView(std::move(identifier)) {
        contentView()->setBackgroundColor(hex("#EEF0FB"));
        title = std::make_shared<Label>();
        title->setFont(Font::boldSystemFontOfSize(13));
        title->setTextColor(hex("#354AD8"));
        contentView()->addSubview(title);
        // The same tie as in NoteCell: the header is as high as its title plus 6 above and 6
        // below.
        title->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(contentView().get()).insets({6, 16, 6, 16}); });
    }
    std::shared_ptr<Label> title;
};

struct Settings : TableViewDataSource, TableViewDelegate {
    // Outer entries are sections, inner ones a row's title and value. An empty value is not just a
    // blank: it selects the checkmark in cellForRowAtIndexPath.
    std::vector<std::vector<std::pair<std::string, std::string>>> rows = {
        {{"Units", "kg"}, {"Rest timer", "90 s"}, {"First day of week", "Monday"}},
        {{"Sounds", ""}, {"Saved workouts", "12"}}};
    int64_t numberOfSectionsInTableView(TableView&) override { return int64_t(rows.size()); }
    int64_t numberOfRowsInSection(TableView&, int64_t s) override { return int64_t(rows[size_t(s)].size()); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
        // This form of dequeue takes no index path and can come back empty, as no class is
        // registered for "value" on this table. The cell is then made here, which is also where
        // its Value1 style is chosen.
        auto cell = table.dequeueReusableCellWithIdentifier("value");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "value");
        const auto& [title, value] = rows[size_t(ip.section)][size_t(ip.row)];
        cell->textLabel()->setText(title);
        cell->detailTextLabel()->setText(value);
        // Assigned in both cases, because a reused cell still has the accessory of its former row.
        // "Sounds", with its empty value, gets the checkmark, and "Units" with "kg" gets the
        // disclosure indicator.
        cell->setAccessoryType(value.empty() ? TableViewCellAccessoryType::Checkmark
                                             : TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    // Limits editing to the second section, the rows "Sounds" and "Saved workouts".
    bool canEditRowAtIndexPath(TableView&, const IndexPath& ip) override { return ip.section == 1; }
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, const IndexPath&) override {
        return std::string("Remove");
    }
    std::optional<double> heightForHeaderInSection(TableView&, int64_t) override { return 24.0; }
    std::optional<double> heightForFooterInSection(TableView&, int64_t) override { return TableView::kSmallestHeight; }
};

struct Notes : TableViewDataSource, TableViewDelegate {
    // One flat list for both sections, three notes to each. Its length must stay at the section
    // count times the row count given below, or the lookup in cellForRowAtIndexPath runs past the
    // end.
    std::vector<std::string> notes = {
        "Bench press 5 × 5",
        "Squat: kept the bar low on the back and the knees out; the last set felt heavy but every repetition went "
        "to depth",
        "Deadlift 3 × 5",
        "Overhead press: two sets at the old weight, then one more at 2.5 kg above it",
        "Rows 3 × 8",
        "Pull-ups to failure",
    };
    int64_t numberOfSectionsInTableView(TableView&) override { return 2; }
    int64_t numberOfRowsInSection(TableView&, int64_t) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
        // The unchecked cast holds because buildTables registers NoteCell under "note". Another
        // class under that name would make it invalid.
        auto cell = std::static_pointer_cast<NoteCell>(table.dequeueReusableCellWithIdentifier("note", ip));
        // Section 1, row 2 gives 1 * 3 + 2 = 5, the last note. The 3 here and the row count above
        // have to change together.
        cell->note->setText(notes[size_t(ip.section * 3 + ip.row)]);
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override {
        // Leaves the height to the cell's constraints, so a short note takes one line and the
        // squat note as many as it wraps to.
        return TableView::kAutomaticDimension;
    }
    ViewPtr viewForHeaderInSection(TableView& table, int64_t section) override {
        // Like the cells, this cast depends on WeekHeader being registered under "week".
        auto header = std::static_pointer_cast<WeekHeader>(table.dequeueReusableHeaderFooterViewWithIdentifier("week"));
        header->title->setText(section == 0 ? "THIS WEEK" : "LAST WEEK");
        return header;
    }
};

// The screen keeps the tables' sources.
class TablesScreen : public View {
public:
    using View::View;
    // Both sources are shared with the tables as data source and delegate, and the screen holds
    // them for its own lifetime.
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Notes> notes = std::make_shared<Notes>();
};

ViewPtr buildTables(Size size) {
    auto root = std::make_shared<TablesScreen>(Rect{{0, 0}, size});
    root->setBackgroundColor(hex("#F2F2F7"));
    const double split = 300;

    auto grouped = std::make_shared<TableView>(Rect(0, 0, size.width, split), TableViewStyle::Grouped);
    grouped->setAccessibilityIdentifier("gallery.tables.grouped");
    grouped->setDataSource(root->settings);
    grouped->setDelegate(root->settings);
    root->addSubview(grouped);
    // Lays the table out before the selection, so that its rows are loaded when one is selected.
    // The selection is not animated and asks for no scrolling.
    grouped->layoutIfNeeded();
    grouped->selectRowAtIndexPath(IndexPath{0, 1}, false, TableViewScrollPosition::None);

    auto plain = std::make_shared<TableView>(Rect(0, split, size.width, size.height - split));
    plain->setAccessibilityIdentifier("gallery.tables.plain");
    // Cell and header classes are registered before the layout below, which asks the source for
    // both.
    plain->registerCellClass<NoteCell>("note");
    plain->registerHeaderFooterClass<WeekHeader>("week");
    plain->setDataSource(root->notes);
    plain->setDelegate(root->notes);
    root->addSubview(plain);
    plain->layoutIfNeeded();
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Tables", buildTables)
