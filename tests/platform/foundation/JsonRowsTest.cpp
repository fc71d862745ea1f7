// The row reader against Json::parse: the same texts accepted, the same values read, and models filled as
// fromDict fills them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonRows.h"
#include "platform/foundation/ObjectMapper.h"

namespace {

using platform::Array;
using platform::Dict;
using platform::FieldTable;
using platform::Json;
using platform::JsonRowsResult;
using platform::ObjectMapper;
using platform::Value;

// Builds each object's dictionary as Json::parse does (a key given twice keeps its first place, last value).
struct CollectingSink : platform::JsonRowSink {
    Array rows;
    void beginRow() override { rows.push_back(Value(Dict{})); }
    void member(std::string_view key, Value&& value) override {
        rows.back().asDict()->set(std::string(key), std::move(value));
    }
    bool endRow(std::string*) override { return true; }
};

// What Json::parse makes of a text, in the reader's terms, and the text of what was read (kinds kept).
struct Outcome {
    JsonRowsResult result;
    std::string text;
    bool operator==(const Outcome&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
        return out << static_cast<int>(o.result) << " " << o.text;
    }
};

Outcome byParse(std::string_view text) {
    auto parsed = Json::parse(text);
    if (!parsed) return {JsonRowsResult::Malformed, ""};
    const Array* array = parsed->asArray();
    if (!array) return {JsonRowsResult::NotAnArray, ""};
    for (const Value& element : *array) {
        if (!element.isDict()) return {JsonRowsResult::NotAnObject, ""};
    }
    return {JsonRowsResult::Read, Json::toText(*parsed)};
}

Outcome byRows(std::string_view text) {
    CollectingSink sink;
    std::string error;
    JsonRowsResult result = platform::readJsonRows(text, sink, &error);
    if (result != JsonRowsResult::Read) {
        EXPECT_FALSE(error.empty()) << text;
        return {result, ""};
    }
    return {result, Json::toText(Value(std::move(sink.rows)))};
}

std::string nested(size_t depth) { return "[{\"a\":" + std::string(depth - 2, '[') + std::string(depth - 2, ']') + "}]"; }

class JsonRowsAgree : public ::testing::TestWithParam<std::string> {};

TEST_P(JsonRowsAgree, WithJsonParse) {
    const std::string& text = GetParam();
    EXPECT_EQ(byRows(text), byParse(text)) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonRowsAgree,
    ::testing::Values(
        // Shapes
        "[]", " [ ] ", "[{}]", "[{},{}]", R"([{"a":1},{"b":[1,{"c":null}],"d":{"e":[]}}])", "{}", R"({"a":1})", "3",
        "\"x\"", "null", "[1]", "[{}, 2]", "[[]]", "[{}", "[{},]", "[{\"a\":1,}]", "[{\"a\" 1}]", "[{\"a\":}]",
        "[{a:1}]", "[{}] x", "[{}]  \n", "", "   ", "[{}][]",
        // Texts, escapes and UTF-8
        R"([{"s":"a\"b\\c\/d\b\f\n\r\t"}])", R"([{"s":"\u0041\u00e9\u20ac\ud83d\ude00\u0000"}])",
        R"([{"s":"\ud83d"}])", R"([{"s":"\ude00"}])", R"([{"s":"\ud83d\u0041"}])", R"([{"s":"\u12"}])",
        R"([{"s":"\x"}])", "[{\"s\":\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"}]", "[{\"s\":\"\xC3\"}]",
        "[{\"s\":\"\xC0\x80\"}]", "[{\"s\":\"\xE0\x80\x80\"}]", "[{\"s\":\"\xED\xA0\x80\"}]",
        "[{\"s\":\"\xF4\x90\x80\x80\"}]", "[{\"s\":\"\xFF\"}]", "[{\"s\":\"tab\there\"}]", "[{\"s\":\"\x7F\"}]",
        "[{\"k\\u00e9y\":1,\"k\xC3\xA9y\":2}]", R"([{"s":"unterminated)",
        // Numbers
        R"([{"n":0,"m":-0,"o":12,"p":-12,"q":1.5,"r":-0.0,"s":1e2,"t":1E-2,"u":2.5e+3}])",
        R"([{"n":9223372036854775807,"m":-9223372036854775808}])",
        R"([{"n":9223372036854775808,"m":18446744073709551615,"o":18446744073709551616}])",
        R"([{"n":-9223372036854775809}])", R"([{"n":1e400}])", R"([{"n":-1e400}])", R"([{"n":1e-400}])",
        R"([{"n":4.9e-324,"m":2.2250738585072014e-308,"o":0.1,"p":66.1386786555}])", R"([{"n":01}])",
        R"([{"n":1.}])", R"([{"n":.5}])", R"([{"n":1e}])", R"([{"n":-}])", R"([{"n":+1}])", R"([{"n":1.5e+}])",
        R"([{"n":0x10}])", R"([{"n":NaN}])", R"([{"n":Infinity}])",
        // Literals
        R"([{"a":true,"b":false,"c":null}])", R"([{"a":tru}])", R"([{"a":nul}])", R"([{"a":True}])",
        // Duplicate keys, byte order marks, nesting
        R"([{"a":1,"b":2,"a":3}])", "\xEF\xBB\xBF[{}]", "\xEF\xBB[{}]", " \xEF\xBB\xBF[{}]", nested(512),
        nested(513), "[" + std::string(600, '[')));

