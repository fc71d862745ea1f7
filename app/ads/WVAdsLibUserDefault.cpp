/*
 * Keeps the ad library's counters, flags, dates and texts in the standard user defaults. Every
 * setter writes through store, while the getters read the defaults directly and cache nothing.
 * Setters that take an optional ignore none, so the earlier value stays and cannot be cleared
 * through them.
 */
#include "app/ads/WVAdsLibUserDefault.h"

#include <algorithm>

#include "platform/foundation/UserDefaults.h"

namespace {

platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

// Synchronizes after each write, so the value is not left waiting for a later save.
void store(const char* key, platform::Value value) {
    defaults().setObject(key, std::move(value));
    defaults().synchronize();
}

std::optional<platform::Date> dateOf(const char* key) { return defaults().dateForKey(key); }

}  // namespace

int64_t WVAdsLibUserDefault::getAdClickCount() { return defaults().integerForKey(kAdClickCountKey); }

// A negative count is stored as 0.
void WVAdsLibUserDefault::setAdClickCount(int64_t count) { store(kAdClickCountKey, std::max<int64_t>(count, 0)); }

double WVAdsLibUserDefault::getAdClickTimeFlagDate() { return defaults().doubleForKey(kAdClickFlagDateKey); }

// Stored as plain seconds since 1970, not as a date like the other dates here, so its getter reads
// a double. A key never written reads as 0.
void WVAdsLibUserDefault::setAdClickTimeFlagDate(std::optional<platform::Date> date) {
    if (date) store(kAdClickFlagDateKey, date->secondsSince1970);
}

std::optional<std::string> WVAdsLibUserDefault::getLastAdsTitle() { return defaults().stringForKey(kLastAdsTitleKey); }

void WVAdsLibUserDefault::setLastAdsTitle(std::optional<std::string> title) {
    if (title) store(kLastAdsTitleKey, *title);
}

// A key never written reads as false, so this alone does not tell a refusal from a question not
// yet answered.
bool WVAdsLibUserDefault::getConsentStatus() { return defaults().boolForKey(kConsentStatusKey); }

void WVAdsLibUserDefault::setConsentStatus(bool granted) { store(kConsentStatusKey, granted); }

bool WVAdsLibUserDefault::getConsentStatusUpdate() { return defaults().boolForKey(kConsentStatusUpdateKey); }

void WVAdsLibUserDefault::setConsentStatusUpdate(bool updated) { store(kConsentStatusUpdateKey, updated); }

std::optional<std::string> WVAdsLibUserDefault::getATTShowVersion() {
    return defaults().stringForKey(kATTShowVersionKey);
}

void WVAdsLibUserDefault::setATTShowVersion(std::optional<std::string> version) {
    if (version) store(kATTShowVersionKey, *version);
}

int64_t WVAdsLibUserDefault::getATTLaunchTime() { return defaults().integerForKey(kATTLaunchTimeKey); }

// Stored as given; unlike the click and show counts it is not held at 0 or above.
void WVAdsLibUserDefault::setATTLaunchTime(int64_t count) { store(kATTLaunchTimeKey, count); }

std::optional<platform::Date> WVAdsLibUserDefault::getEnterBackgroundDate() { return dateOf(kEnterBackgroundDateKey); }

// Stored as a date object, which is what dateOf reads back; writing seconds here would not match
// the getter.
void WVAdsLibUserDefault::setEnterBackgroundDate(std::optional<platform::Date> date) {
    if (date) store(kEnterBackgroundDateKey, *date);
}

std::optional<platform::Date> WVAdsLibUserDefault::getFullScreenShowDate() { return dateOf(kFullScreenDateKey); }

void WVAdsLibUserDefault::setFullScreenShowDate(std::optional<platform::Date> date) {
    if (date) store(kFullScreenDateKey, *date);
}

int64_t WVAdsLibUserDefault::getFullScreenShowCount() { return defaults().integerForKey(kFullScreenShowCountKey); }

// Held at 0 or above like the click count: -1 is stored as 0.
void WVAdsLibUserDefault::setFullScreenShowCount(int64_t count) {
    store(kFullScreenShowCountKey, std::max<int64_t>(count, 0));
}
