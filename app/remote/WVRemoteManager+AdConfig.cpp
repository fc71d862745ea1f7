// The ad settings: waterfalls per placement with their fallbacks and defaults, request rates, loading times,
// the Meta native ad's field names, switches and numbers, from remote configuration and the promotion
// configuration.
#include <random>

#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextSearch.h"

namespace {

using Keys = std::vector<std::string>;

// Users in Russia get myTarget first.
bool countryRuleHolds() {
    // The country code is lowercased first, so "RU" from the locale meets the lowercase search
    // text. The country is the one set in the locale, not a measured position.
    return platform::text::contains(platform::text::lowercase(platform::Locale::current().countryCode()), "ru");
}

// One draw of the percentage filter. The generator is the filter's own, seeded with the current whole second
// before every draw, so that all entries tested within one second meet the same number.
uint32_t percentageDraw() {
    // Dividing by 1000 drops the milliseconds: draws at 1700000000100 and 1700000000900 both use
    // the seed 1700000000 and return the same number.
    std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(platform::Clock::nowMs() / 1000));
    return static_cast<uint32_t>(generator());
}

// Null covers three cases: no JSON, JSON that is no dictionary, and a dictionary without the key.
// The pointer reaches into json, so the caller must keep that object alive while using the result.
const platform::Value* member(const std::optional<platform::Value>& json, std::string_view key) {
    const auto* dictionary = json ? json->asDict() : nullptr;
    return dictionary ? dictionary->find(key) : nullptr;
}

// The text is returned as a copy, so callers may pass a temporary JSON value that dies at the end
// of their statement. A member that is no text counts as absent.
std::string memberText(const std::optional<platform::Value>& json, std::string_view key, const char* absent) {
    const auto* value = member(json, key);
    const auto* text = value ? value->asString() : nullptr;
    return text ? *text : absent;
}

}  // namespace

// Moves the dictionary out of the local JSON value into a shared, immutable one, so a reader can
// go on using it after a refill has replaced the cached one.
WVRemoteManager::Dictionary WVRemoteManager::parsedDictionary(const char* key) const {
    auto json = configValue(key).JSONValue();
    auto* dictionary = json ? json->asDict() : nullptr;
    return dictionary ? std::make_shared<const platform::Dict>(std::move(*dictionary)) : nullptr;
}

WVRemoteManager::Dictionary WVRemoteManager::cachedDictionary(const char* key,
                                                              VeskPublishedValue<platform::Dict>& cache) const {
    if (auto cached = cache.load()) return cached;
    auto parsed = parsedDictionary(key);
    // Only a successful parse is kept. A null result leaves the cache empty, so a read made before
    // set-up does not stop a later one from finding the setting.
    if (parsed) cache.store(parsed);
    return parsed;
}

WVRemoteManager::Dictionary WVRemoteManager::getFirebaseRemoteAdConfig() const {
    return cachedDictionary(kAdConfigKey, firRemoteConfigDic_);
}

WVRemoteManager::Dictionary WVRemoteManager::firAdRateConfigDic() const {
    return cachedDictionary(kAdRateConfigKey, firAdRateConfigDic_);
}

std::optional<Keys> WVRemoteManager::getAdOrderWithPlacementKey(std::string_view placementKey) const {
    auto config = getFirebaseRemoteAdConfig();
    if (!config) return std::nullopt;
    const auto* value = config->find(placementKey);
    if (!value) return std::nullopt;
    auto entries = platform::Json::stringArray(*value);
    // An empty array is reported as no list, which sends waterfall on to its fallback key.
    if (!entries || entries->empty()) return std::nullopt;
    Keys keys;
    for (const auto& entry : *entries) {
        const auto colon = entry.find(':');
        if (colon == std::string::npos) {
            keys.push_back(entry);
            continue;
        }
        // The first colon splits the entry: "a-i-h:30" gives the key "a-i-h" and the percentage
        // 30. Entries without a colon were kept above without a draw.
        const int64_t percent = platform::Value(entry.substr(colon + 1)).integerValue();
        // The draw is reduced to 0–99 and must lie below the percentage, so 0 never passes and 100
        // always does. With a draw of 37, "a-i-h:50" stays and "f-i-h:30" is dropped.
        if (static_cast<int64_t>(percentageDraw() % 100) < percent) keys.push_back(entry.substr(0, colon));
    }
    // The list can be empty here, when every entry carried a percentage and none passed. That is
    // still a value, not nullopt, and waterfall treats the two differently.
    return keys;
}

