#include <gtest/gtest.h>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/MemoryLogSink.h"
#include "platform/foundation/StringTable.h"
#include "tests/support/TempSandbox.h"

using platform::StringTable;

namespace {

std::string value(const StringTable& t, std::string_view key) {
    const std::string* v = t.find(key);
    return v ? *v : "<missing>";
}

}  // namespace

TEST(StringTable, ReadsEscapes) {
    std::string error;
    auto t = StringTable::parse(
        R"("quote" = "say \"hi\"";
"slash" = "a\\b";
"lines" = "one\ntwo\tthree\r";
"accent" = "caf\u00e9";
"han" = "\u4E2D";
"emoji" = "\uD83D\uDE00";
"lone" = "\uD83D!";
"other" = "it\'s \q";
"utf8" = "Grüße – 你好";
"format" = "%1$@ of %2$ld";
"" = "empty key";)",
        "escapes", &error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(t.size(), 11u);
    EXPECT_EQ(value(t, "quote"), "say \"hi\"");
    EXPECT_EQ(value(t, "slash"), "a\\b");
    EXPECT_EQ(value(t, "lines"), "one\ntwo\tthree\r");
    EXPECT_EQ(value(t, "accent"), "caf\xC3\xA9");
    EXPECT_EQ(value(t, "han"), "\xE4\xB8\xAD");
    EXPECT_EQ(value(t, "emoji"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(value(t, "lone"), "\xEF\xBF\xBD!") << "a lone surrogate becomes U+FFFD";
    EXPECT_EQ(value(t, "other"), "it's q");
    EXPECT_EQ(value(t, "utf8"), "Grüße – 你好");
    EXPECT_EQ(value(t, "format"), "%1$@ of %2$ld");
    EXPECT_EQ(value(t, ""), "empty key");
}

TEST(StringTable, SkipsCommentsAndTakesTheLastOfRepeatedKeys) {
    std::string error;
    auto t = StringTable::parse(
        "/* A block comment with \"fake\" = \"entry\"; inside\n   over two lines */\n"
        "// a line comment \"also\" = \"fake\";\n"
        "\"a\"=\"1\";// trailing\n"
        "\"b\" /* between */ = /* tokens */ \"2\" ;\n"
        "\"url\" = \"http://example.com/*not a comment*/\";\n"
        "\"a\" = \"again\";\n"
        "/* last */",
        "comments", &error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(t.size(), 3u);
    EXPECT_EQ(value(t, "a"), "again");
    EXPECT_EQ(value(t, "b"), "2");
    EXPECT_EQ(value(t, "url"), "http://example.com/*not a comment*/");
    EXPECT_EQ(t.find("fake"), nullptr);
}

struct MalformedCase {
    const char* label;
    const char* text;
    size_t kept;
    size_t line;
};

class StringTableMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(StringTableMalformed, KeepsWhatParsedAndSaysWhere) {
    const auto& c = GetParam();
    std::string error;
    auto t = StringTable::parse(c.text, "bad.strings", &error);
    EXPECT_EQ(t.size(), c.kept);
    if (c.kept > 0) {
        EXPECT_EQ(value(t, "ok"), "fine");
    }
    EXPECT_NE(error.find("bad.strings line " + std::to_string(c.line)), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    StringTable, StringTableMalformed,
    ::testing::Values(MalformedCase{"missingSemicolon", "\"ok\" = \"fine\";\n\"b\" = \"2\"\n\"c\" = \"3\";", 2, 3},
                      MalformedCase{"missingEquals", "\"ok\" = \"fine\";\n\"b\" \"2\";", 1, 2},
                      MalformedCase{"unquotedKey", "\"ok\" = \"fine\";\n\nkey = \"v\";", 1, 3},
                      MalformedCase{"unterminatedText", "\"ok\" = \"fine\";\n\"b\" = \"never\nends;", 1, 2},
                      MalformedCase{"unterminatedComment", "\"ok\" = \"fine\";\n/* open", 1, 2},
                      MalformedCase{"badUnicodeEscape", "\"ok\" = \"fine\";\n\"b\" = \"\\u12G4\";", 1, 2},
                      MalformedCase{"trailingBackslash", "\"ok\" = \"fine\";\n\"b\" = \"\\", 1, 2},
                      MalformedCase{"garbageFirst", "\x01\x02 junk", 0, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(StringTable, LogsFaultsWithoutAnErrorOutAndReadsFiles) {
    auto sink = platform::MemoryLogSink::attach();
    auto t = StringTable::parse("\"ok\" = \"fine\"; oops", "Localizable.strings");
    sink->detach();
    EXPECT_EQ(t.size(), 1u);
    EXPECT_TRUE(sink->contains("Localizable.strings line 1", platform::LogLevel::Error));

    testsupport::TempSandbox box;
    EXPECT_FALSE(StringTable::load((box.path() / "missing.strings").string()));
    // UTF-16 little-endian with a byte-order mark, as some editors save tables.
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("\"k\" = \"v\xE9\";")) {
        if (static_cast<unsigned char>(c) == 0xE9) {
            utf16 += "\xE9";
        } else {
            utf16 += c;
        }
        utf16 += '\0';
    }
    ASSERT_TRUE(platform::FileManager::writeText((box.path() / "t.strings").string(), utf16));
    auto loaded = StringTable::load((box.path() / "t.strings").string());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(value(*loaded, "k"), "v\xC3\xA9");
    EXPECT_EQ(value(StringTable::parse("\xEF\xBB\xBF\"b\" = \"om\";"), "b"), "om");
}
