#pragma once
// Bidding for the second network's ads: the bid request for a placement and format, and the bid server's
// reply. The switch is off (fanOBOn answers NO), so every request of the adapters loads directly; the bid
// endpoint is a setting, empty in this app, and without it no bid request is made.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ads/WVObject.h"
#include "platform/foundation/Value.h"
#include "platform/services/Error.h"
#include "platform/services/HttpRequest.h"

// The bid server's "data" object.
class WVFanOBResponse : public WVObject {
public:
    std::string className() const override { return "WVFanOBResponse"; }
    static const Fields<WVFanOBResponse>& fields();

    std::string placement_id;
    std::string ad_format;
    std::string platform_name;
    std::string platform_placement_id;
    std::string bid_payload;
};

class WVFanOpenBidding {
public:
    // The format codes of a bid request.
    enum AdFormat : int64_t { kNative = 0, kNativeBanner = 1, kBanner = 2, kInterstitial = 3, kRewarded = 4 };
    using Success = std::function<void(const std::shared_ptr<WVFanOBResponse>&)>;
    using Failure = std::function<void(const std::optional<platform::Error>&)>;

    static bool fanOBOn() { return false; }
    static const std::string& bidEndpoint();
    static void setBidEndpoint(std::string endpoint);
    // "native", "native_banner", "banner", "interstitial", "video"; "" for any other code.
    static std::string formatName(int64_t adFormat);

    // The bid request, or none without an endpoint.
    static std::optional<platform::HttpRequest> getFanOBParamDic(const std::string& placementID, int64_t adFormat);
    // The bid of a reply: a dictionary whose "status" is 200 and whose "data" is a dictionary.
    static std::shared_ptr<WVFanOBResponse> responseFromReply(const platform::Data& body);
    // Sends the bid request; the blocks run on the main queue (the failure at once without a request).
    static void makeOBRequsetWithPlacementID(const std::string& placementID, int64_t adFormat, Success success,
                                             Failure failure);
};
