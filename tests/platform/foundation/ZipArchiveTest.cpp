#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/ZipArchive.h"
#include "tests/support/ZipFixture.h"
#include "tests/support/TempSandbox.h"

namespace fs = std::filesystem;
using platform::FileManager;
using platform::ZipArchive;
using testsupport::ZipFixture;

namespace {

std::string read(const fs::path& p) { return FileManager::readText(p.string()).value_or("<missing>"); }

std::vector<std::string> sortedSubpaths(const fs::path& p) {
    auto list = FileManager::subpathsOfDirectory(p.string()).value_or(std::vector<std::string>{});
    std::sort(list.begin(), list.end());
    return list;
}

class ZipArchiveTest : public ::testing::Test {
protected:
    testsupport::TempSandbox box;
    fs::path root() const { return box.path(); }
    fs::path dest() const { return box.path() / "out" / "dest"; }
    // Nothing but the archives and the (possibly created) parent of the destination, which must be empty.
    void expectNothingExtracted() {
        EXPECT_FALSE(fs::exists(dest()));
        if (fs::exists(dest().parent_path())) {
            EXPECT_TRUE(fs::is_empty(dest().parent_path()));
        }
        EXPECT_FALSE(fs::exists(root() / "x"));
        EXPECT_FALSE(fs::exists("/x-vesk-zip-test"));
    }
};

}  // namespace

TEST_F(ZipArchiveTest, FolderRoundTripsWithItsContentsAtTheTopLevel) {
    fs::path src = root() / "LocalUserData";
    std::string binary("\0\x01\xff\x7f zip", 8);
    ASSERT_TRUE(FileManager::writeText((src / "common").string(), "{\"a\":1}"));
    ASSERT_TRUE(FileManager::writeText((src / "version.txt").string(), "{\"os\":\"iOS\"}"));
    ASSERT_TRUE(FileManager::writeText((src / "nested" / "deep" / "blob").string(), binary));
    ASSERT_TRUE(FileManager::writeText((src / "nothing").string(), ""));
    ASSERT_TRUE(FileManager::createDirectory((src / "empty").string()));
    std::string big(300000, 'v');
    for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(FileManager::writeText((src / "big").string(), big));

    std::string archive = (root() / "localUserData.zip").string();
    std::string error;
    ASSERT_TRUE(ZipArchive::zipFolderContents(src.string(), archive, &error)) << error;
    ASSERT_TRUE(ZipArchive::unzip(archive, dest().string(), &error)) << error;

    EXPECT_EQ(sortedSubpaths(dest()), sortedSubpaths(src));
    EXPECT_EQ(read(dest() / "common"), "{\"a\":1}");
    EXPECT_EQ(read(dest() / "nested" / "deep" / "blob"), binary);
    EXPECT_EQ(read(dest() / "big"), big);
    EXPECT_EQ(read(dest() / "nothing"), "");
    EXPECT_TRUE(fs::is_directory(dest() / "empty"));
    // No temporary folder is left beside the destination.
    EXPECT_EQ(FileManager::contentsOfDirectory(dest().parent_path().string())->size(), 1u);
}

