// The equipment choice screen headless on the manual clock: what loads and what a save stores, one shared
// item on every page that lists it and once in the strip, the strip's order and taps, back, the tabs and
// pages in both reading directions, and the saves of both types with what follows on the plans.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Setting/VeskSettingMyProfileViewController.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskEquipmentSelectController.h"
#include "app/plans/VeskRegenerateProcessController.h"
#include "app/plans/VeskTrainChangeAlertController.h"
#include "platform/foundation/Format.h"
#include "tests/app/plans/VeskPlanActionsFixture.h"

namespace {

using DM = VeskDataManager;
using Screen = VeskEquipmentSelectController;

std::vector<int64_t> idsOf(const VeskEquipmentModels& items) {
    std::vector<int64_t> ids;
    for (const auto& item : items) ids.push_back(item->itemid);
    return ids;
}

// Only the itemid is filled in, so the screen has to match what is stored with the equipment it
// offers by id alone.
void storeIds(const std::vector<int64_t>& ids) {
    std::vector<VeskEquipmentModel> items;
    for (int64_t id : ids) {
        VeskEquipmentModel item;
        item.itemid = id;
        items.push_back(item);
    }
    DM::setUserSelectEquipments(items);
}

std::vector<std::string> storedIds() { return DM::getUserSelectEquipmentIds(); }

class VeskEquipmentSelect : public VeskPlanActionsFixture {
protected:
    // The profile page at the root and the screen of that type pushed over it by the profile's row, or by code.
    std::shared_ptr<Screen> open(uint64_t type) {
        profile_ = platform::ViewController::make<VeskSettingMyProfileViewController>();
        stack_ = platform::NavigationController::make<platform::NavigationController>(profile_);
        platform::setRootViewController(window(), stack_);
        settle();
        // Type 1 goes through the profile's own row, so that the row's wiring is tested too. Other
        // types are pushed by code, with a block that collects the chosen options.
        if (type == 1) {
            tap("profile.available_equipments");
        } else {
            auto screen = platform::ViewController::make<Screen>();
            screen->type = type;
            screen->saveTypeBlock = [this](int64_t option) { options.push_back(option); };
            stack_->pushViewController(screen, true);
        }
        settle();
        auto screen = std::dynamic_pointer_cast<Screen>(top());
        // EXPECT is used because ASSERT cannot return from a function with a result. A wrong top
        // page gives a null pointer here, which the caller receives.
        EXPECT_TRUE(screen);
        return screen;
    }
    // The tab's button, as a tap on it (the row may have scrolled it out of view).
    void selectTab(Screen& screen, int64_t tab) {
        // Calls the tab view's handler with the button, so the tap works even for a tab outside
        // the visible part of the row.
        screen.tabView()->categoryTap(*screen.tabView()->btns()[size_t(tab)]);
        settle(1);
    }
    // Taps the row of the item on the tab's page (scrolled into view).
    void mark(Screen& screen, int64_t tab, int64_t itemid) {
        // The tab comes first, because a row can be tapped only on the page that is showing. The
        // tap toggles the item: marking one that is already selected removes it.
        selectTab(screen, tab);
        auto page = screen.listVC(tab);
        const auto& groups = page->equipmentGroups();
        for (size_t s = 0; s < groups.size(); ++s) {
            const auto& items = groups[s]->equipments();
            for (size_t r = 0; r < items.size(); ++r) {
                if (items[r]->itemid != itemid) continue;
                const platform::IndexPath path{int64_t(s), int64_t(r)};
                // The table has cells only for rows near the visible part, so the row is scrolled
                // in before its cell is asked for, and without animation so that it is in place at
                // once.
                page->contentView()->scrollToRowAtIndexPath(path, platform::TableViewScrollPosition::Middle, false);
                settle();
                ASSERT_TRUE(driver().tap(page->contentView()->cellForRowAtIndexPath(path))) << itemid;
                settle();
                return;
            }
        }
        // Reached when no group on the page lists the item; the test then fails with the id and
        // the tab instead of passing without a tap.
        ADD_FAILURE() << "item " << itemid << " not on tab " << tab;
    }
    static int64_t selectedTab(const Screen& screen) {
        const auto& tabs = screen.tabView()->btns();
        for (size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i]->isSelected()) return int64_t(i);
        // Minus one means that no tab is selected, which cannot be mistaken for tab 0.
        return -1;
    }
    static double pageOffset(const Screen& screen) { return screen.containerView()->contentOffset().x; }
    static std::vector<int64_t> tabsHolding(const Screen& screen, int64_t itemid) {
        std::vector<int64_t> tabs;
        // A probe with just the id is enough for the lookup. The tabs come back in ascending
        // order, so element 0 is the first tab that holds the item.
        VeskEquipmentModel item;
        item.itemid = itemid;
        for (int64_t t = 0; t < Screen::kTabCount; ++t)
            if (screen.equipmentIsInlistWithIndex(t, item)) tabs.push_back(t);
        return tabs;
    }
    // The first popular item that is also on a group's tab, and that tab.
    static std::pair<int64_t, int64_t> popularWithGroup(const Screen& screen) {
        for (const auto& item : screen.tabModels()[0]->groups()[0]->equipments()) {
            auto tabs = tabsHolding(screen, item->itemid);
            // The item comes from tab 0, so tabs[0] is 0 and tabs[1] is the first other tab
            // listing it. Without such an item the result is {0, -1}, which the caller must check
            // before using the tab.
            if (tabs.size() >= 2) return {item->itemid, tabs[1]};
        }
        return {0, -1};
    }

