// The phone volume around full-screen ads, through an off-screen volume view in the first window, and the
// audio-session switch.
#include <cstdint>

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdsDebugLog.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AudioSession.h"
#include "platform/services/VolumeView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace {

platform::UserDefaults& volumeDefaults() { return platform::UserDefaults::standardUserDefaults(); }

// Every delayed volume step remembers the generation it was asked in and does nothing once it changed.
uint64_t& volumeGeneration() {
    // A plain counter without a lock. The steps compare it on the main queue, so cancelling
    // belongs on the main thread too.
    static uint64_t generation = 0;
    return generation;
}

// The volume view of the first window: the view tagged for it, else (when make is set) a new one.
std::shared_ptr<platform::View> volumeView(bool make) {
    const auto windows = platform::Application::shared().windows();
    // Without a window there is nowhere to put the view; the null result passes through
    // firstSlider, and setPhoneVolum then reads the level from the audio session.
    if (windows.empty()) return nullptr;
    const auto& window = windows.front();
    auto view = window->viewWithTag(WVAdCommManager::kVolumeViewTag);
    if (!view && make) {
        auto made = std::make_shared<platform::VolumeView>();
        made->setShowsRouteButton(false);
        window->addSubview(made);
        view = made;
    }
    // The tag lets later calls find this view again instead of adding another. At y -200 with a
    // height of 100 it ends at -100, above the window's visible area, while still being part of
    // the window.
    if (view && make) {
        view->setTag(WVAdCommManager::kVolumeViewTag);
        view->setFrame(platform::Rect{{0, -200}, {100, 100}});
    }
    return view;
}

// Looks at direct subviews only and accepts a null view, so callers can pass the result of
// volumeView unchecked.
std::shared_ptr<platform::Slider> firstSlider(const std::shared_ptr<platform::View>& view) {
    if (!view) return nullptr;
    for (const auto& subview : view->subviews()) {
        if (auto slider = std::dynamic_pointer_cast<platform::Slider>(subview)) return slider;
    }
    return nullptr;
}

// Runs the step after the delay unless the volume steps were cancelled in between.
void later(double seconds, std::function<void()> step) {
    // The generation is copied when the step is queued and compared when it fires. Queued at 4 and
    // cancelled once, the step sees 5 and does nothing.
    platform::DispatchQueue::main().after(seconds, [generation = volumeGeneration(), step = std::move(step)] {
        if (generation == volumeGeneration()) step();
    });
}

}  // namespace

// Drops all steps pending at this moment at once; steps queued afterwards carry the new number and
// run.
void WVAdCommManager::cancelVolumeSteps() { ++volumeGeneration(); }

// Lowers the volume to the level but does not raise it. The earlier volume is kept in the user
// defaults, where resetPhoneVolume finds it.
void WVAdCommManager::setPhoneVolum(float level) {
    std::weak_ptr<platform::Slider> slider = firstSlider(volumeView(true));
    later(0.1, [slider, level] {
        auto found = slider.lock();
        // The slider's value is preferred; when the slider is gone or stands at 0, the audio
        // session's output volume is used instead.
        const float current = found && found->value() > 0 ? static_cast<float>(found->value())
                                                          : platform::AudioSession::sharedInstance().outputVolume();
        // With a level of 0.1, a current volume of 0.8 is stored and the slider set to 0.1. A
        // current 0.05 stays, and the stored volume is removed, so a later reset has nothing to
        // restore.
        if (current > level) {
            volumeDefaults().setFloat(kPreVolumeKey, current);
            if (found) found->setValue(level, false);
            WVAdsDebugLog("volume %@ lowered to %@", {current, level});
        } else {
            volumeDefaults().removeObjectForKey(kPreVolumeKey);
        }
        volumeDefaults().synchronize();
    });
}

void WVAdCommManager::reducePhoneVolume() {
    const int64_t hour = platform::Calendar::gregorian().component(platform::CalendarUnitHour, platform::Clock::now());
    // Both hours are included, so a third applies from 9:00 to 20:59 and a tenth from 21:00 to
    // 8:59, by the calendar's hour.
    setPhoneVolum(hour >= 9 && hour <= 20 ? 1.0f / 3.0f : 0.1f);
}

void WVAdCommManager::reducePhoneVolumeAfter(double seconds) { later(seconds, [] { reducePhoneVolume(); }); }

void WVAdCommManager::resetPhoneVolume() {
    // A lowering asked for and not done yet would come after this restore and stay: it is dropped.
    cancelVolumeSteps();
    std::weak_ptr<platform::View> found = volumeView(false);
    if (volumeDefaults().hasKey(kPreVolumeKey)) {
        std::weak_ptr<platform::Slider> slider = firstSlider(volumeView(true));
        // Read now and carried into the step by value; the key itself is removed there, after the
        // slider was set.
        const float stored = volumeDefaults().floatForKey(kPreVolumeKey);
        later(0.01, [slider, stored] {
            if (auto s = slider.lock()) s->setValue(stored, false);
            volumeDefaults().removeObjectForKey(kPreVolumeKey);
            volumeDefaults().synchronize();
        });
    }
    // Comes well after the restore at 0.01 seconds, because the slider must still exist when its
    // value is set. The view is held weakly, so one already gone is simply skipped.
    later(1.0, [found] {
        if (auto view = found.lock()) view->removeFromSuperview();
    });
}

void WVAdCommManager::audioMixAudioSessionChange() {
    if (!allowAudioMix) return;
    auto& session = platform::AudioSession::sharedInstance();
    const std::string category = session.category();
    if (category.empty()) return;
    // Category and options are saved before the session is switched; afterwards the session would
    // report the new ones. resetAudioSession reads both back.
    volumeDefaults().setObject(kAudioCategoryKey, category);
    volumeDefaults().setInteger(kAudioCategoryOptionsKey, static_cast<int64_t>(session.categoryOptions()));
    volumeDefaults().synchronize();
    session.setCategory(platform::AVAudioSessionCategoryPlayback, platform::AudioSessionCategoryOptionMixWithOthers);
}

void WVAdCommManager::resetAudioSession() {
    if (!allowAudioMix) return;
    auto category = volumeDefaults().stringForKey(kAudioCategoryKey);
    // Nothing was saved, so the session is left alone.
    if (!category) return;
    int64_t options = volumeDefaults().integerForKey(kAudioCategoryOptionsKey);
    // Saved options of 0, which is also what a missing number reads as, are put back as 1; other
    // values return as saved.
    if (options == 0 || options == 1) options = 1;
    platform::AudioSession::sharedInstance().setCategory(*category, static_cast<uint64_t>(options));
}
