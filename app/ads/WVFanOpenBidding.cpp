/*
 * Asks a bid server for a price on one ad placement and turns the JSON answer into a
 * WVFanOBResponse. makeOBRequsetWithPlacementID gets its request from getFanOBParamDic, sends it
 * and hands the raw reply to responseFromReply. The shared state is the endpoint string:
 * setBidEndpoint has to fill it first, because with an empty one no request is built and the
 * failure block runs. That block receives an error when the HTTP call gave one, and nullopt in the
 * other cases.
 */
#include "app/ads/WVFanOpenBidding.h"

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdsDebugLog.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/services/HttpClient.h"
#include "platform/services/TrackingManager.h"
#include "platform/services/meta/MetaFullScreenAd.h"

// Ties each JSON key to the member it belongs to. The list is a function-local static, built on
// first use, so the returned reference stays valid after the call.
const WVObject::Fields<WVFanOBResponse>& WVFanOBResponse::fields() {
    static const Fields<WVFanOBResponse> list{{"placement_id", &WVFanOBResponse::placement_id},
                                              {"ad_format", &WVFanOBResponse::ad_format},
                                              {"platform_name", &WVFanOBResponse::platform_name},
                                              {"platform_placement_id", &WVFanOBResponse::platform_placement_id},
                                              {"bid_payload", &WVFanOBResponse::bid_payload}};
    return list;
}

namespace {

std::string& endpoint() {
    static std::string value;
    return value;
}

}  // namespace

const std::string& WVFanOpenBidding::bidEndpoint() { return endpoint(); }

void WVFanOpenBidding::setBidEndpoint(std::string value) { endpoint() = std::move(value); }

// An unknown code does not stop a request: formatName(7) gives "", and getFanOBParamDic still
// sends it as ad_format.
std::string WVFanOpenBidding::formatName(int64_t adFormat) {
    switch (adFormat) {
        case kNative: return "native";
        case kNativeBanner: return "native_banner";
        case kBanner: return "banner";
        case kInterstitial: return "interstitial";
        case kRewarded: return "video";
        default: return "";
    }
}

std::optional<platform::HttpRequest> WVFanOpenBidding::getFanOBParamDic(const std::string& placementID,
                                                                        int64_t adFormat) {
    if (bidEndpoint().empty()) return std::nullopt;
    platform::HttpRequest request(bidEndpoint(), "POST");
    request.timeoutInterval = 20;
    request.setValue("application/x-www-form-urlencoded", "Content-Type");
    const auto bundle = platform::Bundle::main();
    // dnt and test are the reverse of the flags they are read from: tracking enabled gives dnt 0,
    // and test ids disabled gives test 0.
    const platform::Dict body{
        {"placement_id", placementID},
        {"ad_format", formatName(adFormat)},
        {"bundle", bundle->identifier()},
        {"bundle_version", bundle->version()},
        {"ifa", platform::AdvertisingIdentifierManager::advertisingIdentifierString()},
        {"coppa", 0},
        {"dnt", platform::AdvertisingIdentifierManager::isAdvertisingTrackingEnabled() ? 0 : 1},
        {"buyer_tokens", platform::Dict{{"audience_network", platform::meta::AdSettings::bidderToken()}}},
        {"test", WVAdCommManager::getTestIDDisable() ? 0 : 1},
    };
    request.body = platform::Json::toText(platform::Value(body));
    WVAdsDebugLog("Fan OB Request Boday: %@", {request.body});
    return request;
}

std::shared_ptr<WVFanOBResponse> WVFanOpenBidding::responseFromReply(const platform::Data& body) {
    const auto reply = platform::Json::parse(body);
    if (!reply) return nullptr;
    WVAdsDebugLog("Fan OB response:%@", {platform::Json::toText(*reply)});
    const auto* dict = reply->asDict();
    if (!dict) return nullptr;
    const auto& status = dict->get("status");
    const auto* data = dict->get("data").asDict();
    // The reply carries its own status besides the HTTP one. {"status": 204, "data": {}} gives
    // nullptr, and so does a 200 whose "data" is missing or is not a dictionary.
    if (!status.isNumber() || status.integerValue() != 200 || !data) return nullptr;
    return WVObject::deserialize<WVFanOBResponse>(*data);
}

void WVFanOpenBidding::makeOBRequsetWithPlacementID(const std::string& placementID, int64_t adFormat,
                                                    Success success, Failure failure) {
    auto request = getFanOBParamDic(placementID, adFormat);
    if (!request) {
        if (failure) failure(std::nullopt);
        return;
    }
    platform::HttpClient client;
    // Raw bytes are asked for because responseFromReply does the JSON parsing itself.
    client.setResponseSerializer(platform::HttpClient::ResponseSerializer::Data);
    client.dataTask(std::move(*request), [success, failure](const platform::HttpDataResult& result) {
        if (result.error) {
            if (failure) failure(result.error);
            return;
        }
        auto response = responseFromReply(result.data);
        // The server answered but the reply holds no usable bid, so there is no transport error to
        // pass on.
        if (!response) {
            if (failure) failure(std::nullopt);
            return;
        }
        if (success) success(response);
    });
}
