/*
 * Checks the record made by withAction from an exercise, a set index and a field code, where 0
 * stands for weight, 1 for repetitions and 2 for duration. The same exercise is passed with
 * different codes to show that flags of the other fields stay false.
 */
#include <gtest/gtest.h>

#include "app/Train/Logger/View/VeskActionSetValueChangeModel.h"
#include "app/data/VeskActionModel.h"
#include "tests/app/Train/Logger/View/VeskSetRowFixture.h"

namespace {

using Record = VeskActionSetValueChangeModel;

class VeskActionSetValueChangeModelTest : public VeskSetRowFixture {
protected:
    static std::shared_ptr<VeskActionModel> exercise(std::initializer_list<double> weights) {
        auto e = std::make_shared<VeskActionModel>();
        e->actionId = 10030;
        // The sets differ in weight alone; repetitions are 8 throughout, so the same-repetitions
        // flag holds for whatever weights a test passes.
        for (double w : weights) {
            auto set = makeSet(w, 8);
            // With an origin weight of 60, {60, 60, 60} counts as both same and default, while a
            // single 65 has to drop both flags.
            set->originWeight = 60;
            e->roundList.push_back(set);
        }
        return e;
    }
};

TEST_F(VeskActionSetValueChangeModelTest, StartsWithEveryFlagCleared) {
    Record record;
    EXPECT_EQ(record.changeType(), 0);
    EXPECT_EQ(record.index(), 0);
    EXPECT_FALSE(record.isAllWeightSame() || record.isAllWeightDefault() || record.isFirstValueChange() ||
                 record.isAllRepsSame() || record.isAllRepsDefault() || record.isAllDurationSame() ||
                 record.isAllDurationDefault());
}

TEST_F(VeskActionSetValueChangeModelTest, FillsOnlyTheFlagsOfTheEditedField) {
    auto e = exercise({60, 60, 60});
    // Marks a weight change and leaves the repetitions flag alone, so isFirstValueChange has to
    // differ between the two edits below.
    e->roundList[0]->isWeightChanged = true;

    Record weight = Record::withAction(*e, 0, 0);
    EXPECT_EQ(weight.changeType(), 0);
    EXPECT_TRUE(weight.isAllWeightSame());
    EXPECT_TRUE(weight.isAllWeightDefault());
    EXPECT_TRUE(weight.isFirstValueChange()) << "the first set's weight change not yet written";
    EXPECT_FALSE(weight.isAllRepsSame());

    Record reps = Record::withAction(*e, 2, 1);
    EXPECT_EQ(reps.index(), 2);
    EXPECT_TRUE(reps.isAllRepsSame());
    EXPECT_FALSE(reps.isFirstValueChange()) << "a repetitions edit reads the repetitions flag";
    EXPECT_FALSE(reps.isAllWeightSame());

    Record time = Record::withAction(*e, 1, 2);
    EXPECT_TRUE(time.isAllDurationSame());
    EXPECT_FALSE(time.isAllRepsSame());

    EXPECT_FALSE(Record::withAction(*exercise({60, 60, 65}), 0, 0).isAllWeightSame());
    EXPECT_FALSE(Record::withAction(*exercise({60, 60, 65}), 0, 0).isAllWeightDefault());
}

}  // namespace
