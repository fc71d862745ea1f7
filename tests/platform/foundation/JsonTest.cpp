#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/foundation/Json.h"

using platform::Array;
using platform::Data;
using platform::Dict;
using platform::Json;
using platform::JsonWriteOptions;
using platform::Value;

TEST(Json, ParsesEveryKindKeepingIntegersBooleansAndKeyOrder) {
    std::string error;
    auto v = Json::parse(R"({"z":1,"a":-9223372036854775808,"big":18446744073709551615,"d":1.0,"e":1e2,
        "t":true,"f":false,"n":null,"s":"caf\u00e9 \ud83d\ude00 \"q\" \\ \/","list":[1,[2,{}],"x"],"z":2})",
                         &error);
    ASSERT_TRUE(v) << error;
    const Dict& d = *v->asDict();
    // A repeated key keeps its first place and takes the last value.
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"z", "a", "big", "d", "e", "t", "f", "n", "s", "list"}));
    EXPECT_TRUE(d.get("z").isInteger());
    EXPECT_EQ(d.get("z").integerValue(), 2);
    EXPECT_EQ(d.get("a").integerValue(), INT64_MIN);
    EXPECT_TRUE(d.get("big").isDouble());
    EXPECT_DOUBLE_EQ(d.get("big").doubleValue(), 18446744073709551615.0);
    EXPECT_TRUE(d.get("d").isDouble());
    EXPECT_TRUE(d.get("e").isDouble());
    EXPECT_EQ(d.get("e").doubleValue(), 100);
    EXPECT_TRUE(d.get("t").isBool());
    EXPECT_TRUE(d.get("t").boolValue());
    EXPECT_TRUE(d.get("f").isBool());
    EXPECT_TRUE(d.contains("n"));
    EXPECT_TRUE(d.get("n").isNull());
    EXPECT_EQ(d.get("s").stringValue(), "caf\xC3\xA9 \xF0\x9F\x98\x80 \"q\" \\ /");
    EXPECT_EQ(d.get("list").safeAt(1).safeAt(1).count(), 0u);
    EXPECT_TRUE(d.get("list").safeAt(1).safeAt(1).isDict());

    // Parsed containers are ordinary mutable values.
    Value copy = *v;
    copy.asDict()->set("added", 1);
    copy.asDict()->find("list")->asArray()->push_back(3);
    EXPECT_EQ(copy["list"].count(), 4u);
}

TEST(Json, ParsesData) {
    auto v = Json::parse(Data::fromString("\xEF\xBB\xBF[1, 2]"));
    ASSERT_TRUE(v);
    EXPECT_EQ(*v, Value(Array{1, 2}));
}

class MalformedJson : public ::testing::TestWithParam<std::string> {};

TEST_P(MalformedJson, GivesNothingAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(Json::parse(GetParam(), &error)) << GetParam();
    EXPECT_FALSE(error.empty()) << GetParam();
    EXPECT_FALSE(Json::parseFragment(GetParam())) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Json, MalformedJson,
                         ::testing::Values("", "   ", "{", "[1,]", "{\"a\":}", "{\"a\" 1}", "{a:1}", "['a']", "[tru]",
                                           "[1] x", "[01]", "[NaN]", "[1e]", "/* c */ [1]", "[\"\\ud800\"]",
                                           "[\"\xFF\"]", "[\"a\nb\"]", "{\"a\":1,}", "\"open", "nul", "-",
                                           std::string(Json::kMaxDepth + 1, '['),
                                           std::string(100000, '[') + std::string(100000, ']')));

