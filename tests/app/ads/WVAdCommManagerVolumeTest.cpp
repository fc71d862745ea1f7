/*
 * Checks how the phone's volume is lowered for an ad and restored after it, and how the audio
 * session changes when mixing is allowed. Lowering puts a tagged volume view in the window,
 * remembers the old volume in user defaults and changes the output a step later; the reset undoes
 * this or cancels a lowering still waiting. The tests move the manual clock past or just short of
 * each delay.
 */
#include <gtest/gtest.h>

#include "app/ads/WVAdCommManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AudioSession.h"
#include "platform/services/VolumeView.h"
#include "tests/app/ads/WVAdsFixture.h"
#include "tests/support/DateEnvironment.h"

namespace {

using platform::AudioSession;

float volume() { return AudioSession::sharedInstance().outputVolume(); }

class WVPhoneVolumeTest : public WVAdsFixture {
protected:
    // The clock at this local time of the test's day (the zone is GMT).
    void at(int hour, int minute) {
        clock().setWallMs(testsupport::wallTime(2024, 1, 15, hour, minute).milliseconds());
    }
    platform::ViewPtr volumeView() const { return window_->viewWithTag(WVAdCommManager::kVolumeViewTag); }
    // Goes by the presence of the key, not by its value.
    bool remembers() const { return defaults().hasKey(WVAdCommManager::kPreVolumeKey); }
};

struct HourCase {
    int hour;
    int minute;
    // The volume expected when the output starts at 1.
    float target;
};

class WVVolumeTargetTest : public WVPhoneVolumeTest, public ::testing::WithParamInterface<HourCase> {};

TEST_P(WVVolumeTargetTest, LowersToAThirdByDayAndATenthAtNight) {
    at(GetParam().hour, GetParam().minute);
    WVAdCommManager::reducePhoneVolume();
    // The cast gives null both when no view has the tag and when it is another kind of view.
    auto view = std::dynamic_pointer_cast<platform::VolumeView>(volumeView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->frame(), (platform::Rect{{0, -200}, {100, 100}})) << "off screen";
    EXPECT_FALSE(view->showsRouteButton());
    EXPECT_FLOAT_EQ(volume(), 1) << "the step waits 0.1 s";
    advance(0.1);
    EXPECT_FLOAT_EQ(volume(), GetParam().target);
    EXPECT_FLOAT_EQ(defaults().floatForKey(WVAdCommManager::kPreVolumeKey), 1);
}

// Both edges of the day, to the minute: 9:00 already counts as day and 21:00 already as night.
INSTANTIATE_TEST_SUITE_P(Hours, WVVolumeTargetTest,
                         ::testing::Values(HourCase{8, 59, 0.1f}, HourCase{9, 0, 1.0f / 3}, HourCase{20, 59, 1.0f / 3},
                                           HourCase{21, 0, 0.1f}));

TEST_F(WVPhoneVolumeTest, AVolumeAtOrBelowTheTargetIsLeftAndNothingRemembered) {
    at(12, 0);
    // 0.3 is just under the day target of a third, so there is nothing to lower.
    AudioSession::sharedInstance().setOutputVolume(0.3f);
    defaults().setFloat(WVAdCommManager::kPreVolumeKey, 0.8f);  // left from an app that ended during an ad
    WVAdCommManager::reducePhoneVolume();
    advance(0.1);
    EXPECT_FLOAT_EQ(volume(), 0.3f);
    // The old 0.8 has to go too, or the next reset would raise the volume above what the user had.
    EXPECT_FALSE(remembers());
}

TEST_F(WVPhoneVolumeTest, TheResetRestoresTheVolumeAndRemovesTheViewASecondLater) {
    at(22, 0);
    AudioSession::sharedInstance().setOutputVolume(0.8f);
    WVAdCommManager::reducePhoneVolume();
    advance(0.1);
    ASSERT_FLOAT_EQ(volume(), 0.1f);

    WVAdCommManager::resetPhoneVolume();
    advance(0.01);
    EXPECT_FLOAT_EQ(volume(), 0.8f);
    EXPECT_FALSE(remembers());
    // The volume is back at once, but the view stays until the further second has passed.
    EXPECT_NE(volumeView(), nullptr);
    advance(1);
    EXPECT_EQ(volumeView(), nullptr);
}

TEST_F(WVPhoneVolumeTest, AnAdClosedBeforeItsVolumeWasLoweredLeavesTheVolumeAsItWas) {
    at(12, 0);
    // As a full-screen manager does: the lowering 0.5 s after the presentation, the reset when the ad is gone.
    WVAdCommManager::reducePhoneVolumeAfter(0.5);
    // 0.3 s is before the lowering is due. The 2 s after the reset give it ample time to fire, had
    // it not been cancelled.
    advance(0.3);
    WVAdCommManager::resetPhoneVolume();
    advance(2);
    EXPECT_FLOAT_EQ(volume(), 1);
    EXPECT_FALSE(remembers());

    // The next ad is lowered as usual.
    WVAdCommManager::reducePhoneVolumeAfter(0.5);
    // 0.5 s of waiting and the 0.1 s step, with 0.05 s to spare.
    advance(0.65);
    EXPECT_FLOAT_EQ(volume(), 1.0f / 3);
}

TEST_F(WVPhoneVolumeTest, TheResetWithinTheLoweringsOwnStepCancelsItToo) {
    at(12, 0);
    WVAdCommManager::reducePhoneVolume();
    // Halfway through the 0.1 s step: the lowering has begun but the volume has not changed yet.
    advance(0.05);
    WVAdCommManager::resetPhoneVolume();
    advance(2);
    EXPECT_FLOAT_EQ(volume(), 1);
    EXPECT_FALSE(remembers());
}

TEST_F(WVPhoneVolumeTest, TheAudioSessionSwitchesOnlyWhenAudioMixIsAllowed) {
    auto& session = AudioSession::sharedInstance();
    ASSERT_TRUE(session.setCategory(platform::AVAudioSessionCategoryAmbient, 0));
    // Without allowAudioMix the call leaves the category alone.
    hub().audioMixAudioSessionChange();
    EXPECT_EQ(session.category(), platform::AVAudioSessionCategoryAmbient);

    hub().allowAudioMix = true;
    hub().audioMixAudioSessionChange();
    EXPECT_EQ(session.category(), platform::AVAudioSessionCategoryPlayback);
    EXPECT_EQ(session.categoryOptions(), platform::AudioSessionCategoryOptionMixWithOthers);
    // Goes back to the category that was in force before the switch.
    hub().resetAudioSession();
    EXPECT_EQ(session.category(), platform::AVAudioSessionCategoryAmbient);
    EXPECT_EQ(session.categoryOptions(), 1u) << "options 0 and 1 both come back as 1";
}

}  // namespace
