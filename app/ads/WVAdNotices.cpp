/*
 * Posts the ad library's named notices through the default notification centre and counts ad
 * clicks.
 */
#include "app/ads/WVAdNotices.h"

#include "app/ads/WVAdsLibUserDefault.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextHelpers.h"

namespace WVAdNotices {

void post(std::string_view name, platform::Value userInfo) {
    platform::NotificationCenter::defaultCenter().post(name, nullptr, std::move(userInfo));
}

platform::Dict keyInfo(const std::optional<std::string>& key) { return {{"key", platform::text::orEmpty(key)}}; }

void countClick(const std::optional<std::string>& placementKey) {
    // The count goes up before the notice is posted, so an observer that reads it then finds this
    // click included.
    WVAdsLibUserDefault::setAdClickCount(WVAdsLibUserDefault::getAdClickCount() + 1);
    platform::NotificationCenter::defaultCenter().post(
        kAdClick, std::make_shared<WVAdNoticeText>(platform::text::orEmpty(placementKey)));
}

}  // namespace WVAdNotices