// Tries the sources in order: the placement's remote list, the fallback key's remote list, the
// promotion configuration, then the defaults. The first one that applies decides alone; lists are
// never merged.
std::vector<std::string> WVRemoteManager::waterfall(std::string_view placementKey, std::string_view fallbackKey,
                                                    Keys defaults, Keys countryList) const {
    // The country list replaces only the defaults, so it has no effect when a remote or promotion
    // list is found. An empty country list means the format has no such rule, and the locale is
    // not asked.
    if (!countryList.empty() && countryRuleHolds()) defaults = std::move(countryList);
    auto list = getAdOrderWithPlacementKey(placementKey);
    // The fallback key is read only when the placement has no list at all. A list emptied by the
    // percentage draws skips it and goes on to the promotion configuration.
    if (!list && placementKey != fallbackKey) list = getAdOrderWithPlacementKey(fallbackKey);
    if (list && !list->empty()) return *list;

    auto promotion = remoteConfigDic();
    if (!promotion) return defaults;
    const platform::Value* chosen = nullptr;
    if (!placementKey.empty()) chosen = promotion->find(placementKey);
    // The choice rests on the key being present, not on its value: a placement entry that is no
    // array of texts leads to the defaults below, without a look at the fallback key.
    if (!chosen) chosen = promotion->find(fallbackKey);
    if (!chosen) return defaults;
    auto stored = platform::Json::stringArray(*chosen);
    return stored ? *stored : defaults;
}

Keys WVRemoteManager::getInterstitalAdWaterfallArrayWithPlacementKey(std::string_view placementKey) const {
    return waterfall(placementKey, "interstital_ad_order", {"a-i-h", "f-i-h", "a-i-r"},
                     {"vk", "a-i-h", "f-i-h", "a-i-r"});
}

Keys WVRemoteManager::getBannerAdWaterfallArrayWithPlacementKey(std::string_view placementKey) const {
    return waterfall(placementKey, "banner_ad_order", {"a-n-h", "f-n-h", "a-b-h", "f-b-h", "a-b-r"},
                     {"vk", "a-n-h", "f-n-h", "a-b-h", "f-b-h", "a-b-r"});
}

Keys WVRemoteManager::getNativeAdToggleArrayWithPlacementKey(std::string_view placementKey) const {
    return waterfall(placementKey, "native_ad_toggle", {"f-n-h", "a-n-h", "a-n-r"}, {"vk", "a-n-h", "f-n-h", "a-n-r"});
}

Keys WVRemoteManager::getRewardedAdWaterfallArrayWithPlacementKey(std::string_view placementKey) const {
    return waterfall(placementKey, "rewarded_ad_order", {"a-v-r"}, {"vk", "a-v-r"});
}

Keys WVRemoteManager::getAppOpenAdWaterfallArrayWithPlacementKey(std::string_view placementKey) const {
    // No country list is passed, so these defaults are the same in every country.
    return waterfall(placementKey, "app_open_ad_order", {"a-s-h", "a-s-m", "a-s-r"}, {});
}

bool WVRemoteManager::allowRequestAd(std::optional<std::string_view> placementKey,
                                     std::optional<std::string_view> orderKey) const {
    if (!placementKey || !orderKey) return true;
    auto rates = firAdRateConfigDic();
    const auto* placement = rates ? rates->find(*placementKey) : nullptr;
    const auto* placementRates = placement ? placement->asDict() : nullptr;
    // Without rates for the placement nothing is limited. Once it has a rate dictionary, an order
    // key missing from it counts as rate 0 and is refused.
    if (!placementRates) return true;
    const auto* rate = placementRates->find(*orderKey);
    const int64_t value = rate ? rate->integerValue() : 0;
    // The draw runs from 1 to 10000, so rate 0 never passes, 10000 always does, and 2500 passes
    // for draws 1 to 2500, about a quarter of the requests.
    const int64_t draw = static_cast<int64_t>(platform::Random::random32() % 10000) + 1;
    return value >= draw;
}

