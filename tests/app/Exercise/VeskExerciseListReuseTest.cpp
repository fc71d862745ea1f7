/*
 * Drives a hosted exercise list by scrolling it and by dragging it with a simulated finger. One
 * test jumps the table to far-apart offsets and measures the cells on screen, so a frame left over
 * from an earlier row shows up as a mismatch. The other puts a text field above the list and
 * checks which list events end its editing: a reload does not, a drag does.
 */
#include <gtest/gtest.h>

#include "app/Exercise/View/VeskExerciseListView.h"
#include "app/Exercise/View/VeskExerciseTableCell.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/TextField.h"
#include "tests/app/Exercise/VeskExerciseListUiFixture.h"

namespace {

class VeskExerciseListReuseTest : public VeskExerciseListUiFixture {
protected:
    std::shared_ptr<VeskExerciseListView> list = VeskExerciseListView::create();
};

// Cells the table places or reuses while it scrolls lay their content out for the row they show now.
TEST_F(VeskExerciseListReuseTest, ReusedRowsLayTheirContentOutAfresh) {
    host(list);
    list->configWithModels(catalogueRows(200), "");
    settle();
    auto& table = *list->listView();
    // Jumping thousands of points replaces the rows on screen instead of sliding them along, and
    // the first offset checks the freshly opened list.
    for (double offset : {0.0, 2400.0, 6100.0}) {
        table.setContentOffset(platform::Point(0, offset));
        settle();
        auto cells = table.visibleCells();
        ASSERT_FALSE(cells.empty());
        for (const auto& c : cells) {
            auto cell = std::static_pointer_cast<VeskExerciseTableCell>(c);
            auto card = cell->bgView()->frame();
            auto name = cell->containerView()->nameLabel();
            // The card is 10 points shorter than its cell, so a card kept from a row of another
            // height fails here.
            EXPECT_NEAR(card.height(), cell->frame().height() - 10, 0.5) << name->accessibilityLabel();
            EXPECT_GT(name->frame().height(), 10) << name->accessibilityLabel();
            EXPECT_LE(name->frame().maxX(), cell->containerView()->containerView()->bounds().width() + 0.5);
        }
    }
}

TEST_F(VeskExerciseListReuseTest, DraggingTheListEndsEditing) {
    auto field = std::make_shared<platform::TextField>(platform::Rect(0, 0, 200, 40));
    root()->addSubview(field);
    // The field covers y 0 to 40, so a list starting at 60 leaves it uncovered.
    host(list, 60);
    list->configWithModels(catalogueRows(60), "");
    settle();
    ASSERT_TRUE(field->becomeFirstResponder());
    settle();
    ASSERT_TRUE(field->isFirstResponder());
    // Reloading moves nothing the user moved: the field keeps editing.
    list->configWithModels(catalogueRows(3), "");
    settle();
    EXPECT_TRUE(field->isFirstResponder());
    // Three rows may not fill the screen, so the long list is put back before the drag.
    list->configWithModels(catalogueRows(60), "");
    settle();
    auto center = list->listView()->convertPointToView(list->listView()->bounds().center(), nullptr);
    driver().drag(center, platform::Point(center.x, center.y - 200));
    settle();
    EXPECT_FALSE(field->isFirstResponder());
}

}  // namespace
