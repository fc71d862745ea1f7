#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "tests/app/data/VeskDataFixture.h"
#include "tests/app/data/VeskMediaServer.h"
#include "tests/support/MainLoopWait.h"
#include "tests/support/ZipFixture.h"


namespace {

namespace fs = std::filesystem;
using platform::FileManager;
using testsupport::LoopbackRoute;
using testsupport::runMainLoopUntil;
using DM = VeskDataManager;

platform::Dict mediaMapEntry(const std::string& id, const std::string& version, const std::string& variant) {
    return platform::Dict{{"action_id", id}, {"version", version}, {"vesk", platform::Dict{{"men_white", variant}}}};
}

std::string readFile(const fs::path& path) { return FileManager::readText(path.string()).value_or("<missing>"); }

// Every file below root, relative, sorted.
std::vector<std::string> filesBelow(const fs::path& root) {
    std::vector<std::string> files;
    if (!fs::exists(root)) return files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), root).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// What a download handed back on the main queue, in order.
struct Answers {
    std::vector<std::optional<std::string>> completions;
    std::vector<double> progress;
    size_t progressAfterCompletion = 0;
    bool offMain = false;

    DM::PathCompletion completion() {
        return [this](const std::optional<std::string>& path) {
            offMain |= !platform::RunLoop::isMainThread();
            completions.push_back(path);
        };
    }
    DM::DownloadProgress progressBlock() {
        return [this](double fraction) {
            offMain |= !platform::RunLoop::isMainThread();
            if (!completions.empty()) ++progressAfterCompletion;
            progress.push_back(fraction);
        };
    }
    bool waitForCompletion() {
        return runMainLoopUntil([this] { return !completions.empty(); });
    }
    // Turns the main loop until all is quiet, for what must not come.
    void settle() { EXPECT_TRUE(testsupport::runMainLoopUntilQuiet()); }
};

class VeskMediaDownloadsTest : public VeskDataFixture {
protected:
    void SetUp() override {
        platform::RunLoop::main().resetForTesting();
        writePackage({{"en", {exercise(10015, "Bench Press")}}}, {}, {},
                     {mediaMapEntry("10015", "3", "v2"), mediaMapEntry("10362", "1", "v1"), mediaMapEntry("10016", "../x", "v2"),
                      mediaMapEntry("10017", "3", "a/b")});
        FileManager::writeText(sentinel().string(), "keep");
    }
    void TearDown() override { platform::RunLoop::main().resetForTesting(); }

    // Beside Caches, where an escaping archive entry would land.
    fs::path sentinel() const { return caches().parent_path() / "sentinel"; }
    fs::path storedVideo() const { return caches() / "Videos" / "10015" / "3" / "v2.mp4"; }

    void serveVideo(LoopbackRoute route) { media.server.route("GET", VeskMediaServer::videoPath("10015", "v2"), route); }
    static std::string videoArchive(const std::string& clip) {
        return VeskMediaServer::zip(
            {{"videos/video", VeskMediaServer::protect(clip)}, {"videos/video.json", "{\"duration\":4}"}});
    }

    VeskMediaServer media;
    Answers answers;
};

// ---- The index map

TEST_F(VeskMediaDownloadsTest, TheIndexMapIsStoredAndItsWorkingFilesRemoved) {
    std::string json = platform::Json::toText(platform::Array{mediaMapEntry("20001", "7", "v9")});
    media.serveIndexMap(json);
    DM::downloadMappingFileComplete(answers.completion());
    ASSERT_TRUE(answers.waitForCompletion());
    fs::path stored = caches() / "IndexMap" / "indexMap.json";
    EXPECT_EQ(answers.completions, (std::vector<std::optional<std::string>>{stored.string()}));
    EXPECT_FALSE(answers.offMain);
    EXPECT_EQ(readFile(stored), json);
    EXPECT_EQ(filesBelow(caches() / "IndexMap"), std::vector<std::string>{"indexMap.json"});
    EXPECT_FALSE(fs::exists(caches() / "IndexMap" / "temp"));

    DM::sharedInstance().resetActionIndexMapping(false);
    auto entry = DM::sharedInstance().getActionMappingModelWithId("20001");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->version, "7");
    EXPECT_FALSE(DM::sharedInstance().getActionMappingModelWithId("10015"));
}

