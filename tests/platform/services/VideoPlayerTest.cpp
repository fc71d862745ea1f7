// The video player on the manual clock. A clip written by the encoder: its length, frames, tracks and title,
// the frame the layer shows at a time while playing, after a seek back and at the end, and the loop through
// the end notice; damaged and non-video files fail the item with a reason or play what decodes, never crash.
// A file that is no video but has a description: its status turning ready, play and pause, the end notice,
// seeking back, the title, and the layer showing the poster by its gravity.
#include "platform/services/VideoPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TestClips.h"

using namespace platform;

namespace {

// Works with a file that holds plain text, so nothing in it can be decoded. What the player knows
// of length, title and poster comes from the JSON description written next to it.
class VideoPlayerTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        clip_ = (sandbox_.path() / "squat.mp4").string();
        ASSERT_TRUE(FileManager::writeText(clip_, "not decoded"));
    }
    // The description's name is the clip's full name with ".json" added. Tests write it before
    // they make the item that reads it.
    void describe(const std::string& json) { ASSERT_TRUE(FileManager::writeText(clip_ + ".json", json)); }

    testsupport::CurrentSandbox sandbox_;
    std::string clip_;
};

TEST_F(VideoPlayerTest, AnItemBecomesReadyThenPlaysToItsEndWithTheNoticeAndSeeksBack) {
    describe(R"({"duration": 2.5, "title": "Goblet squat"})");
    auto item = PlayerItem::withURL("file://" + clip_);
    ASSERT_NE(item, nullptr);
    std::vector<PlayerItemStatus> statuses;
    // Sees only changes made after this line. The expected list therefore has a single entry, the
    // turn to ready during the drain.
    auto observation = item->status().observe([&](const PlayerItemStatus&, const PlayerItemStatus& now) { statuses.push_back(now); });
    auto player = Player::withItem(item);
    // Asked to play before the item is ready, the player waits and then starts by itself once the
    // status turns; no second call is needed.
    player->play();
    EXPECT_EQ(player->timeControlStatus(), PlayerTimeControlStatus::WaitingToPlayAtSpecifiedRate);
    drain();
    EXPECT_EQ(statuses, (std::vector<PlayerItemStatus>{PlayerItemStatus::ReadyToPlay}));
    EXPECT_EQ(player->timeControlStatus(), PlayerTimeControlStatus::Playing);
    EXPECT_EQ(item->asset()->statusOfValueForKey("duration"), KeyValueStatus::Loaded);

    int ends = 0;
    // Passing the item as the sender limits the count to the end notices of this item.
    auto token = NotificationCenter::defaultCenter().addObserver(
        AVPlayerItemDidPlayToEndTimeNotification, item.get(), nullptr, [&](const Notification&) { ++ends; });
    advance(1);
    EXPECT_NEAR(player->currentTime(), 1, 0.05);
    // The clock goes on for another second while the player is paused, and the position must stay
    // at 1.
    player->pause();
    advance(1);
    EXPECT_NEAR(player->currentTime(), 1, 0.05);
    EXPECT_EQ(player->timeControlStatus(), PlayerTimeControlStatus::Paused);
    player->play();
    // From 1 the clock runs 2 further, to 3, past the length of 2.5. The position stops at exactly
    // 2.5, one notice is sent and the rate drops to 0.
    advance(2);
    EXPECT_EQ(ends, 1);
    EXPECT_DOUBLE_EQ(player->currentTime(), 2.5);
    EXPECT_DOUBLE_EQ(player->rate(), 0);
    player->seekToTime(0);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0);
    NotificationCenter::defaultCenter().removeObserver(token);

    auto asset = item->asset();
    // The metadata is loaded on request, apart from the duration. Its status is checked before the
    // values are read.
    asset->loadValuesAsynchronously({"commonMetadata"}, {});
    drain();
    ASSERT_EQ(asset->statusOfValueForKey("commonMetadata"), KeyValueStatus::Loaded);
    ASSERT_EQ(asset->commonMetadata().size(), 1u);
    EXPECT_EQ(asset->commonMetadata()[0].commonKey, AVMetadataCommonKeyTitle);
    EXPECT_EQ(asset->commonMetadata()[0].stringValue, "Goblet squat");
}

TEST_F(VideoPlayerTest, NoFileGivesNoItemAndABadDescriptionFails) {
    // A missing file and a folder give no item at all, while a description that cannot be parsed
    // gives an item that fails later, once the queue has run.
    EXPECT_EQ(PlayerItem::withURL("file://" + clip_ + ".missing"), nullptr);
    EXPECT_EQ(PlayerItem::withURL("file://" + sandbox_.path().string()), nullptr);  // a folder
    describe("[not json");
    auto item = PlayerItem::withURL(clip_);
    drain();
    EXPECT_EQ(item->status().get(), PlayerItemStatus::Failed);
    auto player = Player::withItem(item);
    player->play();
    // However long the clock runs, a failed item never starts: the player keeps waiting at 0 and
    // does not report itself as paused.
    advance(20);
    EXPECT_EQ(player->timeControlStatus(), PlayerTimeControlStatus::WaitingToPlayAtSpecifiedRate);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0);
}

