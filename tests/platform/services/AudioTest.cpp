#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/services/AudioPlayer.h"
#include "platform/services/AudioSession.h"
#include "platform/services/DeviceAudioOutput.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

// `frames` MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz (417 bytes, 1152 samples each), after an ID3v2
// tag; the payload is silence.
std::vector<uint8_t> mp3(int frames) {
    std::vector<uint8_t> bytes = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20};
    bytes.resize(bytes.size() + 20, 0);
    for (int i = 0; i < frames; ++i) {
        std::vector<uint8_t> frame(417, 0);
        frame[0] = 0xFF;
        frame[1] = 0xFB;
        frame[2] = 0x90;
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

// Half a second of 8 kHz mono 16-bit sound.
// 16-bit mono at 8 kHz, silent.
std::vector<uint8_t> wav(double seconds = 0.5) {
    const auto bytes = static_cast<uint32_t>(seconds * 8000) * 2;
    auto le = [](std::vector<uint8_t>& b, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    le(b, 36 + bytes, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    le(b, 16, 4);
    le(b, 1, 2);
    le(b, 1, 2);
    le(b, 8000, 4);
    le(b, 16000, 4);
    le(b, 2, 2);
    le(b, 16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    le(b, bytes, 4);
    b.resize(b.size() + bytes, 0);
    return b;
}

TEST(AudioPlayerFiles, TheLengthIsReadFromMp3FramesAndWavChunks) {
    EXPECT_NEAR(*AudioPlayer::soundDuration(mp3(100)), 100 * 1152 / 44100.0, 1e-9);
    EXPECT_NEAR(*AudioPlayer::soundDuration(wav()), 0.5, 1e-9);
    EXPECT_FALSE(AudioPlayer::soundDuration({'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'}));
}

class AudioTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        AudioSession::sharedInstance().resetForTesting();
        RecordingAudioOutput::shared()->clear();
        path = sandbox.sandbox().tmpPath() + "/ding.mp3";
        auto bytes = mp3(100);  // 2.61 s
        ASSERT_TRUE(FileManager::writeData(path, Data(bytes)));
    }

    std::vector<AudioPlaybackEvent::Kind> kinds() {
        std::vector<AudioPlaybackEvent::Kind> out;
        for (auto& e : RecordingAudioOutput::shared()->events()) out.push_back(e.kind);
        return out;
    }

    testsupport::CurrentSandbox sandbox;
    std::string path;
};

TEST_F(AudioTest, ThePlaybackCategoryMixesWithOthersAndUnknownCategoriesFail) {
    auto& session = AudioSession::sharedInstance();
    EXPECT_EQ(session.category(), AVAudioSessionCategorySoloAmbient);
    EXPECT_TRUE(session.setCategory(AVAudioSessionCategoryPlayback, AudioSessionCategoryOptionMixWithOthers));
    EXPECT_TRUE(session.setActive(true));
    EXPECT_EQ(session.categoryOptions(), 1u);
    EXPECT_TRUE(session.isActive());

    Error error;
    EXPECT_FALSE(session.setCategory("Loud", 0, &error));
    EXPECT_TRUE(error.is(NSOSStatusErrorDomain, -50));
    EXPECT_EQ(session.category(), AVAudioSessionCategoryPlayback);

    session.setOutputVolume(1.5f);
    EXPECT_EQ(session.outputVolume(), 1.0f);

    int64_t reason = -1;
    auto token = NotificationCenter::defaultCenter().addObserver(
        AVAudioSessionRouteChangeNotification,
        [&](const Notification& n) { reason = n.userInfo[AVAudioSessionRouteChangeReasonKey].integerValue(); });
    session.simulateRouteChange(AudioSessionRouteChangeReason::OldDeviceUnavailable);
    EXPECT_EQ(reason, 2);
    NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(AudioTest, APlayerPlaysAtItsVolumeAndEndsByItselfOnTheClock) {
    struct Delegate : AudioPlayerDelegate {
        int finished = 0;
        void audioPlayerDidFinishPlaying(AudioPlayer&, bool ok) override { finished += ok; }
    };
    auto player = AudioPlayer::make(path);
    ASSERT_TRUE(player);
    auto delegate = std::make_shared<Delegate>();
    player->setDelegate(delegate);
    player->setVolume(0.4f);
    EXPECT_TRUE(player->prepareToPlay());
    EXPECT_TRUE(player->play());
    advance(1.0);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->currentTime(), 1.0);
    advance(1.7);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_EQ(player->currentTime(), 0);
    auto events = RecordingAudioOutput::shared()->events();
    ASSERT_EQ(kinds(), (std::vector{AudioPlaybackEvent::Kind::Play, AudioPlaybackEvent::Kind::Finish}));
    EXPECT_EQ(events[0].path, path);
    EXPECT_FLOAT_EQ(events[0].volume, 0.4f);
}

TEST_F(AudioTest, StopCutsTheSoundOffAndKeepsThePosition) {
    auto player = AudioPlayer::make(path);
    player->play();
    advance(0.5);
    player->stop();
    advance(5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.5);
    EXPECT_EQ(kinds(), (std::vector{AudioPlaybackEvent::Kind::Play, AudioPlaybackEvent::Kind::Stop}));
    player->setVolume(7);
    EXPECT_EQ(player->volume(), 1.0f);
}

TEST_F(AudioTest, AMissingOrForeignFileMakesNoPlayer) {
    Error error;
    EXPECT_EQ(AudioPlayer::make(path + ".missing", &error), nullptr);
    EXPECT_TRUE(error.is(NSOSStatusErrorDomain, kAudioFileNotFoundError));
    ASSERT_TRUE(FileManager::writeText(path, "text, not sound"));
    EXPECT_EQ(AudioPlayer::make(path, &error), nullptr);
    EXPECT_TRUE(error.is(NSOSStatusErrorDomain, kAudioFileUnsupportedFileTypeError));
}

}  // namespace

namespace {

// The device output on SDL's dummy driver (a device that takes the sound and plays it nowhere): a played
// sound is one voice until its samples have all been taken.
TEST(DeviceAudioOutput, APlayedSoundIsAVoiceUntilTheDeviceHasTakenIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto output = DeviceAudioOutput::open();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(output);
    testsupport::CurrentSandbox sandbox;
    // About 0.15 s each, several of the device's buffers.
    for (auto& [name, bytes] : {std::pair{std::string("short.wav"), wav(0.15)}, {std::string("short.mp3"), mp3(6)}}) {
        std::string path = sandbox.sandbox().tmpPath() + "/" + name;
        ASSERT_TRUE(FileManager::writeData(path, Data(bytes)));
        output->handle(AudioPlaybackEvent{AudioPlaybackEvent::Kind::Play, 1, path, 0.5f, 0});
        EXPECT_EQ(output->activeVoices(), 1u) << name;
        for (int i = 0; i < 500 && output->activeVoices() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(output->activeVoices(), 0u) << name;
    }
    output->handle(AudioPlaybackEvent{AudioPlaybackEvent::Kind::Play, 2, sandbox.sandbox().tmpPath() + "/short.wav", 1, 0});
    output->handle(AudioPlaybackEvent{AudioPlaybackEvent::Kind::Stop, 2, "", 1, 0});
    EXPECT_EQ(output->activeVoices(), 0u);
}

}  // namespace