TEST_F(VeskMediaDownloadsTest, OfTwoFilesInTheIndexArchiveTheFirstNameBecomesTheMap) {
    media.server.route("GET", VeskMediaServer::kIndexMapPath,
                       VeskMediaServer::file(VeskMediaServer::protect(VeskMediaServer::zip(
                           {{"b.json", "[{\"action_id\":\"2\"}]"}, {"a.json", "[{\"action_id\":\"1\"}]"}}))));
    DM::downloadMappingFileComplete(answers.completion());
    ASSERT_TRUE(answers.waitForCompletion());
    EXPECT_EQ(readFile(caches() / "IndexMap" / "indexMap.json"), "[{\"action_id\":\"1\"}]");
}

// A download that fails calls nothing back; one that brings no readable map answers none. Either way the
// stored map of an earlier launch and the packaged mapping stay.
struct IndexMapFailure {
    const char* label;
    LoopbackRoute route;
    bool answers;
};

class IndexMapFailures : public VeskMediaDownloadsTest, public ::testing::WithParamInterface<IndexMapFailure> {};

TEST_P(IndexMapFailures, KeepTheMappingAndTheStoredMap) {
    fs::path stored = caches() / "IndexMap" / "indexMap.json";
    ASSERT_TRUE(FileManager::createDirectory(stored.parent_path().string()));
    ASSERT_TRUE(FileManager::writeText(stored.string(), "[]"));
    media.server.route("GET", VeskMediaServer::kIndexMapPath, GetParam().route);
    bool called = false;
    DM::downloadMappingFileComplete([&](const std::optional<std::string>& path) {
        called = true;
        EXPECT_FALSE(path);
    });
    ASSERT_TRUE(media.server.waitForRequests(1, 10));
    if (GetParam().answers) {
        EXPECT_TRUE(runMainLoopUntil([&] { return called; }));
    } else {
        answers.settle();
        EXPECT_FALSE(called);
    }
    EXPECT_EQ(readFile(stored), "[]");
    EXPECT_TRUE(DM::sharedInstance().getActionMappingModelWithId("10015"));
}

