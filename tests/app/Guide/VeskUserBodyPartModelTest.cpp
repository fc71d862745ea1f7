#include <gtest/gtest.h>

#include <filesystem>

#include "app/Guide/VeskUserBodyPartModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/FileManager.h"
#include "tests/app/data/VeskDataFixture.h"

namespace {

namespace fs = std::filesystem;

class VeskUserBodyPartModelTest : public VeskDataFixture {
protected:
    void writeTable(const std::string& folder, const std::string& text) {
        fs::create_directories(bundle() / (folder + ".lproj"));
        ASSERT_TRUE(
            platform::FileManager::writeText((bundle() / (folder + ".lproj") / "Localizable.strings").string(), text));
    }
    void SetUp() override {
        writeEmptyProfile();
        writeTable("en", "\"full_body\" = \"full body\";\n\"leg\" = \"legs\";\n");
        writeTable("de", "\"leg\" = \"beine\";\n\"full_body\" = \"full_body\";\n");
    }
};

TEST_F(VeskUserBodyPartModelTest, EachPartHasItsPlanDrawingAndImages) {
    struct Case {
        int64_t part;
        int64_t workoutType;
        int64_t partProperty;
        std::optional<std::string> front, back;
    };
    VeskDataManager::updateUserGender(2);
    const Case cases[] = {
        {1, 105, 2, "img_woman_arm_a", "img_woman_arm_b"},
        {2, 106, 2, "img_woman_shoulder", "img_woman_shoulder_b"},
        {3, 103, 1, std::nullopt, "img_woman_back"},
        {4, 102, 0, "img_woman_chest", std::nullopt},
        {5, 104, 0, "img_woman_abs", std::nullopt},
        {6, 109, 1, std::nullopt, "img_woman_butt"},
        {7, 111, 2, "img_woman_leg", "img_woman_leg_b"},
        {8, 101, 2, std::nullopt, std::nullopt},
        {9, 0, 2, std::nullopt, std::nullopt},
        {10, 0, 2, std::nullopt, std::nullopt},
        {20, 107, 2, "img_woman_upper", "img_woman_upper_b"},
    };
    for (const auto& c : cases) {
        auto m = VeskUserBodyPartModel::initWithPart(c.part);
        EXPECT_EQ(m.part, c.part);
        EXPECT_EQ(m.workoutType, c.workoutType) << c.part;
        EXPECT_EQ(m.partProperty, c.partProperty) << c.part;
        EXPECT_EQ(m.positiveIconName, c.front) << c.part;
        EXPECT_EQ(m.backIconName, c.back) << c.part;
        EXPECT_FALSE(m.isSelected);
    }
}

TEST_F(VeskUserBodyPartModelTest, LegPlanAndImageNamesFollowTheGender) {
    EXPECT_EQ(VeskUserBodyPartModel::initWithPart(7).workoutType, 111);  // not answered
    EXPECT_EQ(VeskUserBodyPartModel::initWithPart(7).positiveIconName, "img_gender_leg");
    VeskDataManager::updateUserGender(1);
    EXPECT_EQ(VeskUserBodyPartModel::initWithPart(7).workoutType, 110);
    EXPECT_EQ(VeskUserBodyPartModel::initWithPart(1).backIconName, "img_man_arm_b");
    EXPECT_EQ(VeskUserBodyPartModel::initWithPart(7, 2).workoutType, 111);
}

TEST_F(VeskUserBodyPartModelTest, NamesComeFromTheStringTables) {
    // English is the app language: its text, capitalised.
    setAppLanguage("en");
    EXPECT_EQ(VeskUserBodyPartModel::initWithPart(7).name, "Legs");
    EXPECT_EQ(VeskUserBodyPartModel::initWithPart(8).name, "Full Body");
    // German has a text for leg; for full body only the key, so the English text is used as it stands.
    setAppLanguage("de");
    EXPECT_EQ(VeskUserBodyPartModel::initWithPart(7).name, "Beine");
    EXPECT_EQ(VeskUserBodyPartModel::initWithPart(8).name, "full body");
    EXPECT_EQ(VeskUserBodyPartModel::initWithPart(4).name, "chest");  // missing everywhere: the key
}

TEST_F(VeskUserBodyPartModelTest, AnUnknownPartShowsNowhere) {
    auto m = VeskUserBodyPartModel::initWithPart(42, 1);
    EXPECT_EQ(m.part, 42);
    EXPECT_EQ(m.name, "");
    EXPECT_EQ(m.workoutType, 0);
    EXPECT_EQ(m.partProperty, -10);
    EXPECT_EQ(m.positiveIconName, "img_man_");
    EXPECT_EQ(m.backIconName, "img_man_");
}

}  // namespace
