#pragma once
// VeskAudioManager: the app's two short sound effects, "ding" when an exercise is done and "cheer" when a
// workout is finished. One effect sounds at a time (a new one cuts the last off), nothing sounds while the
// user has sound effects off, and the effect volume of the settings ("kSoundEffectVolume", 0 … 1) is read
// again for every sound: a missing value plays at full volume, a stored 0 plays nothing. The shared audio
// session is set to playback mixed with other apps' sound when the manager is first made.
#include <memory>
#include <string>

#include "platform/services/AudioPlayer.h"

class VeskAudioManager {
public:
    static VeskAudioManager& share();

    void playDu();
    void playCheer();
    // The stored volume, 1 when none is stored.
    static float soundEffectVolume();
    // A prepared player of a sound of the package, or none when the file is missing or unreadable.
    static platform::AudioPlayer::Ptr createPlayerWithResource(const std::string& name, const std::string& type);
    void stopAllPlayers();

    const platform::AudioPlayer::Ptr& dingPlayer() const { return dingPlayer_; }
    const platform::AudioPlayer::Ptr& cheerPlayer() const { return cheerPlayer_; }

private:
    VeskAudioManager();
    void play(const char* name, platform::AudioPlayer::Ptr& slot);

    platform::AudioPlayer::Ptr dingPlayer_;
    platform::AudioPlayer::Ptr cheerPlayer_;
};