LoopbackRoute truncated() {
    LoopbackRoute r = VeskMediaServer::file(std::string(4096, 'x'));
    r.drop = true;
    r.dropAfterBytes = 100;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, IndexMapFailures,
    ::testing::Values(IndexMapFailure{"notFound", LoopbackRoute::text("gone", 404), false},
                      IndexMapFailure{"truncated", truncated(), false},
                      IndexMapFailure{"notAnArchive", VeskMediaServer::file(VeskMediaServer::protect("plain")), true},
                      IndexMapFailure{"notJson", VeskMediaServer::file(VeskMediaServer::protect(
                                                     VeskMediaServer::zip({{"m.json", "{\"a\":"}}))),
                                      true}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- Covers

TEST_F(VeskMediaDownloadsTest, ACoverIsDecodedIntoItsStoredPlace) {
    LoopbackRoute route = VeskMediaServer::file(VeskMediaServer::protect("cover-bytes"));
    route.headers.push_back({"Content-Disposition", "attachment; filename=\"../../evil\""});
    media.server.route("GET", VeskMediaServer::coverPath("10015", "v2"), route);
    DM::downLoadHDImageWithUrl(VeskFileManager::hdImageUrlWithId(10015).value_or(""), "10015", answers.completion());
    ASSERT_TRUE(answers.waitForCompletion());
    fs::path stored = caches() / "Images" / "hd" / "10015" / "3" / "v2";
    EXPECT_EQ(answers.completions, (std::vector<std::optional<std::string>>{stored.string()}));
    EXPECT_FALSE(answers.offMain);
    EXPECT_EQ(readFile(stored), "cover-bytes");
    EXPECT_EQ(filesBelow(caches()), std::vector<std::string>{"Images/hd/10015/3/v2"});
    for (const auto& file : filesBelow(caches().parent_path().parent_path())) {
        EXPECT_EQ(file.find("evil"), std::string::npos) << file;
    }
}

TEST_F(VeskMediaDownloadsTest, AnImageWithoutAnIdIsStoredUnderTheServersName) {
    LoopbackRoute route = VeskMediaServer::file(VeskMediaServer::protect("picture"));
    route.headers.push_back({"Content-Disposition", "attachment; filename=\"banner.png\""});
    media.server.route("GET", "/img", route);
    DM::downLoadImageWithUrl(media.server.url("/img"), answers.completion());
    ASSERT_TRUE(answers.waitForCompletion());
    EXPECT_EQ(answers.completions.front(), (caches() / "Images" / "banner.png").string());
    EXPECT_EQ(filesBelow(caches()), std::vector<std::string>{"Images/banner.png"});
}

// A request error; an exercise without an index entry; entries whose version or variant is no plain name.
struct CoverFailure {
    const char* label;
    const char* actionId;
    bool requested;
};

class CoverFailures : public VeskMediaDownloadsTest, public ::testing::WithParamInterface<CoverFailure> {};

TEST_P(CoverFailures, AnswerNoneAndStoreNothing) {
    media.server.route("GET", "/cover", LoopbackRoute::text("no", 404));
    DM::downLoadHDImageWithUrl(media.server.url("/cover"), GetParam().actionId, answers.completion());
    ASSERT_TRUE(answers.waitForCompletion());
    EXPECT_EQ(answers.completions, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_EQ(media.server.requestCount("/cover"), GetParam().requested ? 1u : 0u);
    EXPECT_EQ(filesBelow(caches()), std::vector<std::string>{});
    EXPECT_EQ(readFile(sentinel()), "keep");
}

INSTANTIATE_TEST_SUITE_P(Downloads, CoverFailures,
                         ::testing::Values(CoverFailure{"requestError", "10015", true},
                                           CoverFailure{"noIndexEntry", "10099", false},
                                           CoverFailure{"climbingVersion", "10016", false},
                                           CoverFailure{"variantWithSlash", "10017", false}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Videos

TEST(VeskMediaLists, ExercisesWithoutVideoOrCover) {
    struct Case {
        const char* id;
        bool video;
        bool cover;
    };
    for (const Case& c : {Case{"10027", false, true}, Case{"10492", false, true}, Case{"10474", true, false},
                          Case{"10362", true, false}, Case{"10028", true, true}, Case{"", true, true}}) {
        EXPECT_EQ(VeskDataManager::containVideos(c.id), c.video) << c.id;
        EXPECT_EQ(VeskDataManager::containCovers(c.id), c.cover) << c.id;
    }
    EXPECT_EQ(VeskDataManager::thumbImageNoneExerciseIds().size(), 5u);
}

TEST_F(VeskMediaDownloadsTest, NoVideoIsFetchedForAnExerciseWithoutCoverOrVideo) {
    media.server.route("GET", VeskMediaServer::videoPath("10362", "v1"), VeskMediaServer::file(videoArchive("clip")));
    for (const char* id : {"10362", "10027"}) {
        DM::sharedInstance().downloadImv(id, answers.progressBlock(), answers.completion());
    }
    answers.settle();
    EXPECT_TRUE(answers.completions.empty());
    EXPECT_TRUE(answers.progress.empty());
    EXPECT_TRUE(media.server.requests().empty());
}

TEST_F(VeskMediaDownloadsTest, AVideoIsUnpackedDecodedAndStoredWithProgress) {
    std::string clip(300 * 1024, '\0');
    for (size_t i = 0; i < clip.size(); ++i) clip[i] = static_cast<char>((i * 7919) >> 3);
    serveVideo(VeskMediaServer::file(videoArchive(clip)));
    DM::sharedInstance().downloadImv("10015", answers.progressBlock(), answers.completion());
    ASSERT_TRUE(answers.waitForCompletion());
    EXPECT_EQ(answers.completions, (std::vector<std::optional<std::string>>{storedVideo().string()}));
    EXPECT_EQ(readFile(storedVideo()), clip);
    // The unpacked clip and the working folder are gone; what came with the clip stays.
    EXPECT_EQ(filesBelow(caches()), (std::vector<std::string>{"Videos/10015/3/v2.mp4", "Videos/10015/videos/video.json"}));
    EXPECT_TRUE(fs::exists(caches() / "VideoTemp"));
    EXPECT_FALSE(fs::exists(caches() / "VideoTemp" / "10015"));
    ASSERT_FALSE(answers.progress.empty());
    EXPECT_TRUE(std::is_sorted(answers.progress.begin(), answers.progress.end()));
    EXPECT_GT(answers.progress.front(), 0.0);
    EXPECT_LE(answers.progress.back(), 1.0);
    EXPECT_FALSE(answers.offMain);
}

TEST_F(VeskMediaDownloadsTest, AVideoWithoutAnAnnouncedLengthReportsNoProgress) {
    LoopbackRoute route = VeskMediaServer::file(videoArchive(std::string(64 * 1024, 'c')));
    route.chunked = true;
    route.chunkSize = 8 * 1024;
    serveVideo(route);
    DM::sharedInstance().downloadImv("10015", answers.progressBlock(), answers.completion());
    ASSERT_TRUE(answers.waitForCompletion());
    EXPECT_EQ(readFile(storedVideo()), std::string(64 * 1024, 'c'));
    EXPECT_TRUE(answers.progress.empty());
}

// Each failure answers none exactly once, with nothing after it, and leaves no video behind: the stored one
// is removed before the request, as asking again means it is to be replaced.
struct VideoFailure {
    const char* label;
    std::optional<LoopbackRoute> route;  // none: the connection is refused
};

class VideoFailures : public VeskMediaDownloadsTest, public ::testing::WithParamInterface<VideoFailure> {};

TEST_P(VideoFailures, AnswerNoneOnceAndKeepNothing) {
    ASSERT_TRUE(FileManager::createDirectory(storedVideo().parent_path().string()));
    ASSERT_TRUE(FileManager::writeText(storedVideo().string(), "old"));
    if (GetParam().route) {
        serveVideo(*GetParam().route);
    } else {
        media.server.stop();
    }
    DM::sharedInstance().downloadImv("10015", answers.progressBlock(), answers.completion());
    ASSERT_TRUE(answers.waitForCompletion());
    answers.settle();
    EXPECT_EQ(answers.completions, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_EQ(answers.progressAfterCompletion, 0u);
    EXPECT_EQ(filesBelow(caches()), std::vector<std::string>{});
    EXPECT_EQ(readFile(sentinel()), "keep");
}

LoopbackRoute hostileVideo(testsupport::ZipFixture::Entry entry) {
    testsupport::ZipFixture zip;
    zip.file("videos/video", VeskMediaServer::protect("clip"));
    zip.add(std::move(entry));
    return VeskMediaServer::file(zip.bytes());
}

LoopbackRoute truncatedVideo() {
    LoopbackRoute r = VeskMediaServer::file(std::string(64 * 1024, 'v'));
    r.drop = true;
    r.dropAfterBytes = 20 * 1024;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, VideoFailures,
    ::testing::Values(VideoFailure{"notFound", LoopbackRoute::text("gone", 404)},
                      VideoFailure{"refused", std::nullopt}, VideoFailure{"truncated", truncatedVideo()},
                      VideoFailure{"climbingEntry", hostileVideo({"../../../sentinel", "escaped"})},
                      VideoFailure{"absoluteEntry", hostileVideo({"/tmp/vesk-media-escaped", "escaped"})},
                      VideoFailure{"link", hostileVideo({"videos/link", "../../../sentinel", 0120777})},
                      VideoFailure{"oversize", hostileVideo({"videos/big", "x", 0100644, 0, 0xF0000000u})}),
    [](const auto& info) { return std::string(info.param.label); });

// The index map's archive is held to the same rules.
class HostileIndexArchives : public VeskMediaDownloadsTest,
                             public ::testing::WithParamInterface<testsupport::ZipFixture::Entry> {};

TEST_P(HostileIndexArchives, AreRefusedAndWriteNothingOutside) {
    testsupport::ZipFixture zip;
    zip.file("a.json", "[]");
    zip.add(GetParam());
    media.server.route("GET", VeskMediaServer::kIndexMapPath, VeskMediaServer::file(VeskMediaServer::protect(zip.bytes())));
    DM::downloadMappingFileComplete(answers.completion());
    ASSERT_TRUE(answers.waitForCompletion());
    EXPECT_EQ(answers.completions.front(), std::nullopt);
    EXPECT_FALSE(fs::exists(caches() / "IndexMap" / "indexMap.json"));
    EXPECT_FALSE(fs::exists(caches() / "IndexMap" / "temp" / "a.json"));
    EXPECT_EQ(readFile(sentinel()), "keep");
    EXPECT_FALSE(fs::exists("/tmp/vesk-media-escaped"));
}

INSTANTIATE_TEST_SUITE_P(Downloads, HostileIndexArchives,
                         ::testing::Values(testsupport::ZipFixture::Entry{"../../../sentinel", "escaped"},
                                           testsupport::ZipFixture::Entry{"/tmp/vesk-media-escaped", "escaped"},
                                           testsupport::ZipFixture::Entry{"l", "../../../sentinel", 0120777},
                                           testsupport::ZipFixture::Entry{"big.json", "[]", 0100644, 0,
                                                                          64u << 20}));

// ---- The entry's own addresses

TEST_F(VeskMediaDownloadsTest, TheEntryNamesItsCoverAndLiveVideoAddresses) {
    auto entry = DM::sharedInstance().getActionMappingModelWithId("10015");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->coverUrl(), media.server.url("/indexdata/action/10015/3d/men_white/v2/images/cover"));
    EXPECT_EQ(entry->liveVideoUrl(), media.server.url("/indexdata/action/10015/live/men_white/v2/data.zip"));
    auto copy = *DM::sharedInstance().getActionMappingModelWithId("10017");
    EXPECT_FALSE(copy.coverUrl());
    EXPECT_FALSE(copy.liveVideoUrl());
}

}  // namespace
