#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/TextLayout.h"

using namespace platform;

namespace {

using TextSpecimenTest = texttest::TextTest;

// Writes specimens/text.png into the build folder for people to look at: every app face, the system weights,
// Arabic, Chinese, emoji and direction marks. The test only checks that each line drew.
TEST_F(TextSpecimenTest, WritesASpecimen) {
    const char* faces[] = {
        "Montserrat-Regular", "Montserrat-Medium",  "Montserrat-SemiBold", "Montserrat-Bold",  "Montserrat-ExtraBold",
        "Montserrat-Black",   "NunitoSans-Regular", "NunitoSans-Bold",     "NunitoSans-Black", "Outfit-Regular",
        "Outfit-Light",       "Outfit-Medium",      "Outfit-SemiBold",     "Outfit-Bold",      "Outfit-ExtraBold",
        "Outfit-Black",       ".SFUIText",          ".SFUIText-Medium",    ".SFUIText-Bold"};
    AttributedString sheet;
    for (const char* face : faces) {
        TextAttributes a;
        a.font = Font::fontWithName(face, 18);
        ASSERT_TRUE(a.font) << face;
        sheet.append(std::string(face) + "  Bench Press 3 \xC3\x97 12 @ 62.5 kg\n", a);
    }
    TextAttributes body;
    body.font = Font::fontWithName("Outfit-Regular", 18);
    sheet.append("\xD8\xAA\xD9\x85\xD8\xB1\xD9\x8A\xD9\x86 \xD8\xA7\xD9\x84\xD8\xB5\xD8\xAF\xD8\xB1 3 \xC3\x97 12\n",
                 body);
    sheet.append("\xE5\x8A\xA0\xE8\xBD\xBD banner-rest \xE5\x8D\xA7\xE6\x8E\xA8\n", body);
    sheet.append(
        "\xD0\x96\xD0\xB8\xD0\xBC \xD0\xBB\xD1\x91\xD0\xB6\xD0\xB0  "
        "\xF0\x9F\x98\x89 \xF0\x9F\x98\x90 \xF0\x9F\x98\x8A \xF0\x9F\x87\xBA\xF0\x9F\x87\xB8 "
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 \xE2\x9D\xA4\xEF\xB8\x8F\n",
        body);
    sheet.append(
        "\xE2\x80\xAB"
        "RTL: abc \xD8\xA7\xD9\x84\xD9\x88\xD8\xB2\xD9\x86 100 kg\n",
        body);
    sheet.append(
        "\xE2\x80\xAA"
        "LTR: \xD8\xA7\xD9\x84\xD9\x88\xD8\xB2\xD9\x86 100 kg",
        body);
    TextAttributes red;
    red.foregroundColor = Color::fromHex("#354AD8").value();
    red.underlineStyle = UnderlineStyle::Single;
    sheet.addAttributes(red, {0, 18});

    TextLayoutParams p;
    p.width = 560;
    auto layout = TextLayout::make(sheet, p);
    texttest::Canvas canvas(600, static_cast<int>(layout->size().height) + 40);
    layout->draw(canvas.painter(), Point(20, 20));
    EXPECT_EQ(canvas.inkBands().size(), layout->lines().size());
    auto path = texttest::buildDir() / "specimens" / "text.png";
    ASSERT_TRUE(canvas.writePng(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
