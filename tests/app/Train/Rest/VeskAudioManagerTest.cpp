// The sound effects: the switch, the stored effect volume (none, a value, zero), and one effect at a time.
#include <gtest/gtest.h>

#include "app/Train/Rest/VeskAudioManager.h"
#include "app/data/VeskDataManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

using Event = platform::AudioPlaybackEvent;

class VeskAudio : public VeskAppUiFixture {
protected:
    // The audio manager and the recording output are shared by all tests in the process. Players
    // left from an earlier test are stopped before the record is cleared, so that their events
    // don't count here.
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskDataManager::resetForTesting();
        platform::AudioPlayer::setOutput(nullptr);
        VeskAudioManager::share().stopAllPlayers();
        platform::RecordingAudioOutput::shared()->clear();
    }
    void TearDown() override {
        VeskAudioManager::share().stopAllPlayers();
        VeskDataManager::resetForTesting();
        VeskAppUiFixture::TearDown();
    }
    // Keeps the play events alone, so other kinds of events don't disturb the count.
    static std::vector<Event> plays() {
        std::vector<Event> out;
        for (const auto& e : platform::RecordingAudioOutput::shared()->events())
            if (e.kind == Event::Kind::Play) out.push_back(e);
        return out;
    }
};

struct VolumeCase {
    const char* name;
    bool soundOn;
    std::optional<float> stored;
    std::optional<float> heard;  // none: nothing plays
};

class VeskAudioVolume : public VeskAudio, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VeskAudioVolume, PlaysDingAtTheStoredVolume) {
    const auto& c = GetParam();
    VeskDataManager::setUserSoundEffect(c.soundOn);
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // No stored volume and a stored zero are different cases: the first plays at full volume, the
    // second not at all. The key is therefore removed, not set to 0.
    if (c.stored)
        defaults.setFloat(AppDelegate::kSoundEffectVolumeKey, *c.stored);
    else
        defaults.removeObjectForKey(AppDelegate::kSoundEffectVolumeKey);
    // playDu is the call that plays ding.mp3 and fills dingPlayer().
    VeskAudioManager::share().playDu();
    auto played = plays();
    if (!c.heard) {
        EXPECT_TRUE(played.empty());
        // A silent case must not even leave a player behind.
        EXPECT_FALSE(VeskAudioManager::share().dingPlayer());
        return;
    }
    // Guards the played[0] reads below against an empty list.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(played[0].path.find("ding.mp3"), std::string::npos);
    EXPECT_FLOAT_EQ(played[0].volume, *c.heard);
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskAudioVolume,
                         ::testing::Values(VolumeCase{"Off", false, 1.0f, std::nullopt},
                                           VolumeCase{"NoStoredVolume", true, std::nullopt, 1.0f},
                                           VolumeCase{"Half", true, 0.5f, 0.5f},
                                           VolumeCase{"SlidToZeroIsSilent", true, 0.0f, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskAudio, CheerCutsDingOff) {
    VeskAudioManager::share().playDu();
    // Holding the player here allows it to be asked whether it stopped after the manager has let
    // go of it.
    auto ding = VeskAudioManager::share().dingPlayer();
    ASSERT_TRUE(ding && ding->isPlaying());
    VeskAudioManager::share().playCheer();
    EXPECT_FALSE(ding->isPlaying());
    EXPECT_FALSE(VeskAudioManager::share().dingPlayer());
    ASSERT_TRUE(VeskAudioManager::share().cheerPlayer());
    EXPECT_TRUE(VeskAudioManager::share().cheerPlayer()->isPlaying());
}

}  // namespace
