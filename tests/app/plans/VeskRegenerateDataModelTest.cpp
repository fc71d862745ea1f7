// The search terms of the built-in plans: the term count and indexes of every plan, which terms ask for the
// same set of muscle tags, and the values of the terms that use the full form.
#include <gtest/gtest.h>

#include "app/plans/VeskRegenerateDataModel.h"

namespace {

using Tags = std::vector<std::string>;

// The expected number of terms for a built-in plan. Zero means a list that exists but is empty,
// which differs from an id that has no list at all.
struct TermCount {
    int64_t workoutId;
    size_t terms;
};

class VeskRegenerateTermLists : public ::testing::TestWithParam<TermCount> {};

TEST_P(VeskRegenerateTermLists, EachTermIsNumberedByItsPosition) {
    VeskRegenerateDataModel model;
    model.setWorkoutId(GetParam().workoutId);
    // ASSERT rather than EXPECT, as the next line dereferences the list.
    ASSERT_TRUE(model.termList());
    const auto& terms = *model.termList();
    ASSERT_EQ(terms.size(), GetParam().terms);
    for (size_t i = 0; i < terms.size(); ++i) {
        EXPECT_EQ(terms[i].index, int64_t(i));
        // needEqual is expected for plan 104 alone, and there for five of its six terms: the one
        // at index 3 must not have it.
        EXPECT_EQ(terms[i].needEqual, GetParam().workoutId == 104 && i != 3) << i;
        // A term needs at least one of its three lists filled, or it would have nothing to search
        // by.
        EXPECT_FALSE(terms[i].muscle_tag.empty() && terms[i].type_tag.empty() && terms[i].work_part.empty()) << i;
    }
}

// Plans 112 and 113 still have to pass the check that a list exists; with zero terms the loop over
// them does not run.
INSTANTIATE_TEST_SUITE_P(Plans, VeskRegenerateTermLists,
                         ::testing::Values(TermCount{101, 7}, TermCount{110, 7}, TermCount{111, 7},
                                           TermCount{104, 6}, TermCount{105, 6}, TermCount{107, 6},
                                           TermCount{108, 6}, TermCount{109, 6}, TermCount{102, 5},
                                           TermCount{103, 5}, TermCount{106, 5}, TermCount{112, 0},
                                           TermCount{113, 0}));

// 100 and 114 lie just outside the built-in range 101 to 113, and the third id is of the
// millisecond kind that custom plans carry. termList tells "no list" from "empty list", while
// termListOrEmpty gives both as empty.
TEST(VeskRegenerateDataModel, AnIdOutsideTheBuiltInPlansBuildsNoList) {
    for (int64_t id : {int64_t(100), int64_t(114), int64_t(1700000000000)}) {
        VeskRegenerateDataModel model;
        model.setWorkoutId(id);
        EXPECT_FALSE(model.termList()) << id;
        EXPECT_TRUE(model.termListOrEmpty().empty());
    }
}

TEST(VeskRegenerateDataModel, TheFullFormTermsKeepEveryListAndAskForOneSharedTag) {
    VeskRegenerateDataModel chest, shoulders, butt, abs;
    chest.setWorkoutId(102);
    shoulders.setWorkoutId(106);
    butt.setWorkoutId(109);
    abs.setWorkoutId(104);
    const auto& c = (*chest.termList())[0];
    EXPECT_EQ(c.muscle_tag, Tags{"12"});
    EXPECT_EQ(c.work_part, Tags{"4"});
    EXPECT_FALSE(c.needEqual);
    const auto& s = (*shoulders.termList())[3];
    EXPECT_EQ(s.muscle_tag, Tags{"26"});
    EXPECT_EQ(s.work_part, Tags{"2"});
    EXPECT_FALSE(s.needEqual);
    const auto& b = (*butt.termList())[4];
    EXPECT_EQ(b.muscle_tag, Tags{"5"});
    EXPECT_EQ(b.type_tag, Tags{"19"});
    // Vector equality compares the order too, so "9" before "10" would fail.
    EXPECT_EQ((*abs.termList())[4].muscle_tag, (Tags{"10", "9"}));
    EXPECT_EQ((*abs.termList())[3].muscle_tag, Tags{"8"});
    // The short forms of plan 104 pass index 0 and so ask for the same set.
    EXPECT_TRUE(abs.getDataWithTypeTags({"3"}).needEqual);
    // Together with the lines around it this shows that needEqual depends on the plan and the
    // index: 104 with index 0 gives true, 104 with index 3 gives false, and 102 gives false for
    // the same tag.
    EXPECT_FALSE(abs.getDataWithMuscleTags({"8"}, {}, {}, 3).needEqual);
    EXPECT_FALSE(chest.getDataWithMuscleTags({"8"}).needEqual);
}

}  // namespace
