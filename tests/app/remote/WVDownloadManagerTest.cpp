/*
 * Tests the shared download manager against a temporary sandbox and a loopback server: what counts
 * as present or missing, and how videos, covers and voice files are fetched and reported. The base
 * fixture points the manager and the workout core at the sandbox and detaches them afterwards, as
 * both outlive a test. The server fixture adds routes, which a test registers before it starts a
 * download that should succeed. Most answers arrive through the main run loop, so a test starts
 * the download, runs the loop until its callback has stored a result, and then examines the files.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "app/remote/WVDownload/WVDownloadManager.h"
#include "app/remote/WVDownload/WVXTTSService.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/data/VeskMediaServer.h"
#include "tests/app/remote/WVDownloadTestHost.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopWait.h"

namespace {

namespace fs = std::filesystem;
using platform::FileManager;
using testsupport::LoopbackRoute;
using testsupport::runMainLoopUntil;

using TestHost = WVDownloadTestHost;
using IdBase = WVDownloadTestBase;

// With dark mode supported, one cover means two images, a white and a black one, which the cover
// test relies on.
struct DarkCore : WVWorkoutLibCoreProtocol {
    std::optional<bool> isSupportDarkMode() override { return true; }
};

// The values run 1, 8, 15 and so on and repeat only after 256 bytes, so a shifted or wrongly
// inverted block cannot look right by chance.
std::string bytes(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>(i * 7 + 1);
    return s;
}

// Inverts the first n bytes, or the whole string when it is shorter. Inverting twice gives the
// original, so this makes the served form that the manager has to turn back.
std::string inverted(std::string s, size_t n) {
    for (size_t i = 0; i < n && i < s.size(); ++i) s[i] = static_cast<char>(~s[i]);
    return s;
}

class WVDownloadManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::RunLoop::main().resetForTesting();
        platform::UserDefaults::resetStandardForTesting(sandbox_.sandbox().preferencesPath());
        root_ = sandbox_.path();
        host_->res = (root_ / "res").string();
        // The work folder is the German one below the voice root. Other languages lie beside it,
        // and the voice test puts its English file in such a folder.
        host_->work = (root_ / "tts/de").string();
        host_->ttsDefault = host_->work;
        host_->ttsWork = (root_ / "tts").string();
        manager().setWv_downloadDelegate(host_);
        core().setWv_workoutBaseDelegate(base_);
        core().setUserSelectVideoType(3);
    }
    void TearDown() override {
        // Pending work has to finish while the delegates are still set; a callback running later
        // would meet a detached manager.
        EXPECT_TRUE(testsupport::runMainLoopUntilQuiet());
        manager().setWv_downloadDelegate({});
        // One test sets the voice service's language, which would otherwise carry over into the
        // next test.
        WVXTTSService::resetForTesting();
        core().setWv_workoutBaseDelegate(nullptr);
        core().setWv_coreDelegate(nullptr);
        platform::RunLoop::main().resetForTesting();
        platform::UserDefaults::resetStandardForTesting();
    }

    static WVDownloadManager& manager() { return WVDownloadManager::sharedManager(); }
    static WVWorkoutLibCoreManager& core() { return WVWorkoutLibCoreManager::share(); }
    fs::path media() const { return manager().imvPath(); }
    static void write(const fs::path& path, const std::string& text) { FileManager::writeText(path.string(), text); }
    static std::string read(const fs::path& path) { return FileManager::readText(path.string()).value_or("<none>"); }

    // Declared first, so it is built before the other members and destroyed after them.
    testsupport::CurrentSandbox sandbox_;
    fs::path root_;
    std::shared_ptr<TestHost> host_ = std::make_shared<TestHost>();
    std::shared_ptr<IdBase> base_ = std::make_shared<IdBase>();
};

TEST_F(WVDownloadManagerTest, NeedsVoiceFilesOnlyForItsLanguages) {
    // The variant suffix matters: "pt_3" needs voice files and "pt_4" does not. An empty language
    // needs none.
    for (auto [language, expected] : std::vector<std::pair<std::string, bool>>{
             {"pt_3", true}, {"en", true}, {"zh-Hans", true}, {"pt_4", false}, {"sv", false}, {"", false}}) {
        host_->language = language;
        EXPECT_EQ(manager().needNewTTS(), expected) << language;
    }
}

TEST_F(WVDownloadManagerTest, MediaFolderAndPresence) {
    EXPECT_EQ(media(), root_ / "Library/cacheImv/man");
    EXPECT_FALSE(manager().haveImvForActionId("12"));
    // The low-quality test falls back to the full video, not to an older low one.
    write(media() / "12_low.mp4", "old");
    EXPECT_FALSE(manager().haveImvLowForActionId("12"));
    write(media() / "12.mp4", "full");
    EXPECT_TRUE(manager().haveImvLowForActionId("12"));
    EXPECT_TRUE(manager().haveImvForActionId("12"));
    // Packaged media count first.
    write(root_ / "res/videos/13_video_low", "x");
    EXPECT_TRUE(manager().haveImvLowForActionId("13"));
    EXPECT_FALSE(manager().haveImvForActionId("13"));
    // The result keeps the order of the ids asked for. 13 is missing here, yet not in the
    // low-quality list below, because of its packaged low video.
    EXPECT_EQ(manager().getMissingImv({"12", "13", "12", "14"}), (std::vector<std::string>{"13", "14"}));
    EXPECT_EQ(manager().getMissingImvWithLow({"12", "13", "14"}), (std::vector<std::string>{"14"}));
    EXPECT_TRUE(manager().ImvReadyForExercise({platform::Dict{{"actionId", "12"}}}));
    // One entry without its full video is enough to make the whole exercise not ready.
    EXPECT_FALSE(manager().ImvReadyForExercise({platform::Dict{{"actionId", "12"}}, platform::Dict{{"actionId", "13"}}}));
    // An id that is no plain token never becomes a path.
    write(root_ / "Library/cacheImv/x.mp4", "outside");
    EXPECT_FALSE(manager().haveImvForActionId("../x"));
    EXPECT_TRUE(WVDownloadManager::fileExistsAtPath((media() / "12.mp4").string()));
    // A folder does not count as a file, even though the path exists.
    EXPECT_FALSE(WVDownloadManager::fileExistsAtPath(media().string()));
}

TEST_F(WVDownloadManagerTest, MissingPhrasesAreTheCleanedOnesWithoutAFile) {
    // The second phrase holds a real backslash before the apostrophe. Its file is named after the
    // text without the backslash, so the phrase must be cleaned before it is hashed.
    std::vector<std::string> phrases{"Bench press", "Don\\'t lock", "Rest"};
    write(fs::path(host_->work) / "action" / platform::Crypto::md5Hex("Rest"), "v");
    write(fs::path(host_->work) / "action" / platform::Crypto::md5Hex("Don't lock"), "v");
    EXPECT_EQ(manager().getMissingActionTTS(phrases), (std::vector<std::string>{"Bench press"}));
    EXPECT_FALSE(manager().isActionTTSReady(phrases));
    // This call takes the hashed file name, not the phrase.
    EXPECT_TRUE(manager().haveTTSForName(platform::Crypto::md5Hex("Rest")));
    // The system voice needs no files.
    host_->siri = true;
    EXPECT_TRUE(manager().getKindUnavailableValues("action", phrases).empty());
    EXPECT_TRUE(manager().isActionTTSReady(phrases));
}

TEST_F(WVDownloadManagerTest, ReadinessCountsVideosAndVoiceFiles) {
    // Two videos and three phrases (Squat, Brace and Row) make five items; the tip's text counts
    // as a phrase of its own.
    platform::Array entries{platform::Dict{{"actionId", "1"}, {"name", "Squat"},
                                           {"tips", platform::Array{platform::Dict{{"text", "Brace"}}}}},
                            platform::Dict{{"actionId", "2"}, {"name", "Row"}}};
    write(media() / "1.mp4", "v");
    write(fs::path(host_->ttsDefault) / "action" / platform::Crypto::md5Hex("Brace"), "v");
    host_->language = "sv";
    // Swedish needs no voice files, so only the videos count: one of two.
    EXPECT_DOUBLE_EQ(manager().checkPercent(entries), 0.5);
    host_->language = "de";
    // German adds the phrases: one video and the file for "Brace" are there, 2 of 5.
    EXPECT_DOUBLE_EQ(manager().checkPercent(entries), 2.0 / 5.0);
    // Phrases of the voice service's language that ship with the app count as there.
    host_->local = {"de"};
    // Listing German as shipped changes nothing while the voice service's own language is not set
    // to it.
    EXPECT_DOUBLE_EQ(manager().checkPercent(entries), 2.0 / 5.0);
    WVXTTSService::service().setMLanguage("de");
    // Now the phrases drop out of the sum altogether: the result is 1 of 2 videos, not 4 of 5
    // items.
    EXPECT_DOUBLE_EQ(manager().checkPercent(entries), 0.5);
}

class WVDownloadServerTest : public WVDownloadManagerTest {
protected:
    std::string videoRoute(const std::string& id) { return "/3dlink/man/videos/" + id + "_video"; }
    void serve(const std::string& path, const std::string& body) {
        server_.server.route("GET", path, VeskMediaServer::file(body));
    }
    VeskMediaServer server_;
};

// The served video comes back with its leading block inverted again, whatever its length.
class WVDownloadVideoTest : public WVDownloadServerTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(WVDownloadVideoTest, RestoresTheInvertedLeadingBlock) {
    std::string plain = bytes(GetParam());
    serve(videoRoute("7"), inverted(plain, 64));
    // An older low-quality copy, which must be gone once the full video has arrived.
    write(media() / "7_low.mp4", "old");
    // Empty until the callback runs, so waiting for an answer is kept apart from an answer of
    // false.
    std::optional<bool> ok;
    manager().downloadImv("7", [&](bool r) { ok = r; });
    ASSERT_TRUE(runMainLoopUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    EXPECT_EQ(read(media() / "7.mp4"), plain);
    EXPECT_FALSE(fs::exists(media() / "7_low.mp4"));
    // Nothing may be left under the bare id without an extension.
    EXPECT_FALSE(fs::exists(media() / "7"));
}

// Shorter than the inverted block of 64 bytes, just as long, and longer.
INSTANTIATE_TEST_SUITE_P(Lengths, WVDownloadVideoTest, ::testing::Values(10, 64, 100));

TEST_F(WVDownloadServerTest, FailedOrRefusedVideoIsReportedAsFailure) {
    // The first id has no route, so the server fails it. The second is refused before anything is
    // sent, which is why the server sees one request in all.
    for (std::string id : {"8", "../8"}) {
        std::optional<bool> ok;
        manager().downloadImv(id, [&](bool r) { ok = r; });
        ASSERT_TRUE(runMainLoopUntil([&] { return ok.has_value(); })) << id;
        EXPECT_FALSE(*ok) << id;
    }
    EXPECT_FALSE(fs::exists(media() / "8.mp4"));
    EXPECT_TRUE(server_.server.requests().size() == 1u);
}

TEST_F(WVDownloadServerTest, OrderedSetRunsOneAtATimeAndGoesOnAfterAFailure) {
    size_t most = 0;
    // The route handlers need not run on the test's thread, so the maximum they record is guarded.
    std::mutex mutex;
    for (std::string id : {"1", "3"}) {
        server_.server.route("GET", videoRoute(id), [&, id](const testsupport::LoopbackRequest&) {
            std::lock_guard lock(mutex);
            most = std::max(most, manager().currentDownloadingActionIds().size());
            LoopbackRoute route = VeskMediaServer::file(inverted("video" + id, 64));
            // The delay keeps a download open long enough for a second one to overlap if the set
            // were not run one at a time.
            route.delay = 0.05;
            return route;
        });
    }
    std::vector<double> reports;
    std::mutex reportsMutex;
    manager().downloadImvOrderedSet({"1", "2", "3"}, [&](double f) {
        std::lock_guard lock(reportsMutex);
        reports.push_back(f);
    });
    ASSERT_TRUE(runMainLoopUntil([&] {
        std::lock_guard lock(reportsMutex);
        return reports.size() == 3;
    }));
    // Each report is the share fetched so far. Id 2 has no route, so its failure is reported with
    // the share unchanged: 1/3, 1/3, 2/3.
    EXPECT_EQ(reports, (std::vector<double>{1.0 / 3, 1.0 / 3, 2.0 / 3}));
    EXPECT_EQ(read(media() / "3.mp4"), "video3");
    EXPECT_EQ(most, 1u);
    EXPECT_TRUE(manager().currentDownloadingActionIds().empty());
    auto requests = server_.server.requests();
    ASSERT_EQ(requests.size(), 3u);
    // The failed id was asked for in its place between the others, and with three requests in all
    // it was not tried again.
    EXPECT_EQ(requests[1].path, videoRoute("2"));
}

TEST_F(WVDownloadServerTest, CoversFailingTogetherAnswerOnce) {
    auto dark = std::make_shared<DarkCore>();
    core().setWv_coreDelegate(dark);
    std::vector<double> reports;
    manager().downloadCoverWithIdSet({"5"}, [&](double f) { reports.push_back(f); });
    // Both images are requested and both fail. The loop then runs until quiet, so a second report
    // would have had time to show up.
    ASSERT_TRUE(server_.server.waitForRequests(2, 5));
    EXPECT_TRUE(testsupport::runMainLoopUntilQuiet());
    EXPECT_EQ(reports, (std::vector<double>{0.0}));

    serve("/3dlink/man/images/white/5_cover", "w");
    serve("/3dlink/man/images/black/5_cover", "b");
    std::vector<bool> answers;
    manager().downloadCoverWithId("5", [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(runMainLoopUntil([&] { return !answers.empty(); }));
    EXPECT_TRUE(testsupport::runMainLoopUntilQuiet());
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    // The white image is stored in folder b and the black one in folder h.
    EXPECT_EQ(read(media() / "b/5"), "w");
    EXPECT_EQ(read(media() / "h/5"), "b");
    EXPECT_TRUE(manager().haveCoverForActionId("5", true));
    EXPECT_TRUE(manager().haveCoverForActionId("5", false));
}

TEST_F(WVDownloadServerTest, VoiceFilesCountOnlyWhenThePhraseIsThere) {
    // Three cases: the first name is served, the second exists only in the local English folder,
    // and the third is nowhere.
    std::string got = platform::Crypto::md5Hex("Got"), english = platform::Crypto::md5Hex("English"),
                none = platform::Crypto::md5Hex("None");
    host_->language = "de";
    serve("/tts/de/" + got, "voice");
    write(fs::path(host_->ttsWork) / "en/action" / english, "en voice");
    size_t posted = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        WVDownloadManager::kFileDownNotification, [&](const platform::Notification&) { ++posted; });
    std::vector<std::tuple<bool, size_t, size_t>> reports;
    manager().downWithNameSet({got, english, none}, [&](bool all, size_t done, size_t total) {
        reports.emplace_back(all, done, total);
    });
    // All three names are asked from the server, also the one that is then taken from the English
    // folder.
    ASSERT_TRUE(server_.server.waitForRequests(3, 5));
    runMainLoopUntil([&] { return reports.size() == 2; });
    EXPECT_TRUE(testsupport::runMainLoopUntilQuiet());
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    ASSERT_EQ(reports.size(), 2u);
    // The name found nowhere brings no report of its own, so two reports come for three names and
    // the last one says 2 of 3, not all.
    EXPECT_EQ(reports.back(), std::make_tuple(false, size_t{2}, size_t{3}));
    EXPECT_EQ(read(fs::path(host_->work) / "action" / got), "voice");
    EXPECT_EQ(read(fs::path(host_->work) / "action" / english), "en voice");
    EXPECT_FALSE(fs::exists(fs::path(host_->work) / "action" / none));
    EXPECT_EQ(posted, 1u);

    // Every name present: one report of all done.
    reports.clear();
    manager().downWithNameSet({got, english}, [&](bool all, size_t done, size_t total) {
        reports.emplace_back(all, done, total);
    });
    // There is no loop run between the call and this check: with nothing to fetch, the report
    // comes before the call returns.
    EXPECT_EQ(reports, (std::vector<std::tuple<bool, size_t, size_t>>{{true, 2, 2}}));

    // A language whose phrases ship with the app counts a failed download as there.
    host_->language = "de_1";
    host_->local = {"de"};
    std::optional<bool> ok;
    manager().downloadTTS("None", [&](bool r) { ok = r; });
    ASSERT_TRUE(runMainLoopUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
}

TEST_F(WVDownloadManagerTest, LoadConfigRunsOnTheMainQueue) {
    bool onMain = false;
    int runs = 0;
    manager().loadConfig([&] {
        onMain = platform::RunLoop::isMainThread();
        ++runs;
    });
    // A null callback must be accepted, and the count of runs stays at one.
    manager().loadConfig(nullptr);
    runMainLoopUntil([&] { return runs > 0; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(onMain);
}

}  // namespace
