#include "platform/services/AnalyticsUtil.h"

#include <string>

namespace platform {

void AnalyticsUtil::addEvent(std::string_view name, std::string_view itemId) {
    Analytics::record(Analytics::kChannelAnalytics, name, Dict{{"item_id", std::string(itemId)}});
}

void AnalyticsUtil::customEventWithName(std::string_view name, const Dict& parameters) {
    Analytics::record(Analytics::kChannelAnalytics, name, parameters);
}

}  // namespace platform
