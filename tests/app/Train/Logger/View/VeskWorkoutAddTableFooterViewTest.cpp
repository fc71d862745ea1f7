// The add-exercises footer: a tap runs the block (and nothing without one); the plus sign and the text stay
// one centred group within the bar, also for a translation too long for it; pictures.
#include <gtest/gtest.h>

#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Logger/View/VeskWorkoutAddTableFooterView.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

// The plain test shares this fixture but runs without a parameter, so it must not call GetParam().
class VeskAddExercisesFooter : public VeskAppUiFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Lays the tree out before returning, so callers can read frames and tap straight away.
    std::shared_ptr<VeskWorkoutAddTableFooterView> show() {
        auto footer = std::make_shared<VeskWorkoutAddTableFooterView>(platform::Rect(0, 300, VeskScreen::width(), 65));
        root()->setBackgroundColor(platform::Color::fromHex("#F2F2F4").value_or(platform::Color::whiteColor()));
        root()->addSubview(footer);
        root()->layoutIfNeeded();
        return footer;
    }
};

TEST_F(VeskAddExercisesFooter, ATapRunsTheBlockWhenThereIsOne) {
    auto footer = show();
    // The tap must be delivered even with no block set. The count of 1 below then shows that it
    // was not kept for later.
    EXPECT_TRUE(driver().tap(footer->bgView()));
    int taps = 0;
    footer->setAddBlock([&] { ++taps; });
    EXPECT_TRUE(driver().tap(footer->bgView()));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(footer->bgView()->frame(), platform::Rect(0, 0, VeskScreen::width(), 58));
}

TEST_P(VeskAddExercisesFooter, TheGroupStaysCentredWithinTheBar) {
    // Set before the footer is built, so that it is created under the language being tested.
    setAppLanguage(GetParam());
    auto footer = show();
    // The second title is the overlong one: the group may fill the bar but not outgrow it, and
    // must still be centred.
    for (const char* title : {"Add exercises", "Add a great many exercises to this workout before you begin it"}) {
        footer->titleLabel()->setText(title);
        root()->layoutIfNeeded();
        auto bar = footer->bgView()->bounds();
        auto group = footer->containerView()->frame();
        EXPECT_LE(group.width(), bar.width() + 0.01) << title;
        EXPECT_NEAR(group.midX(), bar.midX(), 0.5) << title;
        auto plus = footer->addImageView()->frame();
        auto text = footer->titleLabel()->frame();
        bool rtl = std::string(GetParam()) == "ar";
        // In Arabic the plus sign is to the right of the text, so the gap of 6 is measured from
        // the text's right edge to the plus sign's left.
        EXPECT_NEAR(rtl ? plus.minX() - text.maxX() : text.minX() - plus.maxX(), 6, 0.01) << title;
    }
    // The loop leaves the overlong title in the label, so the real translation is put back and
    // laid out before the picture is taken.
    footer->titleLabel()->setText(localizedText("add_exercises"));
    root()->layoutIfNeeded();
    keepPNG(std::string("add-exercises-footer-") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Languages, VeskAddExercisesFooter, ::testing::Values("en", "ar"));

}  // namespace
