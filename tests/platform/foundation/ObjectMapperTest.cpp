#include <gtest/gtest.h>

#include "platform/foundation/Database.h"
#include "platform/foundation/ObjectMapper.h"
#include "tests/support/TempSandbox.h"

using platform::Array;
using platform::Dict;
using platform::FieldTable;
using platform::Json;
using platform::ObjectMapper;
using platform::Value;

namespace {

// Models shaped like the app's plan data: a set, an entry holding sets, and the element of a plan's data.
struct SetModel {
    int64_t reps = 0;
    double weight = 0;
    double originWeight = 0;
    bool isFinished = false;
    std::optional<std::string> rpe;
    static const FieldTable<SetModel>& fields() {
        using M = SetModel;
        static const auto table =
            FieldTable<M>{
                {"reps", &M::reps},
                {"weight", &M::weight},
                {"originWeight", &M::originWeight},
                {"isFinished", &M::isFinished},
                {"rpe", &M::rpe},
            }
                .jsonOnly({"reps", "weight", "originWeight"});
        return table;
    }
};

struct EntryModel {
    int64_t actionId = 0;
    std::string unit;
    int64_t orderIndex = 0;
    std::vector<SetModel> roundList;
    bool inSuperset = false;
    std::optional<std::string> supersetId;
    std::optional<std::string> memoContentStr;
    float memoViewTotalHeight = 0;
    bool isOpening = false;
    int64_t workoutId = 0;
    static const FieldTable<EntryModel>& fields() {
        using M = EntryModel;
        static const auto table =
            FieldTable<M>{
                {"actionId", &M::actionId},
                {"unit", &M::unit},
                {"orderIndex", &M::orderIndex},
                {"roundList", &M::roundList},
                {"inSuperset", &M::inSuperset},
                {"supersetId", &M::supersetId},
                {"memoContentStr", &M::memoContentStr},
                {"memoViewTotalHeight", &M::memoViewTotalHeight},
                {"isOpening", &M::isOpening},
                {"workoutId", &M::workoutId},
            }
                .jsonKey("orderIndex", "index")
                .jsonIgnore({"isOpening", "workoutId"});
        return table;
    }
};

struct ParseModel {
    int64_t name = 0;
    std::vector<std::shared_ptr<EntryModel>> exercise;
    static const FieldTable<ParseModel>& fields() {
        using M = ParseModel;
        static const FieldTable<M> table{{"name", &M::name}, {"exercise", &M::exercise}};
        return table;
    }
};

TEST(ObjectMapper, WritesPlanDataWithRenamesIgnoredFieldsAndAbsentTextsLeftOut) {
    auto entry = std::make_shared<EntryModel>();
    entry->actionId = 10015;
    entry->unit = "s";
    entry->orderIndex = 1;
    entry->roundList = {SetModel{10, 22.5, 20, true, "8"}, SetModel{8, 25, 0, false, std::nullopt}};
    entry->memoViewTotalHeight = 12.5f;
    entry->isOpening = true;
    entry->workoutId = 101;
    std::vector<ParseModel> data{ParseModel{1, {entry}}};

    EXPECT_EQ(ObjectMapper::toJsonText(data),
              R"([{"name":1,"exercise":[{"actionId":10015,"unit":"s","index":1,"roundList":[)"
              R"({"reps":10,"weight":22.5,"originWeight":20.0},{"reps":8,"weight":25.0,"originWeight":0.0}],)"
              R"("inSuperset":false,"memoViewTotalHeight":12.5}]}])");

    entry->supersetId = "A-B";
    entry->memoContentStr = "";
    Dict d = ObjectMapper::toDict(*entry);
    EXPECT_EQ(d.get("supersetId").stringValue(), "A-B");
    EXPECT_TRUE(d.contains("memoContentStr"));
    EXPECT_FALSE(d.contains("orderIndex"));
    EXPECT_FALSE(d.contains("isOpening"));
}

TEST(ObjectMapper, ReadsPlanDataBackIntoModels) {
    auto parsed = ObjectMapper::fromJsonText<std::vector<ParseModel>>(
        R"([{"name":1,"exercise":[{"actionId":10015,"index":0,"roundList":[{"reps":10,"weight":22.5,"originWeight":20,
            "isFinished":true}]},{"actionId":"10112","index":"1","unit":"s","isOpening":true,"workoutId":5}]}])");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 1u);
    const auto& exercise = parsed->front().exercise;
    ASSERT_EQ(exercise.size(), 2u);
    EXPECT_EQ(exercise[0]->actionId, 10015);
    EXPECT_EQ(exercise[0]->unit, "");
    ASSERT_EQ(exercise[0]->roundList.size(), 1u);
    EXPECT_EQ(exercise[0]->roundList[0].weight, 22.5);
    EXPECT_EQ(exercise[0]->roundList[0].originWeight, 20);
    EXPECT_FALSE(exercise[0]->roundList[0].isFinished) << "outside the JSON form";
    EXPECT_EQ(exercise[1]->actionId, 10112);
    EXPECT_EQ(exercise[1]->orderIndex, 1);
    EXPECT_FALSE(exercise[1]->isOpening);
    EXPECT_EQ(exercise[1]->workoutId, 0);
    EXPECT_TRUE(exercise[1]->roundList.empty());

    EXPECT_FALSE(ObjectMapper::fromJsonText<std::vector<ParseModel>>("not json"));
    EXPECT_FALSE(ObjectMapper::fromJsonText<std::vector<ParseModel>>(R"({"name":1})"));
    EXPECT_TRUE(ObjectMapper::fromJsonText<std::vector<ParseModel>>("[]")->empty());
}

