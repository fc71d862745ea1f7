/*
 * Splits exercise rows into titled groups and checks the titles and the order inside them. Without
 * a keyword the recent group comes first, then a group for each index letter found, then "#" for
 * names without a letter. With a keyword there are two groups, the recent one and the search
 * results, the latter ranked by how well a row matches. Rows and context are made by hand, so the
 * tests need no app data and share no state. The function that finds a name's index letter is also
 * tested by itself.
 */
#include <gtest/gtest.h>

#include "app/Exercise/VeskExerciseListGrouping.h"
#include "tests/app/Exercise/VeskExerciseRowFactory.h"

namespace {

VeskExerciseListModelPtr row(int64_t id, const std::string& name, const std::string& parts = "", bool hot = false) {
    return makeExerciseRow(id, name, parts, hot);
}

// Recent ids are numbers given newest first, popular ids are texts. The defaults describe a user
// with no history, no popular list and app language 1.
VeskExerciseGroupingContext context(std::vector<int64_t> recent = {}, std::vector<std::string> hot = {},
                                    int64_t language = 1) {
    VeskExerciseGroupingContext c;
    c.recentIds = std::move(recent);
    c.hotIds = std::move(hot);
    c.appLanguage = language;
    c.recentTitle = "RECENT";
    c.searchTitle = "SEARCH RESULTS";
    return c;
}

std::vector<std::string> titles(const VeskExerciseGroups& groups) {
    std::vector<std::string> out;
    // A group without a title shows up as "?" in the comparison instead of throwing.
    for (const auto& g : groups) out.push_back(g->title.value_or("?"));
    return out;
}

std::vector<int64_t> ids(const VeskExerciseGroupModel& group) {
    std::vector<int64_t> out;
    for (const auto& m : group.exercises) out.push_back(m->exerciseId());
    return out;
}

TEST(VeskExerciseListGrouping, NoModelsStillGiveTheRecentAndOtherGroupsWithoutHeaders) {
    // Ids 1 and 2 are recent but have no rows, so the recent group exists and stays empty. Group
    // positions therefore do not depend on whether there is any history.
    auto groups = groupExercises({}, "", context({1, 2}));
    ASSERT_EQ(titles(groups), (std::vector<std::string>{"RECENT", "#"}));
    EXPECT_FALSE(groups[0]->isShowHeader());
    EXPECT_FALSE(groups[1]->isShowHeader());
    EXPECT_TRUE(groups[1]->isShow);

    auto searched = groupExercises({}, "curl", context());
    ASSERT_EQ(titles(searched), (std::vector<std::string>{"RECENT", "SEARCH RESULTS"}));
    EXPECT_FALSE(searched[1]->isShowHeader());
}

TEST(VeskExerciseListGrouping, RecentGroupHoldsOnlyTheGivenRowsNewestFirst) {
    auto press = row(1, "Bench Press"), squat = row(2, "Squat"), plank = row(3, "Plank");
    // 5 is recent but filtered out; 2 is newer than 1.
    auto groups = groupExercises({press, squat, plank}, "", context({5, 2, 1}));
    EXPECT_EQ(ids(*groups[0]), (std::vector<int64_t>{2, 1}));
    EXPECT_TRUE(groups[0]->isShowHeader());
    // The same objects stand in the recent and the letter groups.
    EXPECT_EQ(groups[0]->exercises[0].get(), squat.get());
    EXPECT_EQ(titles(groups), (std::vector<std::string>{"RECENT", "B", "P", "S", "#"}));
    // Index 3 is the S group, after RECENT, B and P.
    EXPECT_EQ(groups[3]->exercises[0].get(), squat.get());
}

TEST(VeskExerciseListGrouping, KeywordMatchingOnlyBodyTextsPutsPopularIdsFirstById) {
    auto fly = row(40, "Chest Fly", "Chest");
    auto alpha = row(30, "Alpha", "Chest", /*hot*/ true);
    auto beta = row(20, "Beta", "Chest");
    auto gamma = row(10, "Gamma", "Chest");
    auto unrelated = row(50, "Zeta", "Legs");
    // Fly has the keyword in its name and leads. The other three match through their body text: 10
    // and 20 are popular ids, sorted by id although listed as 20, 10, and 30 follows with its
    // popular mark. Row 50 matches nothing but is kept, at the end.
    auto groups = groupExercises({alpha, beta, fly, gamma, unrelated}, "CHEST", context({}, {"20", "10"}));
    ASSERT_EQ(groups.size(), 2u);
    // Name tier, then other text: popular ids by id, the popular mark, the rest; then what matches nothing.
    EXPECT_EQ(ids(*groups[1]), (std::vector<int64_t>{40, 10, 20, 30, 50}));
}

TEST(VeskExerciseListGrouping, LettersApartInTheNameRankBelowANameContainingTheKeyword) {
    auto bench = row(1, "Bench Press"), bpRow = row(2, "BP Row"), squat = row(3, "Squat");
    // "BP Row" contains the keyword as it stands, "Bench Press" merely has a b and later a p, and
    // "Squat" has neither, which gives 2, 1, 3.
    auto groups = groupExercises({bench, bpRow, squat}, "bp", context());
    EXPECT_EQ(ids(*groups[1]), (std::vector<int64_t>{2, 1, 3}));
}

TEST(VeskExerciseListGrouping, NamesWithoutALetterGoUnderTheLastGroup) {
    // Row 5 has an empty name and so no index letter at all; it appears in no group, not even in
    // "#".
    auto groups = groupExercises({row(1, "1 Arm Row"), row(2, "@Home"), row(3, "😀 Smile"), row(4, "bench"),
                                  row(5, "")},
                                 "", context());
    ASSERT_EQ(titles(groups), (std::vector<std::string>{"RECENT", "B", "#"}));
    EXPECT_EQ(ids(*groups[2]), (std::vector<int64_t>{1, 2, 3}));
}

TEST(VeskExerciseListGrouping, OtherScriptsSortAfterLatinByCodeUnit) {
    auto groups = groupExercises({row(1, "벤치"), row(2, "スクワット"), row(3, "ضغط"), row(4, "Zercher"), row(5, "ärm")},
                                 "", context());
    // By code unit Z is 5A, Ä is C4, and the Arabic, Japanese and Korean letters follow at 0636,
    // 30B9 and BCA4. The "#" group stays last although its own code, 23, is the lowest.
    EXPECT_EQ(titles(groups), (std::vector<std::string>{"RECENT", "Z", "Ä", "ض", "ス", "벤", "#"}));
}

struct LetterCase {
    const char* name;
    std::string text;
    int64_t language;
    std::string letter;
};

class VeskExerciseIndexLetterTest : public ::testing::TestWithParam<LetterCase> {};

// The letter can depend on the app language. A Chinese name gives the first letter of its Latin
// reading in languages 1, 6 and 7 but "#" in 3. Hangul keeps its whole first syllable, and an
// empty name gives an empty letter, not "#".
TEST_P(VeskExerciseIndexLetterTest, GivesTheIndexLetterOfAName) {
    EXPECT_EQ(exerciseIndexLetter(GetParam().text, GetParam().language), GetParam().letter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VeskExerciseIndexLetterTest,
    ::testing::Values(LetterCase{"Latin", "squat", 1, "S"}, LetterCase{"Digit", "3-Point Row", 1, "#"},
                      LetterCase{"Symbol", "(Band) Pull", 1, "#"}, LetterCase{"Emoji", "🏋 Lift", 1, "#"},
                      LetterCase{"ChineseInEnglish", "卧推", 1, "W"}, LetterCase{"ChineseInChinese", "深蹲", 6, "S"},
                      LetterCase{"ChineseInTraditional", "深蹲", 7, "S"}, LetterCase{"ChineseInFrench", "卧推", 3, "#"},
                      LetterCase{"Hangul", "벤치", 1, "벤"}, LetterCase{"Arabic", "ضغط", 5, "ض"},
                      LetterCase{"Empty", "", 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