    std::shared_ptr<VeskSettingMyProfileViewController> profile_;
    std::vector<int64_t> options;
};

TEST_F(VeskEquipmentSelect, StoredIdsThatAreNotOfferedAreDroppedAndTheSaveWritesTheRest) {
    // Two offered ids between two that are not: -1 and 99999 drop out, and 24 and 13 keep their
    // stored order rather than being sorted.
    storeIds({-1, 24, 99999, 13});
    auto screen = open(1);
    EXPECT_EQ(idsOf(screen->selectEquipments()), (std::vector<int64_t>{24, 13}));
    EXPECT_EQ(screen->selectedView()->countLabel()->text(),
              platform::formatRuntime(localizedText("x_selected"), {std::string("2")}));
    EXPECT_EQ(screen->selectedView()->listView()->numberOfItemsInSection(0), 2);
    EXPECT_EQ(sent("profile_equipment_show"), "");
    EXPECT_EQ(screen->nextButton()->titleForState(platform::kControlStateNormal), "UPDATE");
    EXPECT_FALSE(screen->chooseButton()->isHidden());
    keepPNG("plans-equipment-profile");
    // The count so far is kept, so the check below measures just what the save adds.
    const int refreshes = notices["kRefreshReportVC"];
    tap("equipmentSelect.next");
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"24", "13"}));
    EXPECT_FALSE(DM::getUserIsUsingDefaultEquipment());
    EXPECT_EQ(notices["kWorkoutEdited"], 1);
    EXPECT_EQ(notices["kRefreshReportVC"], refreshes + 1) << "the profile page below reloaded";
    EXPECT_EQ(top(), profile_);
    EXPECT_GT(DM::getUserUpdateSettingTime(), 0);
    EXPECT_FALSE(presented());
    // Without the update-all check the save changes the equipment but leaves the built-in plans as
    // they were.
    for (int64_t id : builtInIds()) EXPECT_EQ(stored(id)->regeneratedTime, 0) << "nothing regenerated";
}