// ---- Lenient reading of each kind

struct Scalars {
    bool flag = false;
    int64_t count = 0;
    uint64_t unsignedCount = 0;
    double amount = 0;
    float single = 0;
    std::string text;
    std::optional<std::string> maybe;
    std::vector<std::string> ids;
    Value free;
    static const FieldTable<Scalars>& fields() {
        using M = Scalars;
        static const FieldTable<M> table{
            {"flag", &M::flag},     {"count", &M::count},   {"unsignedCount", &M::unsignedCount},
            {"amount", &M::amount}, {"single", &M::single}, {"text", &M::text},
            {"maybe", &M::maybe},   {"ids", &M::ids},       {"free", &M::free}};
        return table;
    }
};

struct LenientCase {
    const char* json;
    bool flag;
    int64_t count;
    double amount;
    const char* text;
};

class LenientReading : public ::testing::TestWithParam<LenientCase> {};

TEST_P(LenientReading, AcceptsNumbersAndTextsForEachOther) {
    const auto& c = GetParam();
    auto d = Json::dictFromText(c.json);
    ASSERT_TRUE(d) << c.json;
    auto s = ObjectMapper::fromDict<Scalars>(*d);
    EXPECT_EQ(s.flag, c.flag) << c.json;
    EXPECT_EQ(s.count, c.count) << c.json;
    EXPECT_DOUBLE_EQ(s.amount, c.amount) << c.json;
    EXPECT_EQ(s.text, c.text) << c.json;
}

INSTANTIATE_TEST_SUITE_P(
    ObjectMapper, LenientReading,
    ::testing::Values(LenientCase{R"({"flag":true,"count":3,"amount":2.5,"text":"x"})", true, 3, 2.5, "x"},
                      LenientCase{R"({"flag":1,"count":"12","amount":"22.5","text":12})", true, 12, 22.5, "12"},
                      LenientCase{R"({"flag":0,"count":12.9,"amount":3,"text":2.5})", false, 12, 3, "2.5"},
                      LenientCase{R"({"flag":"YES","count":"12.7kg","amount":"1e3","text":true})", true, 12, 1000, "1"},
                      LenientCase{R"({"flag":"true","count":true,"amount":false})", true, 1, 0, ""},
                      LenientCase{R"({"flag":"no","count":"","amount":"abc"})", false, 0, 0, ""},
                      LenientCase{R"({"flag":"0"})", false, 0, 0, ""},
                      // Kinds that cannot be used are skipped.
                      LenientCase{R"({"flag":[],"count":{},"amount":[1],"text":[]})", false, 0, 0, ""}));

TEST(ObjectMapper, FillKeepsMissingKeysEmptiesNullsAndSkipsWrongKinds) {
    Scalars s;
    s.flag = true;
    s.count = 7;
    s.text = "keep";
    s.maybe = "m";
    s.ids = {"old"};
    s.free = Value(5);
    ObjectMapper::fill(s, *Json::dictFromText(R"({"count":null,"maybe":null,"ids":{"a":1},"amount":"4"})"));
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.text, "keep");
    EXPECT_FALSE(s.maybe);
    EXPECT_EQ(s.ids, std::vector<std::string>{"old"});
    EXPECT_EQ(s.amount, 4);
    EXPECT_EQ(s.free, Value(5));
}