std::optional<platform::Value> WVRemoteManager::getInterstitalLoadingTimeConfig() const {
    return configValue("interstital_loading_time_config_ios").JSONValue();
}

double WVRemoteManager::getInterstitalLoadingTimePlacementKey(std::string_view placementKey,
                                                              std::string_view orderKey) const {
    auto config = getInterstitalLoadingTimeConfig();
    if (!config) return 0;
    const char* group = nullptr;
    // The order key picks the group and the placement key then picks the seconds inside it. An
    // order key outside these two lists gives 0, whatever the configuration holds.
    if (orderKey == "a-i-h" || orderKey == "a-i-m" || orderKey == "a-i-r") {
        group = "admob_i_loading_time";
    } else if (orderKey == "f-i-h" || orderKey == "f-i-r") {
        group = "fan_i_loading_time";
    } else {
        return 0;
    }
    const auto* groupValue = member(config, group);
    const auto* placements = groupValue ? groupValue->asDict() : nullptr;
    const auto* seconds = placements ? placements->find(placementKey) : nullptr;
    return seconds ? seconds->doubleValue() : 0;
}

std::string WVRemoteManager::getFirFanTitleKey() const {
    return memberText(configValue("fan_native_ad_config_ios").JSONValue(), "title", "title");
}

std::string WVRemoteManager::getFirFanBodyKey() const {
    return memberText(configValue("fan_native_ad_config_ios").JSONValue(), "body", "text");
}

std::string WVRemoteManager::getFirFanAdvertiserNameKey() const {
    return memberText(configValue("fan_native_ad_config_ios").JSONValue(), "advertiser_name", "advertiserName");
}

Keys WVRemoteManager::getFirFanNoClickArea(std::string_view placementKey) const {
    // The parsed JSON stays in a local because value points into it until the array has been
    // copied out.
    const auto json = configValue("fan_no_click_area_ios").JSONValue();
    const auto* value = member(json, placementKey);
    auto parts = value ? platform::Json::stringArray(*value) : std::nullopt;
    return parts ? *parts : Keys{"title", "des", "icon", "cover", "advertiser"};
}

// Any number other than 1 reads as off, and so does the 0 that comes back before set-up.
bool WVRemoteManager::getFirOpenBidding() const { return getFirIntegerValue("open_bidding_ios") == 1; }

bool WVRemoteManager::getVungleSwitch() const { return getFirIntegerValue("vungle_switch") == 1; }

int64_t WVRemoteManager::getATTSwitch() const { return getFirIntegerValue("att_switch_ios"); }

int64_t WVRemoteManager::getATTReviewSwitch() const { return getFirIntegerValue("att_review_ios"); }

int64_t WVRemoteManager::getAdsClickTime() const { return getFirIntegerValue("click_time_config_ios"); }

int64_t WVRemoteManager::getAppAdIdVersion() const {
    const int64_t version = getFirIntegerValue("app_ad_id_version_ios");
    return version >= 0 && version <= 2 ? version : 0;
}

// This setting and the two banner ones below come from the promotion configuration, not from
// remote configuration, so a new promotion reply changes them at once.
int64_t WVRemoteManager::getNativeAdRemoveDuplicates() const {
    return static_cast<int64_t>(promotionNumber("native_ad_remove_duplicates", 0));
}

int64_t WVRemoteManager::getBannerAutoRequestSwitch() const {
    return static_cast<int64_t>(promotionNumber("banner_auto_request_switch", 0));
}

// Unlike the integer getters, this one keeps the fraction: a stored 37.5 is returned as 37.5.
double WVRemoteManager::getBannerAutoRequestInterval() const {
    return promotionNumber("banner_auto_request_interval", 40);
}
