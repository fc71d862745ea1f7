#include <gtest/gtest.h>

#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/ImageContext.h"
#include "tests/platform/graphics/GraphicsTestSupport.h"

using graphicstest::rgba;
using platform::Color;
using platform::Data;
using platform::Image;
using platform::ImageCodec;
using platform::ImageContext;
using platform::ImageOrientation;
using platform::Painter;
using platform::Rect;
using platform::Size;

namespace {

// Every byte value in every channel, partial alpha included, in a 64 × 64 picture.
Image::Ptr everyValue() {
    std::vector<uint8_t> px(64 * 64 * 4);
    for (size_t i = 0; i < 64 * 64; ++i) {
        px[i * 4] = uint8_t(i);
        px[i * 4 + 1] = uint8_t(i * 7);
        px[i * 4 + 2] = uint8_t(i / 16);
        px[i * 4 + 3] = uint8_t(i % 3 == 0 ? 255 : i * 13);
    }
    return Image::fromRGBA(64, 64, px.data());
}

uint32_t crc32Of(const uint8_t* p, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return c ^ 0xffffffffu;
}

void putBE(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (24 - 8 * i));
}

// A chunk of type and payload inserted after the header chunk (PNG signature 8 bytes + IHDR 25 bytes).
std::vector<uint8_t> withChunkAfterHeader(std::vector<uint8_t> png, const char* type, std::vector<uint8_t> payload) {
    std::vector<uint8_t> chunk(12 + payload.size());
    putBE(chunk, 0, uint32_t(payload.size()));
    std::copy(type, type + 4, chunk.begin() + 4);
    std::copy(payload.begin(), payload.end(), chunk.begin() + 8);
    putBE(chunk, 8 + payload.size(), crc32Of(chunk.data() + 4, 4 + payload.size()));
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

// The header chunk rewritten with another width and height.
std::vector<uint8_t> withSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    putBE(png, 16, w);
    putBE(png, 20, h);
    putBE(png, 29, crc32Of(png.data() + 12, 17));
    return png;
}

}  // namespace

TEST(PNG, RoundTripsExactPixels) {
    auto image = everyValue();
    auto png = ImageCodec::encodePNG(*image);
    ASSERT_TRUE(png);
    EXPECT_TRUE(ImageCodec::isPNG(png->bytes.data(), png->size()));
    auto back = ImageCodec::decode(*png, 2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->scale(), 2);
    EXPECT_EQ(back->pixelWidth(), 64);
    EXPECT_TRUE(std::equal(image->pixels(), image->pixels() + 64 * 64, back->pixels()));
    // And once more through the file: the bytes written the second time are those of the first.
    EXPECT_EQ(ImageCodec::encodePNG(*back)->bytes, png->bytes);
    // Opaque pixels keep their straight bytes.
    EXPECT_EQ(back->pixelAt(3, 0), rgba(3, 21, 0));
}

TEST(PNG, GammaChunksAreNotApplied) {
    auto image = everyValue();
    auto png = ImageCodec::encodePNG(*image)->bytes;
    // gAMA of 1.0 would brighten every mid-tone if it were honoured.
    auto withGamma = withChunkAfterHeader(png, "gAMA", {0x00, 0x01, 0x86, 0xa0});
    auto back = ImageCodec::decode(Data(withGamma));
    ASSERT_TRUE(back);
    EXPECT_TRUE(std::equal(image->pixels(), image->pixels() + 64 * 64, back->pixels()));
}

TEST(PNG, BrokenOrHostileDataGivesNoImage) {
    auto png = ImageCodec::encodePNG(*everyValue())->bytes;
    std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    EXPECT_FALSE(ImageCodec::decode(Data(truncated)));
    EXPECT_FALSE(ImageCodec::decode(Data(withSize(png, 40000, 10))));     // a side beyond the limit
    EXPECT_FALSE(ImageCodec::decode(Data(withSize(png, 20000, 20000))));  // too many pixels in all
    EXPECT_FALSE(ImageCodec::decode(Data::fromString("not an image")));
    EXPECT_FALSE(ImageCodec::decode(Data()));
}

TEST(PNG, EncodesTheImageAsShown) {
    auto image = everyValue()->cropped(Rect(0, 0, 4, 2))->withOrientation(ImageOrientation::Right, 1);
    auto back = ImageCodec::decode(*ImageCodec::encodePNG(*image));
    EXPECT_EQ(back->pixelWidth(), 2);
    EXPECT_EQ(back->pixelHeight(), 4);
}

class JPEGQuality : public ::testing::TestWithParam<double> {};

TEST_P(JPEGQuality, DecodesToTheRightSize) {
    auto photo = ImageContext::draw(Size(120, 80), true, 1, [](Painter& p) {
        p.drawLinearGradient({{Color::redColor(), Color::blueColor()}, {}}, {0, 0}, {120, 80});
        p.setFillColor(Color::whiteColor());
        p.fillRect(Rect(40, 20, 40, 40));
    });
    auto jpeg = ImageCodec::encodeJPEG(*photo, GetParam());
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(ImageCodec::isJPEG(jpeg->bytes.data(), jpeg->size()));
    auto back = Image::fromData(*jpeg);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelWidth(), 120);
    EXPECT_EQ(back->pixelHeight(), 80);
    EXPECT_TRUE(back->isOpaque());
    auto centre = back->pixelAt(60, 40);
    EXPECT_GT(centre.r, 235);
    EXPECT_GT(centre.b, 235);
}

INSTANTIATE_TEST_SUITE_P(Qualities, JPEGQuality, ::testing::Values(0.5, 1.0));

TEST(JPEG, HigherQualityKeepsMoreAndBrokenDataFails) {
    auto photo = everyValue();
    auto low = ImageCodec::encodeJPEG(*photo, 0.5), high = ImageCodec::encodeJPEG(*photo, 1.0);
    EXPECT_LT(low->size(), high->size());
    std::vector<uint8_t> junk = {0xFF, 0xD8, 0xFF, 0x00, 0x01, 0x02};
    EXPECT_FALSE(ImageCodec::decode(Data(junk)));
}
