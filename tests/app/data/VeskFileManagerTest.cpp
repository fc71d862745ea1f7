/*
 * Checks where files are kept and where media are fetched from, and the basic file operations
 * beneath. Media paths and addresses are built from an exercise id together with the version and
 * variant in its index map entry. As those parts become path components, anything that is not a
 * plain name yields no path or address at all. The resource host is set for each test and put back
 * afterwards, and nothing here downloads from it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/MemoryLogSink.h"
#include "tests/app/data/VeskDataFixture.h"

namespace {

namespace fs = std::filesystem;
using FM = VeskFileManager;

// The variant is a general value, not a text, so that an entry can also carry something of the
// wrong type.
platform::Dict mapEntry(const std::string& id, const std::string& version, platform::Value variant) {
    return platform::Dict{{"action_id", id}, {"version", version}, {"vesk", platform::Dict{{"men_white", variant}}}};
}

class VeskFileManagerTest : public VeskDataFixture {
protected:
    // 10015 is the one well-formed entry. The other five each have a single bad part, in either
    // the version or the variant, so a refusal can be traced to that part.
    void SetUp() override {
        writePackage({{"en", {exercise(10015, "Bench Press")}}}, {}, {},
                     {mapEntry("10015", "3", "v2"), mapEntry("10016", "../x", "v2"), mapEntry("10017", "3", "a/b"),
                      mapEntry("10018", "", "v2"), mapEntry("10019", "3", ".."), mapEntry("10020", "3", platform::Dict{})});
        FM::setResourceHost("http://127.0.0.1:9");
    }
    // The host is static state and outlives the test object, so it has to be set back here.
    void TearDown() override { FM::setResourceHost("http://127.0.0.1:8765"); }
};

TEST_F(VeskFileManagerTest, FoldersSitUnderTheSandbox) {
    fs::path cacheFolder = caches();
    EXPECT_EQ(FM::cachePath(), cacheFolder.string());
    EXPECT_EQ(FM::imageHDRootPath(), (cacheFolder / "Images" / "hd").string());
    EXPECT_EQ(FM::videoRootPath(), (cacheFolder / "Videos").string());
    EXPECT_EQ(FM::mergedZipPath(), (cacheFolder / "Files" / "Sync" / "mergedUserData.zip").string());
    EXPECT_EQ(FM::cloudUserDataPath(), (cacheFolder / "Files" / "Sync" / "CloudUserData").string());
    EXPECT_EQ(FM::exerciseDataFileFolderPath(), (cacheFolder / "ios vesk_v1.4.9").string());
    EXPECT_EQ(FM::customExerciseHeaderImagesPath(),
              (fs::path(sandbox_.sandbox().documentsPath()) / "customExerciseHeaderImages").string());
    EXPECT_FALSE(fs::exists(FM::syncRootPath()));  // naming a folder does not make it
}

TEST_F(VeskFileManagerTest, MediaPathsAndAddressesComeFromTheIndexEntry) {
    fs::path cacheFolder = caches();
    // The version "3" becomes a folder in the local paths, so files of different versions stay
    // apart. The addresses below carry just the variant "v2", and the thumbnail address needs
    // nothing but the id.
    EXPECT_EQ(FM::downLoadHDImagePathWithId("10015"), (cacheFolder / "Images" / "hd" / "10015" / "3" / "v2").string());
    EXPECT_EQ(FM::downLoadVideoPathWithId("10015"), (cacheFolder / "Videos" / "10015" / "3" / "v2.mp4").string());
    EXPECT_EQ(FM::hdImageUrlWithId(10015), "http://127.0.0.1:9/indexdata/v1/action/10015/vesk/men_white/v2/images/cover");
    EXPECT_EQ(FM::videoUrlWithId(10015), "http://127.0.0.1:9/indexdata/v1/action/10015/vesk/men_white/v2/data.zip");
    EXPECT_EQ(FM::thumbImageUrlWithId(10015), "http://127.0.0.1:9/kvsaction/thumb/10015");
}

// "../x", "a/b", "", ".." and a value that is no text, as version or variant; an id the map lacks; an id
// that is itself no plain name.
TEST_F(VeskFileManagerTest, DownloadedPartsThatAreNoPlainNamesAreRefused) {
    auto log = platform::MemoryLogSink::attach();
    // 10099 is missing from the map, and the last two ids are unusable as names themselves. They
    // appear in this loop alone because the address functions below are given numeric ids.
    for (const char* id : {"10016", "10017", "10018", "10019", "10020", "10099", "../10015", ""}) {
        EXPECT_FALSE(FM::downLoadHDImagePathWithId(id)) << id;
        EXPECT_FALSE(FM::downLoadVideoPathWithId(id)) << id;
    }
    for (int64_t id : {10016, 10017, 10018, 10019, 10020, 10099}) {
        EXPECT_FALSE(FM::hdImageUrlWithId(id)) << id;
        EXPECT_FALSE(FM::videoUrlWithId(id)) << id;
    }
    EXPECT_TRUE(log->contains("no plain name", platform::LogLevel::Error));
    log->detach();
    // The refusal comes before any folder is created, so asking for a bad path leaves no trace on
    // disk.
    EXPECT_FALSE(fs::exists(FM::imageRootPath()));
    EXPECT_FALSE(fs::exists(FM::videoRootPath()));
}

TEST_F(VeskFileManagerTest, FileOperations) {
    std::string folder = (caches() / "a" / "b" / "c").string();
    std::string file = folder + "/f.txt";
    EXPECT_FALSE(FM::isFileExsitWithPath(file));
    EXPECT_FALSE(FM::isDirectoryExsitWithPath(folder));
    // Three missing levels are created in one call.
    ASSERT_TRUE(FM::createFileDirectoryWithPath(folder));
    ASSERT_TRUE(FM::createFileWithPath(file));
    EXPECT_TRUE(FM::isFileExsitWithPath(file));
    // The two existence checks also look at the kind: a file is no directory, and a directory is
    // no file.
    EXPECT_FALSE(FM::isDirectoryExsitWithPath(file));
    EXPECT_TRUE(FM::isDirectoryExsitWithPath(folder));
    EXPECT_FALSE(FM::isFileExsitWithPath(folder));
    // This variant takes a file URL, while the one below takes a plain path.
    EXPECT_TRUE(FM::removeFileAtURL("file://" + file));
    EXPECT_FALSE(FM::isFileExsitWithPath(file));
    // The file is already gone, and removing a missing file reports false.
    EXPECT_FALSE(FM::removeFileWithPath(file));
}

TEST_F(VeskFileManagerTest, RemovingByNameTakesEveryMatchingEntry) {
    for (const char* name : {"ios vesk_v1.4.8", "ios vesk_v1.4.9", "keep"})
        ASSERT_TRUE(FM::createFileDirectoryWithPath((caches() / name).string()));
    // The name is matched as part of the entry names, so one call removes both version folders and
    // leaves "keep" alone.
    EXPECT_TRUE(FM::removeFileAt(FM::cachePath(), "ios vesk_"));
    EXPECT_FALSE(fs::exists(caches() / "ios vesk_v1.4.8"));
    EXPECT_FALSE(fs::exists(caches() / "ios vesk_v1.4.9"));
    EXPECT_TRUE(fs::exists(caches() / "keep"));
    // False means that nothing was removed, either because no entry matches any more or, below,
    // because the folder itself does not exist.
    EXPECT_FALSE(FM::removeFileAt(FM::cachePath(), "ios vesk_"));
    EXPECT_FALSE(FM::removeFileAt((caches() / "missing").string(), "x"));
}

}  // namespace
