// Bidding for the second network's ads, switched off in the app: the bid request and the reading of a reply.
#include <gtest/gtest.h>

#include <string>

#include "app/ads/WVFanOpenBidding.h"
#include "platform/foundation/Json.h"
#include "platform/services/meta/MetaFullScreenAd.h"
#include "tests/app/ads/WVNetworkAdsFixture.h"

namespace {

// The bid endpoint is set through a static call and outlives a test, so it is emptied after each
// one. The first test depends on that: it expects no request at all while no endpoint is set.
class WVFanOpenBiddingTest : public WVNetworkAdsFixture {
protected:
    void TearDown() override {
        WVFanOpenBidding::setBidEndpoint("");
        WVNetworkAdsFixture::TearDown();
    }
};

TEST_F(WVFanOpenBiddingTest, TheSwitchIsOffAndWithoutAnEndpointNoBidIsAsked) {
    startWithRemoteValues({});
    EXPECT_FALSE(WVFanOpenBidding::fanOBOn());
    EXPECT_FALSE(WVFanOpenBidding::getFanOBParamDic("placement", WVFanOpenBidding::kBanner));
    // No queue is drained between the call and the check, so the failure callback has to run
    // before the call returns. It gets an empty error, which tells "nothing was asked" from a bid
    // that went wrong.
    bool failed = false;
    WVFanOpenBidding::makeOBRequsetWithPlacementID(
        "placement", WVFanOpenBidding::kBanner, [](const auto&) { FAIL() << "no bid without a request"; },
        [&](const std::optional<platform::Error>& error) {
            failed = true;
            EXPECT_FALSE(error);
        });
    EXPECT_TRUE(failed) << "at once";
}

TEST_F(WVFanOpenBiddingTest, TheBidRequestCarriesThePlacementFormatAndBidderToken) {
    startWithRemoteValues({});
    WVFanOpenBidding::setBidEndpoint("https://bids.example/ob");
    const auto request = WVFanOpenBidding::getFanOBParamDic("placement-r", WVFanOpenBidding::kRewarded);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->url, "https://bids.example/ob");
    EXPECT_DOUBLE_EQ(request->timeoutInterval, 20);
    EXPECT_EQ(request->valueForHTTPHeaderField("Content-Type"), "application/x-www-form-urlencoded");
    const auto body = platform::Json::dictFromText(request->body);
    ASSERT_TRUE(body);
    // The exact size guards the whole set of fields: five are compared below, and a field added or
    // dropped elsewhere still fails here.
    EXPECT_EQ(body->size(), 9u);
    EXPECT_EQ(body->get("placement_id"), platform::Value("placement-r"));
    // The rewarded format goes out as "video", not under the name of its constant.
    EXPECT_EQ(body->get("ad_format"), platform::Value("video"));
    EXPECT_EQ(body->get("coppa").integerValue(), 0);
    EXPECT_EQ(body->get("dnt").integerValue(), 1) << "tracking is not allowed";
    const auto* tokens = body->get("buyer_tokens").asDict();
    ASSERT_TRUE(tokens);
    EXPECT_EQ(tokens->get("audience_network"), platform::Value(platform::meta::AdSettings::bidderToken()));
    // A number that stands for no format gives an empty name.
    EXPECT_EQ(WVFanOpenBidding::formatName(7), "");
}

struct ReplyCase {
    const char* name;
    const char* reply;
    bool bid;
};

class WVFanOpenBiddingReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(WVFanOpenBiddingReplyTest, OnlyAStatus200WithADataObjectIsABid) {
    const auto& c = GetParam();
    const auto response = WVFanOpenBidding::responseFromReply(platform::Data::fromString(c.reply));
    // Stops the case on a mismatch, so the fields below are read only from a response that exists.
    ASSERT_EQ(response != nullptr, c.bid);
    if (!c.bid) return;
    EXPECT_EQ(response->platform_name, "audience_network");
    EXPECT_EQ(response->ad_format, "banner");
    // The reply carries this id as the number 42, and the response holds it as text.
    EXPECT_EQ(response->platform_placement_id, "42");
    EXPECT_EQ(response->bid_payload, "payload");
}

// Each rejected reply breaks one condition. Status 204 comes with a proper data object, so the
// status alone turns it down; the text "none" comes with status 200, so the type of the data does.
// The last two have no object at the top: one is an array, the other is not JSON.
INSTANTIATE_TEST_SUITE_P(
    Replies, WVFanOpenBiddingReplyTest,
    ::testing::Values(ReplyCase{"Bid",
                                R"({"status": 200, "data": {"platform_name": "audience_network", "ad_format": "banner",
                                    "platform_placement_id": 42, "bid_payload": "payload"}})",
                                true},
                      ReplyCase{"OtherStatus", R"({"status": 204, "data": {}})", false},
                      ReplyCase{"DataNotAnObject", R"({"status": 200, "data": "none"})", false},
                      ReplyCase{"NotAnObject", R"([200])", false}, ReplyCase{"NotJson", "<html>", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
