#include "app/Tool/VeskButton.h"

#include <gtest/gtest.h>

#include "platform/graphics/GeneratedImage.h"
#include "tests/app/Tool/VeskLanguageScope.h"

namespace {

using platform::Button;
using platform::EdgeInsets;

struct InsetCase {
    const char* language;
    bool ruleInstalled;
    EdgeInsets given;
    EdgeInsets stored;
};

class VeskButtonInsets : public ::testing::TestWithParam<InsetCase> {
protected:
    ~VeskButtonInsets() override { Button::setEdgeInsetsMirroring(nullptr); }
};

TEST_P(VeskButtonInsets, RtlSettersStoreTheInsetsOfTheLanguage) {
    const auto& c = GetParam();
    VeskLanguageScope language(c.language);
    if (c.ruleInstalled) installButtonInsetMirroring();
    Button button;
    rtl_setContentEdgeInsets(button, c.given);
    rtl_setImageEdgeInsets(button, c.given);
    rtl_setTitleEdgeInsets(button, c.given);
    EXPECT_EQ(button.contentEdgeInsets(), c.stored);
    EXPECT_EQ(button.imageEdgeInsets(), c.stored);
    EXPECT_EQ(button.titleEdgeInsets(), c.stored);
    EXPECT_EQ(getRTLEdgeInsetsWith(c.given), c.stored);
    if (c.ruleInstalled) {
        // The installed rule makes the platform's own setters mirror the same way.
        Button plain;
        plain.setContentEdgeInsets(c.given);
        EXPECT_EQ(plain.contentEdgeInsets(), c.stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VeskButtonInsets,
    ::testing::Values(InsetCase{"ar", true, {1, 10, 2, 0}, {1, 0, 2, 10}},
                      InsetCase{"ar", false, {1, 10, 2, 0}, {1, 0, 2, 10}},
                      InsetCase{"ar", true, {1, 10, 2, 10}, {1, 10, 2, 10}},
                      InsetCase{"en", true, {1, 10, 2, 0}, {1, 10, 2, 0}},
                      InsetCase{"en", false, {0, 0, 0, 8}, {0, 0, 0, 8}}));

TEST(VeskButtonBlock, ASecondBlockReplacesTheFirstForBothSetsOfEvents) {
    auto button = std::make_shared<Button>();
    button->setIsIgnore(true);  // no repeat guard between the sendings below
    std::vector<std::string> runs;
    addTargetEventforControlEvents(*button, platform::kControlEventTouchUpInside,
                                   [&](Button&) { runs.push_back("first"); });
    addTargetEventforControlEvents(*button, platform::kControlEventTouchDown,
                                   [&](Button& sender) { runs.push_back(same(&sender, button.get()) ? "second" : "?"); });
    button->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    button->sendActionsForControlEvents(platform::kControlEventTouchDown);
    EXPECT_EQ(runs, (std::vector<std::string>{"second", "second"}));

    // Setting a block again for the same events still runs it once per sending.
    addTargetEventforControlEvents(*button, platform::kControlEventTouchUpInside, [&](Button&) { runs.push_back("third"); });
    runs.clear();
    button->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    EXPECT_EQ(runs, (std::vector<std::string>{"third"}));
}

TEST(VeskButtonBlock, ValuesBelongToTheirOwnButton) {
    auto a = std::make_shared<Button>();
    auto b = std::make_shared<Button>();
    EXPECT_FALSE(buttonTargetBlock(*a));
    blcokButtonClicked(*a);  // nothing set: nothing runs
    setButtonSelect(*a, true);
    EXPECT_TRUE(buttonSelect(*a));
    EXPECT_FALSE(buttonSelect(*b));
    int runs = 0;
    addTargetEventforControlEvents(*a, platform::kControlEventTouchUpInside, [&](Button&) { ++runs; });
    blcokButtonClicked(*a);
    blcokButtonClicked(*b);
    EXPECT_EQ(runs, 1);
}

TEST(VeskButtonLooks, StatePropertiesReachTheirStates) {
    Button button;
    setNormalTitle(button, "Go");
    setSelectedTitle(button, "Gone");
    setDisabledTitleColor(button, platform::Color::redColor());
    EXPECT_EQ(button.titleForState(platform::kControlStateSelected), "Gone");
    EXPECT_EQ(normalTitle(button), "Go");
    EXPECT_EQ(button.titleColorForState(platform::kControlStateDisabled), platform::Color::redColor());
    auto image = platform::GeneratedImage::solidColor(platform::Color::redColor(), {2, 2}, 1);
    setHighlightBackgroudImage(button, image);
    EXPECT_EQ(button.backgroundImageForState(platform::kControlStateHighlighted), image);
}

}  // namespace
