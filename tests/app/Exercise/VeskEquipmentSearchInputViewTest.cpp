/*
 * Drives the search bar with simulated typing, key presses and taps on a clock moved by hand, and
 * checks which texts reach inputBlock. Each test starts with the bar in edit mode and its first
 * empty text already delivered and dropped, so the recorded list holds only what that test caused.
 */
#include <gtest/gtest.h>

#include "app/Exercise/View/VeskEquipmentSearchInputView.h"
#include "platform/ui/KeyInput.h"
#include "tests/app/Exercise/VeskExerciseListUiFixture.h"

namespace {

class VeskEquipmentSearchInputViewTest : public VeskExerciseListUiFixture {
protected:
    void SetUp() override {
        VeskExerciseListUiFixture::SetUp();
        bar = VeskEquipmentSearchInputView::create();
        // Has to be set before the clock moves, or the first empty text would go unrecorded and
        // the assertion below would fail.
        bar->inputBlock = [this](const std::string& text) { delivered.push_back(text); };
        bar->setFrame(platform::Rect(0, 44, root()->bounds().width(), VeskEquipmentSearchInputView::kHeight));
        root()->addSubview(bar);
        settle();
        // The empty text arrives 300 ms after creation.
        driver().advance(0.31);
        ASSERT_EQ(delivered, std::vector<std::string>{""});
        delivered.clear();
        bar->beginEdit();
    }
    std::shared_ptr<VeskEquipmentSearchInputView> bar;
    std::vector<std::string> delivered;
};

TEST_F(VeskEquipmentSearchInputViewTest, QuickLettersDeliverOneValueAfterThePause) {
    for (const char* letter : {"p", "r", "e"}) {
        ASSERT_TRUE(driver().typeText(letter));
        driver().advance(0.1);
    }
    // The last letter is already 0.1 s old, so this makes 0.29 s of quiet and the next step 0.31
    // s. A pause counted from the first letter would have ended by now, at 0.49 s.
    driver().advance(0.19);
    EXPECT_TRUE(delivered.empty());
    driver().advance(0.02);
    EXPECT_EQ(delivered, std::vector<std::string>{"pre"});
}

TEST_F(VeskEquipmentSearchInputViewTest, ALetterTypedAndDeletedDeliversNothingNew) {
    ASSERT_TRUE(driver().typeText("p"));
    driver().advance(0.1);
    ASSERT_TRUE(driver().pressKey(platform::Key::Backspace));
    // The field is back at the empty text delivered last, so nothing is sent even long after the
    // pause.
    driver().advance(1);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(VeskEquipmentSearchInputViewTest, CloseEmptiesTheFieldAndDeliversTheEmptyText) {
    int closed = 0;
    bar->closeBlock = [&] { ++closed; };
    bar->configWithCloseBtnIsShow(true);
    settle();
    ASSERT_TRUE(driver().typeText("row"));
    driver().advance(0.31);
    ASSERT_EQ(delivered, std::vector<std::string>{"row"});
    ASSERT_TRUE(driver().tap(bar->closeBtn()));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(bar->inputTF()->text(), "");
    EXPECT_FALSE(bar->inputTF()->isFirstResponder());
    // Here the empty text does arrive, because the last one delivered was "row".
    driver().advance(0.31);
    EXPECT_EQ(delivered, (std::vector<std::string>{"row", ""}));
}

TEST_F(VeskEquipmentSearchInputViewTest, RefusesOnlyALeadingSpace) {
    ASSERT_TRUE(driver().typeText(" "));
    EXPECT_EQ(bar->inputTF()->text(), "");
    ASSERT_TRUE(driver().typeText("a b"));
    EXPECT_EQ(bar->inputTF()->text(), "a b");
    ASSERT_TRUE(driver().pressKey(platform::Key::Return));
    EXPECT_FALSE(bar->inputTF()->isFirstResponder());
}

TEST_F(VeskEquipmentSearchInputViewTest, AHiddenCloseButtonLeavesTheFieldTheWholeWidth) {
    settle();
    EXPECT_TRUE(bar->closeBtn()->isHidden());
    EXPECT_NEAR(bar->inputBgView()->frame().maxX(), bar->bounds().width() - 15, 0.5);
    bar->configWithCloseBtnIsShow(true);
    settle();
    EXPECT_FALSE(bar->closeBtn()->isHidden());
    EXPECT_LT(bar->inputBgView()->frame().maxX(), bar->closeBtn()->frame().minX());
}

}  // namespace
