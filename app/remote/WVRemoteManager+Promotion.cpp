// The promotion configuration: the start-up request to the maker's server with the device profile, the reply
// kept in Documents/"expand.plist", and its getters.
#include <atomic>
#include <cstdlib>

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HttpClient.h"
#include "platform/ui/Screen.h"

namespace {

// 0 means that no override is set; requestRemoteConfig then uses kPromotionTimeout.
std::atomic<double> promotionTimeoutForTesting{0};

}  // namespace

// The absent value is used only when there is no promotion dictionary or it lacks the key. A
// member that is present is converted, so a stored 0 stays 0 and does not turn into the default.
double WVRemoteManager::promotionNumber(const char* key, double absent) const {
    auto promotion = remoteConfigDic();
    const auto* value = promotion ? promotion->find(key) : nullptr;
    return value ? value->doubleValue() : absent;
}

void WVRemoteManager::setPromotionTimeoutForTesting(double seconds) { promotionTimeoutForTesting = seconds; }

int64_t WVRemoteManager::getUpdateInterval() const {
    return static_cast<int64_t>(promotionNumber("update_interval", 5));
}

int64_t WVRemoteManager::getPromotionUpdateInterval() const {
    return static_cast<int64_t>(promotionNumber("promotion_update_interval", 5));
}

int64_t WVRemoteManager::getSplashInterstitialAdToggle() const {
    return static_cast<int64_t>(promotionNumber("splash_interstitialad_toggle", 1));
}

std::string WVRemoteManager::timeZoneOffsetText(int64_t secondsFromGMT) {
    // 36 seconds are a hundredth of an hour, so 19800 (5:30 ahead) gives 550 and "p0550", not
    // "p0530", and -12600 gives "n0350". The sign goes into the letter and the digits take the
    // absolute value; an offset of 0 is "p0000".
    const int64_t q = secondsFromGMT / 36;
    return platform::format("%@%04lld", {q < 0 ? "n" : "p", static_cast<long long>(std::llabs(q))});
}

platform::Dict WVRemoteManager::promotionRequestData() {
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    const auto bundle = platform::Bundle::main();
    const auto screen = platform::Screen::main();
    const auto bounds = screen->bounds();
    std::string language = "en";
    if (auto languages = defaults.arrayForKey(platform::UserDefaults::kAppleLanguagesKey);
        languages && !languages->empty()) {
        language = languages->front().stringValue();
    }
    // "ron" multiplies the bounds by the screen's scale: 390 by 844 at scale 3 is sent as
    // "1170X2532". "lan" is the first preferred language, or "en" when the list is missing or
    // empty.
    return platform::Dict{
        {"pve", platform::Device::current().systemVersion()},
        {"suc", defaults.integerForKey("period_insert_count")},
        {"ven", bundle->shortVersion()},
        {"ron", platform::format("%.0fX%.0f", {bounds.size.width * screen->scale(), bounds.size.height * screen->scale()})},
        {"lan", language},
        {"loc", platform::Locale::current().countryCode()},
        {"tzo", timeZoneOffsetText(platform::TimeZone::system().secondsFromGMT())},
        {"apm", bundle->displayName()},
    };
}

// Run this after loadExpandFile: the freshness test needs the stored dictionary in memory, and
// without it the request goes out however new the file is.
void WVRemoteManager::requestRemoteConfig() {
    const std::string path = expandFilePath();
    if (platform::FileManager::exists(path)) {
        const auto modified = platform::FileManager::modificationDate(path);
        // A file whose date can't be read counts as age 0, so it is fresh under the default
        // interval as long as its dictionary was loaded.
        const double ageSeconds =
            modified ? static_cast<double>(platform::Clock::nowMs()) / 1000.0 - modified->secondsSince1970 : 0;
        // Only full days count: with an interval of 5, a file 4.9 days old is kept and one of
        // exactly 5 days is asked for again. The interval is itself a promotion member, so the
        // last reply decides when the next request is made.
        const auto days = static_cast<int64_t>(ageSeconds / 86400);
        if (remoteConfigDic() && days < getUpdateInterval()) return;
    }
    // Where no server is configured there is nobody to ask; the stored file and the defaults stay in force.
    const auto url = WVAdCommManager::shareAdManger().getPromoteURL();
    if (!url || url->empty()) return;

    platform::HttpClient client;
    client.setRequestSerializer(platform::HttpClient::RequestSerializer::Form);
    client.setValue("application/x-www-form-urlencoded", "Content-Type");
    const double shortened = promotionTimeoutForTesting;
    client.setTimeoutInterval(shortened > 0 ? shortened : kPromotionTimeout);
    client.setResponseSerializer(platform::HttpClient::ResponseSerializer::Json);
    // The device profile travels as JSON text inside a single form field, beside the version
    // number.
    const platform::Dict form{{"version", 1}, {"data", platform::Json::toText(promotionRequestData())}};
    WVAdsDebugLog("%@", {*url});
    // The completion holds the manager weakly, so a pending request neither keeps it alive nor
    // touches it once it is gone.
    client.POST(*url, form, [weak = weak_from_this()](const platform::HttpDataResult& result) {
        auto self = weak.lock();
        if (!self) return;
        if (result.error) {
            WVAdsDebugLog("%@", {result.error->description()});
            return;
        }
        self->handlePromotionReply(result.responseObject);
    });
}

void WVRemoteManager::handlePromotionReply(const platform::Value& reply) {
    const auto* dictionary = reply.asDict();
    // A reply that is no dictionary changes nothing: the earlier dictionary and the stored file
    // both stay.
    if (!dictionary) return;
    auto published = std::make_shared<const platform::Dict>(*dictionary);
    remoteConfigDic_.store(published);
    // An "error" reply has already replaced the dictionary in memory, but it is not written. The
    // file keeps its content and its old date, so a later launch loads the earlier settings and
    // can ask again.
    if (published->contains("error")) return;
    std::string error;
    // Writing the file also renews the modification date that requestRemoteConfig measures its age
    // from. A failed write is only logged; the published dictionary stays in use for this run.
    if (!platform::PropertyList::writeFile(expandFilePath(), reply, &error)) WVAdsDebugLog("%@", {error});
}
