#include "app/ads/WVAdsDebugLog.h"

#include <string>

#include "app/ads/WVAdCommManager.h"
#include "platform/foundation/Log.h"

void WVAdsDebugLog(platform::FormatText format, std::initializer_list<platform::FormatArg> args) {
    if (!WVAdCommManager::getDebugMode()) return;
    platform::Log::info(std::string(kWVAdsLogPrefix) + platform::format(format, args));
}
