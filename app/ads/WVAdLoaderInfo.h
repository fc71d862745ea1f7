#pragma once
// The loader information the format managers hand to an adapter's request, and the asset keys of a native
// ad's properties.
namespace WVAdLoaderInfo {
// The unit id of the order key (interstitial, rewarded, app open, native).
inline constexpr const char* kAdUnitID = "adUnitID";
// The orientation the app-open manager was given (a number).
inline constexpr const char* kOrientation = "orientation";
// The name of the card view class that will show a native ad, when the manager has one.
inline constexpr const char* kRenderClass = "renderClass";
}  // namespace WVAdLoaderInfo

namespace WVNativeAdKeys {
inline constexpr const char* kTitle = "title";
inline constexpr const char* kText = "text";
inline constexpr const char* kCallToActionText = "ctatext";
inline constexpr const char* kIconImage = "iconimage";
inline constexpr const char* kIconImageView = "iconimageview";
inline constexpr const char* kMainImage = "mainimage";
inline constexpr const char* kMainMediaView = "mainmediaview";
inline constexpr const char* kAdvertiserName = "advertiserName";
inline constexpr const char* kStarRating = "starrating";
inline constexpr const char* kPrice = "price";
inline constexpr const char* kStore = "store";
inline constexpr const char* kSocialContext = "socialContext";
inline constexpr const char* kVideoEnabled = "video_enabled";
}  // namespace WVNativeAdKeys
