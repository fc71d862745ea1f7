#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/TempSandbox.h"

using platform::Array;
using platform::Data;
using platform::Date;
using platform::Dict;
using platform::PropertyList;
using platform::Value;

namespace {

const char* kRatioTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Example//DTD PLIST 1.0//EN" "http://example.com/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- one-repetition-maximum ratios -->
<dict>
	<key>barbell_bench</key>
	<real>1.0</real>
	<key>dumbbell_press</key>
	<real>0.37</real>
	<key>count</key>
	<integer>-12</integer>
	<key>hex</key>
	<integer>0x1F</integer>
	<key>flags</key>
	<array>
		<true/>
		<false></false>
	</array>
	<key>text &amp; more</key>
	<string>a &lt;b&gt; &quot;c&quot; &apos;d&apos; &#233;&#x1F600; <![CDATA[<raw> & ]]>end</string>
	<key>empty</key>
	<string/>
	<key>when</key>
	<date>2024-01-31T12:34:56Z</date>
	<key>bytes</key>
	<data>
	aGVs
	bG8=
	</data>
	<key>nested</key>
	<dict/>
	<key>list</key>
	<array/>
</dict>
</plist>
)";

}  // namespace

TEST(PropertyList, ReadsEveryKind) {
    std::string error;
    auto v = PropertyList::parse(kRatioTable, &error);
    ASSERT_TRUE(v) << error;
    const Dict& d = *v->asDict();
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"barbell_bench", "dumbbell_press", "count", "hex", "flags",
                                                  "text & more", "empty", "when", "bytes", "nested", "list"}));
    EXPECT_TRUE(d.get("barbell_bench").isDouble());
    EXPECT_EQ(d.get("dumbbell_press").doubleValue(), 0.37);
    EXPECT_TRUE(d.get("count").isInteger());
    EXPECT_EQ(d.get("count").integerValue(), -12);
    EXPECT_EQ(d.get("hex").integerValue(), 31);
    EXPECT_EQ(d.get("flags"), Value(Array{true, false}));
    EXPECT_TRUE(d.get("flags").safeAt(0).isBool());
    EXPECT_EQ(d.get("text & more").stringValue(), "a <b> \"c\" 'd' \xC3\xA9\xF0\x9F\x98\x80 <raw> & end");
    EXPECT_EQ(d.get("empty").stringValue(), "");
    EXPECT_TRUE(d.get("empty").isString());
    ASSERT_TRUE(d.get("when").isDate());
    EXPECT_EQ(d.get("when").asDate()->secondsSince1970, 1706704496);
    EXPECT_EQ(d.get("bytes").asData()->toString(), "hello");
    EXPECT_TRUE(d.get("nested").isDict());
    EXPECT_TRUE(d.get("list").isArray());
}

TEST(PropertyList, ReadsAnArrayRootAndABareRoot) {
    auto a = PropertyList::parse("<plist><array><string>x</string><integer>2</integer></array></plist>");
    ASSERT_TRUE(a);
    EXPECT_EQ(*a, Value(Array{"x", 2}));
    auto bare = PropertyList::parse("\xEF\xBB\xBF<dict><key>k</key><string>v\r\nw</string></dict>");
    ASSERT_TRUE(bare);
    EXPECT_EQ((*bare)["k"].stringValue(), "v\nw");
}

class MalformedPropertyList : public ::testing::TestWithParam<std::string> {};

TEST_P(MalformedPropertyList, GivesNothingAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(PropertyList::parse(GetParam(), &error)) << GetParam();
    EXPECT_FALSE(error.empty()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    PropertyList, MalformedPropertyList,
    ::testing::Values("", "not xml", "<plist>", "<plist></plist>", "<plist/>", "<dict>", "<dict><key>a</key></dict>",
                      "<dict><key>a</key><key>b</key><string/></dict>", "<dict><string>v</string></dict>",
                      "<array><key>a</key></array>", "<array><integer>12x</integer></array>",
                      "<array><integer></integer></array>", "<array><integer>0x</integer></array>",
                      "<array><real>1.2.3</real></array>", "<array><date>2024-13-01T00:00:00Z</date></array>",
                      "<array><date>yesterday</date></array>", "<array><data>!!!!</data></array>",
                      "<array><data>QQ==QQ==</data></array>", "<array><string>&bogus;</string></array>",
                      "<array><string>&#0;</string></array>", "<array><string>&#xD800;</string></array>",
                      "<array><string>a<b/></string></array>", "<array><string>open</array>", "<array><thing/></array>",
                      "<array></dict>", "<array/><array/>", "<array/> trailing", "<array><!-- open </array>",
                      "<array><string><![CDATA[open</string></array>", "bplist00\x01\x02",
                      std::string(600, 'x').insert(0, "<array>"), [] {
                          std::string deep;
                          for (int i = 0; i < 600; ++i) deep += "<array>";
                          return deep;
                      }()));

TEST(PropertyList, ErrorTextHasTheLine) {
    std::string error;
    EXPECT_FALSE(PropertyList::parse("<plist>\n<dict>\n<key>a</key>\n<integer>x</integer>\n</dict></plist>", &error));
    EXPECT_NE(error.find("line 4"), std::string::npos) << error;
}

TEST(PropertyList, BigIntegersAndSpecialReals) {
    auto v = PropertyList::parse(
        "<array><integer>9223372036854775807</integer><integer>-9223372036854775808</integer>"
        "<integer>18446744073709551615</integer><integer> 7 </integer><real>nan</real><real>-infinity</real>"
        "<real>+2.5</real><real>3</real><real>1e999</real></array>");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->safeAt(0).integerValue(), INT64_MAX);
    EXPECT_EQ(v->safeAt(1).integerValue(), INT64_MIN);
    EXPECT_TRUE(v->safeAt(2).isDouble());
    EXPECT_EQ(v->safeAt(3).integerValue(), 7);
    EXPECT_TRUE(std::isnan(v->safeAt(4).doubleValue()));
    EXPECT_EQ(v->safeAt(5).doubleValue(), -INFINITY);
    EXPECT_EQ(v->safeAt(6).doubleValue(), 2.5);
    EXPECT_TRUE(v->safeAt(7).isDouble());
    EXPECT_EQ(v->safeAt(8).doubleValue(), INFINITY);
}

