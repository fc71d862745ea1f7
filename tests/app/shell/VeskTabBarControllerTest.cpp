/*
 * Tests the app's tab bar controller: its five stacks, switching by tap, by code and by
 * notification, the interstitial's second chance, and how the titles are sized. The main fixture
 * installs a subclass that counts the second chances and watches the selected controller, so one
 * switch can be followed through the delegate, the observers and the retry. The narrow fixture
 * uses a temporary bundle with a very long title instead, and has to put it in place before the
 * tab bar is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/ads/WVAdCustomManager.h"
#include "app/shell/VeskTabBarController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/shell/AppShellFixture.h"
#include "tests/support/TempSandbox.h"

namespace {

// Counts the interstitial's second chances.
class CountingTabBar : public VeskTabBarController {
public:
    int retries = 0;

protected:
    // Counts the call and then runs the real retry, so the tests see the usual behaviour as well
    // as the number.
    void retryEndInterstitial() override {
        ++retries;
        VeskTabBarController::retryEndInterstitial();
    }
};

class RecordingTabDelegate : public platform::TabBarControllerDelegate {
public:
    std::vector<std::string> selected;
    // The tabs are navigation stacks, so the root screen's class name is recorded, as it tells the
    // tabs apart. A controller that is not a stack is recorded by its own name.
    void tabBarControllerDidSelect(platform::TabBarController&, const platform::ViewControllerPtr& c) override {
        auto stack = std::dynamic_pointer_cast<platform::NavigationController>(c);
        selected.push_back(stack ? stack->viewControllers().front()->className() : c->className());
    }
};

class VeskTabBar : public AppShellFixture {
protected:
    void SetUp() override {
        AppShellFixture::SetUp();
        setAppLanguage("en");
        // The tabs' pages read on the global queue: inline, so that no read outlives the test's store.
        platform::DispatchQueue::setInlineForTesting(true);
        tabs = platform::ViewController::make<CountingTabBar>();
        platform::setRootViewController(window(), tabs);
        drain();
        // Observed only after the tab bar is up and drained, so the initial selection is not among
        // the notices.
        observation = tabs->selectedViewControllerProperty().observe(
            [this](const platform::ViewControllerPtr&, const platform::ViewControllerPtr&) { ++selectionNotices; });
    }
    void TearDown() override {
        // The observer's callback uses this fixture, so it is cancelled before the tab bar goes.
        // The inline queue stays on until the base teardown is done, so that work started by the
        // pages while closing still runs in place.
        observation.cancel();
        tabs.reset();
        AppShellFixture::TearDown();
        platform::DispatchQueue::setInlineForTesting(false);
    }

    std::shared_ptr<CountingTabBar> tabs;
    platform::Observation observation;
    int selectionNotices = 0;
};

TEST_F(VeskTabBar, HoldsTheFiveTabsEachInItsOwnStack) {
    ASSERT_EQ(tabs->viewControllers().size(), 5u);
    std::vector<std::string> roots, titles;
    for (const auto& tab : tabs->viewControllers()) {
        auto stack = std::dynamic_pointer_cast<platform::NavigationController>(tab);
        ASSERT_TRUE(stack);
        roots.push_back(stack->viewControllers().front()->className());
        titles.push_back(tab->tabBarItem()->title());
        EXPECT_TRUE(tab->tabBarItem()->image());
        // A tab with the same image for both states would give no sign of being selected.
        EXPECT_NE(tab->tabBarItem()->image(), tab->tabBarItem()->selectedImage());
    }
    EXPECT_EQ(roots, (std::vector<std::string>{"VeskWorkoutListViewController", "VeskCustomWorkoutListController",
                                               "VeskExerciseListViewController", "VeskReportViewController",
                                               "VeskMineViewController"}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Training", "Custom", "Exercises", "Report", "Me"}));
    EXPECT_EQ(tabs->selectedIndex(), 0);
}

TEST_F(VeskTabBar, SelectionByCodeTellsTheDelegateAndTheObserversAsATapDoes) {
    auto delegate = std::make_shared<RecordingTabDelegate>();
    tabs->setDelegate(delegate);
    // One switch by code and one by tap must look the same from outside: each gives one delegate
    // call and one notice, two of both in total.
    tabs->setSelectedIndex(2);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("Report")));
    EXPECT_EQ(delegate->selected,
              (std::vector<std::string>{"VeskExerciseListViewController", "VeskReportViewController"}));
    EXPECT_EQ(selectionNotices, 2);

    // The valid indices are 0 to 4. One past the end and a negative one are both ignored: the
    // report tab stays selected and no observer is told.
    for (int64_t outside : {5, -1}) {
        tabs->setSelectedIndex(outside);
        EXPECT_EQ(tabs->selectedIndex(), 3) << outside;
    }
    EXPECT_EQ(selectionNotices, 2);
}

TEST_F(VeskTabBar, TheReportAndTrainingRequestsSwitchTabs) {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post("kGoToHistory");
    // The request moves from the training tab, 0, to the report tab, 3. The retry depends on the
    // tab being left, not on the one being opened, which is why the way back adds none.
    EXPECT_EQ(tabs->selectedIndex(), 3);
    EXPECT_EQ(tabs->retries, 1) << "the training tab was left: the interstitial gets its second chance";
    center.post("kGoTrainingVC");
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(tabs->retries, 1) << "leaving the report tab never shows it";
}

TEST_F(VeskTabBar, OnlyTheTwoWorkoutListTabsGiveTheInterstitialASecondChance) {
    for (int64_t from : {1, 2, 3, 4}) tabs->setSelectedIndex(from);
    // Left: training (0 → 1), custom (1 → 2); exercises, report never.
    EXPECT_EQ(tabs->retries, 2);
    EXPECT_TRUE(VeskTabBarController::isFromTrain("VeskWorkoutListViewController"));
    EXPECT_TRUE(VeskTabBarController::isFromTrain("VeskCustomWorkoutListController"));
    EXPECT_FALSE(VeskTabBarController::isFromTrain("VeskReportViewController"));
}

TEST_F(VeskTabBar, ShortTitlesKeepTheBaseFonts) {
    const auto& look = tabs->tabBar()->standardAppearance();
    EXPECT_DOUBLE_EQ(look.normal.titleFont->pointSize(), veskFontOf(9, 12)->pointSize());
    EXPECT_DOUBLE_EQ(look.selected.titleFont->pointSize(), veskFontOf(12, 12)->pointSize());
}

// A language with a very long title, on the narrowest phone.
class VeskTabBarNarrow : public AppShellFixture {
protected:
    // The profile is set before the window exists, so the tab bar is laid out 320 points wide from
    // the beginning.
    VeskTabBarNarrow() { useProfile("phone-320x568"); }
    testsupport::TempSandbox package_;
};

TEST_F(VeskTabBarNarrow, AVeryLongTitleShrinksAllFiveTitlesToOneFont) {
    const std::string longTitle = "Kraftübungsbibliothek";
    platform::Bundle::resetForTesting();
    // Points the bundle at the temporary folder before the strings are written and the language is
    // set, so that the titles come from this table. "km_exercise" carries the long title there.
    platform::Bundle::setMainPath(package_.path().string());
    ASSERT_TRUE(platform::FileManager::createDirectory((package_.path() / "en.lproj").string()));
    ASSERT_TRUE(
        platform::FileManager::writeText((package_.path() / "en.lproj" / "Localizable.strings").string(),
                                         "\"training\" = \"Training\";\n\"km_exercise\" = \"" + longTitle + "\";\n"));
    setAppLanguage("en");

    auto tabs = platform::ViewController::make<VeskTabBarController>();
    platform::setRootViewController(window(), tabs);
    drain();
    // The width left for one title: 320 less 16 and 4 is 300, shared by five tabs, so 60 points.
    const double slot = (320.0 - 16 - 4) / 5;
    // The normal and the selected font are checked separately, as they start from different base
    // sizes and the long title has to fit in both states.
    for (bool selected : {false, true}) {
        const auto& look = tabs->tabBar()->standardAppearance();
        const auto& font = selected ? look.selected.titleFont : look.normal.titleFont;
        auto base = selected ? veskFontOf(12, 12) : veskFontOf(9, 12);
        EXPECT_LT(font->pointSize(), base->pointSize()) << selected;
        EXPECT_LE(textAutoWidthWithHeight(longTitle, font->lineHeight(), font), slot) << selected;
        // A size only 0.1 point larger must overflow the slot. Without this check a font shrunk
        // far too much would pass as well.
        EXPECT_GT(textAutoWidthWithHeight(longTitle, font->lineHeight(), font->fontWithSize(font->pointSize() + 0.1)),
                  slot)
            << "the largest size that fits";
    }
    tabs.reset();
}

// Only an interstitial missed at the finish (1) is tried again; a try without a ready ad keeps it due.
TEST_F(VeskTabBar, LeavingTheTrainingTabTriesOnlyAMissedInterstitial) {
    auto& ads = WVAdCustomManager::shareAdManger();
    for (uint64_t state : {0u, 1u, 2u}) {
        ads.setFinishAdShowed(state);
        // Returns to the training tab for the next state. From the second round on this leaves the
        // report tab, which triggers no retry, so only the following switch puts the state to the
        // test.
        tabs->setSelectedIndex(0);
        tabs->setSelectedIndex(3);
        EXPECT_EQ(ads.finishAdShowed(), state) << state;
    }
}

}  // namespace