TEST_F(VeskEquipmentSelect, AMarkShowsOnEveryPageListingTheItemAndTheStripKeepsItsOrder) {
    storeIds({13, 24});
    auto screen = open(1);
    const auto [popular, groupTab] = popularWithGroup(*screen);
    ASSERT_GE(groupTab, 1);
    // If the popular item is one of the stored ones, the first mark takes it out and the next puts
    // it back at the end. Either way it ends up as the newest mark.
    const bool wasStored = popular == 13 || popular == 24;
    if (wasStored) mark(*screen, 0, popular);  // start from the item unmarked
    mark(*screen, 0, popular);
    // The item is fetched from each page on its own, so that the two pointers can be compared.
    // Equal ids would not be enough: two copies could hold different isSelected values.
    VeskEquipmentModelPtr onPopular, onGroup;
    for (const auto& g : screen->listVC(0)->equipmentGroups())
        for (const auto& e : g->equipments())
            if (e->itemid == popular) onPopular = e;
    for (const auto& g : screen->listVC(groupTab)->equipmentGroups())
        for (const auto& e : g->equipments())
            if (e->itemid == popular) onGroup = e;
    ASSERT_TRUE(onPopular && onGroup);
    EXPECT_EQ(onPopular, onGroup) << "one object on both pages";
    EXPECT_TRUE(onGroup->isSelected);
    auto ids = idsOf(screen->selectEquipments());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), popular), 1);
    EXPECT_EQ(ids.back(), popular) << "a new mark goes last";

    // Unmarking the first stored item removes it wherever it stands; the save keeps the strip's order.
    const int64_t first = ids.front();
    auto tabs = tabsHolding(*screen, first);
    ASSERT_FALSE(tabs.empty());
    mark(*screen, tabs[0], first);
    ids = idsOf(screen->selectEquipments());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), first), 0);
    EXPECT_EQ(screen->selectedView()->listView()->numberOfItemsInSection(0), int64_t(ids.size()));
    tap("equipmentSelect.next");
    // The expected list is built from the strip and not from the order of the tabs, so a save that
    // sorted the items would fail.
    std::vector<std::string> expected;
    for (int64_t id : ids) expected.push_back(std::to_string(id));
    EXPECT_EQ(storedIds(), expected);
}

TEST_F(VeskEquipmentSelect, SavingNothingStoresAnEmptyListAndBackStoresNothing) {
    storeIds({24});
    auto screen = open(1);
    mark(*screen, tabsHolding(*screen, 24)[0], 24);
    EXPECT_TRUE(screen->selectEquipments().empty());
    tap("equipmentSelect.back");
    EXPECT_EQ(storedIds(), std::vector<std::string>{"24"}) << "back stores nothing";
    EXPECT_EQ(notices["kWorkoutEdited"], 0);

    screen = open(1);
    // Back kept 24 in the store, so the reopened screen has it selected again and this tap unmarks
    // it once more. This time it is saved, and the empty choice must replace the old list.
    mark(*screen, tabsHolding(*screen, 24)[0], 24);
    tap("equipmentSelect.next");
    EXPECT_TRUE(storedIds().empty());
}

TEST_F(VeskEquipmentSelect, AStripTapScrollsTheVisiblePageOrSwitchesToTheFirstTabHoldingTheItem) {
    storeIds({});
    auto screen = open(1);
    settle();
    // An item of tab 0 and one only on a later tab.
    const int64_t popular = screen->tabModels()[0]->groups()[0]->equipments().back()->itemid;
    int64_t later = 0;
    for (const auto& item : screen->equipments()) {
        auto tabs = tabsHolding(*screen, item->itemid);
        // The item's first tab must be 2 or higher, so it is neither on the visible tab 0 nor on
        // its neighbour, and the strip tap really has to change the page.
        if (!tabs.empty() && tabs[0] >= 2) {
            later = item->itemid;
            break;
        }
    }
    ASSERT_NE(later, 0);
    mark(*screen, 0, popular);
    mark(*screen, tabsHolding(*screen, later)[0], later);
    selectTab(*screen, 0);
    // Marking scrolled this page already; without the reset the later check for an offset above 0
    // could pass with no scroll from the strip.
    screen->listVC(0)->contentView()->setContentOffset({0, 0});
    settle(1);
    EXPECT_EQ(pageOffset(*screen), 0);

    // Strip positions follow the order of marking: 0 is the popular item and 1 the later one.
    tap("equipmentStrip.item.0");
    settle(1);
    EXPECT_EQ(pageOffset(*screen), 0) << "the visible page holds it";
    EXPECT_GT(screen->listVC(0)->contentView()->contentOffset().y, 0);
    for (int64_t t = 1; t < Screen::kTabCount; ++t)
        EXPECT_EQ(screen->listVC(t)->contentView()->contentOffset().y, 0) << "only the visible page scrolls";

    tap("equipmentStrip.item.1");
    settle(1);
    const int64_t target = tabsHolding(*screen, later)[0];
    EXPECT_EQ(selectedTab(*screen), target);
    EXPECT_NEAR(pageOffset(*screen), double(target) * VeskScreen::width(), 0.5);
}

