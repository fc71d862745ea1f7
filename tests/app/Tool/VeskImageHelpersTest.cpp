/*
 * Checks the image helpers by reading back single pixels and sizes: turns and flips, downscaling,
 * coloured badges, Base64 texts and grey conversion. The turn, scale and Base64 tests start from
 * the same kind of bitmap, whose one red corner reveals where a pixel was moved. Several tests
 * compare image pointers, because the helpers hand back the very same image when there is nothing
 * to do.
 */
#include "app/Tool/VeskImageHelpers.h"

#include <gtest/gtest.h>

#include "platform/graphics/ImageCodec.h"

namespace {

using platform::Image;
using platform::RGBA8;

// Packed pixels hold alpha in the top byte, then red, green and blue, while RGBA8 lists alpha
// last; each pair names the same colour in both forms.
constexpr uint32_t kPixelRed = 0xFFFF0000, kPixelBlue = 0xFF0000FF;
constexpr RGBA8 kRedRGBA{255, 0, 0, 255}, kBlueRGBA{0, 0, 255, 255};

// A blue bitmap with a red top-left pixel, so that every turn shows where that corner went.
Image::Ptr marked(int width, int height) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), kPixelBlue);
    pixels[0] = kPixelRed;
    return Image::fromPixels(width, height, std::move(pixels), 1);
}

TEST(VeskImageTurn, CodesTurnTheBitmapAndUnknownCodesReturnTheImageItself) {
    auto image = marked(48, 24);
    EXPECT_EQ(VeskImage::rotate(image, 0), image);
    EXPECT_EQ(VeskImage::rotate(image, 8), image);
    EXPECT_EQ(VeskImage::rotate(image, -1), image);

    // A half turn keeps 48 × 24 and sends (0, 0) to the opposite corner, (47, 23).
    auto half = VeskImage::rotate(image, 1);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->pixelWidth(), 48);
    EXPECT_EQ(half->pixelHeight(), 24);
    EXPECT_EQ(half->pixelAt(47, 23), kRedRGBA);
    EXPECT_EQ(half->pixelAt(0, 0), kBlueRGBA);

    auto quarter = VeskImage::rotate(image, 2);
    ASSERT_TRUE(quarter);
    EXPECT_EQ(quarter->pixelWidth(), 24);
    EXPECT_EQ(quarter->pixelHeight(), 48);

    auto mirrored = VeskImage::flipHorizontal(image);
    EXPECT_EQ(mirrored->pixelAt(47, 0), kRedRGBA);
    EXPECT_EQ(image->pixelAt(0, 0), kRedRGBA);  // the receiver is left alone
    EXPECT_EQ(VeskImage::rotate(nullptr, 1), nullptr);
}

// The limit applies to the longer side: 400 × 200 becomes 100 × 50 and 200 × 400 becomes 50 × 100.
// An image already within it, such as 50 × 80, is returned as is and never enlarged.
TEST(VeskImageScale, RescaleToPixelsKeepsTheAspectOrTheImageItself) {
    auto wide = marked(400, 200);
    auto scaled = VeskImage::rescaleImageToPX(wide, 100);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->size(), platform::Size(100, 50));
    auto tall = VeskImage::rescaleImageToPX(marked(200, 400), 100);
    EXPECT_EQ(tall->size(), platform::Size(50, 100));
    auto small = marked(50, 80);
    EXPECT_EQ(VeskImage::rescaleImageToPX(small, 100), small);
}

TEST(VeskImageMade, BadgesNeedAColourAndAnArea) {
    platform::TextAttributes attributes;
    EXPECT_EQ(VeskImage::vesk_imageWithColor(platform::Color::redColor(), {0, 20}, "1", attributes, true), nullptr);
    EXPECT_EQ(VeskImage::vesk_imageWithColor(platform::Color::redColor(), {20, -1}, "1", attributes, false), nullptr);
    EXPECT_EQ(VeskImage::vesk_imageWithColor(std::nullopt, {20, 20}, "1", attributes, false), nullptr);

    auto round = VeskImage::vesk_imageWithColor(platform::Color::redColor(), {20, 20}, "", attributes, true);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->size(), platform::Size(20, 20));
    EXPECT_EQ(round->pixelAtPoint({10, 10}), kRedRGBA);
    // The circle has radius 10 around (10, 10); this point is about 13.4 away, so it must be
    // transparent.
    EXPECT_EQ(round->pixelAtPoint({0.5, 0.5}).a, 0);  // outside the circle

    auto card = VeskImage::vesk_imageWithColor(platform::Color::redColor(), {40, 20}, platform::kCornerTopLeft, 8);
    ASSERT_TRUE(card);
    // Only the top-left corner is rounded, with radius 8: this point lies about 10.6 from the
    // arc's centre at (8, 8), while the top-right corner stays filled.
    EXPECT_EQ(card->pixelAtPoint({0.5, 0.5}).a, 0);
    EXPECT_EQ(card->pixelAtPoint({39.5, 0.5}), kRedRGBA);
}

TEST(VeskImageBase64, TextsOfPicturesBreakLinesOnlyInTheLongForm) {
    auto image = marked(64, 64);
    std::string oneLine = VeskImage::getBase64Str(image);
    ASSERT_FALSE(oneLine.empty());
    EXPECT_EQ(oneLine.find_first_of("\r\n"), std::string::npos);

    std::string lines = VeskImage::UIImageToBase64Str(image);
    size_t start = 0, count = 0;
    // Each pass checks one full line and steps over its two-character break; what is left after
    // the last break may be shorter than 64.
    for (size_t end; (end = lines.find("\r\n", start)) != std::string::npos; start = end + 2, ++count) {
        EXPECT_EQ(end - start, 64u);
    }
    // Without this check, a text with no breaks at all would skip the loop and go unnoticed.
    EXPECT_GT(count, 0u);
    EXPECT_LE(lines.size() - start, 64u);

    auto back = VeskImage::Base64StrToUIImage(lines);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelWidth(), 64);
    EXPECT_EQ(VeskImage::Base64StrToUIImage("bm90IGFuIGltYWdl"), nullptr);
}

TEST(VeskImageGrey, IsOpaqueLuminanceOverBlack) {
    std::vector<uint32_t> pixels{0xFFFFFFFF, 0x00000000, 0xFF00FF00, 0xFF000000};
    auto grey = VeskImage::convertToGrayImage(Image::fromPixels(2, 2, std::move(pixels), 1));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->pixelAt(0, 0), (RGBA8{255, 255, 255, 255}));
    EXPECT_EQ(grey->pixelAt(1, 0), (RGBA8{0, 0, 0, 255}));
    // Pure green shows the weighting: 0.587 × 255 = 149.7, which rounds to 150. A plain average
    // would give 85.
    EXPECT_EQ(grey->pixelAt(0, 1), (RGBA8{150, 150, 150, 255}));
}

}  // namespace