TEST_F(VideoPlayerTest, TheLayerShowsThePosterByItsGravity) {
    auto poster = ImageContext::draw({40, 20}, true, 1, [](Painter& p) {
        p.setFillColor(Color::redColor());
        p.fillRect({0, 0, 40, 20});
    });
    // The poster lies in the clip's folder, and the description names it by its file name only.
    ASSERT_TRUE(FileManager::writeData((sandbox_.path() / "squat.png").string(), *ImageCodec::encodePNG(*poster)));
    describe(R"({"poster": "squat.png"})");
    auto player = Player::withItem(PlayerItem::withURL(clip_));
    auto layer = PlayerLayer::make(player);
    EXPECT_EQ(layer->contents(), nullptr);  // until the item is ready
    drain();
    EXPECT_NE(layer->contents(), nullptr);
    EXPECT_EQ(layer->contentsGravity(), ContentsGravity::ResizeAspect);
    layer->setVideoGravity(AVLayerVideoGravityResizeAspectFill);
    EXPECT_EQ(layer->contentsGravity(), ContentsGravity::ResizeAspectFill);
    // An unknown gravity is ignored and the last valid one stays in force.
    layer->setVideoGravity("sideways");
    EXPECT_EQ(layer->videoGravity(), AVLayerVideoGravityResizeAspectFill);
    // Without an item the layer drops its picture at once; no drain is needed.
    player->replaceCurrentItemWithPlayerItem(nullptr);
    EXPECT_EQ(layer->contents(), nullptr);
}

// Uses a real encoded clip of 30 frames at 10 per second, so it lasts 3 seconds and frame n starts
// at n / 10. The frames can be told apart by colour, which lets a test read the shown frame from
// the layer.
class DecodedClipTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        DispatchQueue::setInlineForTesting(true);  // frames decode before the tick that asks for them ends
        clip_ = (sandbox_.path() / "clip.mp4").string();
        ASSERT_TRUE(testsupport::writeTestClip(clip_, {.frames = 30, .frameRate = 10, .title = "Goblet squat"}));
    }
    // The frame the layer shows, by its colour; -1 for none.
    int shownFrame() {
        // Runs pending work first, so that a picture decoded for the current time has reached the
        // layer.
        drain();
        auto image = layer_->contents();
        if (!image) return -1;
        auto pixel = image->pixelAt(image->pixelWidth() / 2, image->pixelHeight() / 2);
        for (int i = 0; i < 30; ++i)
            if (testsupport::isColourOfFrame(pixel, i)) return i;
        // There is a picture but it matches no frame. This is kept apart from -1 so that a wrong
        // picture is not taken for a missing one.
        return -2;
    }

    testsupport::CurrentSandbox sandbox_;
    std::string clip_;
    // Made without a player. Each test that needs the layer attaches its own.
    PlayerLayer::Ptr layer_ = PlayerLayer::make();
};

TEST_F(DecodedClipTest, TheAssetLoadsTheClipsLengthTracksAndTitle) {
    auto asset = Asset::withURL("file://" + clip_);
    asset->loadValuesAsynchronously({"tracks", "duration", "commonMetadata"}, {});
    drain();
    ASSERT_EQ(asset->statusOfValueForKey("tracks"), KeyValueStatus::Loaded);
    // Tells a clip whose contents were decoded from a file that is only described by its JSON. No
    // description is written for this one.
    EXPECT_TRUE(asset->isDecoded());
    // 30 frames at 10 per second make 3 seconds.
    EXPECT_NEAR(asset->duration(), 3.0, 0.01);
    EXPECT_EQ(asset->clipInfo().frameCount, 30);
    ASSERT_EQ(asset->tracks().size(), 1u);
    EXPECT_EQ(asset->tracks()[0].mediaType, AVMediaTypeVideo);
    EXPECT_EQ(asset->tracks()[0].naturalSize, Size(64, 48));
    EXPECT_NEAR(asset->tracks()[0].nominalFrameRate, 10, 0.01);
    ASSERT_EQ(asset->commonMetadata().size(), 1u);
    EXPECT_EQ(asset->commonMetadata()[0].stringValue, "Goblet squat");
}