TEST_F(VeskEquipmentSelect, TabsAndDragsSelectPagesAndTheyMirrorInRightToLeft) {
    for (const char* language : {"en", "ar"}) {
        setAppLanguage(language);
        // The direction is applied after the language and before the screen is built, since the
        // pages are laid out for the direction in force.
        RBInternationalHandler::applyViewDirection();
        const bool rtl = std::string(language) == "ar";
        const double width = VeskScreen::width();
        auto screen = open(1);
        settle(0.2);
        // In right-to-left the pages lie in reverse, so tab t sits at (4 - t) widths: tab 0 at 4,
        // tab 1 at 3 and tab 2 at 2.
        EXPECT_NEAR(pageOffset(*screen), rtl ? 4 * width : 0, 0.5) << language << ": tab 0 shows first";
        const auto page0 = frameOf(*screen->listVC(0)->view());
        EXPECT_NEAR(page0.minX(), 0, 0.5) << language;
        if (rtl) keepPNG("plans-equipment-profile-rtl");

        tap("equipmentTabs.tab.1");
        settle(1);
        EXPECT_NEAR(pageOffset(*screen), (rtl ? 3 : 1) * width, 0.5) << language;
        // A tab tap must leave the flag false although the pages moved; the drag below sets it.
        EXPECT_FALSE(screen->isScroll());

        // The finger moves by 0.6 of the width towards the side where the current page leaves:
        // left in English, right in Arabic. Both lead to the next tab.
        driver().drag(platform::ViewQuery::identifier("equipmentSelect.pages"), {rtl ? width * 0.6 : -width * 0.6, 0});
        settle(1);
        EXPECT_TRUE(screen->isScroll());
        // Tab 2 is the middle page, so its offset is two widths in both directions.
        EXPECT_NEAR(pageOffset(*screen), (rtl ? 2 : 2) * width, 0.5) << language;
        EXPECT_EQ(selectedTab(*screen), 2) << language;
        tap("equipmentSelect.back");
    }
}

TEST_F(VeskEquipmentSelect, InRightToLeftAFullStripStartsWithTheFirstItemAtTheRight) {
    std::vector<int64_t> ids;
    for (const auto& item : DM::getEquipmentsVeskUsed()) {
        // Eight items are stored so that the strip is wider than the list, the case in which its
        // starting position matters.
        if (ids.size() < 8) ids.push_back(item.itemid);
    }
    storeIds(ids);
    setAppLanguage("ar");
    RBInternationalHandler::applyViewDirection();
    auto screen = open(1);
    settle(0.2);
    const auto& list = screen->selectedView()->listView();
    auto first = list->cellForItemAtIndexPath({0, 0});
    ASSERT_TRUE(first);
    EXPECT_NEAR(frameOf(*first).maxX(), frameOf(*list).maxX(), 0.5);
    // A new mark keeps the row where it stands.
    for (const auto& item : screen->equipments()) {
        // Items already in the strip are skipped, because marking one of them would remove it
        // instead of adding a ninth.
        if (std::find(ids.begin(), ids.end(), item->itemid) != ids.end()) continue;
        mark(*screen, tabsHolding(*screen, item->itemid)[0], item->itemid);
        break;
    }
    EXPECT_EQ(screen->selectEquipments().size(), ids.size() + 1);
    // The cell is asked for again, since a change to the strip may have given the first position
    // another cell.
    first = list->cellForItemAtIndexPath({0, 0});
    ASSERT_TRUE(first);
    EXPECT_NEAR(frameOf(*first).maxX(), frameOf(*list).maxX(), 0.5);
}

