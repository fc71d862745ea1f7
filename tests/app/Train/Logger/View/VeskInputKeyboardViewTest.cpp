/*
 * Checks the numeric keypad's geometry, key order, press reporting and look against a real view
 * laid out in a headless window. The geometry cases pick a screen profile, compute sizes from the
 * view's static functions and compare them with the frames of the laid-out keys. The other tests
 * share one keypad that SetUp builds and lays out before the body runs. Keys are found by tag,
 * 1000 plus their position, so position, tag and data source index have to stay in step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Tool/VeskScreen.h"
#include "app/Train/Logger/View/VeskInputKeyboardView.h"
#include "platform/ui/Layer.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

using Key = VeskInputKeyboardShowModel;

// Expected sizes for one screen. With four columns and five gaps of 10, a width of 375 gives (375
// - 50) / 4 = 81.25. The height is four keys plus 60, without the bottom safe area.
struct Geometry {
    const char* profile;
    double keyWidth, keyHeight, height;
};
// Lets a failing case print its profile instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Geometry& g) { return os << g.profile; }

class VeskInputKeyboardGeometry : public VeskAppUiFixture, public ::testing::WithParamInterface<Geometry> {
protected:
    // The profile is chosen in the constructor because GoogleTest runs that before SetUp.
    VeskInputKeyboardGeometry() { useProfile(GetParam().profile); }
};

TEST_P(VeskInputKeyboardGeometry, KeysInTheirGridOnTheScreenWidth) {
    const auto& g = GetParam();
    EXPECT_NEAR(VeskInputKeyboardView::keyWidth(), g.keyWidth, 0.005);
    EXPECT_NEAR(VeskInputKeyboardView::keyHeight(), g.keyHeight, 0.005);
    EXPECT_NEAR(VeskInputKeyboardView::heightForView(), g.height + VeskScreen::bottomSafeHeight(), 0.005);
    // With an inset of zero the check above would pass even if the view left the safe area out of
    // its height.
    EXPECT_GT(VeskScreen::bottomSafeHeight(), 0);

    auto keypad = std::make_shared<VeskInputKeyboardView>(
        platform::Rect{0, 0, VeskScreen::width(), VeskInputKeyboardView::heightForView()});
    root()->addSubview(keypad);
    keypad->layoutIfNeeded();
    const double a = VeskInputKeyboardView::keyWidth(), h = VeskInputKeyboardView::keyHeight();
    // A missing tag would be dereferenced as null here, so each position asked for has to exist.
    auto frameOf = [&](size_t position) { return keypad->viewWithTag(1000 + static_cast<int64_t>(position))->frame(); };
    // Digits 1 to 9 in rows of three from the top-leading corner, 0 under 8.
    for (size_t digit = 1; digit <= 9; ++digit) {
        // Digit 5 gives column 4 % 3 = 1 and row 4 / 3 = 1, so on the 375 screen it starts at x =
        // 10 + 91.25 = 101.25 and y = 10 + 60.84 = 70.84.
        EXPECT_NEAR(frameOf(digit).minX(), 10 + ((digit - 1) % 3) * (a + 10), 0.01) << digit;
        EXPECT_NEAR(frameOf(digit).minY(), 10 + ((digit - 1) / 3) * (h + 10), 0.01) << digit;
        EXPECT_NEAR(frameOf(digit).width(), a, 0.01);
        EXPECT_NEAR(frameOf(digit).height(), h, 0.01);
    }
    EXPECT_EQ(frameOf(0).minX(), frameOf(8).minX());
    EXPECT_NEAR(frameOf(0).minY(), frameOf(8).minY() + h + 10, 0.01);
    // Two key heights plus the gap of 10 between the rows they cover.
    EXPECT_NEAR(frameOf(14).height(), 2 * h + 10, 0.01) << "the next key spans two rows";
    // Positions 10, 15 and 16 lie in one slot, first column of the fourth row, to the left of 0.
    for (size_t shared : {10, 15, 16}) {
        EXPECT_EQ(frameOf(shared).minX(), 10);
        EXPECT_NEAR(frameOf(shared).minY(), 10 + 3 * (h + 10), 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, VeskInputKeyboardGeometry,
                         ::testing::Values(Geometry{"phone-375", 81.25, 50.84, 263.37},
                                           Geometry{"phone-390x844", 85, 53.19, 272.76}),
                         [](const auto& info) { return std::string(info.param.keyWidth == 85 ? "W390" : "W375"); });

class VeskInputKeyboardViewTest : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        keypad_ = std::make_shared<VeskInputKeyboardView>(
            platform::Rect{0, 0, VeskScreen::width(), VeskInputKeyboardView::heightForView()});
        root()->addSubview(keypad_);
        keypad_->layoutIfNeeded();
    }
    // Sends the action straight to the button without hit testing, so it reaches a key that is
    // covered by another one. The tests use driver().tap where what lies on top matters.
    void press(int64_t position) {
        std::dynamic_pointer_cast<platform::Button>(keypad_->viewWithTag(1000 + position))
            ->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    }
    std::shared_ptr<VeskInputKeyboardView> keypad_;
};

TEST_F(VeskInputKeyboardViewTest, SeventeenKeysInTheirOrder) {
    std::vector<int64_t> types;
    std::vector<std::string> values;
    for (const auto& key : keypad_->dataSource()) {
        types.push_back(key->type);
        values.push_back(key->showValue);
    }
    // The ten digits share type 0; positions 10 to 16 count on from 1 to 7, so the plate key at 15
    // has type 6 and the effort key at 16 has type 7.
    EXPECT_EQ(types, (std::vector<int64_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(values[3], "3");
    EXPECT_EQ(values[10], "00");
    EXPECT_EQ(values[11], "\u2219");
    EXPECT_EQ(values[14], "Next");
    EXPECT_EQ(values[16], "RPE");
    EXPECT_EQ(keypad_->dataSource()[12]->iconName, "icon_keyboard_delete");
    for (int64_t position = 0; position < 17; ++position) {
        auto button = std::dynamic_pointer_cast<platform::Button>(keypad_->viewWithTag(1000 + position));
        ASSERT_TRUE(button) << position;
        EXPECT_TRUE(button->isIgnore()) << "keys are typed fast: no repeat guard";
    }
}

TEST_F(VeskInputKeyboardViewTest, PressesHandTheKeyToTheBlock) {
    std::vector<std::pair<int64_t, std::string>> pressed;
    // It must neither fail nor be kept for later: the list compared at the end holds just the
    // three taps made after the block is set.
    press(1);  // nothing happens without a block
    keypad_->setClickBlock([&](const Key& key) { pressed.emplace_back(key.type, key.showValue); });
    ASSERT_TRUE(driver().tap(keypad_->viewWithTag(1001)));  // the top-leading key
    ASSERT_TRUE(driver().tap(keypad_->viewWithTag(1001)));  // at once again: no repeat guard
    // The effort key covers the shared slot at first, so the plate key has to be brought out
    // before a tap can land on it.
    keypad_->showPlateButton();
    ASSERT_TRUE(driver().tap(keypad_->plateButton()));
    EXPECT_EQ(pressed, (std::vector<std::pair<int64_t, std::string>>{{0, "1"}, {0, "1"}, {6, ""}}));
}

TEST_F(VeskInputKeyboardViewTest, OneKeyInTheSharedSlot) {
    // Until an owner picks, all three stand there with the effort key on top.
    EXPECT_FALSE(keypad_->doubleZeroBtn()->isHidden());
    EXPECT_FALSE(keypad_->plateButton()->isHidden());
    // The last subview is drawn on top and is hit first.
    EXPECT_EQ(keypad_->subviews().back(), keypad_->rpeButton());
    // Plate is picked first so that the next call has an earlier choice to undo.
    keypad_->showPlateButton();
    keypad_->showDoubleZeroButton();
    EXPECT_FALSE(keypad_->doubleZeroBtn()->isHidden());
    EXPECT_TRUE(keypad_->plateButton()->isHidden());
    EXPECT_TRUE(keypad_->rpeButton()->isHidden());
    keypad_->showRPEButton();
    EXPECT_TRUE(keypad_->doubleZeroBtn()->isHidden());
    EXPECT_FALSE(keypad_->rpeButton()->isHidden());
    // The point key has its own place, so it is switched by itself and not by the choice in the
    // shared slot.
    keypad_->changePointButtonIsShow(false);
    EXPECT_TRUE(keypad_->pointButton()->isHidden());
    keypad_->changePointButtonIsShow(true);
    EXPECT_FALSE(keypad_->pointButton()->isHidden());
}

TEST_F(VeskInputKeyboardViewTest, TheNextKeyReadsDoneAndBack) {
    keypad_->changeNextButton();
    EXPECT_EQ(keypad_->nextButton()->currentTitle(), "Done");
    keypad_->resetNextButton();
    EXPECT_EQ(keypad_->nextButton()->currentTitle(), "Next");
}

TEST_F(VeskInputKeyboardViewTest, TopCornersRoundedUnlessSquareIsAsked) {
    EXPECT_FALSE(keypad_->isTopRectCorner());
    EXPECT_TRUE(keypad_->layer().mask()) << "rounded top corners by default";
    // The first point is in the keypad's corner, the second one on the window below it. Equal
    // colours mean that nothing of the keypad is drawn in the corner.
    EXPECT_EQ(colorAt({2, 2}), colorAt({2, 400})) << "the window shows through the rounded corner";
    keypad_->setIsTopRectCorner(true);
    keypad_->layoutIfNeeded();
    EXPECT_FALSE(keypad_->layer().mask());
    EXPECT_NE(colorAt({2, 2}), colorAt({2, 400}));
}

}  // namespace
