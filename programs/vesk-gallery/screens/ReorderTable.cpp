// The drag-to-reorder table: exercise cards in a section each; a long press lifts one (with the shadow and
// the accent strip this screen gives its picture) and dragging moves it through the list.
#include <string>
#include <vector>

#include "platform/ui/DragReorderTableView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

using gallery::hex;

// Feeds a reorderable table from one array that both sides share. The counts and cell texts are
// read from it, and the table gets a pointer to the same array for its moves, so a changed order
// shows when cells are asked for again. The screen owns the source object, which must live as long
// as the table uses that pointer. Cards are separate sections of one row, so the gaps between them
// are section footers.
struct Exercises : DragReorderTableViewDataSource, DragReorderTableViewDelegate {
    ReorderableArrayOf<std::string> array;
    Exercises() {
        for (const char* name : {"Squat", "Bench press", "Deadlift", "Barbell row", "Overhead press", "Pull-up",
                                 "Dip", "Lunge", "Calf raise", "Plank"})
            array.sections.push_back({name});
    }
    int64_t numberOfSectionsInTableView(TableView&) override { return array.sectionCount(); }
    int64_t numberOfRowsInSection(TableView&, int64_t s) override { return array.rowCount(s); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
        auto cell = table.dequeueReusableCellWithIdentifier("card", ip);
        // Reads element 0 and not ip.row, which relies on a section holding exactly one name. With
        // more rows in a section, they would all show the first name, and an empty section must
        // not get here.
        cell->textLabel()->setText(array.sections[size_t(ip.section)][0]);
        cell->setBackgroundColor(hex("#FFFFFF"));
        cell->layer().setCornerRadius(12);
        return cell;
    }
    // This footer is the visible gap between two cards. The header below is kept at the smallest
    // height so that it adds next to nothing to it.
    std::optional<double> heightForFooterInSection(TableView&, int64_t) override { return 10; }
    std::optional<double> heightForHeaderInSection(TableView&, int64_t) override { return TableView::kSmallestHeight; }
    // Hands out the address of the member itself, not a copy: a copy would leave the counts and
    // cells above on the old order.
    ReorderableArray* dataSourceArrayInTableView(DragReorderTableView&) override { return &array; }
    void customizeMovalbeCell(DragReorderTableView&, const ViewPtr& picture) override {
        picture->layer().setShadowColor(hex("#000000"));
        picture->layer().setShadowRadius(6);
        picture->layer().setShadowOffset({0, 3});
        picture->layer().setShadowOpacity(0.3);
        // The picture may come without a strip, in which case it gets the shadow alone.
        if (auto strip = picture->viewWithTag(DragReorderTableView::kStripImageTag)) strip->setBackgroundColor(hex("#354AD8"));
    }
};

class ReorderScreen : public View {
public:
    using View::View;
    // Made with the screen and held by it, so the array behind the table's pointer lives as long
    // as the screen does.
    std::shared_ptr<Exercises> exercises = std::make_shared<Exercises>();
};

ViewPtr buildReorderTable(Size size) {
    auto root = std::make_shared<ReorderScreen>(Rect{{0, 0}, size});
    root->setBackgroundColor(hex("#F2F2F4"));
    auto table = std::make_shared<DragReorderTableView>(Rect(16, 0, size.width - 32, size.height), TableViewStyle::Grouped);
    table->setAccessibilityIdentifier("gallery.reorder.table");
    table->setBackgroundColor(hex("#F2F2F4"));
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setRowHeight(64);
    table->setHapticFeedbackEnabled(true);
    // The name must match the one dequeued in cellForRowAtIndexPath, which uses the cell without a
    // null check. It is registered before the layout below can ask for cells.
    table->registerCellClass<TableViewCell>("card");
    table->setDataSource(root->exercises);
    table->setDelegate(root->exercises);
    root->addSubview(table);
    table->layoutIfNeeded();
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Reorder table", buildReorderTable)
