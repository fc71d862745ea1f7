/*
 * Drives a tab bar controller that holds two navigation stacks and checks selection by index and
 * by tap, the order of appearance calls, and the bar's size and colours. The fixture puts the
 * controller in the window first, then starts observing the selected controller and empties the
 * log of lifecycle calls, so each test sees just what it causes itself. Results are read from
 * three places: the old and new pairs in seen, the log returned by take(), and the lists kept by
 * the delegate. The appearance test replaces the fixture's screen, window and renderer with its
 * own.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "tests/platform/ui/ControllerTestSupport.h"

using namespace platform;
using uitest::Recording;
using Lines = std::vector<std::string>;

namespace {

class TabDelegate : public TabBarControllerDelegate {
public:
    bool tabBarControllerShouldSelect(TabBarController&, const ViewControllerPtr& c) override {
        // Recorded before the answer is given, so refused selections are counted too.
        asked.push_back(c);
        return allow;
    }
    void tabBarControllerDidSelect(TabBarController&, const ViewControllerPtr& c) override { selected.push_back(c); }
    bool allow = true;
    std::vector<ViewControllerPtr> asked, selected;
};

}  // namespace

class TabsTest : public uitest::ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        a = controller("A");
        b = controller("B");
        stackA = NavigationController::make(ViewControllerPtr(a));
        stackB = NavigationController::make(ViewControllerPtr(b));
        stackA->tabBarItem()->setTitle("First");
        stackB->tabBarItem()->setTitle("Second");
        tabs = ViewController::make<TabBarController>();
        tabs->setViewControllers({stackA, stackB});
        setRootViewController(window, tabs);
        // Observing starts after the tabs are set and shown, which keeps the initial selection out
        // of seen.
        changes = tabs->selectedViewControllerProperty().observe(
            [this](const ViewControllerPtr& o, const ViewControllerPtr& n) { seen.emplace_back(o, n); });
        // Throws away the lines logged while the first tab appeared.
        take();
    }
    std::shared_ptr<Recording<>> a, b;
    std::shared_ptr<NavigationController> stackA, stackB;
    std::shared_ptr<TabBarController> tabs;
    Observation changes;
    std::vector<std::pair<ViewControllerPtr, ViewControllerPtr>> seen;
};

TEST_F(TabsTest, ATabSwitchCallsInThePlatformsOrder) {
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(a->tabBarController(), tabs);
    tabs->setSelectedIndex(1);
    // B loads its view on its first selection, hence the leading did-load. Both will- calls come
    // before both did- calls, with the outgoing controller first in each pair.
    EXPECT_EQ(take(), (Lines{"B did-load", "A will-disappear", "B will-appear", "A did-disappear", "B did-appear"}));
    EXPECT_EQ(stackA->view()->superview(), nullptr);
    EXPECT_EQ(stackB->view()->frame(), tabs->view()->bounds());
}

struct SelectCase {
    const char* name;
    int64_t index;
    bool allow;
    int64_t selected;
    // Means that a selection was announced, not that the index differs: choosing the current tab
    // again counts as true.
    bool changed;
};

class TabSelection : public TabsTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(TabSelection, SelectionByCodeAsksTheDelegateAndTellsOldAndNewLikeATap) {
    const auto& c = GetParam();
    auto delegate = std::make_shared<TabDelegate>();
    delegate->allow = c.allow;
    tabs->setDelegate(delegate);
    tabs->setSelectedIndex(c.index);
    EXPECT_EQ(tabs->selectedIndex(), c.selected);
    EXPECT_EQ(tabs->tabBar()->selectedIndex(), c.selected);
    // Two tabs exist. An index outside 0 and 1 is dropped before the delegate is asked, whereas a
    // refused one is asked about and then goes no further.
    bool inRange = c.index >= 0 && c.index < 2;
    EXPECT_EQ(delegate->asked.size(), inRange ? 1u : 0u);
    EXPECT_EQ(delegate->selected.size(), c.changed ? 1u : 0u);
    if (c.changed) {
        ASSERT_EQ(seen.size(), 1u);
        // The old value is the first stack in every announced case; for "Same" the new value is
        // that stack as well.
        EXPECT_EQ(seen[0].first, stackA);
        EXPECT_EQ(seen[0].second, tabs->viewControllers()[static_cast<size_t>(c.selected)]);
    } else {
        EXPECT_TRUE(seen.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TabSelection,
                         ::testing::Values(SelectCase{"Other", 1, true, 1, true}, SelectCase{"Refused", 1, false, 0, false},
                                           SelectCase{"Same", 0, true, 0, true},
                                           SelectCase{"PastTheEnd", 2, true, 0, false},
                                           SelectCase{"Negative", -1, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabsTest, TappingAnItemSelectsItAndTappingTheSelectedOnePopsToTheRoot) {
    auto bar = tabs->tabBar();
    // Drawing a frame lays out the bar, so that itemFrame has a real position to convert to window
    // coordinates.
    renderer->renderFrame();
    Point second = bar->convertPointToView(bar->itemFrame(1).center(), nullptr);
    tap(second);
    EXPECT_EQ(tabs->selectedViewController(), stackB);
    ASSERT_EQ(seen.size(), 1u);
    // Pushed without animation, so the stack holds two controllers before the second tap.
    stackB->pushViewController(controller("Deeper"), false);
    tap(second);
    // Gives the pop time to finish before the stack is counted.
    advance(0.4);
    EXPECT_EQ(stackB->viewControllers().size(), 1u);
    // The tap on the selected item is announced again, besides popping the stack.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TabsTest, TheBarIs49HighPlusTheBottomInsetAndDrawsItsAppearance) {
    setRootViewController(window, nullptr);
    // At scale 1, points and pixels coincide, so the colour checks can use layout coordinates
    // directly.
    screen = uitest::makeScreen(375, 812, 1, {44, 0, 34, 0});
    Screen::setMain(screen);
    window = Window::make(screen);
    window->makeKeyAndVisible();
    renderer = std::make_unique<Renderer>(screen);
    auto fresh = ViewController::make<TabBarController>();
    fresh->setViewControllers({controller("X"), controller("Y")});
    TabBarAppearance look;
    look.backgroundColor = uitest::hex("#354AD8");
    look.shadowColor = std::nullopt;
    look.selected.titleColor = Color::whiteColor();
    fresh->tabBar()->setStandardAppearance(look);
    setRootViewController(window, fresh);
    renderer->renderFrame();
    // The height is 49 + 34 = 83, which puts the top of the bar at 729.
    EXPECT_EQ(fresh->tabBar()->frame(), (Rect{{0, 812 - 49 - 34}, {375, 83}}));
    // y = 752 lies in the 49-point part and y = 810 in the bottom inset, so the background has to
    // fill both.
    EXPECT_EQ(at(10, 812 - 60), uitest::rgba(0x35, 0x4A, 0xD8));
    EXPECT_EQ(at(10, 812 - 2), uitest::rgba(0x35, 0x4A, 0xD8));

    TabBarAppearance edge = look;
    edge.backgroundColor = Color::whiteColor();
    fresh->tabBar()->setScrollEdgeAppearance(edge);
    renderer->renderFrame();
    // The edge look shows at once, so the bar counts its content as being at the scroll edge until
    // told otherwise.
    EXPECT_EQ(at(10, 812 - 60), uitest::rgba(255, 255, 255));
    fresh->tabBar()->setContentAtScrollEdge(false);
    renderer->renderFrame();
    EXPECT_EQ(at(10, 812 - 60), uitest::rgba(0x35, 0x4A, 0xD8));
    uitest::keep(*renderer, "tab-bar");
    setRootViewController(window, nullptr);
}
