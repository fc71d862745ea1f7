#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/foundation/Random.h"

using platform::Random;

TEST(Random, ScriptedSourceIsUsedUntilItIsDropped) {
    std::vector<uint32_t> script{7, 0xFFFFFFFFu, 3};
    size_t next = 0;
    Random::setSourceForTesting([&] { return script[next++ % script.size()]; });
    EXPECT_EQ(Random::random32(), 7u);
    EXPECT_EQ(Random::random32(), 0xFFFFFFFFu);
    EXPECT_EQ(Random::random32() % 7, 3u);
    Random::setSourceForTesting(nullptr);
    EXPECT_EQ(next, 3u);
    Random::random32();
    EXPECT_EQ(next, 3u) << "the secure source is back";
}

TEST(Random, SecureSourceCoversTheWholeRangeAndEveryChoice) {
    std::set<uint32_t> seen;
    std::set<uint32_t> choices;
    bool highBit = false;
    for (int i = 0; i < 2000; ++i) {
        uint32_t value = Random::random32();
        seen.insert(value);
        choices.insert(value % 7);
        highBit = highBit || (value & 0x80000000u);
    }
    EXPECT_GT(seen.size(), 1990u);
    EXPECT_EQ(choices.size(), 7u);
    EXPECT_TRUE(highBit) << "all 32 bits are random";
}
