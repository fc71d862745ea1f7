// The picture-and-video box against the loopback resource server and a local folder of the server's files: its
// button, downloads, playback and recovery, and pictures of its states in English and Arabic.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ActionDetail/View/VeskActionImv.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "platform/foundation/ApplicationLifecycle.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/services/AudioSession.h"
#include "platform/services/HttpClient.h"
#include "tests/app/Tool/VeskAppUiFixture.h"
#include "tests/app/data/VeskMediaServer.h"
#include "tests/support/MainLoopWait.h"
#include "tests/support/TestClips.h"

namespace {

namespace fs = std::filesystem;
using platform::FileManager;
using testsupport::LoopbackRoute;

// Goes into the description inside videoArchive and into the wait for the loop. putVideo writes
// the same length as a literal 4, so the two have to change together.
constexpr double kClipSeconds = 4;

// Holds the two sources a box draws on, the server's routes and the files under the video and
// cover roots. A test fills them first, then calls makeBox, then taps through the driver and reads
// the box's state.
class VeskMediaBox : public VeskAppUiFixture {
protected:
    // The base is set up first here and torn down last below, so what this class adds lives within
    // it. The data manager and the audio session are shared by the whole process and would
    // otherwise carry state from one test to the next.
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskDataManager::resetForTesting();
        platform::AudioSession::sharedInstance().resetForTesting();
        media = std::make_unique<VeskMediaServer>();
    }
    void TearDown() override {
        // The test's own pointer to the box is gone by now, so this lets go of the root's
        // reference while the server still exists.
        root()->removeAllSubviews();
        media.reset();
        VeskDataManager::resetForTesting();
        VeskAppUiFixture::TearDown();
    }

    // The packaged index map gives every exercise version "1" and variant "1".
    static fs::path videoFile(const std::string& id) { return fs::path(VeskFileManager::videoRootPath()) / id / "1" / "1.mp4"; }
    static fs::path coverFile(const std::string& id) { return fs::path(VeskFileManager::imageHDRootPath()) / id / "1" / "1"; }
    // A picture of the package, 76 pixels wide, as a downloaded cover.
    static std::string pictureBytes() {
        auto path = platform::Bundle::main()->pathForResource("img_general_translate@2x", "png", "Images");
        return path ? FileManager::readText(*path).value_or("") : "";
    }
    // The clip and its description beside it, as the player stand-in reads them.
    static std::string videoArchive() {
        // The clip travels protected as videos/video and ends up as plain bytes in 1/1.mp4. The
        // description already bears the name of that target, so it lies beside the clip once
        // unpacked. The length is written as 4.000000, the way std::to_string prints a double.
        return VeskMediaServer::zip(
            {{"videos/video", VeskMediaServer::protect("clip-bytes")},
             {"1/1.mp4.json", "{\"duration\":" + std::to_string(kClipSeconds) + ",\"poster\":\"poster.png\"}"},
             {"1/poster.png", posterBytes()}});
    }
    static std::string posterBytes() {
        auto path = platform::Bundle::main()->pathForResource("img_custom_null@2x", "png", "Images");
        return path ? FileManager::readText(*path).value_or("") : "";
    }
    static void putVideo(const std::string& id) {
        // A failed ASSERT leaves this helper and not the test that called it; the test then goes
        // on and fails at its own checks.
        ASSERT_TRUE(FileManager::createDirectory(videoFile(id).parent_path().string()));
        ASSERT_TRUE(FileManager::writeText(videoFile(id).string(), "clip"));
        ASSERT_TRUE(FileManager::writeText(videoFile(id).string() + ".json", "{\"duration\":4}"));
    }
    static void putCover(const std::string& id) {
        ASSERT_TRUE(FileManager::createDirectory(coverFile(id).parent_path().string()));
        ASSERT_TRUE(FileManager::writeText(coverFile(id).string(), pictureBytes()));
    }
    // The cover is sent protected, while the file the box stores from it can be read as a picture.
    void serveCover(const std::string& id) {
        media->server.route("GET", VeskMediaServer::coverPath(id, "1"),
                            VeskMediaServer::file(VeskMediaServer::protect(pictureBytes())));
    }
    // Files and routes must be in place before this call, because the box picks its picture and
    // its button within it; the tests check both right afterwards.
    std::shared_ptr<VeskActionImv> makeBox(int64_t id) {
        auto box = std::make_shared<VeskActionImv>(platform::Rect(20, 120, 335, 220));
        root()->addSubview(box);
        auto model = std::make_shared<VeskActionDetailModel>();
        model->ID = id;
        // Set before the model, so that a click reported while the model is taken in would be
        // counted too.
        box->videoClickBlock = [this] { ++clicks; };
        box->setModel(model);
        root()->layoutIfNeeded();
        return box;
    }
    // False without a button and also for a hidden one, so a box that shows its ring does not
    // count as showing an image.
    static bool shows(const VeskActionImv& box, const char* image) {
        return box.playButton() && !box.playButton()->isHidden() &&
               box.playButton()->imageForState(platform::kControlStateNormal) == imageNamed(image);
    }
    // A box has no player until there is something to play; that counts as not playing.
    bool playing(const VeskActionImv& box) {
        return box.avPlayer() && box.avPlayer()->timeControlStatus() == platform::PlayerTimeControlStatus::Playing;
    }
    // The app goes to the background and comes back to the foreground.
    static void awayAndBack() {
        platform::ApplicationLifecycle::shared().enterBackground();
        platform::ApplicationLifecycle::shared().restore();
    }
    // Waits for the download to hand back, turning the main loop on real time.
    static bool waitUntil(const std::function<bool()>& done) { return testsupport::runMainLoopUntil(done); }

