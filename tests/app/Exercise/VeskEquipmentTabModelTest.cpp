/*
 * Checks how the equipment tabs, and the groups inside them, are derived from one list of items:
 * which groups a tab lists, which items a group shows and in what order, and that the results are
 * shared and kept. The fixture loads the items in use before each test, and the tabs and groups
 * are built over that list or a filtered copy of it. Two parameter tables pin fixed contents, and
 * the other tests check rules that span groups or repeated reads.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Exercise/VeskEquipmentTabModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextSearch.h"
#include "tests/app/Exercise/VeskExerciseListUiFixture.h"

namespace {

std::vector<int64_t> idsOf(const VeskEquipmentModels& items) {
    std::vector<int64_t> ids;
    for (const auto& item : items) ids.push_back(item->itemid);
    return ids;
}

std::vector<int64_t> typesOf(const std::vector<VeskEquipmentGroupModelPtr>& groups) {
    std::vector<int64_t> types;
    for (const auto& group : groups) types.push_back(group->type);
    return types;
}

class VeskEquipmentTabModelTest : public VeskExerciseListUiFixture {
protected:
    void SetUp() override {
        VeskExerciseListUiFixture::SetUp();
        // Group and item names are shown in the app language, and the name sort follows them, so
        // the expected orders below hold for English.
        setAppLanguage("en");
        items = sharedEquipmentModels(VeskDataManager::getEquipmentsVeskUsed());
    }
    VeskEquipmentModels items;
};

struct TabCase {
    int64_t tab;
    std::vector<int64_t> groups;
    std::string name;
};

class VeskEquipmentTabTable : public VeskEquipmentTabModelTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(VeskEquipmentTabTable, ListsItsGroupsInOrderUnderItsName) {
    auto tab = VeskEquipmentTabModel::initWithType(GetParam().tab, items);
    EXPECT_EQ(typesOf(tab->groups()), GetParam().groups);
    EXPECT_EQ(tab->name(), GetParam().name);
    // The elements are pointers, so equality means the group carries the very same item objects in
    // the same order, not copies with equal ids.
    for (const auto& group : tab->groups()) EXPECT_EQ(group->allEquipments, items);
}

// Groups 2 to 10 are spread over tabs 1 to 4 once each, and tab 3 shows that their order need not
// be numeric. A tab number outside 0 to 4, such as 7 or -1, gives no groups and an empty name.
INSTANTIATE_TEST_SUITE_P(Tabs, VeskEquipmentTabTable,
                         ::testing::Values(TabCase{0, {1}, "Popular"}, TabCase{1, {2}, "Free weights"},
                                           TabCase{2, {3, 4}, "Bars & benches"},
                                           TabCase{3, {9, 8, 6, 7, 5}, "Machines"}, TabCase{4, {10}, "Other"},
                                           TabCase{7, {}, ""}, TabCase{-1, {}, ""}));

struct GroupCase {
    int64_t type;
    std::vector<int64_t> ids;  // in display order
    std::string name;
};

class VeskEquipmentGroupTable : public VeskEquipmentTabModelTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(VeskEquipmentGroupTable, ListsItsItemsInDisplayOrder) {
    auto group = VeskEquipmentGroupModel::initWithType(GetParam().type, items);
    EXPECT_EQ(idsOf(group->equipments()), GetParam().ids);
    EXPECT_EQ(group->name(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, VeskEquipmentGroupTable,
    ::testing::Values(
        // Group 1 keeps its table order whatever the names.
        GroupCase{1, {24, 13, 25, 47, 35, 54, 51, 28, 29, 27, 57, 42, 44, 82, 37, 40, 39, 81}, "Popular"},
        // Barbell, Dumbbell, EZ curl bar, Kettlebell.
        GroupCase{2, {24, 13, 34, 33}, "Free weights"},
        GroupCase{4, {40, 36, 35, 37, 38, 39, 41}, "Benches"},
        GroupCase{10, {81, 79, 80, 71, 82}, "Other"}, GroupCase{0, {}, ""}, GroupCase{11, {}, ""}));

// Group 1 is left out because it repeats items of the others, for example 24 and 13 from group 2.
TEST_F(VeskEquipmentTabModelTest, GroupsTwoToTenHoldEveryItemInUseOnceEachSortedByUpperCasedName) {
    std::vector<int64_t> all;
    for (int64_t type = 2; type <= 10; ++type) {
        auto group = VeskEquipmentGroupModel::initWithType(type, items);
        const auto& shown = group->equipments();
        // An id in the group's table with no matching item would be skipped and make the shown
        // list shorter than the table.
        EXPECT_EQ(shown.size(), group->equipmentIds().size()) << type;
        // Comparing neighbours is enough to prove the whole order, and equal names are allowed.
        for (size_t i = 1; i < shown.size(); ++i)
            EXPECT_LE(platform::text::compareUnits(platform::text::uppercase(shown[i - 1]->showName()),
                                                   platform::text::uppercase(shown[i]->showName())),
                      0)
                << type;
        for (const auto& item : shown) all.push_back(item->itemid);
    }
    auto used = idsOf(items);
    // Sorting both sides removes the group order but keeps duplicates, so an item missing from the
    // groups or held by two of them makes the lists differ.
    std::sort(all.begin(), all.end());
    std::sort(used.begin(), used.end());
    EXPECT_EQ(all, used);
    EXPECT_EQ(all.size(), 47u);
}

// Item 24 heads both groups, so without it 13 moves up to first place in each and the rest keep
// their order.
TEST_F(VeskEquipmentTabModelTest, AMissingItemIsSkippedWithoutAGap) {
    VeskEquipmentModels without;
    std::copy_if(items.begin(), items.end(), std::back_inserter(without), [](const auto& i) { return i->itemid != 24; });
    auto popular = VeskEquipmentGroupModel::initWithType(1, without);
    auto free = VeskEquipmentGroupModel::initWithType(2, without);
    EXPECT_EQ(idsOf(popular->equipments()),
              (std::vector<int64_t>{13, 25, 47, 35, 54, 51, 28, 29, 27, 57, 42, 44, 82, 37, 40, 39, 81}));
    EXPECT_EQ(idsOf(free->equipments()), (std::vector<int64_t>{13, 34, 33}));
}

TEST_F(VeskEquipmentTabModelTest, TabsShareTheHostsItemsSoAMarkShowsOnEveryTab) {
    auto popular = VeskEquipmentTabModel::initWithType(0, items);
    auto free = VeskEquipmentTabModel::initWithType(1, items);
    auto barbell = popular->groups()[0]->equipments()[0];
    ASSERT_EQ(barbell->itemid, 24);
    barbell->isSelected = true;
    const auto& listed = free->groups()[0]->equipments();
    auto found = std::find_if(listed.begin(), listed.end(), [](const auto& i) { return i->itemid == 24; });
    ASSERT_NE(found, listed.end());
    // Compares addresses: an equal copy would not carry the mark from one tab to the other.
    EXPECT_EQ(found->get(), barbell.get());
    EXPECT_TRUE((*found)->isSelected);
}

TEST_F(VeskEquipmentTabModelTest, DerivedListsAreBuiltOnceAndKept) {
    auto tab = VeskEquipmentTabModel::initWithType(1, items);
    auto group = tab->groups()[0];
    auto shown = idsOf(group->equipments());
    // Both lists were read before their sources are emptied. A list worked out again now would
    // have no items to draw on, and a rebuilt tab would hand out a different group object.
    tab->allEquipments.clear();
    group->allEquipments.clear();
    EXPECT_EQ(tab->groups()[0], group);
    EXPECT_EQ(idsOf(group->equipments()), shown);
}

}  // namespace
