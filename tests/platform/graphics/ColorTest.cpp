#include <gtest/gtest.h>

#include "platform/graphics/Color.h"

using platform::Color;
using platform::RGBA8;

TEST(Color, EveryByteRoundTrips) {
    for (int v = 0; v <= 255; ++v) {
        Color c = *Color::fromBytes(v, 255 - v, v, v / 255.0);
        EXPECT_EQ(c.bytes(), (RGBA8{uint8_t(v), uint8_t(255 - v), uint8_t(v), uint8_t(v)}));
        // Truncating component × 255, as callers that read channels do, gives the byte back too.
        EXPECT_EQ(static_cast<int>(c.red() * 255), v);
    }
}

struct HexCase {
    const char* text;
    double alpha;
    bool valid;
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class ColorHex : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorHex, Parses) {
    const HexCase& c = GetParam();
    auto color = Color::fromHex(c.text, c.alpha);
    ASSERT_EQ(color.has_value(), c.valid) << c.text;
    if (c.valid) {
        EXPECT_EQ(color->bytes(), (RGBA8{c.r, c.g, c.b, c.a})) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorHex,
                         ::testing::Values(HexCase{"#354AD8", 1, true, 0x35, 0x4A, 0xD8, 255},
                                           HexCase{"354ad8", 1, true, 0x35, 0x4A, 0xD8, 255},
                                           HexCase{"0X354AD8", 1, true, 0x35, 0x4A, 0xD8, 255},
                                           HexCase{"0x354AD8", 0.5, true, 0x35, 0x4A, 0xD8, 128},
                                           HexCase{"#abc", 1, true, 0xAA, 0xBB, 0xCC, 255},
                                           // Five digits read as the number 0x0354AD.
                                           HexCase{"#354AD", 1, true, 0x03, 0x54, 0xAD, 255},
                                           // Bits above 24 are ignored.
                                           HexCase{"#FF354AD8", 1, true, 0x35, 0x4A, 0xD8, 255},
                                           HexCase{"#354AD8", 1.5, true, 0x35, 0x4A, 0xD8, 255},
                                           HexCase{"#354AD8", -1, true, 0x35, 0x4A, 0xD8, 0}, HexCase{"xyz", 1, false},
                                           HexCase{"", 1, false}, HexCase{"#", 1, false}, HexCase{" 354AD8", 1, false},
                                           HexCase{"#GG0000", 1, false}, HexCase{"#FFFFFFFFFFFFFFFFFF", 1, false}));

TEST(Color, FromBytesRejectsChannelsOutOfRange) {
    EXPECT_FALSE(Color::fromBytes(256, 0, 0).has_value());
    EXPECT_FALSE(Color::fromBytes(0, -1, 0).has_value());
    EXPECT_EQ(Color::fromRGB24(0x12345678).hexString(), "#345678");
}

TEST(Color, GreysAnswerAsRGBButOnlyGreysHaveWhite) {
    double r, g, b, a, w;
    Color grey = Color::white(0.25, 0.5);
    EXPECT_TRUE(grey.getRed(&r, &g, &b, &a));
    EXPECT_EQ(r, 0.25);
    EXPECT_EQ(b, 0.25);
    EXPECT_EQ(a, 0.5);
    EXPECT_TRUE(grey.getWhite(&w, &a));
    EXPECT_EQ(w, 0.25);
    w = -1;
    EXPECT_FALSE(Color::rgb(0.25, 0.25, 0.25).getWhite(&w, &a));
    EXPECT_EQ(w, -1);
    // Equality includes the kind of colour.
    EXPECT_NE(Color::white(0.25), Color::rgb(0.25, 0.25, 0.25));
    EXPECT_EQ(Color::blackColor().withAlphaComponent(0.2), Color::white(0, 0.2));
}

TEST(Color, HueSaturationBrightness) {
    double h, s, v, a;
    ASSERT_TRUE(Color::rgb(0, 1, 0, 0.3).getHue(&h, &s, &v, &a));
    EXPECT_NEAR(h, 1.0 / 3, 1e-12);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(a, 0.3);
    Color::rgb(1, 0, 0.5).getHue(&h, &s, &v, &a);
    EXPECT_NEAR(h, 11.0 / 12, 1e-12);
    Color::white(0.4).getHue(&h, &s, &v, &a);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(v, 0.4);
}

TEST(Color, NamedColours) {
    EXPECT_EQ(Color::systemBlueColor().hexString(), "#007AFF");
    EXPECT_EQ(Color::systemGroupedBackgroundColor().hexString(), "#F2F2F7");
    EXPECT_EQ(Color::clearColor().alpha(), 0);
    EXPECT_TRUE(Color::lightGrayColor().isGrey());
}
