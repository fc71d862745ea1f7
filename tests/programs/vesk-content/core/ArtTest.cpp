/*
 * Follows an image from a line of the art table to the files in a bundle: the line is parsed into
 * an entry, the entry and its SVG source become a document, and the document is rendered at each
 * scale, cached and checked. Mistakes are gathered in a ContentDiagnostics that is passed along
 * and keeps earlier findings, so tests assert on its codes and use a fresh one where the count
 * matters. ArtFixture works on small sources written to a temporary folder, while the tests on
 * figures, the dial and exercise pictures read the project's resources and need its icons and
 * drawings in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/foundation/FileManager.h"
#include "platform/graphics/ImageCodec.h"
#include "programs/vesk-content/core/ArtRenderer.h"
#include "programs/vesk-content/core/ArtTable.h"
#include "programs/vesk-content/core/ContentCommands.h"
#include "programs/vesk-content/core/ExercisePictures.h"
#include "tests/programs/vesk-content/core/ContentFixture.h"
#include "tests/support/TempSandbox.h"

using platform::FileManager;
using platform::RGBA8;
using veskcontent::ArtEntry;
using veskcontent::ArtRenderer;
using veskcontent::ArtSources;
using veskcontent::ArtTable;
using veskcontent::ContentDiagnostics;

namespace {

// The file name is only a label here, nothing is read from disk. It comes back in messages such as
// "images.txt:2:".
std::vector<ArtEntry> parse(const std::string& text, ContentDiagnostics& diagnostics) {
    return ArtTable::parse(text, "images.txt", diagnostics);
}

// A small set of sources: one outline glyph drawn in currentColor and a few drawings.
class ArtFixture : public ::testing::Test {
protected:
    testsupport::TempSandbox box;
    ArtSources sources;
    std::string bundle;

    void SetUp() override {
        // The order matters: first the folder of icon packages, read for tabler entries, then the
        // folder of drawings, read for drawn entries.
        sources = {(box.path() / "npm").string(), (box.path() / "drawn").string()};
        bundle = (box.path() / "bundle").string();
        // An entry with source tabler:square is looked up at this path. The glyph fills its whole
        // 24 by 24 box with currentColor, so a pixel read inside it shows whether the recolouring
        // worked.
        write(
            sources.npm + "/@tabler__icons/icons/outline/square.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none" )"
            R"(stroke="currentColor" stroke-width="2"><rect x="0" y="0" width="24" height="24" fill="currentColor"/></svg>)");
        // Four flat quarters, as the frequency dial needs them.
        write(
            sources.drawn + "/quarters.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40" shape-rendering="crispEdges">)"
            R"(<rect width="20" height="20" fill="#00A871"/><rect x="20" width="20" height="20" fill="#00D300"/>)"
            R"(<rect y="20" width="20" height="20" fill="#FFD200"/><rect x="20" y="20" width="20" height="20" fill="{{last}}"/></svg>)");
        // A thin, smoothed diagonal: no flat area of its colour.
        write(
            sources.drawn + "/hairline.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40"><path d="M0 0 L40 40" stroke="#FF6400" stroke-width="0.5"/></svg>)");
    }
    // ASSERT_TRUE leaves only this helper when it fails, not the calling test: the failure is
    // recorded and the test runs on without the file.
    static void write(const std::string& path, const std::string& text) {
        ASSERT_TRUE(FileManager::writeText(path, text));
    }

    // For table text that must be valid. It has its own diagnostics, so parsing leaves nothing in
    // those a test uses for documents and rendering.
    std::vector<ArtEntry> table(const std::string& text) {
        ContentDiagnostics diagnostics;
        auto entries = parse(text, diagnostics);
        EXPECT_FALSE(diagnostics.hasErrors());
        return entries;
    }
    // Takes a path relative to the bundle and gives null when the file is not there, so callers
    // assert on the result before they read pixels.
    platform::Image::Ptr image(const std::string& path, int scale) {
        auto data = FileManager::readData(bundle + "/" + path);
        return data ? platform::ImageCodec::decode(*data, scale) : nullptr;
    }
};

}  // namespace

// ---- The table

struct BadLine {
    const char* line;
    const char* code;
};

class ArtTableMistakes : public ::testing::TestWithParam<BadLine> {};

TEST_P(ArtTableMistakes, AreErrorsNamingTheLine) {
    ContentDiagnostics diagnostics;
    auto entries = parse(std::string("ok tabler:x #000000 1x1\n") + GetParam().line + "\n", diagnostics);
    EXPECT_TRUE(diagnostics.hasError(GetParam().code)) << GetParam().line;
    // An assertion that stops the test, since the next line reads the first finding.
    ASSERT_EQ(diagnostics.errorCount(), 1u);
    EXPECT_NE(diagnostics.findings()[0].message.find("images.txt:2:"), std::string::npos);
    EXPECT_EQ(entries.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ArtTableMistakes,
    ::testing::Values(BadLine{"a tabler:x #000000", "art.line"}, BadLine{"\"a tabler:x #000000 1x1", "art.line"},
                      BadLine{"a icon:x #000000 1x1", "art.source"}, BadLine{"a tabler: #000000 1x1", "art.source"},
                      BadLine{"a drawn:../x - 1x1", "art.source"}, BadLine{"a tabler:x red 1x1", "art.color"},
                      BadLine{"a tabler:x - 1x1", "art.color"}, BadLine{"a tabler:x #000000 0x4", "art.size"},
                      BadLine{"a tabler:x #000000 4", "art.size"}, BadLine{"a tabler:x #000000 1x1 card", "art.option"},
                      BadLine{"a tabler:x #000000 1x1 disc=#12", "art.option"},
                      BadLine{"a tabler:x #000000 1x1 inset=0.7", "art.option"},
                      BadLine{"a tabler:x #000000 1x1 exact=#000000,blue", "art.option"},
                      BadLine{"a tabler:x #000000 1x1 view=0,0,4", "art.option"},
                      BadLine{"a tabler:x #000000 1x1 view=0,0,4,0", "art.option"},
                      BadLine{"a_{5..2} tabler:x #000000 1x1", "art.name"},
                      BadLine{"../a tabler:x #000000 1x1", "art.name"}, BadLine{"ok flag:de - 4x3", "art.duplicate"}));

TEST(ArtTable, ReadsQuotedNamesSeriesAndOptions) {
    ContentDiagnostics diagnostics;
    // Also holds a comment, an empty line, runs of spaces and one Windows line end. The carriage
    // return must not stick to the option before it, so body is checked to be exactly "#EEEEEE".
    auto entries = parse(
        "# comment\n\n"
        "\"img_guide_frequency_pointer 2\"  drawn:dial  -  61x42  exact=#00A871,#00D300 body=#EEEEEE\r\n"
        "\"Artboard 2_{00..50}\"  drawn:loading  #354AD8  100x100\n"
        "WVStarRateBundle.bundle/rating_close  tabler-filled:x  #8E8E93  24.5x24\n",
        diagnostics);
    ASSERT_FALSE(diagnostics.hasErrors());
    // One single entry, 51 from the series 00 to 50, and one more single entry.
    ASSERT_EQ(entries.size(), 53u);
    EXPECT_EQ(entries[0].name, "img_guide_frequency_pointer 2");
    // A plain name is placed under Images/, while a name that brings its own folder, like the last
    // entry's, is used as it stands.
    EXPECT_EQ(entries[0].bundlePath(), "Images/img_guide_frequency_pointer 2");
    // The "-" in the table turns into an empty colour.
    EXPECT_EQ(entries[0].color, "");
    EXPECT_EQ(entries[0].options.at("body"), "#EEEEEE");
    // The parameters i, n and angle belong to a series, so a single entry has no i.
    EXPECT_EQ(entries[0].options.count("i"), 0u);
    EXPECT_EQ(entries[1].name, "Artboard 2_00");
    EXPECT_EQ(entries[51].name, "Artboard 2_50");
    EXPECT_EQ(entries[51].options.at("i"), "50");
    EXPECT_EQ(entries[51].options.at("n"), "51");
    // Entry 0 is the pointer, so entry 26 is number 25 of the series. Its angle is its share of a
    // full turn: 25 * 360 / 51 = 176.4706.
    EXPECT_EQ(entries[26].options.at("angle"), "176.4706");
    EXPECT_EQ(entries[52].bundlePath(), "WVStarRateBundle.bundle/rating_close");
    EXPECT_EQ(entries[52].kind, "tabler-filled");
    EXPECT_DOUBLE_EQ(entries[52].width, 24.5);
}

// The names the app asks for, by group: each must be in the real table.
TEST(ArtTable, TheRealTableHoldsEveryImageTheAppNames) {
    ContentDiagnostics diagnostics;
    auto entries = ArtTable::read(contenttest::resourcesFolder(), diagnostics);
    ASSERT_FALSE(diagnostics.hasErrors());
    std::set<std::string> names;
    for (const auto& e : entries) names.insert(e.name);
    std::vector<std::string> wanted = {"icon_splash_vesk",
                                       "icon_splash_oskel",
                                       "icon_general_back",
                                       "icon_toast_warning",
                                       "done",
                                       "error",
                                       "QNCamera.bundle/btn_play_b",
                                       "WVStarRateBundle.bundle/rating_appstore",
                                       "WVAdsLib.bundle/ic_close"};
    // Five tabs with two states each, ten names in all.
    for (const char* tab : {"training", "custom", "exercises", "daily", "me"})
        for (const char* state : {"_a", "_b"}) wanted.push_back(std::string("icon_tabbar_") + tab + state);
    // Numbers below 10 get a leading zero, as in the table's series, which gives "Artboard 2_00"
    // to "Artboard 2_50".
    for (int i = 0; i <= 50; ++i) wanted.push_back("Artboard 2_" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    wanted.push_back("img_equipment_-1");
    // Each equipment item needs a picture named after its itemid. When the equipments are not an
    // array, the empty one stands in and no names are added.
    for (const auto& item : contenttest::realPackage().equipments.asArray()
                                ? *contenttest::realPackage().equipments.asArray()
                                : platform::Array{})
        wanted.push_back("img_equipment_" + item["itemid"].stringValue());
    // An expectation rather than an assertion, so one run lists all the names that the table
    // lacks.
    for (const auto& name : wanted) EXPECT_TRUE(names.count(name)) << name;
}

// ---- Documents and rendering

TEST_F(ArtFixture, AGlyphIsRecolouredAndLaidOnItsCardAtItsSize) {
    auto entries = table("plain tabler:square #354AD8 10x10\ncarded tabler:square #354AD8 20x10 card=#F2F2F4\n");
    ContentDiagnostics diagnostics;
    std::string doc = ArtRenderer::document(entries[0], sources, diagnostics);
    // The colour is put in while the document is built, so the renderer never has to resolve
    // currentColor.
    EXPECT_EQ(doc.find("currentColor"), std::string::npos);
    // Ten points at scale 3 give 30 pixels, and (15, 15) is the centre.
    auto plain = ArtRenderer::render(doc, 3);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->pixelWidth(), 30);
    EXPECT_EQ(plain->pixelAt(15, 15), (RGBA8{0x35, 0x4A, 0xD8, 255}));

    auto carded = ArtRenderer::render(ArtRenderer::document(entries[1], sources, diagnostics), 2);
    ASSERT_TRUE(carded);
    EXPECT_EQ(carded->pixelWidth(), 40);
    EXPECT_EQ(carded->pixelHeight(), 20);
    // The glyph keeps its square shape in the middle, the card shows beside it, the corners are round.
    EXPECT_EQ(carded->pixelAt(20, 10), (RGBA8{0x35, 0x4A, 0xD8, 255}));
    // The image is 20 pixels high, so a centred square glyph reaches from x 10 to 30 at most. At x
    // 6 only the card can show.
    EXPECT_EQ(carded->pixelAt(6, 10), (RGBA8{0xF2, 0xF2, 0xF4, 255}));
    EXPECT_EQ(carded->pixelAt(0, 0).a, 0);
    EXPECT_FALSE(diagnostics.hasErrors());
}

TEST_F(ArtFixture, ADrawingTakesItsParametersAndNamesAMissingOne) {
    // The part after the bar in {{tone|#00D300}} is the value used when the table line gives no
    // tone.
    write(
        sources.drawn + "/defaulted.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect width="4" height="4" fill="{{tone|#00D300}}"/></svg>)");
    // The tests below pick entries by position: 0 good, 1 without its parameter, 2 without a
    // source file, 3 with a view, 4 and 5 with and without the default. All six parse without
    // error, because sources and parameters are looked at only when a document is built.
    auto entries = table(
        "good drawn:quarters - 40x40 last=#FF6400\nbad drawn:quarters - 40x40\n"
        "absent tabler:nothing #000000 4x4\n"
        "corner drawn:quarters - 10x10 last=#FF6400 view=20,20,20,20\n"
        "plain drawn:defaulted - 4x4\ngiven drawn:defaulted - 4x4 tone=#FFD200\n");
    ContentDiagnostics diagnostics;
    auto image = ArtRenderer::render(ArtRenderer::document(entries[0], sources, diagnostics), 2);
    ASSERT_TRUE(image);
    // The last pixel of the 80 by 80 image lies in the bottom right quarter, the one filled with
    // the parameter "last".
    EXPECT_EQ(image->pixelAt(79, 79), (RGBA8{0xFF, 0x64, 0x00, 255}));
    // A view shows only its part of the drawing, scaled to the image.
    auto corner = ArtRenderer::render(ArtRenderer::document(entries[3], sources, diagnostics), 2);
    ASSERT_TRUE(corner);
    // Without the view this pixel would have the first quarter's #00A871. The view 20,20,20,20
    // starts at the drawing's middle, so both opposite corners of the result show "last".
    EXPECT_EQ(corner->pixelAt(0, 0), (RGBA8{0xFF, 0x64, 0x00, 255}));
    EXPECT_EQ(corner->pixelAt(19, 19), (RGBA8{0xFF, 0x64, 0x00, 255}));
    // A parameter with a value of its own takes the line's value when there is one.
    EXPECT_EQ(ArtRenderer::render(ArtRenderer::document(entries[4], sources, diagnostics), 2)->pixelAt(1, 1),
              (RGBA8{0x00, 0xD3, 0x00, 255}));
    EXPECT_EQ(ArtRenderer::render(ArtRenderer::document(entries[5], sources, diagnostics), 2)->pixelAt(1, 1),
              (RGBA8{0xFF, 0xD2, 0x00, 255}));
    // Has to come before the two faulty entries, as they report into the same diagnostics.
    EXPECT_FALSE(diagnostics.hasErrors());
    // "last" has no default in this drawing, so leaving it out gives an empty document and an
    // error instead of an image with a hole in its colours.
    EXPECT_EQ(ArtRenderer::document(entries[1], sources, diagnostics), "");
    EXPECT_TRUE(diagnostics.hasError("art.parameter"));
    EXPECT_EQ(ArtRenderer::document(entries[2], sources, diagnostics), "");
    EXPECT_TRUE(diagnostics.hasError("art.source-missing"));
}

TEST_F(ArtFixture, ExactColoursMustCoverFlatAreasAfterRendering) {
    auto entries = table("dial drawn:quarters - 61x42 last=#FF6400\nline drawn:hairline - 40x40\n");
    ContentDiagnostics diagnostics;
    // The 40 by 40 drawing is fitted to 61 by 42 at both scales, so the colours must survive
    // scaling and not just a plain copy.
    for (int scale : {2, 3}) {
        auto dial = ArtRenderer::render(ArtRenderer::document(entries[0], sources, diagnostics), scale);
        ASSERT_TRUE(dial);
        EXPECT_TRUE(ArtRenderer::missingExactColors(*dial, "#00A871,#00D300,#FFD200,#FF6400").empty());
        // The second colour differs by one step of blue. The comparison is exact, so it is
        // reported while its neighbour is found.
        EXPECT_EQ(ArtRenderer::missingExactColors(*dial, "#00A871,#00A872"), std::vector<std::string>{"#00A872"});
    }
    // One drawing unit is 2 pixels here, so the 0.5 line is about one pixel wide. Smoothing blends
    // it with what lies beside it, and the colour never covers a flat area.
    auto line = ArtRenderer::render(ArtRenderer::document(entries[1], sources, diagnostics), 2);
    EXPECT_EQ(ArtRenderer::missingExactColors(*line, "#FF6400"), std::vector<std::string>{"#FF6400"});

    // Through the whole render: the failed check is an error and writes nothing.
    auto failing = table("line drawn:hairline - 40x40 exact=#FF6400\n");
    // The exact option makes the renderer run the same check by itself for each image it makes.
    ArtRenderer::renderAll(failing, sources, bundle, bundle + "/cache", diagnostics);
    EXPECT_TRUE(diagnostics.hasError("art.render"));
    EXPECT_FALSE(FileManager::exists(bundle + "/Images/line@2x.png"));
}

TEST_F(ArtFixture, RendersEachScaleOnceAndAgainOnlyWhenTheDocumentChanges) {
    std::string cache = bundle + "/cache";
    ContentDiagnostics diagnostics;
    auto first = ArtRenderer::renderAll(table("a tabler:square #000000 8x8\nLib.bundle/b tabler:square #FF0000 4x6\n"),
                                        sources, bundle, cache, diagnostics);
    // Two images at two scales, 2x and 3x.
    EXPECT_EQ(first.rendered, 4u);
    // 4 by 6 points at scale 3 are 12 by 18 pixels. The name brings its own folder, so the file is
    // not under Images/.
    auto b3 = image("Lib.bundle/b@3x.png", 3);
    ASSERT_TRUE(b3);
    EXPECT_EQ(b3->pixelWidth(), 12);
    EXPECT_EQ(b3->pixelHeight(), 18);

    auto again = ArtRenderer::renderAll(table("a tabler:square #000000 8x8\nLib.bundle/b tabler:square #FF0000 4x6\n"),
                                        sources, bundle, cache, diagnostics);
    // The same table gives the same documents, so the existing files are kept, yet all four still
    // count as outputs.
    EXPECT_EQ(again.rendered, 0u);
    EXPECT_EQ(again.outputs, 4u);

    // A new colour for one image renders its two files; a removed image's files go; a lost file is made again.
    ASSERT_TRUE(FileManager::removeItem(bundle + "/Images/a@2x.png"));
    auto changed = ArtRenderer::renderAll(table("a tabler:square #000000 8x8\nc tabler:square #00FF00 4x4\n"), sources,
                                          bundle, cache, diagnostics);
    // Two files for the new image c and one for the deleted a@2x. The file a@3x is still there
    // with an unchanged document and is not rendered again.
    EXPECT_EQ(changed.rendered, 3u);
    EXPECT_TRUE(FileManager::isFile(bundle + "/Images/a@2x.png"));
    // The entry b has left the table, so its files must go too, or the bundle would keep images
    // that nothing lists.
    EXPECT_FALSE(FileManager::exists(bundle + "/Lib.bundle/b@2x.png"));
    EXPECT_FALSE(FileManager::exists(bundle + "/Lib.bundle/b@3x.png"));
    EXPECT_FALSE(diagnostics.hasErrors());

    ASSERT_TRUE(ArtRenderer::writeContactSheet(table("a tabler:square #000000 8x8\nc tabler:square #00FF00 4x4\n"),
                                               bundle, box.path().string() + "/sheet.png"));
    // Loading the sheet proves that a readable image was written, not just that a file exists.
    EXPECT_TRUE(platform::Image::fromFile(box.path().string() + "/sheet.png"));
}

TEST_F(ArtFixture, TheCheckFindsAMissingScaleAndAWrongSize) {
    auto entries = table("a tabler:square #000000 8x8\nb tabler:square #000000 8x8\n");
    ContentDiagnostics rendering;
    ArtRenderer::renderAll(entries, sources, bundle, bundle + "/cache", rendering);
    ASSERT_FALSE(rendering.hasErrors());
    // First on an untouched bundle: the check must stay silent here, or the two errors further
    // down would prove nothing.
    ArtRenderer::checkBundle(entries, bundle, rendering);
    EXPECT_FALSE(rendering.hasErrors());

    ASSERT_TRUE(FileManager::removeItem(bundle + "/Images/a@3x.png"));
    // The 2x file now stands under the 3x name. It is 16 pixels wide where 8 points at scale 3
    // need 24, so the file exists but has the wrong size.
    ASSERT_TRUE(FileManager::copyItem(bundle + "/Images/a@2x.png", bundle + "/Images/a@3x.png"));
    ASSERT_TRUE(FileManager::removeItem(bundle + "/Images/b@2x.png"));
    ContentDiagnostics diagnostics;
    ArtRenderer::checkBundle(entries, bundle, diagnostics);
    // One error for each damaged file. The two files left alone, a@2x and b@3x, add none.
    EXPECT_EQ(diagnostics.errorCount(), 2u);
    EXPECT_TRUE(diagnostics.hasError("art.image-size"));
    EXPECT_TRUE(diagnostics.hasError("art.image-missing"));
}

// The build's check: validating with the bundle's image folder looks for every image of the real table.
TEST(ArtValidation, ValidatingWithAnImageFolderChecksEveryImageOfTheTable) {
    testsupport::TempSandbox box;
    std::string images = (box.path() / "bundle" / "Images").string();
    // The folder exists but stays empty, so each image that validation looks for is absent.
    ASSERT_TRUE(FileManager::createDirectory(images));
    veskcontent::ContentCommandOptions options{{contenttest::resourcesFolder(), {}, {}, images}, ""};
    ContentDiagnostics diagnostics;
    veskcontent::ContentCommands::validate(options, diagnostics);
    EXPECT_TRUE(diagnostics.hasError("art.image-missing"));
    // The equipment items are checked against the image folder as well, under a code of their own.
    EXPECT_TRUE(diagnostics.hasError("equipment.image"));
}

// ---- The real figures and the dial

namespace {

// The project's art table, keyed by name, with what is needed to render an entry straight from its
// sources, past the bundle and the cache.
struct RealArt {
    std::map<std::string, ArtEntry> entries;
    ArtSources sources;
    RealArt() {
        ContentDiagnostics diagnostics;
        // Findings from reading are dropped here. A line that failed to parse shows up later as a
        // name that cannot be found.
        for (auto& e : ArtTable::read(contenttest::resourcesFolder(), diagnostics)) entries[e.name] = e;
        std::string root = contenttest::resourcesFolder() + "/..";
        // The icon packages are expected in .deps/npm beside the resources folder, so these tests
        // need the dependencies to be in place.
        sources = {root + "/.deps/npm", contenttest::resourcesFolder() + "/art/drawn"};
    }
    // Gives null for a name the table does not hold, and drops what the document reports, so
    // callers must assert on the image.
    platform::Image::Ptr render(const std::string& name, int scale) {
        ContentDiagnostics diagnostics;
        auto it = entries.find(name);
        if (it == entries.end()) return nullptr;
        return ArtRenderer::render(ArtRenderer::document(it->second, sources, diagnostics), scale);
    }
};

}  // namespace

// Every area lies on its silhouette: no opaque pixel of an area falls where the figure is transparent. With no
// answered gender the app lays the img_gender_ areas over the woman's silhouette.
TEST(ArtFigures, EveryAreaRegistersOnItsSilhouette) {
    RealArt art;
    using Areas = std::vector<std::string>;
    const Areas front = {"arm_a", "shoulder", "chest", "abs", "leg", "upper"};
    const Areas back = {"arm_b", "shoulder_b", "back", "butt", "leg_b", "upper_b"};
    // Pairs the prefix of the area names with the figure they are laid on. For "gender" and the
    // back, img_gender_back is compared with img_woman_null_b.
    for (auto [prefix, figure] : {std::pair{"man", "man"}, {"woman", "woman"}, {"gender", "woman"}}) {
        for (const auto& [side, areas] : {std::pair{"f", &front}, {"b", &back}}) {
            auto silhouette = art.render(std::string("img_") + figure + "_null_" + side, 2);
            ASSERT_TRUE(silhouette) << figure;
            for (const auto& area : *areas) {
                std::string name = std::string("img_") + prefix + "_" + area;
                auto overlay = art.render(name, 2);
                ASSERT_TRUE(overlay) << name;
                // Equal sizes are asserted first because the loop uses one pair of coordinates for
                // both images.
                ASSERT_EQ(overlay->pixelWidth(), silhouette->pixelWidth()) << name;
                ASSERT_EQ(overlay->pixelHeight(), silhouette->pixelHeight()) << name;
                size_t shown = 0, outside = 0;
                for (int y = 0; y < overlay->pixelHeight(); ++y) {
                    for (int x = 0; x < overlay->pixelWidth(); ++x) {
                        // Partly transparent pixels are the smoothed border of an area and may
                        // reach past the figure, so only fully opaque ones count. The silhouette
                        // fails only where its alpha is 0, which accepts its own soft border.
                        if (overlay->pixelAt(x, y).a < 255) continue;
                        ++shown;
                        if (silhouette->pixelAt(x, y).a == 0) ++outside;
                    }
                }
                // Keeps an empty or nearly empty overlay from passing, since it would have nothing
                // outside the figure.
                EXPECT_GT(shown, 200u) << name;
                EXPECT_EQ(outside, 0u) << name;
            }
        }
    }
}

TEST(ArtFigures, TheDialHasItsFourExactSectorColoursAtEveryScale) {
    RealArt art;
    for (int scale : ArtTable::scales()) {
        auto dial = art.render("img_guide_frequency_pointer 2", scale);
        ASSERT_TRUE(dial);
        // The table gives 61 by 42 points, a ratio of about 0.689. The tolerance leaves room for
        // rounding to whole pixels.
        EXPECT_NEAR(static_cast<double>(dial->pixelHeight()) / dial->pixelWidth(), 42.0 / 61.0, 0.01);
        EXPECT_TRUE(ArtRenderer::missingExactColors(*dial, "#00A871,#00D300,#FFD200,#FF6400").empty());
        // Left to right along the arc's middle: sector 0, 1, 2, 3.
        double w = dial->pixelWidth(), h = dial->pixelHeight();
        // Takes fractions of the width and height, so the same spots are read at each scale. At
        // 122 by 84 pixels, (0.10, 0.80) becomes (12, 67).
        auto at = [&](double fx, double fy) {
            return dial->pixelAt(static_cast<int>(fx * w), static_cast<int>(fy * h));
        };
        // The four values are the hex colours checked above, written in decimal: #00A871 is 0,
        // 168, 113.
        EXPECT_EQ(at(0.10, 0.80), (RGBA8{0, 168, 113, 255}));
        EXPECT_EQ(at(0.33, 0.35), (RGBA8{0, 211, 0, 255}));
        EXPECT_EQ(at(0.67, 0.35), (RGBA8{255, 210, 0, 255}));
        EXPECT_EQ(at(0.90, 0.80), (RGBA8{255, 100, 0, 255}));
    }
}

// ---- Exercise pictures

TEST(ExercisePictures, RuleMistakesAreErrors) {
    ContentDiagnostics diagnostics;
    // Four of the six rules are wrong: type 41 gets a second pose, part 7 a second area, one pose
    // line is empty, and the last area line has two selectors.
    auto rules = veskcontent::ExercisePictures::parseRules(
        "# rules\npose squat 41 25\npose hinge 41\narea 7 .legs\narea 7 .hips\npose\narea 1 .arms .legs\n",
        diagnostics);
    EXPECT_EQ(diagnostics.errorCount(), 4u);
    // The first rule for a key stays in force, and the repeated one is reported without replacing
    // it.
    EXPECT_EQ(rules.poseByType.at("41"), "squat");
    EXPECT_EQ(rules.areaByPart.at("7"), ".legs");
}

TEST(ExercisePictures, EveryExerciseGetsBothPicturesWithItsAreaAndEquipment) {
    RealArt art;
    ContentDiagnostics diagnostics;
    auto text = FileManager::readText(contenttest::resourcesFolder() + "/art/exercises.txt");
    ASSERT_TRUE(text);
    auto rules = veskcontent::ExercisePictures::parseRules(*text, diagnostics);
    // Copied out of the map, so the entries come in name order rather than in the table's order.
    std::vector<ArtEntry> table;
    for (const auto& [name, e] : art.entries) table.push_back(e);
    const auto& catalogue = contenttest::realPackage().catalogues.at("en");
    auto outputs = veskcontent::ExercisePictures::outputs(catalogue, rules, table, art.sources, diagnostics);
    ASSERT_FALSE(diagnostics.hasErrors());
    // Two pictures for each exercise, a thumbnail and an HD one. An exercise left out or given
    // only one would show here.
    ASSERT_EQ(outputs.size(), catalogue.size() * 2);

    // The barbell back squat: its legs in the accent colour, the barbell's plate, the name in the HD picture only.
    auto squat =
        std::find_if(outputs.begin(), outputs.end(), [](const auto& o) { return o.path == "10064_thumb.png"; });
    ASSERT_NE(squat, outputs.end());
    // At scale 1 the document's own size is the pixel size, 240 by 180.
    auto thumb = ArtRenderer::render(squat->document, 1);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->pixelWidth(), 240);
    EXPECT_EQ(thumb->pixelHeight(), 180);
    EXPECT_TRUE(ArtRenderer::missingExactColors(*thumb, "#354AD8,#F2F2F4").empty());
    EXPECT_EQ(squat->document.find("Barbell Back Squat"), std::string::npos);
    // Relies on the HD picture following directly after the thumbnail of the same exercise in the
    // outputs.
    EXPECT_NE(std::next(squat)->document.find(">Barbell Back Squat</text>"), std::string::npos);

    // An exercise whose type has no pose is an error naming it.
    platform::Array odd = {catalogue[0]};
    // Gives the copied exercise a type that no pose rule covers. The diagnostics were asserted
    // free of errors above, so art.pose can only come from this call.
    odd[0].asDict()->set("customfields", platform::Dict{{"type_tag", "99"}});
    veskcontent::ExercisePictures::outputs(odd, rules, table, art.sources, diagnostics);
    EXPECT_TRUE(diagnostics.hasError("art.pose"));
}

// The command the build runs: renders, checks, and draws the contact sheet again only when an image changed,
// including after an earlier run that rendered and then failed before drawing it.
TEST_F(ArtFixture, TheArtCommandKeepsTheContactSheetInStepWithTheImages) {
    std::string resources = (box.path() / "resources").string();
    // The command takes the drawings from art/drawn inside the resources folder, so the fixture's
    // path is moved there before dot.svg is written.
    sources.drawn = resources + "/art/drawn";
    write(
        sources.drawn + "/dot.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><circle cx="2" cy="2" r="2" fill="{{color}}"/></svg>)");
    // Writes the table anew and uses fresh diagnostics, so each result speaks for its own run. The
    // bundle, the cache and the sheet stay between runs, and that carried-over state is what the
    // test is about.
    auto run = [&](const std::string& table) {
        write(resources + "/art/images.txt", table);
        veskcontent::ArtCommandOptions options{
            resources, sources.npm, bundle, bundle + "/cache", (box.path() / "sheet.png").string(), ""};
        ContentDiagnostics diagnostics;
        std::string line = veskcontent::ContentCommands::art(options, diagnostics);
        return std::make_pair(line, diagnostics.hasErrors());
    };
    // The stamp file beside the sheet changes when the images it was made from change. A file that
    // is not there reads as empty, which is why the first stamp must not be.
    auto sheetStamp = [&] { return FileManager::readText((box.path() / "sheet.png.made-from").string()).value_or(""); };

    auto first = run("a drawn:dot #FF0000 8x8\n");
    EXPECT_FALSE(first.second);
    // One image at two scales, both new.
    EXPECT_NE(first.first.find("2 files, 2 rendered"), std::string::npos) << first.first;
    std::string stamp = sheetStamp();
    EXPECT_FALSE(stamp.empty());
    EXPECT_NE(run("a drawn:dot #FF0000 8x8\n").first.find("0 rendered"), std::string::npos);
    // Nothing was rendered, so the stamp must be the same and the sheet is left alone.
    EXPECT_EQ(sheetStamp(), stamp);

    // A run that renders a new image and then fails leaves the sheet behind; the next good run redraws it.
    EXPECT_TRUE(run("a drawn:dot #00FF00 8x8\nb tabler:missing #000000 4x4\n").second);
    // The failed run had already rendered the green dot, so this run may find its images up to
    // date. Going by the number of images rendered would leave the red sheet in place. The stamp,
    // compared with the one from the first run, shows that it was replaced.
    auto after = run("a drawn:dot #00FF00 8x8\n");
    EXPECT_FALSE(after.second);
    EXPECT_NE(sheetStamp(), stamp);
    auto sheet = platform::Image::fromFile((box.path() / "sheet.png").string());
    ASSERT_TRUE(sheet);
}
