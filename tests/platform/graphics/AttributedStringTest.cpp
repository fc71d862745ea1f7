#include <gtest/gtest.h>

#include <cstdint>

#include "TextTestSupport.h"
#include "platform/graphics/AttributedString.h"

using namespace platform;

namespace {

TextAttributes colored(Color c) {
    TextAttributes a;
    a.foregroundColor = c;
    return a;
}

using AttributedStringTest = texttest::TextTest;

TEST_F(AttributedStringTest, RangesAreUtf16UnitsOverEmojiAndMarks) {
    // "a", U+1F60A (two units), "e" + U+0301, "z"
    AttributedString s(
        "a\xF0\x9F\x98\x8A"
        "e\xCC\x81z");
    EXPECT_EQ(s.length(), 6);
    s.setAttributes(colored(Color::redColor()), {1, 2});
    ASSERT_EQ(s.runs().size(), 3u);
    EXPECT_EQ(s.runs()[1].range, (Range{1, 2}));
    Range effective;
    EXPECT_EQ(s.attributesAtIndex(2, &effective).foregroundColor, Color::redColor());
    EXPECT_EQ(effective, (Range{1, 2}));
    EXPECT_FALSE(s.attributesAtIndex(3).foregroundColor);

    AttributedString sub = s.attributedSubstring({1, 4});
    EXPECT_EQ(sub.string(),
              "\xF0\x9F\x98\x8A"
              "e\xCC\x81");
    EXPECT_EQ(sub.length(), 4);
    ASSERT_EQ(sub.runs().size(), 2u);
    EXPECT_EQ(sub.runs()[0].range, (Range{0, 2}));
}

TEST_F(AttributedStringTest, SetReplacesAddMergesAndNeighboursCoalesce) {
    TextAttributes base;
    base.font = Font::systemFontOfSize(14);
    base.kern = 1.5;
    AttributedString s("Barbell Bench Press", base);
    s.addAttributes(colored(Color::blueColor()), {8, 5});
    const TextAttributes& mid = s.attributesAtIndex(9);
    EXPECT_EQ(mid.foregroundColor, Color::blueColor());
    EXPECT_EQ(mid.kern, 1.5);
    ASSERT_TRUE(mid.font);
    s.setAttributes(colored(Color::blueColor()), {8, 5});
    EXPECT_FALSE(s.attributesAtIndex(9).font);
    EXPECT_FALSE(s.attributesAtIndex(9).kern);
    s.setAttributes(base, {0, s.length()});
    EXPECT_EQ(s.runs().size(), 1u);
}

TEST_F(AttributedStringTest, AppendShiftsRunsAndKeepsAttributes) {
    AttributedString s("10", colored(Color::redColor()));
    s.append(" kg", colored(Color::grayColor()));
    s.append(AttributedString("\xF0\x9F\x92\xAA", colored(Color::redColor())));
    EXPECT_EQ(s.string(), "10 kg\xF0\x9F\x92\xAA");
    EXPECT_EQ(s.length(), 7);
    ASSERT_EQ(s.runs().size(), 3u);
    EXPECT_EQ(s.runs()[2].range, (Range{5, 2}));
    EXPECT_TRUE(s.isEqual(s.attributedSubstring({0, 100})));
}

TEST_F(AttributedStringTest, RangesPastTheEndAreCutAndBadUtf8IsReplaced) {
    AttributedString s("abc");
    s.setAttributes(colored(Color::redColor()), {2, 50});
    s.addAttributes(colored(Color::blueColor()), {0, 1});
    s.setAttributes(colored(Color::greenColor()), {10, 2});
    s.setAttributes(colored(Color::greenColor()), {1, SIZE_MAX});
    s.setAttributes(colored(Color::greenColor()), Range{});  // not found
    s.setAttributes(colored(Color::redColor()), {1, SIZE_MAX - 1});
    ASSERT_EQ(s.runs().size(), 2u);
    EXPECT_EQ(s.runs().back().range, (Range{1, 2}));
    EXPECT_TRUE(s.attributedSubstring({7, 3}).string().empty());

    AttributedString bad("a\xFF\xC3(b");
    EXPECT_EQ(bad.string(), "a\xEF\xBF\xBD\xEF\xBF\xBD(b");
    EXPECT_EQ(bad.length(), 5);
}

TEST_F(AttributedStringTest, ParagraphStylesAreSharedLikeThePlatformsObjects) {
    auto style = ParagraphStyle::make();
    TextAttributes a;
    a.paragraphStyle = style;
    AttributedString owner("memo", a);
    AttributedString copy = owner;
    copy.attributesAtIndex(0).paragraphStyle->lineBreakMode = LineBreakMode::TruncatingTail;
    EXPECT_EQ(owner.attributesAtIndex(0).paragraphStyle->lineBreakMode, LineBreakMode::TruncatingTail);
    // Equal by value, not only by object.
    TextAttributes b;
    b.paragraphStyle = std::make_shared<ParagraphStyle>(*style);
    EXPECT_TRUE(AttributedString("memo", b).isEqual(owner));
}

}  // namespace
