#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "TextTestSupport.h"
#include "platform/graphics/Font.h"

using namespace platform;

namespace {

using AppFaceTest = texttest::TextTestWithParam<const char*>;

// The app's numbered font styles must each draw with their own face, never a fallback.
TEST_P(AppFaceTest, ResolvesToItsOwnFace) {
    FontPtr font = Font::fontWithName(GetParam(), 17);
    ASSERT_TRUE(font) << GetParam();
    EXPECT_EQ(font->fontName(), GetParam());
    EXPECT_EQ(font->resolvedFaceName(), GetParam());
    EXPECT_DOUBLE_EQ(font->pointSize(), 17);
}

INSTANTIATE_TEST_SUITE_P(AppStyles, AppFaceTest,
                         ::testing::Values("Montserrat-Regular", "Montserrat-Medium", "Montserrat-SemiBold",
                                           "Montserrat-Bold", "Montserrat-ExtraBold", "Montserrat-Black",
                                           "NunitoSans-Regular", "NunitoSans-Bold", "NunitoSans-Black",
                                           "Outfit-Regular", "Outfit-Light", "Outfit-Medium", "Outfit-SemiBold",
                                           "Outfit-Bold", "Outfit-ExtraBold", "Outfit-Black"));

using FontTest = texttest::TextTest;

TEST_F(FontTest, UnknownNamesAndBadSizesGiveNull) {
    EXPECT_FALSE(Font::fontWithName("Montserrat-Hairline", 14));
    EXPECT_FALSE(Font::fontWithName("", 14));
    EXPECT_FALSE(Font::fontWithName("montserrat-bold", 14));
    EXPECT_FALSE(Font::fontWithName("Montserrat-Bold", 0));
    EXPECT_FALSE(Font::fontWithName("Montserrat-Bold", -3));
    EXPECT_FALSE(Font::systemFontOfSize(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(Font::systemFontOfSize(14)->fontWithSize(std::nan("")));
}

TEST_F(FontTest, PlatformNamesMapToTheSystemFace) {
    for (const char* name : {"HelveticaNeue-Medium", ".SFUIText-Medium"}) {
        FontPtr font = Font::fontWithName(name, 14);
        ASSERT_TRUE(font) << name;
        EXPECT_TRUE(font->isEqual(*Font::systemFontOfSize(14, SystemFontWeight::Medium))) << name;
    }
    FontPtr bold = Font::boldSystemFontOfSize(14);
    EXPECT_TRUE(Font::fontWithName(bold->fontName(), 14)->isEqual(*bold));
    EXPECT_EQ(bold->resolvedFaceName(), "NotoSans-Bold");
    EXPECT_EQ(Font::systemFontOfSize(14)->resolvedFaceName(), "NotoSans-Regular");
}

TEST_F(FontTest, MetricsComeFromTheHorizontalHeaderScaledToTheSize) {
    // Montserrat's header: ascender 968, descender -251, line gap 0, cap height 700 per 1000 units.
    FontPtr font = Font::fontWithName("Montserrat-Regular", 20);
    EXPECT_NEAR(font->ascender(), 19.36, 1e-9);
    EXPECT_NEAR(font->descender(), -5.02, 1e-9);
    EXPECT_NEAR(font->leading(), 0, 1e-9);
    EXPECT_NEAR(font->lineHeight(), 24.38, 1e-9);
    EXPECT_NEAR(font->capHeight(), 14.0, 1e-9);
    // Any fractional size, in 0.1 pt steps or finer.
    FontPtr smaller = font->fontWithSize(13.3);
    EXPECT_DOUBLE_EQ(smaller->pointSize(), 13.3);
    EXPECT_NEAR(smaller->lineHeight(), 24.38 * 13.3 / 20, 1e-9);
    EXPECT_EQ(smaller->fontName(), "Montserrat-Regular");
    FontPtr system = Font::systemFontOfSize(15.5);
    EXPECT_NEAR(system->lineHeight(), system->ascender() - system->descender() + system->leading(), 1e-12);
    EXPECT_GT(system->capHeight(), 0);
}

TEST_F(FontTest, AdvanceGrowsWithTextAndSize) {
    FontPtr font = Font::fontWithName("Outfit-Bold", 16);
    double one = font->advanceOfString("Bench");
    EXPECT_GT(one, 0);
    EXPECT_NEAR(font->advanceOfString("BenchBench"), 2 * one, 0.01);
    EXPECT_NEAR(font->fontWithSize(32)->advanceOfString("Bench"), 2 * one, 0.01);
    EXPECT_EQ(font->advanceOfString(""), 0);
}

TEST_F(FontTest, ListsFamiliesAndTheirFaces) {
    auto families = Font::familyNames();
    for (const char* family : {"Montserrat", "Nunito Sans", "Outfit"}) {
        EXPECT_NE(std::find(families.begin(), families.end(), family), families.end()) << family;
    }
    auto outfit = Font::fontNamesForFamilyName("Outfit");
    EXPECT_EQ(outfit.size(), 7u);
    EXPECT_NE(std::find(outfit.begin(), outfit.end(), "Outfit-Light"), outfit.end());
    EXPECT_TRUE(Font::fontNamesForFamilyName("Nope").empty());
}

}  // namespace
