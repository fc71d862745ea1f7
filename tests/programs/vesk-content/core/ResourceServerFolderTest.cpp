// The local resource server's folder: the index map, a cover for every exercise and clips only for exercises
// with a video, each in the protected form the app downloads; a clip that loops back to its first frame; and
// clips encoded again only when their picture changed.
#include "programs/vesk-content/core/ResourceServerFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/Tool/VeskProtectedData.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/ZipArchive.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "platform/services/detail/VideoCodec.h"
#include "tests/programs/vesk-content/core/ContentFixture.h"
#include "tests/support/TempSandbox.h"

using namespace platform;
using veskcontent::ResourceServerFolder;
namespace fs = std::filesystem;

namespace {

std::string plain(const fs::path& file) {
    auto bytes = FileManager::readText(file.string());
    EXPECT_TRUE(bytes) << file;
    auto decoded = VeskProtectedData::decoded(Data::fromString(bytes.value_or("")));
    EXPECT_TRUE(decoded) << file;
    return decoded ? decoded->toString() : std::string();
}

// A picture with a dark block where the figure stands, so that its movement shows.
std::string picture(double shade) {
    auto image = ImageContext::draw({150, 130}, true, 1, [&](Painter& p) {
        p.setFillColor(Color::whiteColor());
        p.fillRect({0, 0, 150, 130});
        p.setFillColor(Color::white(shade));
        p.fillRect({50, 20, 50, 90});
    });
    return ImageCodec::encodePNG(*image)->toString();
}

class ResourceServerFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FileManager::createDirectory(pictures().string()));
        const Array* entries = contenttest::realPackage().indexMap.asArray();
        ASSERT_TRUE(entries);
        for (const auto& entry : *entries) {
            ids.push_back(entry["action_id"].stringValue());
            ASSERT_TRUE(FileManager::writeText((pictures() / (ids.back() + "_hd.png")).string(), picture(0.1)));
        }
    }
    fs::path pictures() const { return box.path() / "pictures"; }
    fs::path out() const { return box.path() / "media"; }
    fs::path folderOf(const std::string& id) const { return out() / "indexdata/v1/action" / id / "vesk/men_white/1"; }
    std::string write(std::set<std::string> only) {
        veskcontent::ContentDiagnostics diagnostics;
        std::string line = ResourceServerFolder::write(
            {contenttest::resourcesFolder(), pictures().string(), out().string(), "", std::move(only)}, diagnostics);
        EXPECT_FALSE(diagnostics.hasErrors());
        return line;
    }

    testsupport::TempSandbox box;
    std::vector<std::string> ids;
};

TEST_F(ResourceServerFolderTest, HoldsTheIndexMapEveryCoverAndClipsOnlyWhereTheAppAsksForThem) {
    // One exercise with a video, one without, one with a video but no cover to show before it.
    write({"10015", "10027", "10362"});
    std::string index = plain(out() / "indexdata/v1/indexmap/com.oskelvane.vesk/veskindex");
    fs::path zip = box.path() / "index.zip";
    ASSERT_TRUE(FileManager::writeText(zip.string(), index));
    ASSERT_TRUE(ZipArchive::unzip(zip.string(), (box.path() / "index").string()));
    auto map = Json::parse(*FileManager::readText((box.path() / "index" / "veskindex.json").string()));
    ASSERT_TRUE(map && map->isArray());
    EXPECT_EQ(map->asArray()->size(), ids.size());

    for (const char* id : {"10015", "10027", "10362"}) EXPECT_EQ(plain(folderOf(id) / "images/cover"), picture(0.1)) << id;
    EXPECT_TRUE(fs::exists(folderOf("10015") / "data.zip"));
    EXPECT_FALSE(fs::exists(folderOf("10027") / "data.zip"));
    EXPECT_FALSE(fs::exists(folderOf("10362") / "data.zip"));
    EXPECT_FALSE(fs::exists(folderOf("10082")));  // not asked for
}

TEST_F(ResourceServerFolderTest, AClipRisesAndSinksOnceALoopAndIsMadeAgainOnlyWhenItsPictureChanges) {
    const std::set<std::string> two = {"10015", "10082"};
    EXPECT_NE(write(two).find("2 clips, 2 encoded"), std::string::npos);
    const std::string first = "10015";
    fs::path archive = folderOf(first) / "data.zip";
    ASSERT_TRUE(ZipArchive::unzip(archive.string(), (box.path() / "clip").string()));
    fs::path clip = box.path() / "clip.mp4";
    ASSERT_TRUE(FileManager::writeText(clip.string(), plain(box.path() / "clip" / "videos" / "video")));
    auto decoder = video::Decoder::open(clip.string());
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->info().frameCount, ResourceServerFolder::kClipFrames);
    EXPECT_EQ(decoder->info().width, ResourceServerFolder::kClipWidth);
    auto frame = [&](int i) { return decoder->frameAt(double(i) / ResourceServerFolder::kClipFrameRate)->rgbaBytes(); };
    auto differing = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += std::abs(int(a[i]) - int(b[i])) > 40;
        return n;
    };
    auto start = frame(0);
    EXPECT_GT(differing(start, frame(ResourceServerFolder::kClipFrames / 2)), 500u);
    EXPECT_LT(differing(start, frame(ResourceServerFolder::kClipFrames - 1)), 200u);

    EXPECT_NE(write(two).find("2 clips, 0 encoded"), std::string::npos);
    ASSERT_TRUE(FileManager::writeText((pictures() / (first + "_hd.png")).string(), picture(0.5)));
    EXPECT_NE(write(two).find("2 clips, 1 encoded"), std::string::npos);
}

}  // namespace