    std::unique_ptr<VeskMediaServer> media;
    // Counts calls of videoClickBlock. Playback that starts by itself after a download adds
    // nothing.
    int clicks = 0;
};

// Exercises whose video cannot be had: none on the no-video list, none fetched for one without a cover, no
// place for one missing from the index map. The box shows its picture and offers nothing.
struct NoDownload {
    const char* label;
    int64_t id;
    // Whether a cover image is expected although there is no video to offer.
    bool packagedPicture;
};

class VeskMediaBoxWithoutVideo : public VeskMediaBox, public ::testing::WithParamInterface<NoDownload> {};

TEST_P(VeskMediaBoxWithoutVideo, HasNoButton) {
    auto box = makeBox(GetParam().id);
    // The button is absent here, not merely hidden as it is during a download.
    EXPECT_FALSE(box->playButton());
    ASSERT_TRUE(box->coverView());
    EXPECT_EQ(static_cast<bool>(box->coverView()->image()), GetParam().packagedPicture);
}

INSTANTIATE_TEST_SUITE_P(Box, VeskMediaBoxWithoutVideo,
                         ::testing::Values(NoDownload{"noVideo", 10027, true}, NoDownload{"noCover", 10362, true},
                                           NoDownload{"notInIndexMap", 99999, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(VeskMediaBox, AVideoOnDiskPlaysAtTheFirstTapAndLoopsUntilStopped) {
    putVideo("10015");
    putCover("10015");
    auto box = makeBox(10015);
    // The stored cover is 76 pixels wide and the packaged picture for this exercise is not, so the
    // width tells which one is shown.
    EXPECT_EQ(box->coverView()->image()->size().width, 76) << "the stored cover";
    EXPECT_TRUE(shows(*box, "icon_intro_play"));
    ASSERT_TRUE(driver().tap(box->playButton()));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(box->isPlay());
    EXPECT_TRUE(playing(*box));
    EXPECT_TRUE(box->coverView()->isHidden());
    EXPECT_TRUE(shows(*box, "icon_intro_pause"));

    // 4.5 seconds take the 4-second clip past its end. A looping player then stands at about 0.5,
    // which is below the 1.0 checked next. The wait also puts the next tap past the button's
    // repeat guard.
    advance(kClipSeconds + 0.5);
    EXPECT_TRUE(playing(*box)) << "it starts again at the end";
    EXPECT_LT(box->avPlayer()->currentTime(), 1.0);

    ASSERT_TRUE(driver().tap(box->playButton()));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(box->isPlay());
    EXPECT_FALSE(playing(*box));
    // A stop goes back to the start, unlike a pause, which would keep the position.
    EXPECT_EQ(box->avPlayer()->currentTime(), 0);
    EXPECT_FALSE(box->coverView()->isHidden());
    EXPECT_TRUE(shows(*box, "icon_intro_play"));
    EXPECT_EQ(media->server.requests().size(), 0u) << "a stored cover is not fetched again";
}

TEST_F(VeskMediaBox, ADownloadedVideoPlaysByItselfWithoutASecondClick) {
    serveCover("10015");
    // Both routes exist before the box does, since the cover is fetched without a tap; the video
    // waits for one.
    media->server.route("GET", VeskMediaServer::videoPath("10015", "1"), VeskMediaServer::file(videoArchive()));
    auto box = makeBox(10015);
    ASSERT_NE(box->coverView()->image()->size().width, 76) << "the packaged picture first";
    ASSERT_TRUE(waitUntil([&] { return box->coverView()->image()->size().width == 76; }));
    EXPECT_TRUE(FileManager::exists(coverFile("10015").string()));
    EXPECT_TRUE(shows(*box, "icon_intro_download"));
    ASSERT_TRUE(driver().tap(box->playButton()));
    EXPECT_TRUE(box->isDownloading());
    ASSERT_TRUE(box->progressRing());
    EXPECT_FALSE(box->progressRing()->isHidden());
    EXPECT_TRUE(box->playButton()->isHidden());
    EXPECT_EQ(box->progressRing()->frame().size.width, VeskActionImv::kRingSize);

    // No second tap is made: the wait ends only when the box starts the player on its own after
    // the download, and the click count stays at 1.
    ASSERT_TRUE(waitUntil([&] { return playing(*box); }));
    EXPECT_TRUE(box->isPlay());
    EXPECT_FALSE(box->isDownloading());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(playing(*box));
    EXPECT_TRUE(box->progressRing()->isHidden());
    EXPECT_TRUE(shows(*box, "icon_intro_pause"));
    // The archive held the protected form, so plain bytes on disk show that the protection was
    // taken off before storing.
    EXPECT_EQ(FileManager::readText(videoFile("10015").string()), "clip-bytes");
}

// A request that fails and a download that brings no clip both end where the user can try again.
class VeskMediaBoxFailures : public VeskMediaBox, public ::testing::WithParamInterface<bool> {};

TEST_P(VeskMediaBoxFailures, ReturnToTheDownloadImageWithoutARing) {
    putCover("10015");
    // True answers with a 404. False answers with a sound archive that has videos/other but no
    // videos/video, so the request succeeds and yields no clip.
    media->server.route("GET", VeskMediaServer::videoPath("10015", "1"),
                        GetParam() ? LoopbackRoute::text("gone", 404)
                                   : VeskMediaServer::file(VeskMediaServer::zip({{"videos/other", "x"}})));
    auto box = makeBox(10015);
    ASSERT_TRUE(driver().tap(box->playButton()));
    ASSERT_TRUE(waitUntil([&] { return !box->isDownloading(); }));
    // After a failure the ring is gone altogether, whereas after a successful download it still
    // exists and is hidden.
    EXPECT_FALSE(box->progressRing());
    EXPECT_TRUE(shows(*box, "icon_intro_download"));
    EXPECT_FALSE(box->isPlay());
    // Lets pending work run out first, so that a retry queued for later would already be in the
    // count below.
    EXPECT_TRUE(testsupport::runMainLoopUntilQuiet());
    EXPECT_EQ(media->server.requestCount(VeskMediaServer::videoPath("10015", "1")), 1u) << "no retry by itself";
}

INSTANTIATE_TEST_SUITE_P(Box, VeskMediaBoxFailures, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "requestError" : "noClip"; });

TEST_F(VeskMediaBox, TheForegroundAndARouteChangeResumeOnlyAPlayingVideo) {
    putVideo("10015");
    putCover("10015");
    auto box = makeBox(10015);
    ASSERT_TRUE(driver().tap(box->playButton()));
    drain();  // the clip's description loads
    // Pausing the player directly leaves the box's own playing state set, as when something other
    // than the user halts the sound. That state decides whether the box resumes.
    box->avPlayer()->pause();
    awayAndBack();
    EXPECT_TRUE(playing(*box));

    box->avPlayer()->pause();
    platform::AudioSession::sharedInstance().simulateRouteChange(platform::AudioSessionRouteChangeReason::OldDeviceUnavailable);
    // The box resumes a short while after the device is lost: not yet at 0.05 seconds, but by
    // 0.11.
    advance(0.05);
    EXPECT_FALSE(playing(*box));
    advance(0.06);
    EXPECT_TRUE(playing(*box));

    box->avPlayer()->pause();
    platform::AudioSession::sharedInstance().simulateRouteChange(platform::AudioSessionRouteChangeReason::NewDeviceAvailable);
    // Longer than that delay, so a resume would have happened by now.
    advance(0.2);
    EXPECT_FALSE(playing(*box)) << "another reason changes nothing";

    advance(1);  // past the button's repeat guard
    // The player is already paused, but the box still counts as playing, so this tap is taken as a
    // stop and not as a start.
    ASSERT_TRUE(driver().tap(box->playButton()));  // the user stops it
    EXPECT_FALSE(box->isPlay());
    // After the user's stop, neither of the two events that resumed the video above may start it
    // again.
    awayAndBack();
    platform::AudioSession::sharedInstance().simulateRouteChange(platform::AudioSessionRouteChangeReason::OldDeviceUnavailable);
    advance(0.2);
    EXPECT_FALSE(playing(*box));
    EXPECT_FALSE(box->coverView()->isHidden());
    EXPECT_TRUE(shows(*box, "icon_intro_play"));
}

TEST_F(VeskMediaBox, TheLoadingVeilComesAndGoes) {
    auto box = makeBox(10015);
    box->showHud();
    ASSERT_TRUE(box->loadingCover());
    // The veil gets its frame from layout, so the comparison with the box's bounds needs a pass
    // first.
    root()->layoutIfNeeded();
    EXPECT_EQ(box->loadingCover()->frame(), box->bounds());
    box->hideHud();
    EXPECT_FALSE(box->loadingCover());
}

// The desktop's local resource folder, read through "file://" addresses: a real clip downloads, plays its
// frames, stops at a tap and starts again from its beginning at the next.
TEST_F(VeskMediaBox, AClipFromTheLocalResourceFolderDownloadsPlaysStopsAndRestarts) {
    fs::path folder = fs::path(VeskFileManager::cachePath()).parent_path().parent_path() / "served";
    fs::path clip = folder / "clip.mp4";
    ASSERT_TRUE(FileManager::createDirectory(folder.string()));
    testsupport::TestClip twoSeconds;
    // Twenty frames in two seconds make ten frames a second, the rate by which the frame check
    // below turns time into a frame number.
    twoSeconds.frames = 20;
    ASSERT_TRUE(testsupport::writeTestClip(clip.string(), twoSeconds));
    auto write = [&](const std::string& path, const std::string& bytes) {
        // The server paths begin with a slash. Joining such a path as it stands would replace the
        // folder instead of extending it, so the slash is cut off.
        fs::path file = folder / path.substr(1);
        ASSERT_TRUE(FileManager::createDirectory(file.parent_path().string()));
        ASSERT_TRUE(FileManager::writeText(file.string(), bytes));
    };
    write(VeskMediaServer::coverPath("10015", "1"), VeskMediaServer::protect(pictureBytes()));
    write(VeskMediaServer::videoPath("10015", "1"),
          VeskMediaServer::zip({{"videos/video", VeskMediaServer::protect(*FileManager::readText(clip.string()))}}));
    // The client reads file addresses under this folder from here on; the last line of the test
    // withdraws that.
    platform::HttpClient::allowFileAddressesUnder(folder.string());
    VeskFileManager::setResourceHost("file://" + folder.string());

    auto box = makeBox(10015);
    ASSERT_TRUE(waitUntil([&] { return box->coverView()->image()->size().width == 76; })) << "the cover downloads";
    ASSERT_TRUE(driver().tap(box->playButton()));
    // The player can report that it plays before the layer has its first picture, so both are
    // awaited.
    ASSERT_TRUE(waitUntil([&] { return playing(*box) && box->avLayer()->contents(); }));
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(box->avPlayItem()->duration(), 2.0, 0.01);
    // Compares the centre pixel with the colour of the frame due at the player's time: at 0.73
    // seconds, 7.3 is cut to frame 7. Without a picture the answer is false.
    auto shown = [&] {
        auto image = box->avLayer()->contents();
        return image && testsupport::isColourOfFrame(image->pixelAt(image->pixelWidth() / 2, image->pixelHeight() / 2),
                                                     int(box->avPlayer()->currentTime() * 10));
    };
    // Awaited and not checked once, since the picture and the clock need not agree at a given
    // instant.
    EXPECT_TRUE(waitUntil(shown)) << "the frame of the player's time";

    advance(1);  // past the button's repeat guard
    ASSERT_TRUE(driver().tap(box->playButton()));
    EXPECT_FALSE(playing(*box));
    EXPECT_EQ(box->avPlayer()->currentTime(), 0);
    // The restart is a tap like the others and has to clear the same guard after the stop.
    advance(1);
    ASSERT_TRUE(driver().tap(box->playButton()));
    EXPECT_TRUE(playing(*box));
    // The three taps are the download, the stop and the restart; the first playback needed none of
    // its own.
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(waitUntil(shown));
    platform::HttpClient::forgetFileFoldersForTesting();
}

class VeskMediaBoxPictures : public VeskMediaBox, public ::testing::WithParamInterface<const char*> {};

// The parameter is both the app language, set before the box is built, and the ending of the
// picture names, so the languages do not overwrite each other's files.
TEST_P(VeskMediaBoxPictures, DownloadPlayAndRing) {
    setAppLanguage(GetParam());
    putCover("10015");
    const std::string suffix = GetParam();
    auto waiting = makeBox(10015);
    keepPNG("media-box-download-" + suffix);
    // The ring while the answer is held back.
    LoopbackRoute held = VeskMediaServer::file(videoArchive());
    // The answer stays back until release is called, which keeps the box in its downloading state
    // for as long as the picture takes.
    held.held = true;
    media->server.route("GET", VeskMediaServer::videoPath("10015", "1"), held);
    ASSERT_TRUE(driver().tap(waiting->playButton()));
    // Nothing has arrived yet, so the ring is set by hand to a fixed 40 percent and looks the same
    // in each run.
    waiting->progressRing()->setProgress(0.4);
    keepPNG("media-box-ring-" + suffix);
    EXPECT_FALSE(playing(*waiting));
    media->server.release();
    EXPECT_TRUE(waitUntil([&] { return playing(*waiting); }));
    advance(0.5);
    keepPNG("media-box-playing-" + suffix);
}

INSTANTIATE_TEST_SUITE_P(Languages, VeskMediaBoxPictures, ::testing::Values("en", "ar"));

}  // namespace
