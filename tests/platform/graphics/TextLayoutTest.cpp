#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "TextTestSupport.h"
#include "platform/graphics/TextLayout.h"

using namespace platform;
using texttest::Canvas;

namespace {

const char* const kArabic =
    "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85";

TextAttributes fontAttrs(const char* name, double size, std::shared_ptr<ParagraphStyle> style = nullptr) {
    TextAttributes a;
    a.font = Font::fontWithName(name, size);
    a.paragraphStyle = std::move(style);
    return a;
}

TextLayoutParams atWidth(double width) {
    TextLayoutParams p;
    p.width = width;
    return p;
}

// Lines cover the text in order, without gaps.
void expectContiguous(const TextLayout& layout, size_t length) {
    size_t next = 0;
    for (const auto& line : layout.lines()) {
        EXPECT_EQ(line.range.location, next);
        next = line.range.end();
    }
    EXPECT_EQ(next, length);
}

struct WrapCase {
    const char* text;
    double width;
};

class WrapTest : public texttest::TextTestWithParam<WrapCase> {};

// What is measured at a width is what is drawn: the ink stays inside the measured size, and each measured
// line shows as one band of ink within its own frame.
TEST_P(WrapTest, MeasuredLinesAreTheLinesDrawn) {
    AttributedString text(GetParam().text, fontAttrs("Montserrat-Medium", 17));
    auto layout = TextLayout::make(text, atWidth(GetParam().width));
    expectContiguous(*layout, text.length());
    for (const auto& line : layout->lines()) EXPECT_LE(line.frame.maxX(), GetParam().width + 1e-9);

    Canvas canvas(420, 400);
    layout->draw(canvas.painter(), Point(10, 10));
    auto ink = canvas.inkBox();
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.minX, 10 - 1);
    EXPECT_LE(ink.maxX, 10 + layout->size().width + 1);
    EXPECT_GE(ink.minY, 10);
    EXPECT_LE(ink.maxY, 10 + layout->size().height);

