#include <gtest/gtest.h>

#include <algorithm>

#include "app/Tool/VeskProtectedData.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ZipArchive.h"
#include "platform/graphics/ImageCodec.h"
#include "programs/vesk-content/core/ContentBundleReader.h"
#include "programs/vesk-content/core/ContentCommands.h"
#include "programs/vesk-content/core/ContentPacker.h"
#include "tests/programs/vesk-content/core/ContentFixture.h"
#include "tests/support/TempSandbox.h"

using platform::FileManager;
using platform::Value;
using veskcontent::ContentCommands;
using veskcontent::ContentDiagnostics;
using veskcontent::ContentPacker;

namespace {

class ContentPackTest : public ::testing::Test {
protected:
    testsupport::TempSandbox box;
    std::string path(const std::string& name) const { return (box.path() / name).string(); }

    void pack(const veskcontent::ContentPackage& package, const std::string& folder) {
        ContentDiagnostics diagnostics;
        auto bundle = ContentPacker::encode(package, diagnostics);
        ASSERT_TRUE(ContentPacker::write(bundle, folder, diagnostics));
        ASSERT_FALSE(diagnostics.hasErrors());
    }
};

}  // namespace

TEST_F(ContentPackTest, TheRealContentPacksAndTheAppsReadersGiveItBack) {
    // Sources with a partial picture set: a PNG thumbnail and a JPEG HD picture for one exercise, a thumbnail
    // alone for another.
    std::string pictures = path("pictures");
    ASSERT_TRUE(FileManager::writeData(pictures + "/10015_thumb.png", contenttest::pngPicture(6, 6)));
    ASSERT_TRUE(FileManager::writeData(pictures + "/10015_hd.jpg", contenttest::jpegPicture(30, 20)));
    ASSERT_TRUE(FileManager::writeData(pictures + "/10064_thumb.png", contenttest::pngPicture(4, 4)));
    veskcontent::ContentCommandOptions options{{contenttest::resourcesFolder(), {pictures}, {}, {}}, path("bundle")};
    ContentDiagnostics diagnostics;
    ContentCommands::pack(options, diagnostics);
    ASSERT_FALSE(diagnostics.hasErrors());

    // As the data manager reads them: the archives unzipped into Caches, the language file unscrambled and
    // parsed, the pictures decoded by the protected-file reader and sniffed by the image decoder.
    std::string caches = path("Caches");
    ASSERT_TRUE(platform::ZipArchive::unzip(path("bundle/ios vesk_v1.4.9.zip"), caches));
    ASSERT_TRUE(platform::ZipArchive::unzip(path("bundle/ExerciseImage.zip"), caches));
    auto text = VeskProtectedData::readScrambledFile(caches + "/ios vesk_v1.4.9/ja");
    ASSERT_TRUE(text);
    auto catalogue = platform::Json::arrayFromText(*text);
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(*catalogue, contenttest::realPackage().catalogues.at("ja"));
    auto thumb = VeskProtectedData::readProtectedFile(caches + "/ExerciseImage/Thumb/10015_thumb");
    auto hd = VeskProtectedData::readProtectedFile(caches + "/ExerciseImage/HD/10015_hd");
    ASSERT_TRUE(thumb && hd);
    auto thumbImage = platform::ImageCodec::decode(*thumb);
    auto hdImage = platform::ImageCodec::decode(*hd);
    ASSERT_TRUE(thumbImage && hdImage);
    EXPECT_EQ(thumbImage->pixelWidth(), 6);
    EXPECT_EQ(hdImage->pixelWidth(), 30);
    EXPECT_FALSE(FileManager::exists(caches + "/ExerciseImage/HD/10064_hd"));

    auto plan = platform::Json::parse(FileManager::readText(path("bundle/Strong 5x5 A.json")).value_or(""));
    ASSERT_TRUE(plan);
    const auto& ids = *(*plan).safeAt(0)["exercise"].asArray();
    EXPECT_TRUE(
        std::any_of(ids.begin(), ids.end(), [](const Value& e) { return e["actionId"].integerValue() == 10375; }));

    // The whole bundle, read back, is the package that was packed.
    ContentDiagnostics reading;
    auto back = veskcontent::ContentBundleReader::read(path("bundle"), reading);
    EXPECT_FALSE(reading.hasErrors());
    auto expected = contenttest::realPackage();
    expected.pictures = {{"Thumb/10015_thumb", contenttest::pngPicture(6, 6)},
                         {"HD/10015_hd", contenttest::jpegPicture(30, 20)},
                         {"Thumb/10064_thumb", contenttest::pngPicture(4, 4)}};
    EXPECT_EQ(ContentCommands::firstDifference(expected, back), "");
}

