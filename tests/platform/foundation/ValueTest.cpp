#include "platform/foundation/Value.h"

#include <gtest/gtest.h>

#include "platform/foundation/Numbers.h"

using platform::Array;
using platform::Dict;
using platform::Value;

struct TextNumberCase {
    const char* text;
    int64_t integer;
    double floating;
    bool boolean;
};

class TextNumbers : public ::testing::TestWithParam<TextNumberCase> {};

TEST_P(TextNumbers, ReadLikeNSString) {
    const auto& c = GetParam();
    Value v(c.text);
    EXPECT_EQ(v.integerValue(), c.integer) << c.text;
    EXPECT_DOUBLE_EQ(v.doubleValue(), c.floating) << c.text;
    EXPECT_EQ(v.boolValue(), c.boolean) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Value, TextNumbers,
                         ::testing::Values(TextNumberCase{"", 0, 0, false}, TextNumberCase{"05", 5, 5, true},
                                           TextNumberCase{"12.", 12, 12, true}, TextNumberCase{"12.9kg", 12, 12.9, true},
                                           TextNumberCase{"  -3", -3, -3, true}, TextNumberCase{"+7", 7, 7, true},
                                           TextNumberCase{".5", 0, 0.5, false}, TextNumberCase{"abc", 0, 0, false},
                                           TextNumberCase{"YES", 0, 0, true}, TextNumberCase{"true", 0, 0, true},
                                           TextNumberCase{"no", 0, 0, false}, TextNumberCase{"0001", 1, 1, true},
                                           TextNumberCase{"1e3", 1, 1000, true},
                                           TextNumberCase{"99999999999999999999", INT64_MAX, 1e20, true},
                                           TextNumberCase{"-99999999999999999999", INT64_MIN, -1e20, true}));

TEST(Value, NumbersCompareAcrossKindsAndDescribeShortest) {
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_EQ(Value(2.5).stringValue(), "2.5");
    EXPECT_EQ(Value(3.0).stringValue(), "3");
    EXPECT_EQ(Value(0.1f).stringValue(), "0.1");
    EXPECT_EQ(Value(0.1f).doubleValue(), static_cast<double>(0.1f));
    EXPECT_EQ(Value(int64_t{1} << 62).stringValue(), "4611686018427387904");
    EXPECT_EQ(Value(1e300 * 10).integerValue(), INT64_MAX);
}

TEST(Value, DictKeepsOrderComparesWithoutItAndStaysIndexedWhenLarge) {
    Dict a{{"b", 1}, {"a", 2}};
    Dict b{{"a", 2}, {"b", 1}};
    EXPECT_EQ(a.keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(a, b);
    a.set("b", 3);
    EXPECT_EQ(a.keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_NE(a, b);

    Dict big;
    for (int i = 0; i < 100; ++i) big.set("k" + std::to_string(i), i);
    EXPECT_EQ(big.get("k57").integerValue(), 57);
    EXPECT_TRUE(big.erase("k3"));
    EXPECT_EQ(big.get("k99").integerValue(), 99);
    EXPECT_TRUE(big.get("k3").isNull());
    EXPECT_EQ(big.size(), 99u);
}

TEST(Value, MissingKeysAndIndexesReadAsNull) {
    Value v(Dict{{"list", Array{1, "two"}}});
    EXPECT_EQ(v["list"].safeAt(1).stringValue(), "two");
    EXPECT_TRUE(v["list"].safeAt(2).isNull());
    EXPECT_TRUE(v["missing"]["deeper"].isNull());
    EXPECT_TRUE(Value(5)["key"].isNull());
    EXPECT_EQ(v["missing"].integerValue(), 0);
}