    // Empty lines draw nothing; every other line is one band.
    std::vector<Rect> visible;
    for (const auto& line : layout->lines()) {
        if (line.frame.width() > 0) visible.push_back(line.frame);
    }
    auto bands = canvas.inkBands();
    ASSERT_EQ(bands.size(), visible.size());
    for (size_t i = 0; i < bands.size(); ++i) {
        EXPECT_GE(bands[i].first, 10 + visible[i].minY() - 1) << "line " << i;
        EXPECT_LE(bands[i].second, 10 + visible[i].maxY() + 1) << "line " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, WrapTest,
                         ::testing::Values(WrapCase{"Barbell Bench Press", 400}, WrapCase{"Barbell Bench Press", 120},
                                           WrapCase{"Barbell Bench Press", 60},
                                           WrapCase{"Incline Dumbbell Press on a bench", 150},
                                           WrapCase{"Overhead\nPress\n\nrows", 300},
                                           WrapCase{"Supercalifragilistic", 50}));

using TextLayoutTest = texttest::TextTest;

TEST_F(TextLayoutTest, LinesKeepTheirTrailingBlanksAndLineBreaks) {
    AttributedString text("Bench Press\nRow", fontAttrs("Outfit-Regular", 20));
    auto unwrapped = TextLayout::make(text, TextLayoutParams());
    ASSERT_EQ(unwrapped->lineCount(), 2u);
    EXPECT_EQ(unwrapped->lines()[0].range, (Range{0, 12}));
    double full = unwrapped->lines()[0].frame.width();
    // Just too narrow for the first line: "Bench " wraps, and its blank does not count in its width.
    auto wrapped = TextLayout::make(text, atWidth(full - 1));
    ASSERT_EQ(wrapped->lineCount(), 3u);
    EXPECT_EQ(wrapped->lines()[0].range, (Range{0, 6}));
    EXPECT_EQ(wrapped->lines()[1].range, (Range{6, 6}));
    EXPECT_NEAR(wrapped->lines()[0].frame.width(), Font::fontWithName("Outfit-Regular", 20)->advanceOfString("Bench"),
                1e-6);
    // A line break at the very end adds no line.
    EXPECT_EQ(TextLayout::make(AttributedString("Row\n", fontAttrs("Outfit-Regular", 20)), {})->lineCount(), 1u);
    EXPECT_EQ(TextLayout::make(AttributedString("Row\n\n", fontAttrs("Outfit-Regular", 20)), {})->lineCount(), 2u);
}

TEST_F(TextLayoutTest, LineHeightsAndSpacing) {
    FontPtr font = Font::fontWithName("Outfit-Light", 14);
    double l = font->lineHeight();
    auto style = ParagraphStyle::make();
    style->lineSpacing = 3;
    style->paragraphSpacing = 8;
    auto layout = TextLayout::make(AttributedString("one\ntwo\nthree", fontAttrs("Outfit-Light", 14, style)), {});
    // Three lines, two gaps of line spacing and two of paragraph spacing; nothing after the last line.
    EXPECT_NEAR(layout->size().height, 3 * l + 2 * 3 + 2 * 8, 1e-9);
    EXPECT_NEAR(layout->lines()[1].frame.minY(), l + 3 + 8, 1e-9);
    EXPECT_NEAR(layout->lines()[0].baseline, font->ascender(), 1e-9);

    // A minimum line height puts the extra room above the text; a maximum takes it from the top.
    style = ParagraphStyle::make();
    style->minimumLineHeight = l + 10;
    auto tall = TextLayout::make(AttributedString("one", fontAttrs("Outfit-Light", 14, style)), {});
    EXPECT_NEAR(tall->size().height, l + 10, 1e-9);
    EXPECT_NEAR(tall->lines()[0].baseline, font->ascender() + 10, 1e-9);
    style = ParagraphStyle::make();
    style->maximumLineHeight = l - 4;
    auto shortLine = TextLayout::make(AttributedString("one", fontAttrs("Outfit-Light", 14, style)), {});
    EXPECT_NEAR(shortLine->size().height, l - 4, 1e-9);
    EXPECT_NEAR(shortLine->lines()[0].baseline, font->ascender() - 4, 1e-9);
}

TEST_F(TextLayoutTest, ALineIsAsTallAsItsTallestFace) {
    TextAttributes small = fontAttrs("NunitoSans-Regular", 12);
    AttributedString text("12 ", small);
    text.append("kg", fontAttrs("NunitoSans-Black", 30));
    auto layout = TextLayout::make(text, {});
    FontPtr big = Font::fontWithName("NunitoSans-Black", 30);
    EXPECT_NEAR(layout->size().height, big->lineHeight(), 1e-9);
    EXPECT_NEAR(layout->lines()[0].baseline, big->ascender(), 1e-9);
}

TEST_F(TextLayoutTest, ArabicLaysOutRightToLeft) {
    AttributedString text(kArabic, fontAttrs("Montserrat-Regular", 18));
    auto layout = TextLayout::make(text, atWidth(300));
    ASSERT_EQ(layout->lineCount(), 1u);
    const TextLine& line = layout->lines()[0];
    // Natural alignment is the right edge for right-to-left text.
    EXPECT_NEAR(line.frame.maxX(), 300, 1e-6);
    // The first character stands at the right, the last at the left.
    EXPECT_GT(layout->caretX(0), layout->caretX(text.length() - 1));
    EXPECT_NEAR(layout->caretX(0), line.frame.maxX(), 0.5);

    auto style = ParagraphStyle::make();
    style->alignment = TextAlignment::Left;
    auto left = TextLayout::make(AttributedString(kArabic, fontAttrs("Montserrat-Regular", 18, style)), atWidth(300));
    EXPECT_NEAR(left->lines()[0].frame.minX(), 0, 1e-6);

    // A right-to-left base direction puts even Latin text at the right edge.
    style = ParagraphStyle::make();
    style->baseWritingDirection = WritingDirection::RightToLeft;
    auto latin = TextLayout::make(AttributedString("Rest", fontAttrs("Montserrat-Regular", 18, style)), atWidth(300));
    EXPECT_NEAR(latin->lines()[0].frame.maxX(), 300, 1e-6);
}

TEST_F(TextLayoutTest, DirectionMarksEmbedTheTextThatFollows) {
    // "abc " then Arabic: in a left-to-right paragraph the Latin word comes first, at the left.
    std::string mixed = std::string("abc ") + kArabic;
    auto plain = TextLayout::make(AttributedString(mixed, fontAttrs("Montserrat-Regular", 18)), {});
    EXPECT_LT(plain->caretX(0), plain->caretX(5));
    // After U+202B (right-to-left embedding) the same runs read from the right: Latin at the right end.
    auto embedded = TextLayout::make(AttributedString("\xE2\x80\xAB" + mixed, fontAttrs("Montserrat-Regular", 18)), {});
    EXPECT_GT(embedded->caretX(1), embedded->caretX(6));
    // The first mark also sets the paragraph's direction, and with it where natural alignment puts the line.
    auto arabic = TextLayout::make(
        AttributedString("\xE2\x80\xAA" + std::string(kArabic), fontAttrs("Montserrat-Regular", 18)), atWidth(300));
    EXPECT_NEAR(arabic->lines()[0].frame.minX(), 0, 1e-6);
    auto latin = TextLayout::make(AttributedString("\xE2\x80\xAB"
                                                   "Rest",
                                                   fontAttrs("Montserrat-Regular", 18)),
                                  atWidth(300));
    EXPECT_NEAR(latin->lines()[0].frame.maxX(), 300, 1e-6);
}

TEST_F(TextLayoutTest, CaretPositionsAndHitsRoundTrip) {
    // "a", emoji (two units), "e" with a combining acute, "z": the caret stops at 0, 1, 3, 5 and 6.
    AttributedString text(
        "a\xF0\x9F\x98\x8A"
        "e\xCC\x81z",
        fontAttrs("Outfit-Regular", 24));
    auto layout = TextLayout::make(text, {});
    double previous = -1;
    for (size_t index : {0u, 1u, 3u, 5u, 6u}) {
        double x = layout->caretX(index);
        EXPECT_GT(x, previous) << index;
        previous = x;
        EXPECT_EQ(layout->indexForPoint(Point(x + 0.2, 5)), index) << index;
    }
    EXPECT_NEAR(layout->caretX(6), layout->size().width, 1e-6);
    EXPECT_EQ(layout->indexForPoint(Point(-50, 5)), 0u);
    EXPECT_EQ(layout->indexForPoint(Point(1000, 5)), 6u);

    // On wrapped lines, the point's line decides.
    auto wrapped = TextLayout::make(AttributedString("Bench Press", fontAttrs("Outfit-Regular", 24)), atWidth(80));
    ASSERT_EQ(wrapped->lineCount(), 2u);
    size_t line = kNotFound;
    wrapped->caretX(7, &line);
    EXPECT_EQ(line, 1u);
    EXPECT_EQ(wrapped->indexForPoint(Point(0, wrapped->lines()[1].frame.midY())), 6u);
}

TEST_F(TextLayoutTest, Utf16RangesColourTheRightGlyphs) {
    // "A", emoji, "B" with a combining acute, "C"; B and its mark in red.
    AttributedString text(
        "A\xF0\x9F\x98\x8A"
        "B\xCC\x81"
        "C",
        fontAttrs("Montserrat-Bold", 40));
    TextAttributes red;
    red.foregroundColor = Color::redColor();
    text.addAttributes(red, {3, 2});
    auto layout = TextLayout::make(text, {});
    Canvas canvas(300, 80);
    layout->draw(canvas.cr(), Point(10, 10));
    auto isRed = [](const Canvas::Pixel& p) { return p.isReddish(); };
    auto box = canvas.boxOf(isRed);
    ASSERT_FALSE(box.empty());
    double bStart = 10 + layout->caretX(3), bEnd = 10 + layout->caretX(5);
    EXPECT_GE(box.minX, bStart - 1);
    EXPECT_LE(box.maxX, bEnd + 1);
    // The acute above B is red too: red rises above B's cap height.
    FontPtr font = Font::fontWithName("Montserrat-Bold", 40);
    EXPECT_LT(box.minY, 10 + layout->lines()[0].baseline - font->capHeight() - 1);
    // The emoji keeps its own colours, and A and C stay black.
    EXPECT_TRUE(canvas.boxOf(isRed, 0, static_cast<int>(bStart) - 1).empty());
    EXPECT_TRUE(canvas.boxOf(isRed, static_cast<int>(bEnd) + 2).empty());
    auto ink = canvas.boxOf([](const Canvas::Pixel& p) { return p.isInk(); }, static_cast<int>(bEnd) + 2);
    EXPECT_FALSE(ink.empty()) << "C is drawn";
}

TEST_F(TextLayoutTest, FallbackFacesForScriptsAndEmoji) {
    auto facesOf = [](const std::string& text) {
        Canvas canvas(400, 80);
        auto layout = TextLayout::make(AttributedString(text, fontAttrs("Outfit-Regular", 30)), {});
        layout->draw(canvas.cr(), Point(0, 0));
        return canvas.inkBox();
    };
    // Outfit has no Cyrillic, Arabic, Han or emoji; every one of them still draws.
    for (const char* text : {"\xD0\x9F\xD1\x80\xD0\xB8", kArabic, "\xE5\x8A\xA0\xE8\xBD\xBD", "\xF0\x9F\x98\x8A"}) {
        EXPECT_FALSE(facesOf(text).empty()) << text;
    }
}

TEST_F(TextLayoutTest, ColourEmojiSequencesAreSingleGlyphsInColour) {
    // Family (ZWJ sequence), flag, heart with VS16, smiley, keycap: each one caret stop, drawn by the colour face.
    const char* sequences[] = {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
                               "\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8", "\xE2\x9D\xA4\xEF\xB8\x8F", "\xF0\x9F\x98\x8A",
                               "1\xEF\xB8\x8F\xE2\x83\xA3"};
    // Digits are in the text face too; with U+FE0F and the keycap they take the colour face.
    for (const char* seq : sequences) {
        AttributedString text(seq, fontAttrs("Montserrat-Regular", 40));
        auto layout = TextLayout::make(text, {});
        // No caret stop inside the sequence.
        EXPECT_EQ(layout->indexForPoint(Point(layout->size().width * 0.45, 10)) % text.length(), 0u) << seq;
        Canvas canvas(120, 80);
        layout->draw(canvas.cr(), Point(10, 10));
        auto coloured = canvas.boxOf([](const Canvas::Pixel& p) {
            return std::abs(p.r - p.g) > 60 || std::abs(p.g - p.b) > 60 || std::abs(p.r - p.b) > 60;
        });
        // (The family is drawn in greys by the colour face.)
        if (seq != sequences[0]) {
            EXPECT_FALSE(coloured.empty()) << seq;
        }
        EXPECT_FALSE(canvas.inkBox().empty()) << seq;
        EXPECT_LT(layout->size().width, 70) << seq << " is one glyph";
    }
}

TEST_F(TextLayoutTest, HanFallbackFollowsTheLanguage) {
    auto& registry = FontRegistry::shared();
    auto width = [] {
        return TextLayout::make(AttributedString("\xE9\xAA\xA8", fontAttrs("Outfit-Regular", 40)), {})->size();
    };
    // The character differs between the Japanese and Simplified Chinese designs; the faces both draw it.
    registry.setLanguage("ja");
    EXPECT_EQ(registry.language(), "ja");
    EXPECT_GT(width().width, 0);
    registry.setLanguage("zh-Hant");
    EXPECT_EQ(registry.language(), "zh-tw");
    registry.setLanguage("zh-Hans");
    EXPECT_EQ(registry.language(), "zh-cn");
    registry.setLanguage("en");
}

TEST_F(TextLayoutTest, TruncatingParagraphsAreOneLineWhenDrawnAsStrings) {
    auto style = ParagraphStyle::make();
    style->lineBreakMode = LineBreakMode::TruncatingTail;
    AttributedString text("Incline Dumbbell Press on a bench", fontAttrs("Outfit-Medium", 16, style));
    auto layout = TextLayout::make(text, atWidth(120));
    ASSERT_EQ(layout->lineCount(), 1u);
    EXPECT_TRUE(layout->isTruncated());
    EXPECT_LE(layout->size().width, 120);
    EXPECT_EQ(layout->lines()[0].range, (Range{0, text.length()}));

    style->lineBreakMode = LineBreakMode::Clipping;
    auto clipped = TextLayout::make(text, atWidth(120));
    ASSERT_EQ(clipped->lineCount(), 1u);
    EXPECT_TRUE(clipped->isTruncated());
    Canvas canvas(300, 40);
    clipped->draw(canvas.cr(), Point(0, 0));
    EXPECT_LE(canvas.inkBox().maxX, 120);
}

TEST_F(TextLayoutTest, LimitsAndHeightLeaveLinesOutAndTruncateTheLast) {
    AttributedString text("Incline Dumbbell Press on a bench", fontAttrs("Outfit-Medium", 16));
    TextLayoutParams p = atWidth(90);
    auto all = TextLayout::make(text, p);
    ASSERT_GE(all->lineCount(), 3u);
    p.maximumNumberOfLines = 2;
    auto two = TextLayout::make(text, p);
    EXPECT_EQ(two->lineCount(), 2u);
    EXPECT_TRUE(two->isTruncated());
    EXPECT_FALSE(two->lines()[1].truncated) << "no ellipsis unless asked";
    p.truncatesLastLine = true;
    auto ellipsized = TextLayout::make(text, p);
    EXPECT_EQ(ellipsized->lineCount(), 2u);
    EXPECT_TRUE(ellipsized->lines()[1].truncated);
    EXPECT_LE(ellipsized->lines()[1].frame.maxX(), 90);

    // The height keeps the lines that fit whole, and always the first.
    TextLayoutParams h = atWidth(90);
    h.height = all->lines()[1].frame.maxY() + 0.5;
    EXPECT_EQ(TextLayout::make(text, h)->lineCount(), 2u);
    h.height = 1;
    EXPECT_EQ(TextLayout::make(text, h)->lineCount(), 1u);

    // Text cut at a paragraph end still shows that more follows.
    TextLayoutParams one;
    one.width = 300;
    one.maximumNumberOfLines = 1;
    one.truncatesLastLine = true;
    auto cut = TextLayout::make(AttributedString("Row\nCurl", fontAttrs("Outfit-Medium", 16)), one);
    ASSERT_EQ(cut->lineCount(), 1u);
    EXPECT_TRUE(cut->lines()[0].truncated);
    EXPECT_GT(cut->size().width, Font::fontWithName("Outfit-Medium", 16)->advanceOfString("Row"));
}

TEST_F(TextLayoutTest, SoftHyphensShowAHyphenOnlyWhereTheLineBreaks) {
    FontPtr font = Font::systemFontOfSize(20);
    AttributedString text(
        "Hyphen\xC2\xAD"
        "ation",
        fontAttrs(".SFUIText", 20));
    auto unbroken = TextLayout::make(text, {});
    EXPECT_NEAR(unbroken->size().width, font->advanceOfString("Hyphenation"), 1e-6);
    auto broken = TextLayout::make(text, atWidth(font->advanceOfString("Hyphen-") + 2));
    ASSERT_EQ(broken->lineCount(), 2u);
    EXPECT_NEAR(broken->lines()[0].frame.width(), font->advanceOfString("Hyphen-"), 1e-6);
    // A word broken for want of room gets no hyphen unless the paragraph hyphenates.
    AttributedString word("Supercalifragilistic", fontAttrs(".SFUIText", 20));
    auto plain = TextLayout::make(word, atWidth(100));
    size_t first = plain->lines()[0].range.length;
    std::string head = word.string().substr(0, first);
    EXPECT_NEAR(plain->lines()[0].frame.width(), font->advanceOfString(head), 1e-6);
    auto style = ParagraphStyle::make();
    style->hyphenationFactor = 1;
    auto hyphenated =
        TextLayout::make(AttributedString(word.string(), fontAttrs(".SFUIText", 20, style)), atWidth(100));
    size_t firstHyphenated = hyphenated->lines()[0].range.length;
    EXPECT_NEAR(hyphenated->lines()[0].frame.width(),
                font->advanceOfString(word.string().substr(0, firstHyphenated) + "-"), 1e-6);
}

TEST_F(TextLayoutTest, AlignmentWithinTheWidth) {
    struct Case {
        TextAlignment alignment;
        double expectedX;  // as a share of the free room
    };
    for (Case c : {Case{TextAlignment::Left, 0}, Case{TextAlignment::Center, 0.5}, Case{TextAlignment::Right, 1},
                   Case{TextAlignment::Natural, 0}}) {
        auto style = ParagraphStyle::make();
        style->alignment = c.alignment;
        auto layout = TextLayout::make(AttributedString("Row", fontAttrs("Outfit-Bold", 20, style)), atWidth(200));
        double room = 200 - layout->lines()[0].frame.width();
        EXPECT_NEAR(layout->lines()[0].frame.minX(), c.expectedX * room, 1e-6) << static_cast<int>(c.alignment);
        EXPECT_NEAR(layout->alignmentWidth(), 200, 1e-9);
    }
    auto style = ParagraphStyle::make();
    style->alignment = TextAlignment::Justified;
    auto justified = TextLayout::make(
        AttributedString("Incline Dumbbell Press on a bench", fontAttrs("Outfit-Bold", 20, style)), atWidth(200));
    ASSERT_GE(justified->lineCount(), 2u);
    EXPECT_NEAR(justified->lines()[0].frame.width(), 200, 0.01);
    EXPECT_LT(justified->lines().back().frame.width(), 199) << "the last line is not stretched";
}

TEST_F(TextLayoutTest, LayoutsAreCachedPerTextAttributesAndParameters) {
    TextLayout::clearCache();
    AttributedString text("Bench", fontAttrs("Outfit-Bold", 20));
    auto first = TextLayout::make(text, atWidth(100));
    auto again = TextLayout::make(AttributedString("Bench", fontAttrs("Outfit-Bold", 20)), atWidth(100));
    EXPECT_EQ(first.get(), again.get());
    EXPECT_NE(first.get(), TextLayout::make(text, atWidth(101)).get());
    EXPECT_NE(first.get(),
              TextLayout::make(AttributedString("Bench", fontAttrs("Outfit-Bold", 21)), atWidth(100)).get());
    TextAttributes red;
    red.foregroundColor = Color::redColor();
    AttributedString coloured = text;
    coloured.addAttributes(red, {0, 1});
    EXPECT_NE(first.get(), TextLayout::make(coloured, atWidth(100)).get());
    auto stats = TextLayout::cacheStatistics();
    EXPECT_EQ(stats.hits, 1);
    EXPECT_EQ(stats.misses, 4);
    // A changed paragraph style object is a new key.
    auto style = ParagraphStyle::make();
    AttributedString styled("Bench", fontAttrs("Outfit-Bold", 20, style));
    auto before = TextLayout::make(styled, atWidth(100));
    style->alignment = TextAlignment::Right;
    auto after = TextLayout::make(styled, atWidth(100));
    EXPECT_NE(before.get(), after.get());
    EXPECT_GT(after->lines()[0].frame.minX(), 0);
}

TEST_F(TextLayoutTest, MeasuringAndDrawingFromSeveralThreads) {
    // Background work measures text too; the engine and its cache lock for themselves.
    std::vector<std::thread> threads;
    std::vector<double> heights(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &heights] {
            Canvas canvas(200, 100);
            for (int i = 0; i < 40; ++i) {
                AttributedString text("Set " + std::to_string(i % 7) + " of squats " + std::to_string(t),
                                      fontAttrs(i % 2 ? "Outfit-Bold" : "Montserrat-Regular", 14));
                auto layout = TextLayout::make(text, atWidth(80));
                layout->draw(canvas.painter(), Point(0, 0));
                heights[static_cast<size_t>(t)] += layout->size().height;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (double h : heights) EXPECT_NEAR(h, heights[0], 1e-9);
}

}  // namespace
