#include <gtest/gtest.h>

#include "platform/foundation/Hex.h"

using platform::Data;
using platform::Hex;

TEST(Hex, BytesToTextAndBack) {
    EXPECT_EQ(Hex::decode("00ff7F")->bytes, (std::vector<uint8_t>{0x00, 0xFF, 0x7F}));
    Data d(std::vector<uint8_t>{0x00, 0xAB, 0x7F, 0x10});
    EXPECT_EQ(Hex::encode(d), "00ab7f10");
    EXPECT_EQ(Hex::encode(d, Hex::Case::Upper), "00AB7F10");
    EXPECT_EQ(Hex::decode(""), Data());
    for (const char* bad : {"0", "abc", "0g", "zz", " 00"}) EXPECT_EQ(Hex::decode(bad), std::nullopt) << bad;
}