TEST_F(DecodedClipTest, TheLayerShowsTheFrameOfTheClockTimeThroughSeeksTheEndAndTheLoop) {
    auto item = PlayerItem::withURL(clip_);
    auto player = Player::withItem(item);
    layer_->setPlayer(player);
    // A ready item shows its first frame before play is called.
    EXPECT_EQ(shownFrame(), 0);  // ready, at the start
    EXPECT_EQ(item->status().get(), PlayerItemStatus::ReadyToPlay);
    EXPECT_EQ(item->error(), "");

    player->play();
    // 1.25 seconds lie between the start of frame 12 at 1.2 and that of frame 13 at 1.3, so frame
    // 12 is shown.
    advance(1.25);
    EXPECT_EQ(shownFrame(), 12);
    player->pause();
    // 0.77 falls within frame 7, which starts at 0.7. The player's time moves to that start as
    // well, not just the picture.
    player->seekToTime(0.77);  // the frame at or before the time
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.7);
    EXPECT_EQ(shownFrame(), 7);
    // 2.55 falls within frame 25. The step back to 0.2 after it must show frame 2, so an earlier
    // frame can be reached again after a later one.
    player->seekToTime(2.55);  // forward, then back
    EXPECT_EQ(shownFrame(), 25);
    player->seekToTime(0.2);
    EXPECT_EQ(shownFrame(), 2);

    // Looping as the exercise's box does: back to the start and on at the end notice.
    int ends = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(
        AVPlayerItemDidPlayToEndTimeNotification, item.get(), nullptr, [&](const Notification&) {
            ++ends;
            // The player has stopped when the notice arrives, so seeking alone would leave it
            // standing at the start; play has to be called again.
            player->seekToTime(0);
            player->play();
        });
    player->play();
    // Starts at 0.2, so 2.85 leads to 3.05, just past the end at 3. The handler has already gone
    // back and the first frame is shown.
    advance(2.85);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(shownFrame(), 0);
    advance(1);
    EXPECT_EQ(shownFrame(), 10);
    // About 1 second into the second round, 2.5 more passes the end again and gives the second
    // notice.
    advance(2.5);
    EXPECT_EQ(ends, 2);
    // The handler refers to the local counter and player, so it has to be removed before they go
    // out of scope.
    NotificationCenter::defaultCenter().removeObserver(token);
}

// One way of spoiling a clip and the outcome expected of it. The damage is a plain function
// pointer, so only lambdas without captures fit.
struct DamagedFile {
    const char* name;
    // Makes the damaged file from the good clip's bytes.
    std::string (*damage)(const std::string& clip);
    bool fails;  // false: the item is ready and plays what decodes
};

// The base fixture writes a good clip in its SetUp; the parameter then says how the test body is
// to spoil it.
class DamagedClipTest : public DecodedClipTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedClipTest, FailsWithAReasonOrPlaysWhatDecodes) {
    auto bytes = FileManager::readText(clip_);
    ASSERT_TRUE(bytes);
    // The file is overwritten before the item is made, so the player never sees the good bytes.
    ASSERT_TRUE(FileManager::writeText(clip_, GetParam().damage(*bytes)));
    auto item = PlayerItem::withURL(clip_);
    auto player = Player::withItem(item);
    layer_->setPlayer(player);
    drain();
    if (GetParam().fails) {
        EXPECT_EQ(item->status().get(), PlayerItemStatus::Failed);
        // The reason must name the file, so that a message on its own tells which clip failed.
        EXPECT_NE(item->error().find(clip_), std::string::npos) << item->error();
        // Playing a failed item must be harmless and leave the layer empty.
        player->play();
        advance(1);
        EXPECT_EQ(layer_->contents(), nullptr);
        return;
    }
    EXPECT_EQ(item->status().get(), PlayerItemStatus::ReadyToPlay);
    player->play();
    // Seven rounds: t runs from 0 to 3.0 in steps of 0.5, and the seeks go from 3.0 back to 0.
    // Playing forward between the backward seeks takes the decoder over the damaged parts from
    // both sides.
    for (double t = 0; t < 3.2; t += 0.5) {
        advance(0.5);
        player->seekToTime(3.0 - t);
    }
    // Asks only that some picture is shown, since which frames survive depends on the damage.
    EXPECT_NE(layer_->contents(), nullptr);
}

// Nothing, plain text, the first 64 bytes and the first half all fail; three quarters of the file
// is enough to become ready. For a clip of 1000 bytes that means 500 fails and 750 plays. The
// names become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedClipTest,
    ::testing::Values(
        DamagedFile{"Empty", [](const std::string&) { return std::string(); }, true},
        DamagedFile{"Text", [](const std::string&) { return std::string("a workout plan, not a video"); }, true},
        DamagedFile{"OnlyTheStartOfTheIndex", [](const std::string& c) { return c.substr(0, 64); }, true},
        DamagedFile{"CutBeforeThePictures", [](const std::string& c) { return c.substr(0, c.size() / 2); }, true},
        DamagedFile{"CutShort", [](const std::string& c) { return c.substr(0, c.size() * 3 / 4); }, false},
        DamagedFile{"ScrambledPictures",
                    [](const std::string& c) {
                        std::string s = c;
                        // The first third stays intact, so the item can still become ready. After
                        // that every seventh byte is changed; the length stays the same.
                        for (size_t i = s.size() / 3; i < s.size(); i += 7) s[i] = char(s[i] ^ 0x5A);
                        return s;
                    },
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