// Every text one or two byte changes away from a backup-like one: read alike, accepted or refused alike.
TEST(JsonRows, AgreeWithJsonParseOnMutatedTexts) {
    const std::string base =
        "[{\"pk\":\"A-1\",\"reps\":12,\"weight\":22.5,\"isDeleted\":false,\"rpe\":null,\"memo\":\"caf\xC3\xA9 "
        "\\u20ac\\n\",\"list\":[1,-2.5e3,{\"x\":true}]},{\"pk\":\"B\",\"reps\":-0,\"weight\":1E2}]";
    const std::string alphabet = "[]{}\",:\\ue0-.+1aEfnt \x80\xC3\xBF\n";
    std::mt19937 random(20261218);
    for (int n = 0; n < 4000; ++n) {
        std::string text = base;
        const int edits = 1 + static_cast<int>(random() % 2);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
                    break;
                default:
                    text.erase(at, 1);
            }
        }
        ASSERT_EQ(byRows(text), byParse(text)) << text;
    }
}

// ---- Models

struct Row {
    std::string pk;
    int64_t reps = 7;
    double weight = 0;
    bool done = true;
    std::optional<std::string> note = "default";
    std::vector<int64_t> marks;
    int64_t order = 0;
    static const FieldTable<Row>& fields() {
        using M = Row;
        static const auto table = FieldTable<M>{
            {"pk", &M::pk},     {"reps", &M::reps},   {"weight", &M::weight}, {"done", &M::done},
            {"note", &M::note}, {"marks", &M::marks}, {"order", &M::order},
        }.jsonKey("order", "index");
        return table;
    }
};

bool isText(const Value& v) { return v.isString(); }

class JsonRowsFill : public ::testing::TestWithParam<std::string> {};

TEST_P(JsonRowsFill, AsFromDictFillsAModel) {
    const std::string text = "[" + GetParam() + "]";
    std::vector<Row> rows;
    ASSERT_EQ(ObjectMapper::readRows(text, rows), JsonRowsResult::Read) << text;
    auto parsed = Json::parse(text);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(rows.size(), parsed->count());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row expected = ObjectMapper::fromDict<Row>(*parsed->safeAt(i).asDict());
        EXPECT_EQ(Json::toText(Value(ObjectMapper::toDict(rows[i]))), Json::toText(Value(ObjectMapper::toDict(expected))))
            << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, JsonRowsFill,
    ::testing::Values(R"({"pk":"a","reps":3,"weight":2.5,"done":false,"note":"n","marks":[1,2],"index":4})",
                      R"({"index":4,"marks":[1],"note":null,"done":0,"weight":"2.5","reps":"3","pk":12})",
                      R"({})", R"({"unknown":1,"pk":"a","order":9})",
                      // Unusable kinds leave the fresh model's value; of a key given twice the last value counts.
                      R"({"reps":[],"done":{},"marks":{"a":1},"note":[]})",
                      R"({"reps":3,"reps":[]},{"note":"x","note":null},{"note":null,"note":"y"})",
                      R"({"marks":[1,"2",null,{}],"weight":true},{"pk":"a","pk":"b","index":1,"index":"2"})"));

TEST(JsonRows, ARequiredKeyMustBeThereWithItsKind) {
    std::vector<Row> rows;
    std::string error;
    EXPECT_EQ(ObjectMapper::readRows(R"([{"pk":"a"},{"pk":"b"}])", rows, "pk", isText, &error), JsonRowsResult::Read);
    EXPECT_EQ(rows.size(), 2u);
    for (const char* text : {R"([{"pk":"a"},{"reps":1}])", R"([{"pk":1}])", R"([{"pk":"a","pk":1}])"}) {
        rows.clear();
        EXPECT_EQ(ObjectMapper::readRows(text, rows, "pk", isText, &error), JsonRowsResult::Refused) << text;
        EXPECT_NE(error.find("pk"), std::string::npos);
    }
    EXPECT_EQ(ObjectMapper::readRows(R"([{"pk":1}])", rows, "pk"), JsonRowsResult::Read) << "any kind";
    EXPECT_EQ(ObjectMapper::readRows(R"([{"pk":"a"},"b"])", rows, "pk"), JsonRowsResult::NotAnObject);
    EXPECT_EQ(ObjectMapper::readRows(R"({"pk":"a"})", rows, "pk"), JsonRowsResult::NotAnArray);
    EXPECT_EQ(ObjectMapper::readRows(R"([{"pk":"a"})", rows, "pk"), JsonRowsResult::Malformed);
}

// Written straight from the models: the text Json::write gives for their dictionaries.
TEST(JsonRows, ModelsAreWrittenAsJsonWriteWritesTheirDictionaries) {
    std::vector<Row> rows(3);
    rows[0].pk = "caf\xC3\xA9 \"q\"\n";
    rows[0].weight = 2.5;
    rows[1].note.reset();
    rows[1].marks = {1, -2};
    rows[2].weight = 1e300;
    EXPECT_EQ(ObjectMapper::jsonText(rows), Json::write(ObjectMapper::toValue(rows)));
    EXPECT_EQ(ObjectMapper::jsonText(std::vector<Row>{}), "[]");
    rows[2].weight = std::nan("");
    std::string error;
    EXPECT_FALSE(ObjectMapper::jsonText(rows, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
