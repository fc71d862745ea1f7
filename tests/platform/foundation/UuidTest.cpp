#include <gtest/gtest.h>

#include <set>

#include "platform/foundation/Uuid.h"

using platform::Uuid;

namespace {

void counting(uint8_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(i);
}

}  // namespace

TEST(Uuid, VersionFourTextFromAnInjectedSource) {
    Uuid u = Uuid::random(counting);
    // Byte 6 carries version 4, byte 8 the RFC 4122 variant.
    EXPECT_EQ(u.string(), "00010203-0405-4607-8809-0A0B0C0D0E0F");
    EXPECT_EQ(u.lowercaseString(), "00010203-0405-4607-8809-0a0b0c0d0e0f");
    EXPECT_EQ(Uuid::parse(u.lowercaseString()), u);

    Uuid::setRandomSourceForTesting(counting);
    EXPECT_EQ(Uuid::random(), u);
    Uuid::setRandomSourceForTesting(nullptr);
    EXPECT_NE(Uuid::random(), u);
}

TEST(Uuid, SecureDefaultsAreDistinctVersionFourUuids) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string s = Uuid::random().string();
        ASSERT_EQ(s.size(), 36u);
        EXPECT_EQ(s[14], '4');
        EXPECT_NE(std::string("89AB").find(s[19]), std::string::npos) << s;
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(Uuid, ParseRefusesMalformedText) {
    for (const char* bad : {"", "00010203-0405-4607-8809-0A0B0C0D0E0", "00010203x0405-4607-8809-0A0B0C0D0E0F",
                            "0001020-30405-4607-8809-0A0B0C0D0E0F", "G0010203-0405-4607-8809-0A0B0C0D0E0F"}) {
        EXPECT_EQ(Uuid::parse(bad), std::nullopt) << bad;
    }
}