TEST_F(ZipArchiveTest, ZipsAListOfFilesUnderTheirOwnNames) {
    ASSERT_TRUE(FileManager::writeText((root() / "a" / "one.txt").string(), "1"));
    ASSERT_TRUE(FileManager::writeText((root() / "b" / "c" / "two").string(), "2"));
    std::string archive = (root() / "files.zip").string();
    ASSERT_TRUE(
        ZipArchive::zipFiles({(root() / "a" / "one.txt").string(), (root() / "b" / "c" / "two").string()}, archive));
    ASSERT_TRUE(ZipArchive::unzip(archive, dest().string()));
    EXPECT_EQ(sortedSubpaths(dest()), (std::vector<std::string>{"one.txt", "two"}));
    EXPECT_EQ(read(dest() / "two"), "2");

    std::string error;
    EXPECT_FALSE(ZipArchive::zipFiles({(root() / "missing").string()}, (root() / "bad.zip").string(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(root() / "bad.zip"));
}

TEST_F(ZipArchiveTest, OverwritesFilesInAnExistingDestinationAndKeepsTheRest) {
    ASSERT_TRUE(FileManager::writeText((dest() / "videos" / "video").string(), "old"));
    ASSERT_TRUE(FileManager::writeText((dest() / "keep.txt").string(), "kept"));
    ASSERT_TRUE(FileManager::createDirectory((dest() / "was-a-folder").string()));
    std::string archive =
        ZipFixture().file("videos/video", "new").file("was-a-folder", "file now").write((root() / "v.zip").string());
    std::string error;
    ASSERT_TRUE(ZipArchive::unzip(archive, dest().string(), &error)) << error;
    EXPECT_EQ(read(dest() / "videos" / "video"), "new");
    EXPECT_EQ(read(dest() / "keep.txt"), "kept");
    EXPECT_EQ(read(dest() / "was-a-folder"), "file now");
}

TEST_F(ZipArchiveTest, AcceptsHarmlessOddNamesAndDosEntries) {
    std::string archive = ZipFixture()
                              .file("./a.txt", "a")
                              .file("dir//b.txt", "b")
                              .file("win\\c.txt", "c")
                              .add({"dos.txt", "d", 0})
                              .add({"dosdir/", "", 0})
                              .write((root() / "odd.zip").string());
    std::string error;
    ASSERT_TRUE(ZipArchive::unzip(archive, dest().string(), &error)) << error;
    EXPECT_EQ(read(dest() / "a.txt"), "a");
    EXPECT_EQ(read(dest() / "dir" / "b.txt"), "b");
    EXPECT_EQ(read(dest() / "win" / "c.txt"), "c");
    EXPECT_EQ(read(dest() / "dos.txt"), "d");
    EXPECT_TRUE(fs::is_directory(dest() / "dosdir"));
}

struct HostileEntry {
    const char* label;
    ZipFixture::Entry entry;
};

class ZipRefusesHostileEntries : public ZipArchiveTest, public ::testing::WithParamInterface<HostileEntry> {};

TEST_P(ZipRefusesHostileEntries, AndExtractsNothing) {
    // A good entry first, so a refusal after it must also undo that one.
    std::string archive =
        ZipFixture().file("good.txt", "fine").add(GetParam().entry).write((root() / "h.zip").string());
    std::string error;
    EXPECT_FALSE(ZipArchive::unzip(archive, dest().string(), &error));
    EXPECT_FALSE(error.empty());
    expectNothingExtracted();
}

INSTANTIATE_TEST_SUITE_P(ZipArchive, ZipRefusesHostileEntries,
                         ::testing::Values(HostileEntry{"parent", {"../x", "escaped"}},
                                           HostileEntry{"deepParent", {"a/../../x", "escaped"}},
                                           HostileEntry{"backslashParent", {"..\\x", "escaped"}},
                                           HostileEntry{"absolute", {"/x-vesk-zip-test", "escaped"}},
                                           HostileEntry{"backslashAbsolute", {"\\x", "escaped"}},
                                           HostileEntry{"drive", {"C:/x", "escaped"}},
                                           HostileEntry{"symlink", {"link", "/etc/passwd", 0120777}},
                                           HostileEntry{"fifo", {"pipe", "", 010644}},
                                           HostileEntry{"encrypted", {"secret.txt", "xxxxxxxxxxxx", 0100644, 1}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ZipArchiveTest, RefusesEntriesOverTheLimits) {
    ZipArchive::Limits limits;
    limits.maxEntrySize = 100;
    std::string archive =
        ZipFixture().file("small", "ok").file("large", std::string(101, 'x')).write((root() / "big.zip").string());
    std::string error;
    EXPECT_FALSE(ZipArchive::unzip(archive, dest().string(), limits, &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    expectNothingExtracted();

    limits.maxEntrySize = 1000;
    limits.maxTotalSize = 150;
    archive = ZipFixture()
                  .file("a", std::string(100, 'a'))
                  .file("b", std::string(100, 'b'))
                  .write((root() / "total.zip").string());
    EXPECT_FALSE(ZipArchive::unzip(archive, dest().string(), limits, &error));
    expectNothingExtracted();

    limits.maxTotalSize = 1000;
    limits.maxEntries = 1;
    EXPECT_FALSE(ZipArchive::unzip(archive, dest().string(), limits, &error));
    expectNothingExtracted();
}

// The sizes the central directory declares are summed before the first byte is written: five entries that
// claim 900 MiB each are refused at once, not after unpacking the first ones (which here would have failed
// as damaged, their real bytes being fewer than declared).
TEST_F(ZipArchiveTest, RefusesWhatTheEntriesDeclareBeforeWritingAny) {
    ZipArchive::Limits limits;
    limits.maxEntrySize = uint64_t(1) << 30;
    limits.maxTotalSize = uint64_t(4) << 30;
    ZipFixture five;
    for (int i = 0; i < 5; ++i) {
        five.add({.name = "part" + std::to_string(i), .content = "tiny", .declaredSize = 900u << 20});
    }
    std::string error;
    EXPECT_FALSE(ZipArchive::unzip(five.write((root() / "five.zip").string()), dest().string(), limits, &error));
    EXPECT_NE(error.find("more than is allowed"), std::string::npos) << error;
    expectNothingExtracted();

    // One entry over the entry limit, after a good one: nothing of either is written.
    std::string archive = ZipFixture()
                              .file("first", "fine")
                              .add({.name = "huge", .content = "x", .declaredSize = 0xF0000000u})
                              .write((root() / "huge.zip").string());
    EXPECT_FALSE(ZipArchive::unzip(archive, dest().string(), &error));
    EXPECT_NE(error.find("\"huge\" is too large"), std::string::npos) << error;
    expectNothingExtracted();

    // Declaring less than it holds is caught while unpacking.
    archive = ZipFixture()
                  .add({.name = "liar", .content = std::string(4096, 'z'), .declaredSize = 10})
                  .write((root() / "liar.zip").string());
    EXPECT_FALSE(ZipArchive::unzip(archive, dest().string(), &error));
    expectNothingExtracted();
}

TEST_F(ZipArchiveTest, ReportsTruncatedOrDamagedArchivesAndLeavesTheOldContent) {
    ASSERT_TRUE(FileManager::writeText((dest() / "a.txt").string(), "old"));
    std::string bytes = ZipFixture().file("a.txt", "new content").file("b.txt", "more content").bytes();
    auto expectRefused = [&](const std::string& archiveBytes, const char* what) {
        std::string archive = (root() / "broken.zip").string();
        ASSERT_TRUE(FileManager::writeText(archive, archiveBytes));
        std::string error;
        EXPECT_FALSE(ZipArchive::unzip(archive, dest().string(), &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_EQ(sortedSubpaths(dest()), std::vector<std::string>{"a.txt"}) << what;
        EXPECT_EQ(read(dest() / "a.txt"), "old") << what;
        EXPECT_EQ(FileManager::contentsOfDirectory(dest().parent_path().string())->size(), 1u) << what;
    };
    expectRefused(bytes.substr(0, bytes.size() / 2), "cut in half");
    expectRefused(bytes.substr(0, bytes.size() - 30), "central directory cut");
    std::string damaged = bytes;
    damaged[damaged.find("more content")] ^= 0x20;  // the checksum no longer matches
    expectRefused(damaged, "flipped data byte");
    expectRefused("not a zip at all", "garbage");

    std::string error;
    EXPECT_FALSE(ZipArchive::unzip((root() / "none.zip").string(), dest().string(), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(ZipArchiveTest, EntriesThatCollideFail) {
    std::string archive =
        ZipFixture().file("a", "file").file("a/b", "inside a file").write((root() / "c.zip").string());
    EXPECT_FALSE(ZipArchive::unzip(archive, dest().string()));
    expectNothingExtracted();
}

TEST_F(ZipArchiveTest, EntriesFromMemoryRoundTripAndGiveTheSameBytesEveryTime) {
    std::string binary("\0\x01\xff\x7f zip", 8);
    std::vector<ZipArchive::Entry> entries = {
        {"ios vesk_v1/", ""}, {"ios vesk_v1/en", "{\"a\":1}"}, {"ios vesk_v1/de", binary}, {"top", ""}};
    std::string first = (root() / "a.zip").string();
    std::string second = (root() / "b.zip").string();
    std::string error;
    ASSERT_TRUE(ZipArchive::zipEntries(entries, first, &error)) << error;
    // A later modification time of the machine must not show in the bytes.
    ASSERT_TRUE(ZipArchive::zipEntries(entries, second, &error)) << error;
    EXPECT_EQ(read(first), read(second));

    ASSERT_TRUE(ZipArchive::unzip(first, dest().string(), &error)) << error;
    EXPECT_EQ(sortedSubpaths(dest()), (std::vector<std::string>{"ios vesk_v1", "ios vesk_v1/de", "ios vesk_v1/en", "top"}));
    EXPECT_EQ(read(dest() / "ios vesk_v1" / "de"), binary);
    EXPECT_EQ(read(dest() / "top"), "");
}

TEST_F(ZipArchiveTest, EntriesFromMemoryRefuseAFolderWithBytesAndLeaveNoArchive) {
    std::string archive = (root() / "bad.zip").string();
    std::string error;
    EXPECT_FALSE(ZipArchive::zipEntries({{"folder/", "x"}}, archive, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_FALSE(ZipArchive::zipEntries({{"", "x"}}, archive, &error));
}