TEST(ObjectMapper, ArraysSkipElementsTheyCannotUse) {
    auto s = ObjectMapper::fromDict<Scalars>(*Json::dictFromText(R"({"ids":["24",13,null,{},"x"]})"));
    EXPECT_EQ(s.ids, (std::vector<std::string>{"24", "13", "x"}));

    auto sets =
        ObjectMapper::fromValue<std::vector<SetModel>>(*Json::parse(R"([{"reps":1},"junk",null,{"reps":"2"}])"));
    ASSERT_TRUE(sets);
    ASSERT_EQ(sets->size(), 2u);
    EXPECT_EQ((*sets)[1].reps, 2);
    EXPECT_FALSE(ObjectMapper::fromValue<std::vector<SetModel>>(Value(Dict{})));
    EXPECT_FALSE(ObjectMapper::fromValue<SetModel>(Value("text")));
    EXPECT_FALSE(ObjectMapper::fromValue<SetModel>(Value()));
}

TEST(ObjectMapper, KeepsNumberKindsAndSinglePrecision) {
    auto s = ObjectMapper::fromDict<Scalars>(
        *Json::dictFromText(R"({"single":66.1386786555,"free":3,"unsignedCount":"18","amount":66.1386786555})"));
    EXPECT_EQ(s.single, 66.1386786555f);
    EXPECT_EQ(s.amount, 66.1386786555);
    EXPECT_TRUE(s.free.isInteger());
    EXPECT_EQ(s.unsignedCount, 18u);
    Dict out = ObjectMapper::toDict(s);
    EXPECT_TRUE(out.get("single").isSinglePrecision());
    EXPECT_TRUE(out.get("free").isInteger());
    EXPECT_FALSE(out.contains("maybe"));
    EXPECT_EQ(out.get("text").stringValue(), "");
    EXPECT_TRUE(out.get("ids").isArray());

    s.free = Value(2.5);
    EXPECT_TRUE(ObjectMapper::toDict(s).get("free").isDouble());
}

// ---- Nested value objects, renames and ignored fields, as the profile row has them

struct NumberItem {
    int64_t updateTime = 0;
    Value value;
    static const FieldTable<NumberItem>& fields() {
        static const FieldTable<NumberItem> table{{"updateTime", &NumberItem::updateTime},
                                                  {"value", &NumberItem::value}};
        return table;
    }
};

struct TextItem {
    std::optional<std::string> value;
    int64_t updateTime = 0;
    static const FieldTable<TextItem>& fields() {
        static const FieldTable<TextItem> table{{"value", &TextItem::value}, {"updateTime", &TextItem::updateTime}};
        return table;
    }
};

struct WeightEntry {
    int64_t date = 0;
    int64_t modifyTime = 0;
    double weight = 0;
    static const FieldTable<WeightEntry>& fields() {
        using M = WeightEntry;
        static const FieldTable<M> table{{"date", &M::date}, {"modifyTime", &M::modifyTime}, {"weight", &M::weight}};
        return table;
    }
};

struct Profile {
    int64_t rowid = 0;
    std::optional<NumberItem> heightInfo;
    std::optional<TextItem> firstGuideSettingsInfo;
    std::optional<TextItem> birthDate;
    std::vector<WeightEntry> weightInfos;
    static const FieldTable<Profile>& fields() {
        using M = Profile;
        static const auto table =
            FieldTable<M>{
                {"rowid", &M::rowid},
                {"heightInfo", &M::heightInfo},
                {"firstGuideSettingsInfo", &M::firstGuideSettingsInfo},
                {"birthDate", &M::birthDate},
                {"weightInfos", &M::weightInfos},
            }
                .jsonKey("firstGuideSettingsInfo", "fistGuideSettingsInfo")
                .jsonIgnore({"birthDate", "rowid"})
                .notStored({"rowid"});
        return table;
    }
    static const platform::ModelTable<Profile>& dbTable() {
        static const auto table = Profile::fields().modelTable("user").rowid(&Profile::rowid);
        return table;
    }
};

