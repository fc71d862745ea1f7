#include <gtest/gtest.h>

#include "platform/foundation/Base64.h"

using platform::Base64;
using platform::Data;

struct Base64Case {
    const char* plain;
    const char* encoded;
};

class Base64Vectors : public ::testing::TestWithParam<Base64Case> {};

// RFC 4648 section 10.
TEST_P(Base64Vectors, EncodeAndDecodeInBothModes) {
    const auto& c = GetParam();
    EXPECT_EQ(Base64::encode(std::string_view(c.plain)), c.encoded);
    EXPECT_EQ(Base64::encode(std::string_view(c.plain), Base64::Lines::Length64), c.encoded);
    EXPECT_EQ(Base64::decode(c.encoded, Base64::Decoding::Strict)->toString(), c.plain);
    EXPECT_EQ(Base64::decode(c.encoded, Base64::Decoding::IgnoreUnknown)->toString(), c.plain);
}

INSTANTIATE_TEST_SUITE_P(Base64, Base64Vectors,
                         ::testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="}, Base64Case{"fo", "Zm8="},
                                           Base64Case{"foo", "Zm9v"}, Base64Case{"foob", "Zm9vYg=="},
                                           Base64Case{"fooba", "Zm9vYmE="}, Base64Case{"foobar", "Zm9vYmFy"}));

TEST(Base64, LinesOf64CharactersBreakWithCrLfAndDecodeWhenUnknownCharactersAreSkipped) {
    std::string plain;
    for (int i = 0; i < 256; ++i) plain += static_cast<char>(i);
    std::string oneLine = Base64::encode(std::string_view(plain));
    std::string lined = Base64::encode(std::string_view(plain), Base64::Lines::Length64);
    ASSERT_EQ(oneLine.size(), 344u);
    EXPECT_EQ(oneLine.find_first_of("\r\n"), std::string::npos);
    // 344 characters: five full lines of 64 and one of 24, no break after the last.
    std::string expected;
    for (size_t i = 0; i < oneLine.size(); i += 64) {
        if (i > 0) expected += "\r\n";
        expected += oneLine.substr(i, 64);
    }
    EXPECT_EQ(lined, expected);
    EXPECT_EQ(lined.substr(64, 2), "\r\n");
    EXPECT_EQ(lined.back(), oneLine.back());

    EXPECT_EQ(Base64::decode(lined)->toString(), plain);
    EXPECT_EQ(Base64::decode(lined, Base64::Decoding::Strict), std::nullopt);
    EXPECT_EQ(Base64::decode(oneLine, Base64::Decoding::Strict)->toString(), plain);
}

TEST(Base64, StrictRefusesWhatLenientSkips) {
    for (const char* text : {"Zm9v YmFy", "Zm9vYmFy\n", "Zm$9vYmFy", "Zm9vY", "Z===", "Zm=9", "Zg"}) {
        EXPECT_EQ(Base64::decode(text, Base64::Decoding::Strict), std::nullopt) << text;
    }
    EXPECT_EQ(Base64::decode(" Zm9v\r\nYm$Fy! ")->toString(), "foobar");
    EXPECT_EQ(Base64::decode("Zg")->toString(), "f");
    EXPECT_EQ(Base64::decode("Zm9vY")->toString(), "foo") << "a lone last character makes no byte";
}