TEST(Json, ErrorTextSaysWhere) {
    std::string error;
    EXPECT_FALSE(Json::parse("{\n  \"a\": [1, 2,, 3]\n}", &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;

    EXPECT_FALSE(Json::parse(std::string(600, '['), &error));
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;
}

TEST(Json, NestingUpToTheLimitParses) {
    std::string text = std::string(Json::kMaxDepth, '[') + std::string(Json::kMaxDepth, ']');
    auto v = Json::parse(text);
    ASSERT_TRUE(v);
    EXPECT_EQ(Json::toText(*v), text);
}

TEST(Json, FragmentsOnlyWhenAllowed) {
    EXPECT_FALSE(Json::parse("5"));
    auto five = Json::parseFragment(" 5 ");
    ASSERT_TRUE(five);
    EXPECT_TRUE(five->isInteger());
    EXPECT_EQ(Json::parseFragment("\"x\"")->stringValue(), "x");
    EXPECT_TRUE(Json::parseFragment("null")->isNull());
}

TEST(Json, WritesCompactInInsertionOrderOrSorted) {
    Value v(Dict{{"b", 1}, {"a", Array{true, false, nullptr}}, {"c", Dict{{"y", "t"}, {"x", 2.5}}}});
    EXPECT_EQ(Json::toText(v), R"({"b":1,"a":[true,false,null],"c":{"y":"t","x":2.5}})");
    EXPECT_EQ(Json::toText(v, {.sortedKeys = true}), R"({"a":[true,false,null],"b":1,"c":{"x":2.5,"y":"t"}})");
    EXPECT_EQ(Json::toText(Value(Array{"3", "1"})), R"(["3","1"])");
    EXPECT_EQ(Json::toText(Value(Array{})), "[]");
    EXPECT_EQ(Json::toText(Value(Dict{})), "{}");
}

TEST(Json, WritesPretty) {
    Value v(Dict{{"b", 1}, {"a", Array{1, Dict{}}}, {"e", Array{}}});
    EXPECT_EQ(Json::toText(v, {.pretty = true}),
              "{\n"
              "  \"b\" : 1,\n"
              "  \"a\" : [\n"
              "    1,\n"
              "    {}\n"
              "  ],\n"
              "  \"e\" : []\n"
              "}");
    EXPECT_EQ(*Json::parse(Json::toText(v, {.pretty = true})), v);
}

struct NumberText {
    Value value;
    const char* text;
};

class JsonNumbers : public ::testing::TestWithParam<NumberText> {};

TEST_P(JsonNumbers, WriteShortestAndReadBackTheSameKind) {
    const auto& c = GetParam();
    auto text = Json::write(Value(Array{c.value}));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, std::string("[") + c.text + "]");
    auto back = Json::parse(*text);
    ASSERT_TRUE(back);
    const Value& element = back->safeAt(0);
    EXPECT_EQ(element.type(), c.value.type()) << c.text;
    EXPECT_EQ(element, c.value) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Json, JsonNumbers,
                         ::testing::Values(NumberText{Value(3.0), "3.0"}, NumberText{Value(2.5), "2.5"},
                                           NumberText{Value(0.1), "0.1"}, NumberText{Value(-0.0), "-0.0"},
                                           NumberText{Value(1e20), "1e+20"}, NumberText{Value(22.5), "22.5"},
                                           NumberText{Value(44.0924524), "44.0924524"},
                                           NumberText{Value(int64_t{INT64_MAX}), "9223372036854775807"},
                                           NumberText{Value(-42), "-42"}, NumberText{Value(true), "true"}));

TEST(Json, SinglePrecisionIsWrittenAsTheFloatItIs) {
    EXPECT_EQ(Json::toText(Value(Array{0.1f, 66.1386786555f, 45.0f})), "[0.1,66.13868,45.0]");
}

TEST(Json, RefusesWhatJsonCannotCarry) {
    std::string error;
    EXPECT_FALSE(Json::write(Value(Array{std::nan("")}), {}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Json::write(Value(Array{std::numeric_limits<double>::infinity()})));
    EXPECT_FALSE(Json::write(Value(Dict{{"d", Data::fromString("x")}})));
    EXPECT_FALSE(Json::write(Value(Dict{{"when", platform::Date{5}}})));
    EXPECT_EQ(Json::toText(Value(Array{Value(Array{std::nan("")})})), "");

    EXPECT_TRUE(Json::isValidObject(Value(Array{1})));
    EXPECT_FALSE(Json::isValidObject(Value(1)));
    EXPECT_FALSE(Json::isValidObject(Value(Array{Data()})));
    EXPECT_EQ(*Json::write(Value("bare")), "\"bare\"");
}

TEST(Json, EscapesTextsAndRepairsBrokenUtf8) {
    std::string tricky = std::string("q\" b\\ /\n\r\t\b\f") + '\x01' + '\x1f' + "é😀" + '\x7f';
    std::string text = Json::toText(Value(Array{tricky}));
    EXPECT_EQ(text, "[\"q\\\" b\\\\ /\\n\\r\\t\\b\\f\\u0001\\u001f\xC3\xA9\xF0\x9F\x98\x80\x7f\"]");
    EXPECT_EQ(Json::parse(text)->safeAt(0).stringValue(), tricky);

    // Invalid bytes, an overlong form and an encoded surrogate each become U+FFFD; the output parses.
    std::string broken = std::string("a\xFF") + "b\xC0\xAF" + "c\xED\xA0\x80" + "d\xE2\x82";
    auto written = Json::write(Value(Array{broken}));
    ASSERT_TRUE(written);
    auto back = Json::parse(*written);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->safeAt(0).stringValue(),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD"
              "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
              "d\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Json, TextHelpersCheckTheKind) {
    std::string error;
    auto d = Json::dictFromText(R"({"status":"agree"})", &error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->get("status").stringValue(), "agree");
    EXPECT_FALSE(Json::dictFromText("[1]", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Json::dictFromText("not json"));
    EXPECT_FALSE(Json::dictFromText(""));

    auto a = Json::arrayFromText(R"(["4","2"])");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size(), 2u);
    EXPECT_FALSE(Json::arrayFromText("{}"));
}

TEST(Json, StringArrayAcceptsOnlyTexts) {
    EXPECT_EQ(Json::stringArray(*Json::parse(R"(["a","b"])")), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Json::stringArray(Value(Array{})), std::vector<std::string>{});
    EXPECT_FALSE(Json::stringArray(*Json::parse(R"(["a",1])")));
    EXPECT_FALSE(Json::stringArray(*Json::parse(R"(["a",null])")));
    EXPECT_FALSE(Json::stringArray(*Json::parse(R"({"a":"b"})")));
    EXPECT_FALSE(Json::stringArray(Value("a")));
}

TEST(Json, RoundTripsNestedValues) {
    Value v(Dict{
        {"plans",
         Array{Dict{
             {"name", 1},
             {"exercise", Array{Dict{{"actionId", 10015},
                                     {"unit", "s"},
                                     {"roundList", Array{Dict{{"reps", 10}, {"weight", 22.5}, {"originWeight", 0.0}}}},
                                     {"inSuperset", false},
                                     {"memo", "line\nline"}}}}}}},
        {"empty", Dict{}},
        {"nothing", nullptr}});
    auto text = Json::write(v);
    ASSERT_TRUE(text);
    auto back = Json::parse(*text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, v);
    EXPECT_EQ(Json::toText(*back), *text);
}