TEST(ObjectMapper, NestedValueObjectsRoundTripUnderTheirKeys) {
    Profile p;
    p.heightInfo = NumberItem{1700000000123, Value(175.5)};
    p.firstGuideSettingsInfo = TextItem{R"({"goal":0,"isMan":true,"rm":135.5})", 5};
    p.birthDate = TextItem{"1990-01-01", 6};
    p.weightInfos = {WeightEntry{1000, 2000, 165.5}};

    std::string text = ObjectMapper::toJsonText(p);
    EXPECT_EQ(text, R"({"heightInfo":{"updateTime":1700000000123,"value":175.5},"fistGuideSettingsInfo":)"
                    R"({"value":"{\"goal\":0,\"isMan\":true,\"rm\":135.5}","updateTime":5},)"
                    R"("weightInfos":[{"date":1000,"modifyTime":2000,"weight":165.5}]})");

    auto back = ObjectMapper::fromJsonText<Profile>(
        R"({"heightInfo":{"updateTime":1,"value":175},"fistGuideSettingsInfo":{"value":"x","updateTime":2},
            "birthDate":{"value":"1990-01-01","updateTime":3},"weightInfos":[{"date":"1000","weight":"165.5"}]})");
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->heightInfo);
    EXPECT_TRUE(back->heightInfo->value.isInteger());
    EXPECT_EQ(back->heightInfo->value.integerValue(), 175);
    ASSERT_TRUE(back->firstGuideSettingsInfo);
    EXPECT_EQ(back->firstGuideSettingsInfo->value, "x");
    EXPECT_FALSE(back->birthDate) << "ignored both ways";
    ASSERT_EQ(back->weightInfos.size(), 1u);
    EXPECT_EQ(back->weightInfos[0].weight, 165.5);

    // A nested dictionary replaces the whole nested object.
    ObjectMapper::fill(*back, *Json::dictFromText(R"({"heightInfo":{"value":180.5}})"));
    ASSERT_TRUE(back->heightInfo);
    EXPECT_EQ(back->heightInfo->updateTime, 0);
    EXPECT_EQ(back->heightInfo->value, Value(180.5));
    EXPECT_TRUE(back->firstGuideSettingsInfo);

    // A field object the dictionary lacks stays absent.
    auto empty = ObjectMapper::fromJsonText<Profile>("{}");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->heightInfo);
    EXPECT_EQ(ObjectMapper::toJsonText(*empty), R"({"weightInfos":[]})");
}

// ---- Getter and setter fields

struct Named {
    std::string name;
    static std::string shown(const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
                out += '\n';
                ++i;
            } else {
                out += s[i];
            }
        }
        return out;
    }
    static const FieldTable<Named>& fields() {
        static const FieldTable<Named> table{
            {"name", [](const Named& n) { return shown(n.name); },
             [](Named& n, std::string v) { n.name = std::move(v); }},
        };
        return table;
    }
};

TEST(ObjectMapper, GetterFieldsWriteWhatTheGetterGives) {
    auto n = ObjectMapper::fromDict<Named>(Dict{{"name", "a\\nb"}});
    EXPECT_EQ(n.name, "a\\nb");
    EXPECT_EQ(ObjectMapper::toDict(n).get("name").stringValue(), "a\nb");
    ObjectMapper::fill(n, Dict{{"name", nullptr}});
    EXPECT_EQ(n.name, "");
}

// ---- Strict decoding

struct BarWeight {
    double originalWeight = 0;
    double weight = 0;
    static const FieldTable<BarWeight>& fields() {
        static const FieldTable<BarWeight> table{{"originalWeight", &BarWeight::originalWeight},
                                                 {"weight", &BarWeight::weight}};
        return table;
    }
};

struct StrictCase {
    const char* json;
    bool decodes;
};

class StrictDecoding : public ::testing::TestWithParam<StrictCase> {};

TEST_P(StrictDecoding, RequiresEveryKeyWithANumber) {
    auto v = Json::parseFragment(GetParam().json);
    ASSERT_TRUE(v);
    std::string error;
    auto record = ObjectMapper::decodeStrict<BarWeight>(*v, &error);
    EXPECT_EQ(record.has_value(), GetParam().decodes) << GetParam().json;
    EXPECT_EQ(error.empty(), GetParam().decodes) << error;
}

INSTANTIATE_TEST_SUITE_P(ObjectMapper, StrictDecoding,
                         ::testing::Values(StrictCase{R"({"originalWeight":45,"weight":44.0924524})", true},
                                           StrictCase{R"({"originalWeight":45.0,"weight":0,"extra":"x"})", true},
                                           StrictCase{R"({"originalWeight":45})", false},
                                           StrictCase{R"({"weight":45})", false},
                                           StrictCase{R"({"originalWeight":45,"weight":"45"})", false},
                                           StrictCase{R"({"originalWeight":45,"weight":true})", false},
                                           StrictCase{R"({"originalWeight":45,"weight":null})", false},
                                           StrictCase{R"([45,45])", false}, StrictCase{"45", false}));

