// The effort key of a logger row opens the effort panel over the keypad: made below the keys, given the set's
// effort, slid up in 0.25 s; a choice goes into the set and its badge; the end of the repetitions edit slides
// it away and forgets it.
#include <gtest/gtest.h>

#include "app/Train/RPE/VeskRPEView.h"
#include "app/data/VeskActionSetType.h"
#include "platform/ui/KeyboardHost.h"
#include "tests/app/Train/Logger/View/VeskSetRowFixture.h"

namespace {

using Row = VeskWorkoutActionSetItemView;
using Type = VeskActionSetType;

// Adds taps inside the effort panel to the row fixture. The panel lives in the keyboard's window,
// not under the test's root view.
class VeskSetRowEffort : public VeskSetRowFixture {
protected:
    // A tap on a view of the panel in the keypad's window.
    bool tapOnPanel(Row& row, const std::string& id) {
        // Laid out first so that the panel's items have their frames when the tap is aimed. A
        // panel or identifier that isn't there gives false, which fails the caller's assertion
        // instead of dereferencing null.
        platform::KeyboardHost::shared().keyboardWindow()->layoutIfNeeded();
        auto view = row.rpeBoard() ? row.rpeBoard()->viewWithAccessibilityIdentifier(id) : nullptr;
        return view && driver().tap(view);
    }
};

TEST_F(VeskSetRowEffort, TheEffortKeySlidesThePanelUpWithTheSetsEffort) {
    auto set = makeSet(60, 8);
    set->rpe = "8.5";
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    ASSERT_TRUE(row->repsTF()->becomeFirstResponder());
    // The effort key belongs to the keypad at position 16; the repetitions field has the focus so
    // that its edit is the one under way.
    pressKeys(*row, "R");
    EXPECT_EQ(host_->calls.back(), "rpe 8.5") << "the delegate still hears the key";
    const auto& board = row->rpeBoard();
    ASSERT_TRUE(board);
    // The panel is a child of the keypad, so its frame is measured in the keypad's coordinates and
    // a top of 0 covers the keys.
    EXPECT_EQ(board->superview().get(), row->inputBoard().get());
    const double h = VeskInputKeyboardView::heightForView();
    EXPECT_DOUBLE_EQ(board->frame().height(), h);
    EXPECT_FALSE(board->layer().animationKeys().empty())
        << "it slides up from below the keys";
    advance(0.25);
    EXPECT_DOUBLE_EQ(board->frame().minY(), 0) << "its bottom on the keypad's bottom";
    // A tap on the chosen value clears it, so preselecting 8.5 on opening must not act like such a
    // tap and empty the set.
    EXPECT_EQ(set->rpe, "8.5") << "the value came back once when the panel opened";
    ASSERT_EQ(board->listView()->indexPathsForSelectedItems().size(), 1u);
    EXPECT_EQ(board->listView()->indexPathsForSelectedItems().front(), (platform::IndexPath{1, 0}));
}

TEST_F(VeskSetRowEffort, AChoiceAndAClearGoIntoTheSetAndItsBadge) {
    auto set = makeSet(60, 8);
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    ASSERT_TRUE(row->repsTF()->becomeFirstResponder());
    pressKeys(*row, "R");
    // A little past the 0.25 s slide, so the panel is at rest when it is tapped.
    advance(0.3);
    ASSERT_TRUE(tapOnPanel(*row, "rpe.item.9.5"));
    EXPECT_EQ(set->rpe, "9.5");
    EXPECT_FALSE(row->rpeLabel()->isHidden());
    EXPECT_EQ(row->rpeLabel()->text(), "9.5");
    // The same value a second time takes the choice back: the optional is emptied and the badge
    // hidden.
    ASSERT_TRUE(tapOnPanel(*row, "rpe.item.9.5"));
    EXPECT_FALSE(set->rpe);
    EXPECT_TRUE(row->rpeLabel()->isHidden());
}

TEST_F(VeskSetRowEffort, TheEndOfTheRepetitionsEditHidesAndForgetsThePanel) {
    auto set = makeSet(60, 8);
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    ASSERT_TRUE(row->repsTF()->becomeFirstResponder());
    pressKeys(*row, "R");
    advance(0.3);
    // A weak pointer, because a shared one would keep the panel alive and the last check could
    // never hold.
    std::weak_ptr<VeskRPEView> board = row->rpeBoard();
    // Moving the focus to the weight field is what ends the repetitions edit.
    ASSERT_TRUE(row->weightTF()->becomeFirstResponder());
    EXPECT_FALSE(row->rpeBoard());
    // The row has let go at once, but the panel must live on until its slide down is over.
    ASSERT_TRUE(board.lock());
    advance(0.25);
    EXPECT_TRUE(board.expired()) << "slid down and taken off the keypad";
}

TEST_F(VeskSetRowEffort, TheBackArrowLeavesTheKeysAndTheFocus) {
    auto row = makeRow(makeSet(60, 8), Row::kLoggerRow, Type::kWeightAndReps);
    ASSERT_TRUE(row->repsTF()->becomeFirstResponder());
    pressKeys(*row, "R");
    advance(0.3);
    ASSERT_TRUE(tapOnPanel(*row, "rpe.back"));
    advance(0.25);
    // Unlike at the end of an edit, the row still holds the panel after the back arrow; it has
    // only left the keypad.
    EXPECT_FALSE(row->rpeBoard()->superview());
    EXPECT_TRUE(row->repsTF()->isFirstResponder());
    pressKeys(*row, "5");
    // The 5 is added to the 8 already there, which shows that the keys reach the repetitions field
    // again.
    EXPECT_EQ(row->repsTF()->text(), "85");
}

}  // namespace
