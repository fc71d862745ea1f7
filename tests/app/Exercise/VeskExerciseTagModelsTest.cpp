/*
 * Checks tag and part numbers against their names, mostly at the edges and gaps of the tables. A
 * muscle or type tag without an entry leaves its name unset, while a body part without one returns
 * an empty string.
 */
#include <gtest/gtest.h>

#include "app/Exercise/VeskBodyPartModel.h"
#include "app/Exercise/VeskMuscleTagModel.h"
#include "app/Exercise/VeskTypeTagModel.h"

TEST(VeskExerciseTagModels, NameTheTagsOfTheirTables) {
    EXPECT_EQ(VeskMuscleTagModel::initWithTag(1).name, "GluteusMaximus");
    EXPECT_EQ(VeskMuscleTagModel::initWithTag(29).name, "FullBody");
    EXPECT_EQ(VeskMuscleTagModel::initWithTag(29).muscleTag, 29);
    EXPECT_FALSE(VeskMuscleTagModel::initWithTag(0).name);
    EXPECT_FALSE(VeskMuscleTagModel::initWithTag(30).name);

    // Type tag 0 has an entry whose name is the empty string; that differs from 27, 49 and -1,
    // where the name is unset.
    EXPECT_EQ(VeskTypeTagModel::initWithTag(0).name, "");
    EXPECT_EQ(VeskTypeTagModel::initWithTag(26).name, "PalmDownCurl");
    EXPECT_FALSE(VeskTypeTagModel::initWithTag(27).name);
    EXPECT_EQ(VeskTypeTagModel::initWithTag(28).name, "Plank");
    EXPECT_EQ(VeskTypeTagModel::initWithTag(48).name, "RenegadeRow");
    EXPECT_FALSE(VeskTypeTagModel::initWithTag(49).name);
    EXPECT_FALSE(VeskTypeTagModel::initWithTag(-1).name);
}

TEST(VeskExerciseTagModels, BodyPartsWithoutANameHaveAnEmptyKey) {
    for (int64_t part : {0, 11, 15, 19, 21, -1}) EXPECT_EQ(VeskBodyPartModel::initWithPart(part).name(), "") << part;
    EXPECT_EQ(VeskBodyPartModel::initWithPart(2).name(), "shoulder_singular");
    EXPECT_EQ(VeskBodyPartModel::initWithPart(20).name(), "Upper Body");
}