TEST(ObjectMapper, StrictDecodingEncodesBackToADictOfNumbers) {
    auto record = ObjectMapper::decodeStrict<BarWeight>(Value(Dict{{"originalWeight", 45}, {"weight", 44.0924524}}));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->weight, 44.0924524);
    Dict d = ObjectMapper::toDict(*record);
    EXPECT_EQ(d, (Dict{{"originalWeight", 45.0}, {"weight", 44.0924524}}));
    EXPECT_TRUE(d.get("originalWeight").isDouble());
}

TEST(ObjectMapper, StrictDecodingChecksNestedKindsAndWholeNumbers) {
    std::string error;
    EXPECT_TRUE(ObjectMapper::decodeStrict<SetModel>(*Json::parse(R"({"reps":10.0,"weight":1,"originWeight":0})")));
    EXPECT_FALSE(ObjectMapper::decodeStrict<SetModel>(*Json::parse(R"({"reps":10.5,"weight":1,"originWeight":0})")));
    EXPECT_FALSE(
        ObjectMapper::decodeStrict<ParseModel>(*Json::parse(R"({"name":1,"exercise":[{"actionId":"1"}]})"), &error));
    EXPECT_FALSE(error.empty());
    // Optional fields may be missing.
    auto p = ObjectMapper::decodeStrict<Profile>(*Json::parse(R"({"weightInfos":[]})"), &error);
    EXPECT_TRUE(p) << error;
}

// ---- Table declaration errors

struct Broken {
    int64_t a = 0;
};

TEST(ObjectMapper, NamingAnUnknownFieldIsAProgrammingError) {
    EXPECT_THROW(FieldTable<Broken>({{"a", &Broken::a}}).jsonKey("b", "x"), std::logic_error);
    EXPECT_THROW(FieldTable<Broken>({{"a", &Broken::a}}).jsonIgnore({"b"}), std::logic_error);
    EXPECT_THROW(FieldTable<Broken>({{"a", &Broken::a}, {"a", &Broken::a}}), std::logic_error);
}

// ---- The same table gives the stored columns

TEST(ObjectMapper, FieldTableGivesTheStoredColumns) {
    const auto& schema = Profile::dbTable().schema();
    ASSERT_EQ(schema.columns.size(), 4u);
    EXPECT_EQ(schema.columns[0].name, "heightInfo");
    EXPECT_EQ(schema.columns[2].name, "birthDate") << "ignored by JSON, still stored";
    EXPECT_EQ(schema.columns[3].type, platform::ColumnType::Text);

    const auto setTable = SetModel::fields().modelTable("workout_action_set");
    const auto& sets = setTable.schema();
    ASSERT_EQ(sets.columns.size(), 5u);
    EXPECT_EQ(sets.columns[0].type, platform::ColumnType::Integer);
    EXPECT_EQ(sets.columns[1].type, platform::ColumnType::Real);
    EXPECT_EQ(sets.columns[3].type, platform::ColumnType::Integer);
    EXPECT_EQ(sets.columns[4].type, platform::ColumnType::Text);

    testsupport::TempSandbox box;
    platform::Database db((box.path() / "db" / "test.db").string());
    Profile p;
    p.heightInfo = NumberItem{9, Value(175)};
    p.birthDate = TextItem{std::nullopt, 3};
    p.weightInfos = {WeightEntry{1, 2, 3.5}};
    ASSERT_TRUE(db.save(p));
    EXPECT_EQ(p.rowid, 1);

    auto back = db.searchSingle<Profile>("rowid=1");
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->heightInfo);
    EXPECT_EQ(back->heightInfo->updateTime, 9);
    EXPECT_TRUE(back->heightInfo->value.isInteger());
    EXPECT_FALSE(back->firstGuideSettingsInfo);
    ASSERT_TRUE(back->birthDate);
    EXPECT_FALSE(back->birthDate->value);
    EXPECT_EQ(back->birthDate->updateTime, 3);
    ASSERT_EQ(back->weightInfos.size(), 1u);
    EXPECT_EQ(back->weightInfos[0].weight, 3.5);
}

}  // namespace
