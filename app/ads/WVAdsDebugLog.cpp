/*
 * Writes the ad library's debug messages to the system log, with helpers that turn a placement and
 * its order list into text.
 */
#include "app/ads/WVAdsDebugLog.h"

#include <string>

#include "app/ads/WVAdCommManager.h"
#include "platform/foundation/Log.h"

void WVAdsDebugLog(platform::FormatText format, std::initializer_list<platform::FormatArg> args) {
    if (!WVAdCommManager::getDebugMode()) return;
    platform::Log::info(std::string(kWVAdsLogPrefix) + platform::format(format, args));
}

std::string WVAdsListText(const std::vector<std::string>& list) {
    std::string text = "(";
    // The separator goes before every entry but the first; an empty list gives "()".
    for (size_t i = 0; i < list.size(); ++i) text += (i ? ", " : "") + list[i];
    return text + ")";
}

void WVAdsLogPlacementAndList(const std::optional<std::string>& placementKey, const std::vector<std::string>& list) {
    // Checked here too, because the list text below would be built before WVAdsDebugLog makes its
    // own check.
    if (!WVAdCommManager::getDebugMode()) return;
    WVAdsDebugLog("请求位置%@", {placementKey ? platform::FormatArg(*placementKey) : platform::FormatArg(nullptr)});
    WVAdsDebugLog("请求顺序%@", {WVAdsListText(list)});
}
