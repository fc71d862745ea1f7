/*
 * Follows a download from the request to the file at its destination, and checks that failures
 * leave neither a partial nor a temporary file. The body is first written to a temporary file; a
 * callback then picks the destination from the server's suggested name, the file is moved there,
 * and the completion runs on the main loop. Progress reports are collected separately under a
 * lock, and the last may come after the completion. A table checks how names are suggested, and a
 * derived fixture repeats the download from local file addresses, which work only under a folder
 * allowed beforehand.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Reachability.h"
#include "platform/services/UrlError.h"
#include "tests/support/MainLoopWait.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;
using testsupport::LoopbackRoute;
using testsupport::LoopbackServer;
using testsupport::runMainLoopUntil;
namespace fs = std::filesystem;

namespace {

// Repeats the alphabet instead of one letter, so a lost or misplaced piece changes the content:
// bytes(28) ends in "zab".
std::string bytes(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

class HttpDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTesting();
        Reachability::resetForTesting();
        target = (sandbox.path() / "Library" / "Caches" / "IndexMap").string();
        // The client does not create the destination folder, so it has to exist before a download
        // starts.
        FileManager::createDirectory(target);
    }
    void TearDown() override {
        server.stop();
        // Drops callbacks still queued on the loop; they hold this fixture and must not run after
        // it is gone.
        RunLoop::main().resetForTesting();
    }

    // Downloads url into the target folder under the server's suggested name.
    HttpDownloadResult download(const std::string& url, std::shared_ptr<HttpTask>* started = nullptr) {
        std::optional<HttpDownloadResult> result;
        auto task = client.downloadTask(
            HttpRequest(url),
            [this](const std::string& temporary, const HttpResponse& response) {
                // This callback runs away from the main thread, so the flag is atomic. The two
                // strings below are plain members, and the tests read them once the result has
                // arrived.
                destinationOffMain = !RunLoop::isMainThread();
                temporaryPath = temporary;
                suggested = response.suggestedFilename();
                // The returned path decides where the finished file is moved to.
                return (fs::path(target) / suggested).string();
            },
            [&](const HttpDownloadResult& r) {
                completedOnMain = RunLoop::isMainThread();
                result = r;
            },
            [this](const HttpProgress& p) {
                // The list is filled by the callback and read by the test through progressSeen(),
                // so both take the same lock.
                std::lock_guard lock(mutex);
                progress.push_back(p);
            });
        if (started) *started = task;
        EXPECT_TRUE(runMainLoopUntil([&] { return result.has_value(); }));
        return result.value_or(HttpDownloadResult{});
    }

    // Returns a copy, so a test can loop over it without holding the lock while more reports come
    // in.
    std::vector<HttpProgress> progressSeen() {
        std::lock_guard lock(mutex);
        return progress;
    }

    std::vector<std::string> leftInTmp() {
        auto entries = FileManager::contentsOfDirectory((sandbox.path() / "tmp" / "HttpDownloads").string());
        // A folder that cannot be listed, for instance because it was not created, counts as
        // having nothing left in it.
        return entries.value_or(std::vector<std::string>{});
    }

    testsupport::CurrentSandbox sandbox;
    LoopbackServer server;
    HttpClient client;
    std::string target;
    std::atomic<bool> destinationOffMain{false};
    std::string temporaryPath;
    std::string suggested;
    bool completedOnMain = false;
    std::mutex mutex;
    std::vector<HttpProgress> progress;
};

TEST_F(HttpDownloadTest, BodyGoesToATemporaryFileThenMovesToTheDestination) {
    std::string body = bytes(300 * 1024);
    server.route("GET", "/indexdata/v1/indexmap/veskindex", LoopbackRoute::text(body, 200, "application/octet-stream"));
    auto result = download(server.url("/indexdata/v1/indexmap/veskindex"));
    ASSERT_TRUE(result.succeeded()) << result.error->description();
    EXPECT_TRUE(completedOnMain);
    EXPECT_TRUE(destinationOffMain);
    EXPECT_EQ(suggested, "veskindex");
    // The path was noted when the destination was asked for, so this proves where the body lay
    // before the move.
    EXPECT_EQ(fs::path(temporaryPath).parent_path(), sandbox.path() / "tmp" / "HttpDownloads");
    EXPECT_EQ(result.filePath, target + "/veskindex");
    EXPECT_EQ(FileManager::readText(result.filePath).value_or(""), body);
    EXPECT_TRUE(leftInTmp().empty());

    // The completion can run before the final progress report is delivered, so the loop is turned
    // further until the full size has been seen.
    ASSERT_TRUE(runMainLoopUntil([&] {
        auto seen = progressSeen();
        return !seen.empty() && seen.back().completedUnitCount == static_cast<int64_t>(body.size());
    }));
    for (const auto& p : progressSeen()) EXPECT_EQ(p.totalUnitCount, static_cast<int64_t>(body.size()));
    EXPECT_DOUBLE_EQ(progressSeen().back().fractionCompleted(), 1.0);
}

// A chunked answer announces no length, so the expected length is -1 and the fraction stays 0 even
// when all 65536 bytes have arrived. Callers have to ask isTotalKnown() before showing a share.
TEST_F(HttpDownloadTest, ProgressWithoutAnAnnouncedTotalHasNoFraction) {
    LoopbackRoute chunked = LoopbackRoute::text(bytes(64 * 1024), 200, "application/zip");
    chunked.chunked = true;
    chunked.chunkSize = 16 * 1024;
    server.route("GET", "/data.zip", chunked);
    auto result = download(server.url("/data.zip"));
    ASSERT_TRUE(result.succeeded()) << result.error->description();
    EXPECT_EQ(result.response->expectedContentLength, -1);
    ASSERT_TRUE(runMainLoopUntil([&] {
        auto seen = progressSeen();
        return !seen.empty() && seen.back().completedUnitCount == 64 * 1024;
    }));
    for (const auto& p : progressSeen()) {
        EXPECT_FALSE(p.isTotalKnown());
        EXPECT_EQ(p.fractionCompleted(), 0);
    }
}

TEST_F(HttpDownloadTest, ServerNamesThatHoldAPathAreRefused) {
    LoopbackRoute evil = LoopbackRoute::text("payload");
    evil.headers.emplace_back("Content-Disposition", R"(attachment; filename="../../Documents/db/vesk.db")");
    server.route("GET", "/media/cover", evil);
    auto result = download(server.url("/media/cover"));
    ASSERT_TRUE(result.succeeded());
    // The name from the header holds a path and is dropped as a whole, not cut to its last part:
    // the name comes from the address instead, so it is "cover" and not "vesk.db".
    EXPECT_EQ(suggested, "cover");
    EXPECT_EQ(result.filePath, target + "/cover");
    EXPECT_FALSE(fs::exists(sandbox.path() / "Documents" / "db" / "vesk.db"));
}

TEST_F(HttpDownloadTest, ARefusedStatusLeavesNothingBehind) {
    server.route("GET", "/gone.zip", LoopbackRoute::text("not here", 404));
    auto result = download(server.url("/gone.zip"));
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->is(kURLErrorDomain, kURLErrorBadServerResponse));
    EXPECT_EQ(result.error->userInfo.get(kResponseErrorCodeKey).integerValue(), 404);
    // The error page is not treated as the file: no path is reported, and neither the destination
    // nor the temporary folder keeps it.
    EXPECT_EQ(result.filePath, "");
    EXPECT_FALSE(fs::exists(fs::path(target) / "gone.zip"));
    EXPECT_TRUE(leftInTmp().empty());
}

TEST_F(HttpDownloadTest, AMissingDestinationFolderFailsAndCleansUp) {
    server.route("GET", "/a.bin", LoopbackRoute::text("abc"));
    // Replaces the folder made in SetUp with one that does not exist. The transfer itself works
    // and the move fails, so the temporary file has to be removed on this path too.
    target = (sandbox.path() / "Library" / "Caches" / "NotThere").string();
    auto result = download(server.url("/a.bin"));
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->is(kCocoaErrorDomain, kFileNoSuchFileError));
    EXPECT_TRUE(leftInTmp().empty());
}

TEST_F(HttpDownloadTest, AnExistingFileIsReplaced) {
    server.route("GET", "/indexMap.json", LoopbackRoute::json("[2]"));
    // Puts a file in the way beforehand; the move must overwrite it and not fail because the name
    // is taken.
    ASSERT_TRUE(FileManager::writeText(target + "/indexMap.json", "[1]"));
    auto result = download(server.url("/indexMap.json"));
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(FileManager::readText(target + "/indexMap.json").value_or(""), "[2]");
}

TEST_F(HttpDownloadTest, CancellingMidwayRemovesThePartialFile) {
    LoopbackRoute slow = LoopbackRoute::text(bytes(40 * 1024), 200, "video/mp4");
    slow.chunked = true;
    slow.chunkSize = 4 * 1024;
    // Ten pieces of 4 KB with 0.2 s between them take about 1.8 s, which leaves time to cancel
    // after the first report.
    slow.pauseBetweenChunks = 0.2;
    server.route("GET", "/video", slow);
    std::optional<HttpDownloadResult> result;
    // Started directly and not through download(), which returns after the completion and so too
    // late to cancel.
    auto task = client.downloadTask(
        HttpRequest(server.url("/video")),
        [this](const std::string&, const HttpResponse&) { return target + "/video.mp4"; },
        [&](const HttpDownloadResult& r) { result = r; },
        [this](const HttpProgress& p) {
            std::lock_guard lock(mutex);
            progress.push_back(p);
        });
    // A first report proves that part of the body has arrived, so there is a partial file to clean
    // up.
    ASSERT_TRUE(runMainLoopUntil([&] { return !progressSeen().empty(); }));
    task->cancel();
    ASSERT_TRUE(runMainLoopUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->error);
    EXPECT_TRUE(result->error->is(kURLErrorDomain, kURLErrorCancelled));
    EXPECT_FALSE(fs::exists(target + "/video.mp4"));
    EXPECT_TRUE(leftInTmp().empty());
}

TEST_F(HttpDownloadTest, AnEmptyBodyStillMakesAFile) {
    server.route("GET", "/empty.txt", LoopbackRoute::text(""));
    auto result = download(server.url("/empty.txt"));
    ASSERT_TRUE(result.succeeded()) << result.error->description();
    EXPECT_TRUE(FileManager::isFile(result.filePath));
    // The 99 stands in for a size that could not be read, so a missing file does not pass as an
    // empty one.
    EXPECT_EQ(FileManager::fileSize(result.filePath).value_or(99), 0u);
}

struct NameCase {
    const char* name;
    const char* url;
    const char* disposition;  // nullptr: none
    const char* expected;
};

class SuggestedFilenameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SuggestedFilenameTest, IsAPlainFileName) {
    const auto& c = GetParam();
    // Keeps a missing header apart from one that is present, as the function takes an optional.
    auto disposition = c.disposition ? std::optional<std::string_view>(c.disposition) : std::nullopt;
    EXPECT_EQ(HttpResponse::suggestedFilenameFor(c.url, disposition), c.expected);
}

// A name is looked for in the header first, then in the last part of the address, and "Unknown" is
// the last resort. A header name with a path falls back to "x" from the address, while
// "a%2F..%2Fb" holds encoded slashes and has nothing left to fall back to. The extended form
// "filename*" wins over the plain one.
INSTANTIATE_TEST_SUITE_P(
    Names, SuggestedFilenameTest,
    ::testing::Values(
        NameCase{"lastPathComponent", "http://h/tts/en/5d41402abc4b2a76", nullptr, "5d41402abc4b2a76"},
        NameCase{"queryIgnored", "http://h/a/data.zip?v=2#x", nullptr, "data.zip"},
        NameCase{"trailingSlash", "http://h/a/images/", nullptr, "images"},
        NameCase{"quotedDisposition", "http://h/x", R"(attachment; filename="cover.jpg")", "cover.jpg"},
        NameCase{"bareDisposition", "http://h/x", "attachment; filename=cover.jpg", "cover.jpg"},
        NameCase{"extendedWins", "http://h/x", "attachment; filename=\"a.zip\"; filename*=UTF-8''b.zip", "b.zip"},
        NameCase{"pathInDisposition", "http://h/x", R"(attachment; filename="../etc/passwd")", "x"},
        NameCase{"backslashPath", "http://h/x", R"(attachment; filename="..\\a.zip")", "x"},
        NameCase{"encodedSlash", "http://h/a%2F..%2Fb", nullptr, "Unknown"},
        NameCase{"dotDot", "http://h/..", nullptr, "Unknown"},
        NameCase{"spaces", "http://h/my%20file.zip", nullptr, "Unknown"},
        NameCase{"noPath", "http://h", nullptr, "Unknown"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// A local copy of a server's files, read through "file://" addresses inside the allowed folder.
class FileAddressTest : public HttpDownloadTest {
protected:
    void SetUp() override {
        // The base goes first, as it resets the loop and sets the destination folder that
        // download() uses.
        HttpDownloadTest::SetUp();
        served = sandbox.path() / "served";
        FileManager::createDirectory((served / "indexdata").string());
        ASSERT_TRUE(FileManager::writeText((served / "indexdata" / "data.zip").string(), bytes(200 * 1024)));
        // Lies beside the served folder, not in it, so an address that climbs out points at a real
        // file and its refusal cannot be put down to a missing one.
        ASSERT_TRUE(FileManager::writeText((sandbox.path() / "secret").string(), "not served"));
        HttpClient::allowFileAddressesUnder(served.string());
    }
    void TearDown() override {
        // The allowed folders are kept for the whole process, so they are forgotten here;
        // otherwise later tests could still read file addresses.
        HttpClient::forgetFileFoldersForTesting();
        HttpDownloadTest::TearDown();
    }
    fs::path served;
};

TEST_F(FileAddressTest, AFileInsideTheFolderDownloadsWithItsSizeAndProgress) {
    auto result = download("file://" + (served / "indexdata" / "data.zip").string());
    ASSERT_TRUE(result.succeeded()) << result.error->description();
    // No server takes part, yet the response reports 200, so callers can treat both kinds of
    // address alike.
    EXPECT_EQ(result.response->statusCode, 200);
    EXPECT_EQ(suggested, "data.zip");
    EXPECT_EQ(FileManager::readText(result.filePath).value_or(""), bytes(200 * 1024));
    ASSERT_TRUE(runMainLoopUntil([&] {
        auto seen = progressSeen();
        return !seen.empty() && seen.back().completedUnitCount == 200 * 1024;
    }));
    EXPECT_DOUBLE_EQ(progressSeen().back().fractionCompleted(), 1.0);
}

// The address lies inside the allowed folder, so it is the absent file that makes this fail, not
// the rule on folders.
TEST_F(FileAddressTest, AMissingFileFailsAndLeavesNothing) {
    auto result = download("file://" + (served / "indexdata" / "other.zip").string());
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.filePath, "");
    EXPECT_TRUE(leftInTmp().empty());
}

TEST_F(FileAddressTest, AddressesOutsideTheFolderAreUnsupported) {
    std::string folder = served.string();
    // The addresses go straight to the outside file, climb out with plain and with encoded dots,
    // name the folder itself, name another host, leave out the two slashes, and use a sibling
    // whose path merely begins with the same text. The last shows that comparing path prefixes as
    // strings would not be enough.
    for (const std::string& url : {"file://" + (sandbox.path() / "secret").string(),
                                   "file://" + folder + "/../secret", "file://" + folder + "/indexdata/%2E%2E/../../secret",
                                   "file://" + folder, "file://otherhost" + folder + "/indexdata/data.zip",
                                   "file:" + folder + "/indexdata/data.zip", "file://" + folder + "-other/data.zip"}) {
        auto result = download(url);
        ASSERT_TRUE(result.error) << url;
        EXPECT_TRUE(result.error->is(kURLErrorDomain, kURLErrorUnsupportedURL)) << url;
    }
    // The address below downloads in the first test of this fixture; once the folder is forgotten,
    // the same address is unsupported, so the permission and not the path decides.
    HttpClient::forgetFileFoldersForTesting();
    auto result = download("file://" + (served / "indexdata" / "data.zip").string());
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->is(kURLErrorDomain, kURLErrorUnsupportedURL));
}
