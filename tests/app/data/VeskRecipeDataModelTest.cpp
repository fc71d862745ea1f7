/*
 * Checks how a recipe's intro is cut into preparation, steps and tips, and how a tip's text loses
 * its escapes. Both models are built from plain dictionaries, with no store or package set up. The
 * table of cases fixes the splitting rules, and the single tests cover an absent intro, the parts
 * kept after a first read and the copy of a tip.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/data/VeskActionDetailTipModel.h"
#include "app/data/VeskRecipeDataModel.h"
#include "platform/foundation/ObjectMapper.h"

namespace {

using Texts = std::vector<std::string>;

// Intros hold the data's escapes literally: R"(\n)" is a backslash and an n.
struct Split {
    const char* label;
    const char* intro;
    std::optional<std::string> preparation;
    std::optional<Texts> executions;
    std::optional<Texts> tips;
};

class RecipeSplitting : public ::testing::TestWithParam<Split> {};

TEST_P(RecipeSplitting, GivesPreparationStepsAndTips) {
    auto recipe = VeskRecipeDataModel::fromJSONObject(platform::Dict{{"rid", "7"}, {"intro", GetParam().intro}});
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->getPreparation(), GetParam().preparation);
    EXPECT_EQ(recipe->getExecutions(), GetParam().executions);
    EXPECT_EQ(recipe->getTips(), GetParam().tips);
}

// A double escaped break parts the sections, a single one the lines of steps and tips. The first
// section is the preparation, kept unsplit, the second the steps and the last the tips. So with
// four sections X is dropped, and with two B1 and B2 serve as both steps and tips.
INSTANTIATE_TEST_SUITE_P(
    Intros, RecipeSplitting,
    ::testing::Values(
        Split{"three", R"(A\n\nB1\nB2\n\nC1\nC2)", "A", Texts{"B1", "B2"}, Texts{"C1", "C2"}},
        Split{"four", R"(A\n\nB\n\nX\n\nD1\nD2)", "A", Texts{"B"}, Texts{"D1", "D2"}},
        Split{"two", R"(A\nA2\n\nB1\nB2)", R"(A\nA2)", Texts{"B1", "B2"}, Texts{"B1", "B2"}},
        Split{"one", R"(A1\nA2)", R"(A1\nA2)", std::nullopt, Texts{"A1", "A2"}},
        Split{"realLineBreaks", "A\n\nB", "A\n\nB", std::nullopt, Texts{"A\n\nB"}},
        Split{"emptyEnds", R"(\n\nB\n\n)", "", Texts{"B"}, Texts{""}},
        Split{"emptyBetween", R"(A\n\n\n\nC\n)", "A", Texts{""}, Texts{"C", ""}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RecipeSplitting, WithoutIntroEveryPartIsNone) {
    auto recipe = VeskRecipeDataModel::fromJSONObject(platform::Dict{{"rid", 3}});
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->rid, "3");
    EXPECT_FALSE(recipe->needText());
    EXPECT_FALSE(recipe->getPreparation());
    EXPECT_FALSE(recipe->getExecutions());
    EXPECT_FALSE(recipe->getTips());
}

TEST(RecipeSplitting, ThePartsAreKeptFromTheFirstRead) {
    auto recipe = VeskRecipeDataModel::fromJSONObject(platform::Dict{{"intro", R"(A\n\nB)"}});
    EXPECT_EQ(recipe->getPreparation(), "A");
    // needText() still answers from the sections cut at the first read, so the new intro goes
    // unseen.
    recipe->intro = R"(X\n\nY)";
    EXPECT_EQ(recipe->needText(), (Texts{"A", "B"}));
}

TEST(TipText, ReadsUnescapedAndItsCopyKeepsTheReadText) {
    auto tip = platform::ObjectMapper::fromValue<VeskActionDetailTipModel>(
        platform::Dict{{"type", 2}, {"text", R"(It\'s \"light\")"}});
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->storedText, R"(It\'s \"light\")");
    EXPECT_EQ(tip->text(), "It's \"light\"");
    // The copy stores the unescaped text; reading it again changes nothing, as no backslash is
    // left.
    VeskActionDetailTipModel copy = tip->copy();
    EXPECT_EQ(copy.type, 2);
    EXPECT_EQ(copy.storedText, "It's \"light\"");
    EXPECT_EQ(copy.text(), "It's \"light\"");
}

}  // namespace
