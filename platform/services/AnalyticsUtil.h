#pragma once
// AnalyticsUtil: the utility framework's analytics helper (WVAnalyticsUtil), sending through Analytics on the
// "analytics" channel.
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/services/Analytics.h"

namespace platform {

class AnalyticsUtil {
public:
    // addEvent:itemId: — the event with the one parameter "item_id".
    static void addEvent(std::string_view name, std::string_view itemId);
    // customEventWithName:parameters:
    static void customEventWithName(std::string_view name, const Dict& parameters);
    // setDebug: — each event is also written to the log.
    static void setDebug(bool debug) { Analytics::setDebug(debug); }
};

}  // namespace platform
