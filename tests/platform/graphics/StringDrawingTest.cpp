#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/TextLayout.h"

using namespace platform;

namespace {

constexpr double kHuge = 3.4e38;  // what callers pass for "no limit"
constexpr uint32_t kLines = kStringDrawingUsesLineFragmentOrigin | kStringDrawingUsesFontLeading;

AttributedString memo(const std::string& text, double lineSpacing = 0) {
    TextAttributes a;
    a.font = Font::fontWithName("Outfit-Light", 14);
    a.paragraphStyle = ParagraphStyle::make();
    a.paragraphStyle->lineSpacing = lineSpacing;
    return AttributedString(text, a);
}

using StringDrawingTest = texttest::TextTest;

TEST_F(StringDrawingTest, SizeIsOneLinePerParagraph) {
    FontPtr font = Font::fontWithName("Outfit-Light", 14);
    EXPECT_NEAR(memo("Bench press").size().width, font->advanceOfString("Bench press"), 1e-9);
    EXPECT_NEAR(memo("Bench press").size().height, font->lineHeight(), 1e-9);
    EXPECT_NEAR(memo("Bench\npress").size().height, 2 * font->lineHeight(), 1e-9);
    EXPECT_EQ(memo("").size(), Size());
    EXPECT_EQ(memo("").boundingRect(Size(100, 100), kLines), Rect());
}

TEST_F(StringDrawingTest, BoundingRectWrapsAtTheWidthWithLineFragmentOrigin) {
    AttributedString text = memo("Incline dumbbell press on a flat bench");
    Rect wide = text.boundingRect(Size(kHuge, kHuge), kLines);
    EXPECT_EQ(wide.origin, Point());
    EXPECT_NEAR(wide.width(), text.size().width, 1e-9);
    Rect narrow = text.boundingRect(Size(100, kHuge), kLines);
    TextLayoutParams p;
    p.width = 100;
    auto layout = TextLayout::make(text, p);
    EXPECT_EQ(narrow.size, layout->size());
    EXPECT_GT(layout->lineCount(), 2u);
    EXPECT_LE(narrow.width(), 100);

    // Without the line-fragment origin the text is one line whose origin is its baseline.
    Rect baseline = text.boundingRect(Size(100, kHuge), kStringDrawingUsesFontLeading);
    FontPtr font = Font::fontWithName("Outfit-Light", 14);
    EXPECT_NEAR(baseline.minY(), -font->ascender(), 1e-9);
    EXPECT_NEAR(baseline.height(), font->lineHeight(), 1e-9);
    EXPECT_NEAR(baseline.width(), text.size().width, 1e-9);
}

TEST_F(StringDrawingTest, HeightKeepsWholeLinesAndTruncatesTheLastOnRequest) {
    AttributedString text = memo("Incline dumbbell press on a flat bench");
    double l = Font::fontWithName("Outfit-Light", 14)->lineHeight();
    Rect two = text.boundingRect(Size(100, 2.5 * l), kLines);
    EXPECT_NEAR(two.height(), 2 * l, 1e-9);
    Rect truncated = text.boundingRect(Size(100, 2.5 * l), kLines | kStringDrawingTruncatesLastVisibleLine);
    EXPECT_NEAR(truncated.height(), 2 * l, 1e-9);
    EXPECT_LE(truncated.width(), 100);
    // A one-line box of unbounded width with truncation is the one-line width.
    EXPECT_NEAR(text.boundingRect(Size(kHuge, 30), kLines | kStringDrawingTruncatesLastVisibleLine).width(),
                text.size().width, 1e-9);
    // A box lower than one line still measures the first line.
    EXPECT_NEAR(text.boundingRect(Size(kHuge, l / 2), kLines).height(), l, 1e-9);
}

TEST_F(StringDrawingTest, ThreeLinesWithSpacingMeasureAsThreeLinesAndTwoGaps) {
    // The folding memo's rule: folded height is three lines and the two gaps between them, and a text is
    // longer than three lines exactly when its measured height is larger.
    double g = 3;
    double l = memo("test", g).boundingRect(Size(kHuge, kHuge), kLines).height();
    double fold = 3 * l + 2 * g;
    double width = memo("Bench", g).size().width + 1;
    EXPECT_NEAR(memo("Bench Bench Bench", g).boundingRect(Size(width, kHuge), kLines).height(), fold, 1e-9);
    EXPECT_GT(memo("Bench Bench Bench Bench", g).boundingRect(Size(width, kHuge), kLines).height(), fold + 1);
}

TEST_F(StringDrawingTest, TruncatingStylesMeasureOneLine) {
    AttributedString text = memo("Incline dumbbell press on a flat bench");
    double l = Font::fontWithName("Outfit-Light", 14)->lineHeight();
    text.attributesAtIndex(0).paragraphStyle->lineBreakMode = LineBreakMode::TruncatingTail;
    Rect r = text.boundingRect(Size(100, kHuge), kLines);
    EXPECT_NEAR(r.height(), l, 1e-9);
    EXPECT_LE(r.width(), 100);
}

TEST_F(StringDrawingTest, DrawsInsideItsRectAtScreenScaleUnderThePaintersState) {
    auto style = ParagraphStyle::make();
    style->alignment = TextAlignment::Center;
    TextAttributes a;
    a.font = Font::fontWithName("Outfit-Bold", 16);
    a.paragraphStyle = style;
    AttributedString text("Incline dumbbell press", a);
    Rect rect(20, 10, 90, 60);
    Rect measured = text.boundingRect(rect.size, kLines);
    auto image = ImageContext::draw(Size(140, 90), true, 3, [&](Painter& painter) {
        painter.setFillColor(Color::whiteColor());
        painter.fillRect(Rect(0, 0, 140, 90));
        text.drawInRect(painter, rect);
        painter.setAlpha(0.5);
        text.drawAtPoint(painter, Point(0, 75));
    });
    ASSERT_TRUE(image);
    int minX = 1 << 30, maxX = -1, maxY = -1, darkest = 255;
    for (int y = 0; y < 70 * 3; ++y) {
        for (int x = 0; x < image->pixelWidth(); ++x) {
            RGBA8 p = image->pixelAt(x, y);
            if (p.r > 200) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    // Centred lines keep to the rect's width, and the lines end where the measured height ends.
    EXPECT_GE(minX, (rect.minX() - 1) * 3);
    EXPECT_LE(maxX, (rect.maxX() + 1) * 3);
    EXPECT_LE(maxY, (rect.minY() + measured.height() + 1) * 3);
    for (int y = 75 * 3; y < image->pixelHeight(); ++y) {
        for (int x = 0; x < image->pixelWidth(); ++x) darkest = std::min<int>(darkest, image->pixelAt(x, y).r);
    }
    // Black text at alpha 0.5 over white is mid grey at its darkest.
    EXPECT_NEAR(darkest, 128, 8);
}

}  // namespace