TEST_F(ContentPackTest, PackingGivesTheSameBytesAndLeavesFilesItDidNotWriteAlone) {
    auto package = contenttest::smallPackage();
    pack(package, path("a"));
    pack(package, path("b"));
    auto manifest = [&](const std::string& folder) {
        return FileManager::readText(folder + "/content-manifest.json").value_or("");
    };
    EXPECT_EQ(manifest(path("a")), manifest(path("b")));
    for (const char* archive : {"ios vesk_v1.4.9.zip", "RecipeData_2023.11.1.zip", "ExerciseImage.zip"}) {
        EXPECT_EQ(FileManager::readText(path("a/") + archive), FileManager::readText(path("b/") + archive)) << archive;
    }

    // Another tool's files stay; a file an earlier pack wrote and this one does not is removed.
    ASSERT_TRUE(FileManager::writeText(path("a/Fonts/Outfit.ttf"), "font"));
    ASSERT_TRUE(FileManager::writeText(path("a/old plan.json"), "[]"));
    auto old = platform::Json::dictFromText(manifest(path("a")));
    ASSERT_TRUE(old);
    platform::Dict files = *(*old)["files"].asDict();
    files.set("old plan.json", "0");
    old->set("files", files);
    ASSERT_TRUE(FileManager::writeText(path("a/content-manifest.json"), platform::Json::toText(Value(*old))));
    package.pictures.clear();
    pack(package, path("a"));
    EXPECT_TRUE(FileManager::exists(path("a/Fonts/Outfit.ttf")));
    EXPECT_FALSE(FileManager::exists(path("a/old plan.json")));
    EXPECT_NE(FileManager::readText(path("a/ExerciseImage.zip")), FileManager::readText(path("b/ExerciseImage.zip")));
}

TEST_F(ContentPackTest, AnEmptyPictureSetGivesAnArchiveOfTheTwoFoldersAndAWarning) {
    auto package = contenttest::smallPackage();
    package.pictures.clear();
    pack(package, path("bundle"));
    ASSERT_TRUE(platform::ZipArchive::unzip(path("bundle/ExerciseImage.zip"), path("Caches")));
    EXPECT_TRUE(FileManager::isDirectory(path("Caches/ExerciseImage/Thumb")));
    EXPECT_TRUE(FileManager::isDirectory(path("Caches/ExerciseImage/HD")));
    EXPECT_EQ(FileManager::contentsOfDirectory(path("Caches/ExerciseImage/Thumb"))->size(), 0u);

    ContentDiagnostics diagnostics;
    ContentCommands::validate({{}, path("bundle")}, diagnostics);
    EXPECT_TRUE(diagnostics.has("pictures.missing"));
    EXPECT_FALSE(diagnostics.hasError("pictures.missing"));
}

TEST_F(ContentPackTest, BeginnersStartWithSaneWeights) {
    const std::string& bundle = contenttest::packedRealBundle();
    auto benchmarks = platform::PropertyList::readArrayFile(bundle + "/BenchmarkRMRatio.plist");
    auto types = platform::PropertyList::readArrayFile(bundle + "/RMRatio.plist");
    ASSERT_TRUE(benchmarks && types);
    auto row = [](const platform::Array& rows, const char* key, int64_t value) {
        return *std::find_if(rows.begin(), rows.end(), [&](const Value& r) { return r[key].integerValue() == value; });
    };
    // The beginner's bench press of the questionnaire: 88 lb × 5 for men, 33 lb × 5 for women.
    auto squatFor8 = [&](double lift, const char* benchKey, const char* typeKey) {
        double oneRepMax = lift * 5 / 30 + lift;
        double standard = oneRepMax / row(*benchmarks, "benchmarkType", 0)[benchKey].doubleValue();
        return standard * row(*types, "actionTypeTag", 41)[typeKey].doubleValue() / (8.0 / 30 + 1);
    };
    EXPECT_NEAR(squatFor8(88, "maleRMRatio", "maleRatio"), 105, 3);
    EXPECT_NEAR(squatFor8(33, "femaleRMRatio", "femaleRatio"), 45, 3);
}
