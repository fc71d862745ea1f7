/*
 * Checks the workout libraries' static helpers for language, theme, corners, gradients, fonts and
 * text sizes, and the layout of the sign-in button. The language, theme and font answers depend on
 * the fixture's host_, so those tests set the host up first and then call the helper. Corners are
 * judged by the mask's path and gradients by sampled pixels, with no stored pictures to compare
 * against. The font and measuring tests register the app's faces before they ask for one.
 */
#include "app/shell/WVWorkoutLibCore/WVWorkoutUtil.h"

#include <gtest/gtest.h>

#include "app/shell/WVWorkoutLibCore/WVSignButton.h"
#include "platform/graphics/GeneratedImage.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"
#include "tests/app/Tool/VeskAppFonts.h"
#include "tests/app/shell/WVWorkoutLibCore/WVWorkoutLibCoreFixture.h"

namespace {

class WVWorkoutUtilTest : public WVWorkoutLibCoreFixture {};

struct LanguageCase {
    // Empty means a host that gives no language, which has to come out as an empty string and not
    // as a default code.
    std::optional<std::string> host;
    const char* code;
};

class WVUserLanguageTest : public WVWorkoutLibCoreFixture, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(WVUserLanguageTest, IsTheHostsCodeWithIndonesianAsTheLibrariesNameIt) {
    host_->language = GetParam().host;
    EXPECT_EQ(WVWorkoutUtil::getUserLanguage(), GetParam().code);
}

// Four spellings of Indonesian (in, id, id-ID, in_ID) all become id-ID. Japanese and Traditional
// Chinese pass through unchanged.
INSTANTIATE_TEST_SUITE_P(Codes, WVUserLanguageTest,
                         ::testing::Values(LanguageCase{"in", "id-ID"}, LanguageCase{"id", "id-ID"},
                                           LanguageCase{"id-ID", "id-ID"}, LanguageCase{"in_ID", "id-ID"},
                                           LanguageCase{"ja", "ja"}, LanguageCase{"zh-Hant", "zh-Hant"},
                                           LanguageCase{"", ""}, LanguageCase{std::nullopt, ""}));

TEST_F(WVWorkoutUtilTest, UserLanguageWithoutAHostIsEmpty) {
    // Differs from the row with an empty answer: here there is no host left to ask.
    host_.reset();
    EXPECT_EQ(WVWorkoutUtil::getUserLanguage(), "");
}

struct ThemeCase {
    // Empty means the host gives no answer, and the two questions default differently: no answer
    // on darkMode gives light, while no answer on supportDarkMode counts as supported, so true
    // with empty runs the dark block.
    std::optional<bool> darkMode;
    std::optional<bool> supportDarkMode;
    bool dark;
};

class WVThemeTest : public WVWorkoutLibCoreFixture, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(WVThemeTest, RunsTheDarkBlockOnlyInASupportedDarkMode) {
    host_->darkMode = GetParam().darkMode;
    host_->supportDarkMode = GetParam().supportDarkMode;
    // Both blocks append to one string, so running both would give "lightdark" and fail, as would
    // running neither.
    std::string ran;
    WVWorkoutUtil::setThemeLight([&] { ran += "light"; }, [&] { ran += "dark"; });
    EXPECT_EQ(ran, GetParam().dark ? "dark" : "light");
}

INSTANTIATE_TEST_SUITE_P(Answers, WVThemeTest,
                         ::testing::Values(ThemeCase{std::nullopt, std::nullopt, false},
                                           ThemeCase{false, true, false}, ThemeCase{true, false, false},
                                           ThemeCase{true, true, true}, ThemeCase{true, std::nullopt, true}));

TEST_F(WVWorkoutUtilTest, SetCornerRoundsOnlyAViewWithoutAMask) {
    platform::View view(platform::Rect(0, 0, 100, 40));
    WVWorkoutUtil::setCornerWithView(view, platform::kCornerTopLeft | platform::kCornerTopRight);
    auto mask = std::dynamic_pointer_cast<platform::ShapeLayer>(view.layer().mask());
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(mask->path().has_value());
    EXPECT_EQ(mask->frame(), platform::Rect(0, 0, 100, 40));
    // Rounded top corners, square bottom ones.
    EXPECT_FALSE(mask->path()->contains(platform::Point(1, 1)));
    EXPECT_TRUE(mask->path()->contains(platform::Point(1, 39)));
    EXPECT_TRUE(mask->path()->contains(platform::Point(50, 20)));

    // The second call finds a mask and leaves it alone: it keeps the 100 by 40 frame although the
    // view is now 200 by 80. A resized view gets no new outline this way while the old mask is in
    // place.
    view.setFrame(platform::Rect(0, 0, 200, 80));
    WVWorkoutUtil::setCornerWithView(view, platform::kAllCorners);
    EXPECT_EQ(view.layer().mask(), mask);
    EXPECT_EQ(mask->frame(), platform::Rect(0, 0, 100, 40));
}

TEST_F(WVWorkoutUtilTest, GradientRunsFromTheTopLeftCornerDownOrAcross) {
    platform::View view(platform::Rect(0, 0, 90, 30));
    auto red = platform::Color::rgb(1, 0, 0), blue = platform::Color::rgb(0, 0, 1);
    auto across = WVWorkoutUtil::getGradientImageWithView(view, red, blue, false);
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(across->size(), platform::Size(90, 30));
    // Samples lie half a point inside each edge, at 0.5 and 89.5 of 90, where the blend is almost
    // pure. The limit of 240 out of 255 leaves room for the small share of the other colour.
    auto start = across->pixelAtPoint(platform::Point(0.5, 15)), end = across->pixelAtPoint(platform::Point(89.5, 15));
    EXPECT_GT(start.r, 240);
    EXPECT_GT(end.b, 240);
    // Equal colours at the same x near the top and the bottom rule out a diagonal gradient.
    EXPECT_EQ(across->pixelAtPoint(platform::Point(45, 1)), across->pixelAtPoint(platform::Point(45, 29)));

    auto down = WVWorkoutUtil::getGradientImageWithView(view, red, blue, true);
    ASSERT_NE(down, nullptr);
    EXPECT_GT(down->pixelAtPoint(platform::Point(45, 0.5)).r, 240);
    EXPECT_GT(down->pixelAtPoint(platform::Point(45, 29.5)).b, 240);
    EXPECT_EQ(down->pixelAtPoint(platform::Point(1, 15)), down->pixelAtPoint(platform::Point(89, 15)));

    // A view without a size has no area to draw, so the helper returns null and callers have to
    // expect that.
    platform::View empty;
    EXPECT_EQ(WVWorkoutUtil::getGradientImageWithView(empty, red, blue, true), nullptr);
}

TEST_F(WVWorkoutUtilTest, FontsAreTheConfiguredFacesOrNunitoSans) {
    registerVeskAppFonts();
    host_->config = WVWorkoutLibCoreConfig::config();
    // An ASSERT, because the next lines dereference the font.
    ASSERT_NE(WVWorkoutUtil::regularFont(14), nullptr);
    EXPECT_EQ(WVWorkoutUtil::regularFont(14)->fontName(), "NunitoSans-Regular");
    EXPECT_EQ(WVWorkoutUtil::boldFont(14)->fontName(), "NunitoSans-Bold");
    EXPECT_EQ(WVWorkoutUtil::blackFont(14)->fontName(), "NunitoSans-Black");
    EXPECT_DOUBLE_EQ(WVWorkoutUtil::blackFont(14)->pointSize(), 14);

    // Editing the config in place changes the very next font, so the name is looked up at the
    // call. Without a config the helper falls back to Nunito Sans.
    host_->config->BoldFontName = "Outfit-Bold";
    EXPECT_EQ(WVWorkoutUtil::boldFont(20)->fontName(), "Outfit-Bold");
    host_->config = nullptr;
    EXPECT_EQ(WVWorkoutUtil::boldFont(20)->fontName(), "NunitoSans-Bold");
}

TEST_F(WVWorkoutUtilTest, TextSizesMeasureOneLineAndTheWrappedHeight) {
    registerVeskAppFonts();
    auto font = WVWorkoutUtil::regularFont(16);
    double one = WVWorkoutUtil::getWidthWithTitle("Log", font);
    double two = WVWorkoutUtil::getWidthWithTitle("Log Log", font);
    EXPECT_GT(one, 0);
    // More than double, because the space between the two words is measured as well.
    EXPECT_GT(two, 2 * one);

    const char* text = "Back up your workouts and restore them on another phone whenever you like.";
    float narrow = WVWorkoutUtil::heightForString(text, font, 120);
    float wide = WVWorkoutUtil::heightForString(text, font, 2000);
    // At 2000 points the text fits on one line, and the result still lies above the bare line
    // height. At 120 it wraps and must grow by more than one further line.
    EXPECT_GT(wide, font->lineHeight());
    EXPECT_GT(narrow, wide + font->lineHeight());
}

TEST_F(WVWorkoutUtilTest, SignButtonDrawsInItsOwnFrames) {
    WVSignButton button(platform::Rect(0, 0, 300, 54));
    button.setTitle("Google", platform::kControlStateNormal);
    button.setImage(platform::GeneratedImage::solidColor(platform::Color::rgb(0, 0, 1), platform::Size(40, 40), 3), platform::kControlStateNormal);
    button.setImageFrame(platform::Rect(15, 7, 40, 40));
    button.setTitleFrame(platform::Rect(70, 0, 215, 54));
    // Both frames are set before this layout pass and come out unchanged, so the button neither
    // centres its parts nor shrinks them to their content.
    button.layoutIfNeeded();
    EXPECT_EQ(button.imageView()->frame(), platform::Rect(15, 7, 40, 40));
    EXPECT_EQ(button.titleLabel()->frame(), platform::Rect(70, 0, 215, 54));
}

}  // namespace
