#include "app/Tool/VeskAlertHud.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/ui/Button.h"
#include "platform/ui/ProgressHud.h"
#include "tests/support/UiDriverFixture.h"

namespace {

class VeskAlertHudTest : public testsupport::UiDriverFixture {};

TEST_F(VeskAlertHudTest, ShowsATextNoticeThatLetsTouchesThroughAndGoesAfterTwoSeconds) {
    int taps = 0;
    auto button = std::make_shared<platform::Button>(platform::Rect(100, 380, 175, 50));
    button->setTitle("Below", platform::kControlStateNormal);
    button->setIsIgnore(true);
    button->addTarget([&](platform::Control&, const platform::Event*) { ++taps; }, platform::kControlEventTouchUpInside);
    root()->addSubview(button);

    // From another thread: nothing until the main queue runs.
    std::thread([root = root()] { showAlertHudMessage(root, "workout_name_already_exists", 40); }).join();
    EXPECT_TRUE(platform::ProgressHud::allHUDsForView(root()).empty());
    driver().drain();

    auto huds = platform::ProgressHud::allHUDsForView(root());
    ASSERT_EQ(huds.size(), 1u);
    auto hud = huds.front();
    EXPECT_EQ(hud->mode(), platform::ProgressHudMode::Text);
    EXPECT_EQ(hud->label()->text(), "workout_name_already_exists");
    EXPECT_EQ(hud->offset(), platform::Point(0, 40));
    EXPECT_DOUBLE_EQ(hud->margin(), 10);
    EXPECT_DOUBLE_EQ(hud->bezelView()->layer().cornerRadius(), 10);

    EXPECT_TRUE(driver().tap(platform::Point(187, 405)));
    EXPECT_EQ(taps, 1);

    // A second notice joins the first.
    showAlertHudMessage(root(), "again", 0);
    driver().drain();
    EXPECT_EQ(platform::ProgressHud::allHUDsForView(root()).size(), 2u);

    driver().advance(1.9);
    EXPECT_EQ(platform::ProgressHud::allHUDsForView(root()).size(), 2u);
    driver().advance(0.5);
    EXPECT_TRUE(platform::ProgressHud::allHUDsForView(root()).empty());
}

TEST_F(VeskAlertHudTest, HideRemovesEveryNoticeOfTheView) {
    showAlertHudMessage(root(), "one", 0);
    showAlertHudMessage(root(), "two", 0);
    driver().drain();
    hideAlertHud(root());
    driver().advance(0.5);
    EXPECT_TRUE(platform::ProgressHud::allHUDsForView(root()).empty());
}

}  // namespace
