/*
 * Checks that font styles resolve to real faces at sizes scaled by screen width, and pins down how
 * the lenient and strict colour parsers differ on bad input. The font tests depend on the shared
 * main screen, so their fixture registers the fonts before each test and resets the screen after
 * it. The colour tests need no fixture and compare results as 8-bit channels.
 */
#include <gtest/gtest.h>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "platform/ui/Screen.h"
#include "tests/app/Tool/VeskAppFonts.h"

namespace {

class VeskFontTest : public ::testing::Test {
protected:
    void SetUp() override { registerVeskAppFonts(); }
    // The main screen outlives a test: without this reset, the 414-point screen set by one test
    // would scale the sizes in the next.
    ~VeskFontTest() override { platform::Screen::resetMainForTesting(); }
};

TEST_F(VeskFontTest, EveryStyleResolvesToItsOwnFaceAtTheScaledSize) {
    platform::Screen::setMain(std::make_shared<platform::Screen>(*platform::DeviceProfile::named("phone-414x896")));
    for (int64_t style = 0; style <= 15; ++style) {
        auto font = veskFontOf(style, 14);
        ASSERT_NE(font, nullptr) << style;
        std::string_view face = veskFontFaceName(*veskFontFromRawValue(style));
        EXPECT_EQ(font->fontName(), face);
        EXPECT_EQ(font->resolvedFaceName(), face) << "drawn with a fallback face";
        // Sizes grow with the screen width over the design width of 375: 14 × 414 / 375 = 15.456.
        EXPECT_NEAR(font->pointSize(), 15.456, 1e-9);
    }
    EXPECT_EQ(veskFontFaceName(VeskFont::OutfitRegular), "Outfit-Regular");
    EXPECT_EQ(veskFontFaceName(VeskFont::OutfitLight), "Outfit-Light");
    EXPECT_FALSE(veskFontFromRawValue(16).has_value());
    EXPECT_FALSE(veskFontFromRawValue(-1).has_value());
    EXPECT_EQ(veskFontOf(99, 10)->fontName(), "Montserrat-Regular");
}

// Sets no screen of its own, so it relies on the default one having an aspect of 1, which leaves
// 17 at 17.
TEST_F(VeskFontTest, DesignWidthKeepsDesignSizes) {
    EXPECT_DOUBLE_EQ(veskFontAspect375(), 1.0);
    EXPECT_DOUBLE_EQ(veskFontOf(3, 17)->pointSize(), 17);
}

void expectChannels(const platform::Color& c, int r, int g, int b, double a = 1.0) {
    EXPECT_EQ(c.red8(), r);
    EXPECT_EQ(c.green8(), g);
    EXPECT_EQ(c.blue8(), b);
    EXPECT_DOUBLE_EQ(c.alpha(), a);
}

TEST(VeskColor, LenientParserFallsBackToWhite) {
    auto blue = colorWithHexString("#354AD8");
    expectChannels(blue, 0x35, 0x4A, 0xD8);
    EXPECT_EQ(colorWithHexString(" 354ad8\n"), blue);
    EXPECT_EQ(colorWithHexString("354AD8"), blue);
    for (const char* bad : {"#FFF", "#354AD", "#ABC", "zz", "", "#354AD8FF"}) {
        EXPECT_EQ(colorWithHexString(bad), platform::Color::whiteColor()) << bad;
    }
    // Six characters pass the length check even when some are not hex; each pair keeps its leading
    // digits, so GG reads as 0 and 3G as 3.
    expectChannels(colorWithHexString("#GG0000"), 0, 0, 0);
    expectChannels(colorWithHexString("#3G0000"), 3, 0, 0);
}

TEST(VeskColor, StrictParserGivesNoneForBadInput) {
    auto blue = colorWithHex("#354AD8");
    ASSERT_TRUE(blue);
    expectChannels(*blue, 0x35, 0x4A, 0xD8);
    EXPECT_EQ(colorWithHex("354AD8"), blue);
    EXPECT_EQ(colorWithHex("0X354AD8"), blue);
    expectChannels(*colorWithHex("#abc"), 0xAA, 0xBB, 0xCC);
    expectChannels(*colorWithHex("#FFF"), 0xFF, 0xFF, 0xFF);
    // Five digits are read as one number, 0x0354AD, whereas three digits are each doubled, as abc
    // to AA, BB, CC.
    expectChannels(*colorWithHex("#354AD"), 0x03, 0x54, 0xAD);
    for (const char* bad : {"zz", "xyz", "", "#"}) EXPECT_FALSE(colorWithHex(bad)) << bad;
    EXPECT_DOUBLE_EQ(colorWithHex("#354AD8", 1.5)->alpha(), 1.0);
    EXPECT_DOUBLE_EQ(colorWithHex("#354AD8", -1)->alpha(), 0.0);
}

TEST(VeskColor, ChannelsAndHexTexts) {
    EXPECT_FALSE(colorWithRed(256, 0, 0));
    EXPECT_FALSE(colorWithRed(0, 0, 300));
    auto c = colorWithRGB24(0xAABBCC);
    EXPECT_EQ(colorRGB24(c), 0xAABBCC);
    EXPECT_EQ(colorHexString(c), "#AABBCC");
    // The short form exists only if both hex digits of each channel match; in 00FF10 the blue 10
    // rules it out.
    EXPECT_EQ(colorShortHexString(c), "#ABC");
    EXPECT_EQ(colorPreferredHexString(c), "#ABC");
    auto d = colorWithRGB24(0x00FF10);
    EXPECT_FALSE(colorShortHexString(d));
    EXPECT_EQ(colorPreferredHexString(d), "#00FF10");
    auto grey = colorChannels(platform::Color::white(1.0));
    EXPECT_EQ(grey.red, 255);
    EXPECT_EQ(grey.blue, 255);
    // Each channel is inverted, 255 to 0 and 0 to 255, and the result is opaque although the
    // source alpha is 0.5.
    auto derived = colorDerived(platform::Color::rgb(1, 0, 0, 0.5));
    expectChannels(*derived, 0, 255, 255);
    for (int i = 0; i < 20; ++i) {
        auto r = colorChannels(randomColor());
        EXPECT_LE(r.red, 254);
        EXPECT_LE(r.green, 254);
        EXPECT_LE(r.blue, 254);
    }
}

}  // namespace
