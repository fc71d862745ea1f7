#include <gtest/gtest.h>

#include <map>

#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskActionModel.h"
#include "app/data/VeskActionSetType.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "tests/app/data/VeskDataFixture.h"

namespace {

// Barbell (24) is main equipment, 13 helper equipment, -1 the bodyweight item; "press" has a ratio.
class FixtureSources final : public VeskActionSetType::Sources {
public:
    std::optional<int64_t> equipmentItemType(int64_t itemId) const override {
        static const std::map<int64_t, int64_t> kinds{{24, 1}, {13, 2}, {-1, 0}};
        auto found = kinds.find(itemId);
        if (found == kinds.end()) return std::nullopt;
        return found->second;
    }
    double rmRatioWithActionTypeTag(const std::string& typeTag) const override { return typeTag == "press" ? 0.8 : 0; }
};

struct SetTypeCase {
    const char* name;
    bool custom;
    std::string unit;
    std::vector<std::string> mainEquipment;
    std::string typeTag;
    int64_t expected;
};

class VeskActionSetTypeRule : public ::testing::TestWithParam<SetTypeCase> {};

TEST_P(VeskActionSetTypeRule, FromTheEnglishEntry) {
    const auto& c = GetParam();
    VeskActionDetailModel english;
    english.isCustom = c.custom;
    english.unit = c.unit;
    english.mainqicai = c.mainEquipment;
    english.customfields = std::make_shared<VeskActionDetailCustomFieldModel>();
    english.customfields->type_tag = c.typeTag;
    EXPECT_EQ(VeskActionSetType::withEnglishEntry(&english, FixtureSources()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VeskActionSetTypeRule,
    ::testing::Values(SetTypeCase{"TimedBodyweight", false, "s", {}, "press", VeskActionSetType::kTimeOnly},
                      SetTypeCase{"TimedBarbell", false, "s", {"24"}, "press", VeskActionSetType::kWeightAndTime},
                      SetTypeCase{"Barbell", false, "", {"24"}, "press", VeskActionSetType::kWeightAndReps},
                      SetTypeCase{"EquipmentWithoutRatio", false, "", {"24"}, "plank", VeskActionSetType::kRepsOnly},
                      SetTypeCase{"NoTypeTag", false, "", {"24"}, "", VeskActionSetType::kRepsOnly},
                      SetTypeCase{"Bodyweight", false, "", {}, "press", VeskActionSetType::kRepsOnly},
                      SetTypeCase{"CustomBodyweightOnly", true, "", {}, "", VeskActionSetType::kRepsOnly},
                      SetTypeCase{
                          "CustomBarbellAndBodyweight", true, "", {"24", "-1"}, "", VeskActionSetType::kRepsOnly},
                      SetTypeCase{"CustomBarbell", true, "", {"24"}, "", VeskActionSetType::kWeightAndReps},
                      SetTypeCase{"CustomHelperOnly", true, "", {"13"}, "", VeskActionSetType::kRepsOnly},
                      SetTypeCase{"CustomUnknownItem", true, "", {"999"}, "", VeskActionSetType::kRepsOnly},
                      // A custom exercise has no timed types, whatever its unit says.
                      SetTypeCase{"CustomTimedBarbell", true, "s", {"24"}, "press", VeskActionSetType::kWeightAndReps}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VeskActionSetTypeRule, NoEnglishEntryIsRepsOnly) {
    EXPECT_EQ(VeskActionSetType::withEnglishEntry(nullptr, FixtureSources()), VeskActionSetType::kRepsOnly);
    // Also without custom fields.
    VeskActionDetailModel bare;
    bare.mainqicai = {"24"};
    EXPECT_EQ(VeskActionSetType::withEnglishEntry(&bare, FixtureSources()), VeskActionSetType::kRepsOnly);
}

class VeskActionSetTypeCatalogue : public VeskDataFixture {
protected:
    VeskActionSetTypeCatalogue() {
        writePackage({{"en", {exercise(10015, "Bench Press"), exercise(10112, "Plank", "s")}}});
    }
};

// The entry of a plan and the catalogue entry give one answer for an exercise that English lacks.
TEST_F(VeskActionSetTypeCatalogue, AnExerciseMissingFromEnglishIsRepsOnlyEverywhere) {
    VeskActionModel entry;
    entry.actionId = 20001;
    EXPECT_EQ(entry.actionSetType(), VeskActionSetType::kRepsOnly);

    VeskActionDetailModel detail;
    detail.ID = 20001;
    EXPECT_EQ(detail.getEnDetail(), nullptr);
    EXPECT_EQ(detail.actionSetType(), VeskActionSetType::kRepsOnly);
    EXPECT_EQ(VeskActionSetType::withActionId(20001), VeskActionSetType::kRepsOnly);
}

TEST_F(VeskActionSetTypeCatalogue, EntryAndCatalogueAgreeForKnownExercises) {
    auto& manager = VeskDataManager::sharedInstance();
    for (int64_t id : {10015, 10112}) {
        VeskActionModel entry;
        entry.actionId = id;
        auto detail = manager.getActionDetailModelWithID(std::to_string(id));
        ASSERT_TRUE(detail);
        EXPECT_EQ(entry.actionSetType(), detail->actionSetType()) << id;
        EXPECT_EQ(detail->actionSetType(),
                  VeskActionSetType::withEnglishEntry(manager.getEnActionDetailModelWithID(std::to_string(id)).get()));
    }
}

TEST_F(VeskActionSetTypeCatalogue, CustomBodyweightExerciseIsRepsOnly) {
    VeskCustomExerciseModel custom;
    custom.ID = 1700000000;
    custom.exerciseName = "Towel row";
    custom.equipment = "-1";
    ASSERT_TRUE(VeskDataManager::sharedInstance().globalHelper().save(custom));
    VeskDataManager::clearCache();
    VeskActionModel entry;
    entry.actionId = custom.ID;
    EXPECT_EQ(entry.actionSetType(), VeskActionSetType::kRepsOnly);
}

}  // namespace
