#pragma once
// The reward of a rewarded ad: its currency type and amount, built by the rewarded adapters.
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class WVRewardedVideoReward : public platform::Object {
public:
    static constexpr const char* kCurrencyTypeUnspecified = "WVRewardedVideoRewardCurrencyTypeUnspecified";

    WVRewardedVideoReward(std::string currencyType, platform::Value amount)
        : currencyType_(std::move(currencyType)), amount_(std::move(amount)) {}
    explicit WVRewardedVideoReward(platform::Value amount)
        : WVRewardedVideoReward(kCurrencyTypeUnspecified, std::move(amount)) {}
    std::string className() const override { return "WVRewardedVideoReward"; }

    const std::string& currencyType() const { return currencyType_; }
    // A number.
    const platform::Value& amount() const { return amount_; }

private:
    std::string currencyType_;
    platform::Value amount_;
};