TEST(PropertyList, WritesXmlThatReadsBackTheSame) {
    Value v(Dict{{"version", 1},
                 {"ratio", 0.37},
                 {"whole", 3.0},
                 {"single", 0.1f},
                 {"on", true},
                 {"off", false},
                 {"name", "a <b> & c\n\"d\""},
                 {"when", Date{-86399.5}},
                 {"bytes", Data::fromString(std::string(100, '\x7f'))},
                 {"list", Array{Dict{{"id", "10015"}}, Array{}, Dict{}}},
                 {"inf", -INFINITY}});
    std::string error;
    auto text = PropertyList::write(v, &error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(text->rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n", 0), 0u);
    EXPECT_NE(text->find("\t<key>version</key>\n\t<integer>1</integer>\n"), std::string::npos);
    EXPECT_NE(text->find("<real>0.1</real>"), std::string::npos);
    EXPECT_NE(text->find("<string>a &lt;b&gt; &amp; c\n\"d\"</string>"), std::string::npos);
    EXPECT_NE(text->find("<date>1969-12-31T00:00:00Z</date>"), std::string::npos) << "whole seconds, rounded down";

    auto back = PropertyList::parse(*text, &error);
    ASSERT_TRUE(back) << error;
    Value expected = v;
    expected.asDict()->set("when", Date{-86400});
    expected.asDict()->set("single", 0.1);  // single precision is written as its shortest text
    EXPECT_EQ(*back, expected);
    EXPECT_EQ(back->asDict()->keys(), v.asDict()->keys());
    EXPECT_TRUE((*back)["whole"].isDouble());
}

// A carriage return, however it came in (a reference, CDATA, code), and other control characters come back
// as they went out, in keys as in strings.
TEST(PropertyList, ControlCharactersRoundTrip) {
    auto read = PropertyList::parse(
        "<plist><dict><key>a&#13;b</key><string>x&#13;&#10;y<![CDATA[\r]]>z\tw</string></dict></plist>");
    ASSERT_TRUE(read);
    std::string controls;
    for (char c = 1; c < 0x20; ++c) controls.push_back(c);
    Value v(Dict{{"a\rb", (*read)["a\rb"]}, {"controls", controls}, {"line\r\nend", "one\r\ntwo\rthree\n"}});
    EXPECT_EQ((*read)["a\rb"], Value("x\r\ny\rz\tw"));
    std::string error;
    auto text = PropertyList::write(v, &error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(text->find('\r'), std::string::npos);
    EXPECT_NE(text->find("<key>a&#13;b</key>"), std::string::npos);
    auto back = PropertyList::parse(*text, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, v);
}

TEST(PropertyList, DatesAcrossTheCalendar) {
    for (double seconds : {0.0, 951782400.0, 4107542399.0, -2208988800.0, 1709164800.0}) {
        auto text = PropertyList::write(Value(Array{Date{seconds}}));
        ASSERT_TRUE(text);
        auto back = PropertyList::parse(*text);
        ASSERT_TRUE(back) << *text;
        EXPECT_EQ(back->safeAt(0).asDate()->secondsSince1970, seconds) << *text;
    }
    EXPECT_NE(PropertyList::write(Value(Array{Date{951782400}}))->find("2000-02-29T00:00:00Z"), std::string::npos);
}

TEST(PropertyList, NullCannotBeWritten) {
    std::string error;
    EXPECT_FALSE(PropertyList::write(Value(Dict{{"error", nullptr}}), &error));
    EXPECT_FALSE(error.empty());
}

TEST(PropertyList, FilesAreWrittenAtomicallyAndReadByKind) {
    testsupport::TempSandbox box;
    std::string path = (box.path() / "Documents" / "expand.plist").string();
    Value reply(Dict{{"self_ad", Array{Dict{{"id", 1}}}}, {"interval", 86400}});
    ASSERT_TRUE(PropertyList::writeFile(path, reply));
    auto d = PropertyList::readDictFile(path);
    ASSERT_TRUE(d);
    EXPECT_EQ(Value(*d), reply);
    std::string error;
    EXPECT_FALSE(PropertyList::readArrayFile(path, &error));
    EXPECT_NE(error.find("not an array"), std::string::npos);

    // A failed write leaves the old file whole; a value with a null is refused before touching it.
    platform::setAtomicRenameFailsForTesting(true);
    EXPECT_FALSE(PropertyList::writeFile(path, Value(Dict{{"other", 1}}), &error));
    platform::setAtomicRenameFailsForTesting(false);
    EXPECT_FALSE(PropertyList::writeFile(path, Value(Dict{{"n", nullptr}})));
    EXPECT_EQ(Value(*PropertyList::readDictFile(path)), reply);

    EXPECT_FALSE(PropertyList::readDictFile((box.path() / "missing.plist").string(), &error));
    EXPECT_FALSE(error.empty());
    std::ofstream(box.path() / "bad.plist") << "<dict><key>a</key>";
    EXPECT_FALSE(PropertyList::readDictFile((box.path() / "bad.plist").string(), &error));
    EXPECT_NE(error.find("bad.plist"), std::string::npos);
}
