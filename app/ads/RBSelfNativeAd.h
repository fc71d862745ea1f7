#pragma once
// One promotion of the maker's own apps, from an entry of the promotion configuration's "self_ad" list.
#include <string>

#include "app/ads/WVObject.h"

class RBSelfNativeAd : public WVObject {
public:
    std::string className() const override { return "RBSelfNativeAd"; }

    std::string app_name;
    std::string app_des;
    // The app's identifier: "<package>://" tells whether it is installed, and it keys the app's view count.
    std::string package;
    std::string action;
    std::string app_icon;
    std::string app_cover;
    std::string market_url;

    static const Fields<RBSelfNativeAd>& fields() {
        static const Fields<RBSelfNativeAd> table{
            {"app_name", &RBSelfNativeAd::app_name},   {"app_des", &RBSelfNativeAd::app_des},
            {"package", &RBSelfNativeAd::package},     {"action", &RBSelfNativeAd::action},
            {"app_icon", &RBSelfNativeAd::app_icon},   {"app_cover", &RBSelfNativeAd::app_cover},
            {"market_url", &RBSelfNativeAd::market_url},
        };
        return table;
    }
};
