#include <gtest/gtest.h>

#include <fstream>

#include "platform/graphics/GeneratedImage.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "tests/platform/graphics/GraphicsTestSupport.h"
#include "tests/support/TempSandbox.h"

using graphicstest::rgba;
using platform::Color;
using platform::GeneratedImage;
using platform::Image;
using platform::ImageCodec;
using platform::Point;
using platform::Size;

namespace {

void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void writePNG(const std::filesystem::path& path, const Color& c, int pixels) {
    writeBytes(path, ImageCodec::encodePNG(*GeneratedImage::solidColor(c, Size(pixels, pixels), 1))->bytes);
}

const char* kStarSVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="16" viewBox="0 0 24 16">
  <rect x="0" y="0" width="12" height="16" fill="#354AD8"/></svg>)";

class ImageFolder : public ::testing::Test {
protected:
    void SetUp() override {
        Image::clearNamedCache();
        folder = (box.path() / "Images").string();
        writePNG(box.path() / "Images" / "icon@2x.png", Color::redColor(), 20);
        writePNG(box.path() / "Images" / "icon@3x.png", Color::greenColor(), 30);
        writePNG(box.path() / "Images" / "plain.png", Color::blueColor(), 10);
        writeBytes(box.path() / "Images" / "photo.jpg",
                   ImageCodec::encodeJPEG(*GeneratedImage::solidColor(Color::whiteColor(), Size(10, 10), 1), 1)->bytes);
        std::string svg = kStarSVG;
        writeBytes(box.path() / "Images" / "icons" / "star.svg", std::vector<uint8_t>(svg.begin(), svg.end()));
    }
    void TearDown() override { Image::clearNamedCache(); }

    testsupport::TempSandbox box;
    std::string folder;
};

}  // namespace

TEST_F(ImageFolder, PicksTheScaleOfTheScreenThenTheOthers) {
    struct Case {
        const char* name;
        double screen;
        double scale;
        uint8_t green;
    } cases[] = {{"icon", 3, 3, 255},   {"icon", 2, 2, 0},  {"icon", 1, 3, 255},
                 {"icon.png", 2, 2, 0}, {"plain", 3, 1, 0}, {"photo", 2, 1, 255}};
    for (const Case& c : cases) {
        auto image = Image::named(c.name, folder, c.screen);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->scale(), c.scale) << c.name << " @" << c.screen;
        EXPECT_EQ(image->size(), Size(10, 10)) << c.name;
        EXPECT_EQ(image->pixelAt(0, 0).g, c.green) << c.name << " @" << c.screen;
    }
    EXPECT_FALSE(Image::named("missing", folder, 3));
    EXPECT_FALSE(Image::named("", folder, 3));
}

TEST_F(ImageFolder, RendersSVGAtPointSizeTimesScale) {
    auto star = Image::named("icons/star", folder, 3);
    ASSERT_TRUE(star);
    EXPECT_EQ(star->size(), Size(24, 16));
    EXPECT_EQ(star->pixelWidth(), 72);
    EXPECT_EQ(star->pixelHeight(), 48);
    EXPECT_EQ(star->pixelAtPoint(Point(6, 8)), rgba(0x35, 0x4A, 0xD8));
    EXPECT_EQ(star->pixelAtPoint(Point(18, 8)).a, 0);
    EXPECT_EQ(Image::named("icons/star.svg", folder, 2)->pixelWidth(), 48);
}

TEST_F(ImageFolder, CachesByNameFolderAndScale) {
    auto first = Image::named("icon", folder, 3);
    EXPECT_EQ(Image::named("icon", folder, 3), first);
    EXPECT_NE(Image::named("icon", folder, 2), first);
    Image::clearNamedCache();
    EXPECT_NE(Image::named("icon", folder, 3), first);
}

TEST_F(ImageFolder, FilesTakeTheirScaleFromTheName) {
    auto image = Image::fromFile((box.path() / "Images" / "icon@2x.png").string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(Image::fromFile((box.path() / "Images" / "plain.png").string())->scale(), 1);
    EXPECT_EQ(Image::fromFile((box.path() / "Images" / "icons" / "star.svg").string())->pixelWidth(), 24);
    EXPECT_FALSE(Image::fromFile((box.path() / "nothing.png").string()));
    EXPECT_FALSE(Image::fromFile(box.path().string()));  // a folder
}
