// The week header and the empty state of the history list: the header's height from its two lines, its
// alignments in both reading directions, and the empty state's texts in the app language.
#include <gtest/gtest.h>

#include <string>

#include "app/Daily/Views/VeskHistoryEmptyView.h"
#include "app/Daily/Views/VeskHistorySectionHeaderView.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

// One reading direction: the language to switch to, the side where lines begin, the opposite side
// for the count, and the empty state's title in that language.
struct DirectionCase {
    std::string language;
    platform::TextAlignment leadingSide;
    platform::TextAlignment trailingSide;
    std::string emptyTitle;
};
class HistoryPieces : public VeskAppUiFixture, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(HistoryPieces, TheWeekHeaderGrowsWithItsLinesAndAlignsByTheReadingDirection) {
    const auto& c = GetParam();
    // The language is set before either view is made, so both are built with its direction and
    // texts.
    setAppLanguage(c.language);
    auto header = std::make_shared<VeskHistorySectionHeaderView>();
    header->config("Mar 3 - Mar 9", "2025", 12, "Workouts");
    EXPECT_EQ(header->countLabel()->text(), "12");
    EXPECT_EQ(header->workoutLabel()->text(), "Workouts");
    // The fixed spacing adds up to 39, and the two line heights come on top. With lines of 20 and
    // 15 the header would be 74 high.
    const double expected = 20 + header->weekLabel()->font()->lineHeight() + 3 +
                            header->yearLabel()->font()->lineHeight() + 16;
    // The width is given as 375 and the height as 0, so the height that comes back is the one the
    // content asks for.
    const auto size = header->systemLayoutSizeFittingSize({375, 0}, platform::LayoutPriority::Required);
    EXPECT_NEAR(size.height, expected, 0.5);
    EXPECT_EQ(header->weekLabel()->textAlignment(), c.leadingSide);
    EXPECT_EQ(header->yearLabel()->textAlignment(), c.leadingSide);
    EXPECT_EQ(header->workoutLabel()->textAlignment(), c.leadingSide);
    EXPECT_EQ(header->countLabel()->textAlignment(), c.trailingSide);

    // The same header is configured again without a year or unit, as happens when a list reuses
    // it. Both labels must become empty, or "2025" and "Workouts" would stay from the week before.
    header->config("Mar 3 - Mar 9", std::nullopt, 1, std::nullopt);
    EXPECT_EQ(header->yearLabel()->text(), "");
    EXPECT_EQ(header->workoutLabel()->text(), "");

    VeskHistoryEmptyView empty;
    EXPECT_EQ(empty.topLabel()->text(), c.emptyTitle);
    EXPECT_FALSE(empty.bottomLabel()->text().empty());
}

// The two cases mirror each other: the leading side is left in English and right in Arabic, and
// the count sits opposite in both.
INSTANTIATE_TEST_SUITE_P(Directions, HistoryPieces,
                         ::testing::Values(DirectionCase{"en", platform::TextAlignment::Left,
                                                         platform::TextAlignment::Right, "No workouts yet"},
                                           DirectionCase{"ar", platform::TextAlignment::Right,
                                                         platform::TextAlignment::Left, "لا توجد حصص بعد"}));

}  // namespace
