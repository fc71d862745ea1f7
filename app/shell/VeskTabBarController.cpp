/*
 * Builds the app's five tabs from one table and reacts to changes of tab. Loading the view styles
 * the bar, wraps a root screen per table row in its own navigation stack, and then registers the
 * observers. Two notifications switch tabs by index, and a selection observer gives the end
 * interstitial another chance when a training tab is left. The table's order and class names are
 * shared by all these steps, so a change there has to be carried through to the index and name
 * checks.
 */
#include "app/shell/VeskTabBarController.h"

#include "app/Daily/VeskReportViewController.h"
#include "app/Exercise/VeskExerciseListViewController.h"
#include "app/Setting/VC/VeskMineViewController.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/ads/WVAdCustomManager.h"
#include "app/plans/VeskCustomWorkoutListController.h"
#include "app/plans/VeskWorkoutListViewController.h"
#include "app/shell/VeskBaseNavigationController.h"
#include "app/shell/VeskTabPlaceholderViewController.h"
#include "platform/foundation/NotificationCenter.h"

// Each row holds the title key, the root's class name, the normal image and the selected image.
// Row order is tab order: goTrainingVC relies on row 0 and goToHistory on row 3. The class names
// must match the comparisons in makeRoot.
const VeskTabBarController::Tab VeskTabBarController::kTabs[5] = {
    {"training", "VeskWorkoutListViewController", "icon_tabbar_training_b", "icon_tabbar_training_a"},
    {"custom", "VeskCustomWorkoutListController", "icon_tabbar_custom_b", "icon_tabbar_custom_a"},
    {"km_exercise", "VeskExerciseListViewController", "icon_tabbar_exercises_b", "icon_tabbar_exercises_a"},
    {"report", "VeskReportViewController", "icon_tabbar_daily_b", "icon_tabbar_daily_a"},
    {"mine", "VeskMineViewController", "icon_tabbar_me_b", "icon_tabbar_me_a"},
};

// Ends the two notification registrations made in setNotification.
VeskTabBarController::~VeskTabBarController() { platform::NotificationCenter::defaultCenter().removeObserver(*this); }

void VeskTabBarController::viewDidLoad() {
    platform::TabBarController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    configTabBar();
    setContent();
    setNotification();
}

platform::FontPtr VeskTabBarController::getItemTitleFont(bool selected) {
    const platform::FontPtr base = selected ? veskFontOf(12, 12) : veskFontOf(9, 12);
    // The widest title at height 16; of equal widths the first in tab order.
    std::string widest;
    // Starting below zero lets the first title win even if it measures 0, so widest is set from
    // the table's first row.
    double widestWidth = -1;
    for (const Tab& tab : kTabs) {
        std::string title = localizedText(tab.titleKey);
        double width = textAutoWidthWithHeight(title, 16, base);
        if (width > widestWidth) {
            widest = std::move(title);
            widestWidth = width;
        }
    }
    // One size fits all five titles because it is fitted to the widest. On a screen 375 wide each
    // title may take (375 - 16 - 4) / 5 = 71.
    return getMaxFontWithWidth(widest, (VeskScreen::width() - 16 - 4) / 5, base);
}

void VeskTabBarController::configTabBar() {
    const auto& bar = tabBar();
    VeskAppearance::addShadowWithColor(*bar, colorWithHexString("#83848C"), 12, {0, 0}, 0.1);
    // A transparent background and shadow image: no hairline over the bar.
    auto clear = VeskImage::vesk_imageWithColor(platform::Color::clearColor(), {3, 3}, platform::kAllCorners, 0);

    // This is a copy, so the edits reach the bar only through the setters at the end.
    platform::TabBarAppearance appearance = bar->standardAppearance();
    appearance.backgroundColor = platform::Color::whiteColor();
    appearance.backgroundImage = clear;
    appearance.shadowImage = clear;
    appearance.normal.titleFont = getItemTitleFont(false);
    appearance.normal.titleColor = platform::Color::blackColor().withAlphaComponent(0.6);
    appearance.selected.titleFont = getItemTitleFont(true);
    appearance.selected.titleColor = colorWithHexString("#354AD8");
    bar->setStandardAppearance(appearance);
    // The scroll-edge state has its own appearance; giving it the same one keeps the bar's look
    // unchanged when content is scrolled to its edge.
    bar->setScrollEdgeAppearance(appearance);
}

