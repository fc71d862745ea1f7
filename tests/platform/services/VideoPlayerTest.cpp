// The video player stand-in on the manual clock: an item from a file with its description, its status
// turning ready, play and pause, the end notice with the item, seeking back, the common title, and the layer
// showing the poster by its gravity as a view's frame changes.
#include "platform/services/VideoPlayer.h"

#include <gtest/gtest.h>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

class VideoPlayerTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        clip_ = (sandbox_.path() / "squat.mp4").string();
        ASSERT_TRUE(FileManager::writeText(clip_, "not decoded"));
    }
    void describe(const std::string& json) { ASSERT_TRUE(FileManager::writeText(clip_ + ".json", json)); }

    testsupport::CurrentSandbox sandbox_;
    std::string clip_;
};

TEST_F(VideoPlayerTest, AnItemBecomesReadyThenPlaysToItsEndWithTheNoticeAndSeeksBack) {
    describe(R"({"duration": 2.5, "title": "Goblet squat"})");
    auto item = PlayerItem::withURL("file://" + clip_);
    ASSERT_NE(item, nullptr);
    std::vector<PlayerItemStatus> statuses;
    auto observation = item->status().observe([&](const PlayerItemStatus&, const PlayerItemStatus& now) { statuses.push_back(now); });
    auto player = Player::withItem(item);
    player->play();
    EXPECT_EQ(player->timeControlStatus(), PlayerTimeControlStatus::WaitingToPlayAtSpecifiedRate);
    drain();
    EXPECT_EQ(statuses, (std::vector<PlayerItemStatus>{PlayerItemStatus::ReadyToPlay}));
    EXPECT_EQ(player->timeControlStatus(), PlayerTimeControlStatus::Playing);
    EXPECT_EQ(item->asset()->statusOfValueForKey("duration"), KeyValueStatus::Loaded);

    int ends = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(
        AVPlayerItemDidPlayToEndTimeNotification, item.get(), nullptr, [&](const Notification&) { ++ends; });
    advance(1);
    EXPECT_NEAR(player->currentTime(), 1, 0.05);
    player->pause();
    advance(1);
    EXPECT_NEAR(player->currentTime(), 1, 0.05);
    EXPECT_EQ(player->timeControlStatus(), PlayerTimeControlStatus::Paused);
    player->play();
    advance(2);
    EXPECT_EQ(ends, 1);
    EXPECT_DOUBLE_EQ(player->currentTime(), 2.5);
    EXPECT_DOUBLE_EQ(player->rate(), 0);
    player->seekToTime(0);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0);
    NotificationCenter::defaultCenter().removeObserver(token);

    auto asset = item->asset();
    asset->loadValuesAsynchronously({"commonMetadata"}, {});
    drain();
    ASSERT_EQ(asset->statusOfValueForKey("commonMetadata"), KeyValueStatus::Loaded);
    ASSERT_EQ(asset->commonMetadata().size(), 1u);
    EXPECT_EQ(asset->commonMetadata()[0].commonKey, AVMetadataCommonKeyTitle);
    EXPECT_EQ(asset->commonMetadata()[0].stringValue, "Goblet squat");
}

TEST_F(VideoPlayerTest, NoFileGivesNoItemAndABadDescriptionFails) {
    EXPECT_EQ(PlayerItem::withURL("file://" + clip_ + ".missing"), nullptr);
    EXPECT_EQ(PlayerItem::withURL("file://" + sandbox_.path().string()), nullptr);  // a folder
    describe("[not json");
    auto item = PlayerItem::withURL(clip_);
    drain();
    EXPECT_EQ(item->status().get(), PlayerItemStatus::Failed);
    auto player = Player::withItem(item);
    player->play();
    advance(20);
    EXPECT_EQ(player->timeControlStatus(), PlayerTimeControlStatus::WaitingToPlayAtSpecifiedRate);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0);
}

TEST_F(VideoPlayerTest, TheLayerShowsThePosterByItsGravity) {
    auto poster = ImageContext::draw({40, 20}, true, 1, [](Painter& p) {
        p.setFillColor(Color::redColor());
        p.fillRect({0, 0, 40, 20});
    });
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
    layer->setVideoGravity("sideways");
    EXPECT_EQ(layer->videoGravity(), AVLayerVideoGravityResizeAspectFill);
    player->replaceCurrentItemWithPlayerItem(nullptr);
    EXPECT_EQ(layer->contents(), nullptr);
}

}  // namespace
