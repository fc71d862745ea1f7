// The logger's bars: the bottom bar's all-sets button shown or collapsed by its notice (number objects only),
// the next button's finish title, locks; the top bar's finish pill collapsed until shown, and a long title
// giving way before the pill.
#include <gtest/gtest.h>

#include "app/Tool/VeskNotificationNumber.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Logger/View/VeskLoggerActionView.h"
#include "app/Train/Logger/View/VeskTrainLoggerNavigationView.h"
#include "platform/ui/ConstraintMaker.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

using Bar = VeskLoggerActionView;

// Gives the tests a laid-out bottom bar and a short way to post notices. The top bar tests derive
// from it as well.
class VeskLoggerBars : public VeskAppUiFixture {
protected:
    // The layout pass gives the buttons real frames before a test reads or taps them.
    std::shared_ptr<Bar> bottom() {
        auto bar = std::make_shared<Bar>(platform::Rect(0, 600, VeskScreen::width(), Bar::heightForView()));
        root()->addSubview(bar);
        root()->layoutIfNeeded();
        return bar;
    }
    // Goes through the default notification centre, as the bar is driven by notices and not by a
    // direct call. The bar has to exist before the post in order to hear it.
    static void post(const char* name, std::shared_ptr<platform::Object> object) {
        platform::NotificationCenter::defaultCenter().post(name, std::move(object));
    }
};

TEST_F(VeskLoggerBars, TheAllButtonFollowsItsNoticeWhenTheObjectIsANumber) {
    auto bar = bottom();
    EXPECT_NEAR(bar->allButton()->frame().width(), 50, 0.01);
    post(Bar::kLoggerAllBtnShowAllHide, VeskNotificationNumber::withBool(false));
    // The collapse changes constraints, so the frames are read only after a layout pass. The shown
    // flag needs none.
    root()->layoutIfNeeded();
    EXPECT_FALSE(bar->isAllButtonShown());
    // With the other button gone the next button keeps 15 on both sides, which on a 375 screen
    // makes it 345 wide.
    EXPECT_NEAR(bar->nextButton()->frame().minX(), 15, 0.01);
    EXPECT_NEAR(bar->nextButton()->frame().maxX(), VeskScreen::width() - 15, 0.01);
    // A plain object carries no yes or no. The state is hidden at this point, so a bar that took
    // any object as a yes would show the button and fail.
    post(Bar::kLoggerAllBtnShowAllHide, std::make_shared<platform::Object>());
    EXPECT_FALSE(bar->isAllButtonShown());
    post(Bar::kLoggerAllBtnShowAllHide, VeskNotificationNumber::withBool(true));
    root()->layoutIfNeeded();
    // 60 further in than when collapsed: 50 for the all-sets button and 10 more.
    EXPECT_NEAR(bar->nextButton()->frame().minX(), 75, 0.01);
    post(Bar::kLoggerNextBtnOrFinish, VeskNotificationNumber::withBool(true));
    EXPECT_EQ(bar->nextButton()->currentTitle(), "FINISH");
    // Posted while the title is FINISH, so a bar that read a plain object as a no would fall back
    // to the other title.
    post(Bar::kLoggerNextBtnOrFinish, std::make_shared<platform::Object>());
    EXPECT_EQ(bar->nextButton()->currentTitle(), "FINISH");
    post(Bar::kLoggerNextBtnOrFinish, VeskNotificationNumber::withBool(false));
    EXPECT_EQ(bar->nextButton()->currentTitle(), "LOG NEXT SET");
}

TEST_F(VeskLoggerBars, ALockedButtonTakesNoTapsAndTheOtherStillDoes) {
    auto bar = bottom();
    int all = 0, next = 0;
    bar->setAllBlock([&] { ++all; });
    bar->setNextBlock([&] { ++next; });
    bar->setAllButtonWithLock(true);
    // The result of this tap is not checked; the counter below decides whether the locked button
    // let it through.
    driver().tap(bar->allButton());
    EXPECT_TRUE(driver().tap(bar->nextButton()));
    EXPECT_EQ(all, 0);
    EXPECT_EQ(next, 1);
    // Unlocking has to bring the same block back to work without setting it again.
    bar->setAllButtonWithLock(false);
    EXPECT_TRUE(driver().tap(bar->allButton()));
    EXPECT_EQ(all, 1);
}

// One run of the top bar test: the app language, which also decides the layout direction, and the
// title to fit in.
struct TitleCase {
    const char* language;
    const char* title;
};

class VeskLoggerTopBar : public VeskLoggerBars, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(VeskLoggerTopBar, TheFinishPillShowsWhenToldAndKeepsItsWidth) {
    setAppLanguage(GetParam().language);
    // A screen's view made in the app language, as the logger's is.
    auto screen = std::make_shared<platform::View>(root()->bounds());
    root()->addSubview(screen);
    auto bar = std::make_shared<VeskTrainLoggerNavigationView>();
    screen->addSubview(bar);
    auto* rootItem = static_cast<platform::LayoutItem*>(screen.get());
    // Only the top and the two sides are pinned; the height is left to the bar itself.
    bar->mas_makeConstraints(
        [&](platform::ConstraintMaker& make) { make.top().leading().trailing().equalTo(rootItem); });
    bar->configWithTitle(GetParam().title);
    root()->layoutIfNeeded();
    // Being hidden is not enough: the width has to be zero too, or the title would lose room to a
    // pill nobody sees.
    EXPECT_TRUE(bar->finishButton()->isHidden());
    EXPECT_NEAR(bar->finishButton()->frame().width(), 0, 0.01);
    bar->changeFinishButtonStateWithIsShow(true);
    root()->layoutIfNeeded();
    auto pill = bar->finishButton()->frame();
    auto block = bar->containerView()->frame();
    EXPECT_FALSE(bar->finishButton()->isHidden());
    EXPECT_GT(pill.width(), 50);
    bool rtl = std::string(GetParam().language) == "ar";
    // The gap between title block and pill, at least 10 with a little slack for rounding. In
    // Arabic the pill stands on the left, so the subtraction is turned round. Together with the
    // minimum pill width this makes a long title give way.
    EXPECT_GE(rtl ? block.minX() - pill.maxX() : pill.minX() - block.maxX(), 10 - 0.01);
    // 20 from the trailing edge: on a 375 screen an English pill ends at 355, an Arabic one starts
    // at 20.
    EXPECT_NEAR(rtl ? pill.minX() : VeskScreen::width() - pill.maxX(), 20, 0.01);
    keepPNG(std::string("logger-top-bar-") + GetParam().language);
}

// A short and a long title for each layout direction.
INSTANTIATE_TEST_SUITE_P(Titles, VeskLoggerTopBar,
                         ::testing::Values(TitleCase{"en", "Leg day"},
                                           TitleCase{"en", "A very long plan title that cannot fit beside the pill"},
                                           TitleCase{"ar", "يوم الساقين"},
                                           TitleCase{"ar", "يوم الساقين مع تمارين كثيرة لا تتسع في الشريط"}));

}  // namespace