TEST_F(VeskEquipmentSelect, TypeTwoAsksFirstAndACancelStoresNothing) {
    storeIds({24});
    auto screen = open(2);
    EXPECT_EQ(sent("workout_equipment_show"), "");
    EXPECT_TRUE(screen->chooseButton()->isHidden());
    EXPECT_EQ(screen->nextButton()->titleForState(platform::kControlStateNormal), "NEXT");
    // A second item beside the stored 24 gives the screen an unsaved change, so a store that
    // happened too early would show in storedIds().
    mark(*screen, 0, screen->tabModels()[0]->groups()[0]->equipments()[1]->itemid);
    tap("equipmentSelect.next");
    ASSERT_TRUE(std::dynamic_pointer_cast<VeskTrainChangeAlertController>(presented()));
    keepPNG("plans-equipment-plan-change");
    tap("planChange.cancel");
    settle(1);
    EXPECT_EQ(storedIds(), std::vector<std::string>{"24"});
    EXPECT_EQ(top(), screen);
    EXPECT_TRUE(options.empty());

    // Cancel kept the marks on the screen, so the second attempt needs no new one and stores both
    // items.
    tap("equipmentSelect.next");
    tap("planChange.option.1");
    tap("planChange.save");
    settle(1);
    EXPECT_EQ(storedIds().size(), 2u);
    EXPECT_EQ(options, std::vector<int64_t>{1});
    EXPECT_EQ(sent("workout_equipment_save"), "2");
    EXPECT_EQ(top(), profile_);
    EXPECT_EQ(notices["kWorkoutEdited"], 0) << "the plan's page follows the answer";
}

TEST_F(VeskEquipmentSelect, TheUpdateAllCheckRegeneratesTheBuiltInPlansBehindTheProgressPage) {
    // A separate copy read before the save, so the stored plan can be compared with it afterwards.
    const auto fiveByFive = stored(112);
    storeIds({24});
    auto screen = open(1);
    tap("equipmentSelect.updateAll");
    EXPECT_TRUE(screen->chooseButton()->isSelected());
    tap("equipmentSelect.next");
    auto progress = std::dynamic_pointer_cast<VeskRegenerateProcessController>(presented());
    ASSERT_TRUE(progress);
    settle();
    const int64_t stamp = DM::getUserUpdateSettingTime();
    EXPECT_GT(stamp, 0);
    ASSERT_GT(builtInIds().size(), 3u);
    for (int64_t id : builtInIds()) {
        // Plans with ids below 112 must carry a time no older than the save. Plan 112 is checked
        // separately below and must keep both its time and its data.
        if (id < 112) {
            EXPECT_GE(stored(id)->regeneratedTime, stamp) << id;
        }
    }
    EXPECT_EQ(stored(112)->regeneratedTime, fiveByFive->regeneratedTime);
    EXPECT_EQ(stored(112)->data, fiveByFive->data);
    EXPECT_EQ(notices["kWorkoutEdited"], 1) << "after the work";
    EXPECT_EQ(top(), screen) << "until the progress page ends";
    // Taken while the progress page is still up, so the refresh counted below is the one that
    // comes with the return to the profile.
    const int refreshes = notices["kRefreshReportVC"];
    // Waits in steps of half a second, at most 30 of them or 15 seconds of manual clock, and stops
    // as soon as nothing is presented. The extra settle() lets the pop to the profile finish.
    for (int i = 0; i < 30 && presented(); ++i) settle();
    settle();
    EXPECT_EQ(top(), profile_);
    EXPECT_EQ(notices["kRefreshReportVC"], refreshes + 1);
    EXPECT_EQ(notices["kWorkoutEdited"], 1);
}

}  // namespace
