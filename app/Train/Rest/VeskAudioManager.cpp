/*
 * Plays one short effect at a time. Both public play methods go through play, which receives the
 * sound's own slot by reference, empties both slots and refills that one with a newly made player,
 * so the stored settings are read at the moment of playing and no player is reused.
 */
#include "app/Train/Rest/VeskAudioManager.h"

#include "app/data/VeskDataManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AudioSession.h"

VeskAudioManager& VeskAudioManager::share() {
    static VeskAudioManager* manager = new VeskAudioManager();
    return *manager;
}

VeskAudioManager::VeskAudioManager() {
    // Effects sound with the silent switch on, over other apps' music; a refusal is not worth a message.
    auto& session = platform::AudioSession::sharedInstance();
    session.setCategory(platform::AVAudioSessionCategoryPlayback, platform::AudioSessionCategoryOptionMixWithOthers);
    session.setActive(true);
}

void VeskAudioManager::playDu() { play("ding", dingPlayer_); }

void VeskAudioManager::playCheer() { play("cheer", cheerPlayer_); }

float VeskAudioManager::soundEffectVolume() {
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // Checking the key first tells a missing volume, which counts as 1, from a stored 0.
    if (!defaults.hasKey(AppDelegate::kSoundEffectVolumeKey)) return 1.0f;
    return defaults.floatForKey(AppDelegate::kSoundEffectVolumeKey);
}

platform::AudioPlayer::Ptr VeskAudioManager::createPlayerWithResource(const std::string& name,
                                                                      const std::string& type) {
    auto path = platform::Bundle::main()->pathForResource(name, type);
    if (!path) return nullptr;
    auto player = platform::AudioPlayer::make(*path);
    if (!player) return nullptr;
    player->setVolume(soundEffectVolume());
    player->prepareToPlay();
    return player;
}

void VeskAudioManager::stopAllPlayers() {
    if (dingPlayer_) dingPlayer_->stop();
    if (cheerPlayer_) cheerPlayer_->stop();
    dingPlayer_.reset();
    cheerPlayer_.reset();
}

// With effects switched off the method returns before anything is stopped; at volume 0 the earlier
// sound is still cut off and both slots stay empty.
void VeskAudioManager::play(const char* name, platform::AudioPlayer::Ptr& slot) {
    if (!VeskDataManager::getUserSoundEffect()) return;
    stopAllPlayers();
    // A volume slid to zero means silence, not the loudest sound.
    if (soundEffectVolume() <= 0) return;
    // The slot keeps the player owned after this method returns, and is null when none could be
    // made.
    slot = createPlayerWithResource(name, "mp3");
    if (slot) slot->play();
}