platform::ViewControllerPtr VeskTabBarController::makeRoot(const Tab& tab) {
    // A string_view makes the comparisons below compare characters and not pointers.
    std::string_view name = tab.rootClassName;
    if (name == "VeskWorkoutListViewController") return platform::ViewController::make<VeskWorkoutListViewController>();
    if (name == "VeskCustomWorkoutListController") {
        return platform::ViewController::make<VeskCustomWorkoutListController>();
    }
    if (name == "VeskExerciseListViewController") {
        return platform::ViewController::make<VeskExerciseListViewController>();
    }
    if (name == "VeskReportViewController") return platform::ViewController::make<VeskReportViewController>();
    if (name == "VeskMineViewController") return platform::ViewController::make<VeskMineViewController>();
    // A row whose class name has no branch above still gets a tab, filled by a placeholder that
    // receives its title key and class name.
    return platform::ViewController::make<VeskTabPlaceholderViewController>(tab.titleKey, tab.rootClassName);
}

void VeskTabBarController::setContent() {
    std::vector<platform::ViewControllerPtr> stacks;
    for (const Tab& tab : kTabs) {
        auto root = makeRoot(tab);
        auto stack = platform::NavigationController::make<VeskBaseNavigationController>(root);
        // The item belongs to the stack, not to the root, because the stack is the tab bar
        // controller's direct child.
        stack->setTabBarItem(std::make_shared<platform::TabBarItem>(localizedText(tab.titleKey), imageNamed(tab.image),
                                                                    imageNamed(tab.selectedImage)));
        stacks.push_back(stack);
    }
    setViewControllers(std::move(stacks));
}

void VeskTabBarController::setNotification() {
    // shared_from_this requires that a shared pointer already owns the controller when its view
    // loads.
    auto self = std::static_pointer_cast<VeskTabBarController>(shared_from_this());
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver<VeskTabBarController>(
        self, "kGoToHistory", nullptr,
        [](VeskTabBarController& tabs, const platform::Notification&) { tabs.goToHistory(); });
    center.addObserver<VeskTabBarController>(
        self, "kGoTrainingVC", nullptr,
        [](VeskTabBarController& tabs, const platform::Notification&) { tabs.goTrainingVC(); });
    std::weak_ptr<VeskTabBarController> weak = self;
    // Observation starts after setContent, so installing the tabs does not count as leaving one.
    // The callback holds the controller weakly, since the controller itself stores the
    // observation.
    selectionObservation_ = selectedViewControllerProperty().observe(
        [weak](const platform::ViewControllerPtr& old, const platform::ViewControllerPtr&) {
            auto tabs = weak.lock();
            // Without a previous screen no tab was left, so there is nothing to check.
            if (!tabs || !old) return;
            // The root of the stack that was left decides.
            platform::ViewControllerPtr root = old;
            if (auto stack = std::dynamic_pointer_cast<platform::NavigationController>(old)) {
                // The front of the stack is its root, so leaving from a screen pushed on top of
                // the training list still counts. An empty stack gives null and is skipped below.
                root = stack->viewControllers().empty() ? nullptr : stack->viewControllers().front();
            }
            if (root && isFromTrain(root->className())) tabs->retryEndInterstitial();
        });
}

void VeskTabBarController::retryEndInterstitial() {
    auto& ads = WVAdCustomManager::shareAdManger();
    // Only a value of exactly 1 asks for the end interstitial; with any other value the tab change
    // passes without one.
    if (ads.finishAdShowed() == 1) ads.showEndInterstitial();
}

// Index 3 is the report row of kTabs, and index 0 below is the training row.
void VeskTabBarController::goToHistory() { setSelectedIndex(3); }
void VeskTabBarController::goTrainingVC() { setSelectedIndex(0); }

// Matches the roots of the first two tabs, training and custom; leaving any other tab does not
// retry the interstitial.
bool VeskTabBarController::isFromTrain(std::string_view className) {
    return className == "VeskWorkoutListViewController" || className == "VeskCustomWorkoutListController";
}
