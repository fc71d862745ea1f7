#pragma once
// The ad library's keys in the standard user defaults, one accessor pair each; every setter synchronises at
// once. Absent keys read as 0, none or NO.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

class WVAdsLibUserDefault {
public:
    static constexpr const char* kAdClickCountKey = "wv_ad_click_time";
    static constexpr const char* kAdClickFlagDateKey = "wv_ad_click_flag_date";
    static constexpr const char* kLastAdsTitleKey = "last_ads_title";
    static constexpr const char* kConsentStatusKey = "gdpr_consent_status";
    static constexpr const char* kConsentStatusUpdateKey = "consent_status_update";
    static constexpr const char* kATTShowVersionKey = "wvadslib_att_show_version";
    static constexpr const char* kATTLaunchTimeKey = "wvadslib_app_launch_time";
    static constexpr const char* kEnterBackgroundDateKey = "enter_background_date";
    static constexpr const char* kFullScreenDateKey = "full_screen_date";
    static constexpr const char* kFullScreenShowCountKey = "full_screen_show_count";
    static constexpr const char* kRecommendedListKey = "recommended_list";

    // Ad clicks in the current 24-hour window (never below 0).
    static int64_t getAdClickCount();
    static void setAdClickCount(int64_t count);
    // The window's start in seconds since 1970; 0 when none.
    static double getAdClickTimeFlagDate();
    static void setAdClickTimeFlagDate(std::optional<platform::Date> date);
    // The title of the last native ad shown.
    static std::optional<std::string> getLastAdsTitle();
    static void setLastAdsTitle(std::optional<std::string> title);
    static bool getConsentStatus();
    static void setConsentStatus(bool granted);
    static bool getConsentStatusUpdate();
    static void setConsentStatusUpdate(bool updated);
    static std::optional<std::string> getATTShowVersion();
    static void setATTShowVersion(std::optional<std::string> version);
    static int64_t getATTLaunchTime();
    static void setATTLaunchTime(int64_t count);
    static std::optional<platform::Date> getEnterBackgroundDate();
    static void setEnterBackgroundDate(std::optional<platform::Date> date);
    static std::optional<platform::Date> getFullScreenShowDate();
    static void setFullScreenShowDate(std::optional<platform::Date> date);
    static int64_t getFullScreenShowCount();
    static void setFullScreenShowCount(int64_t count);
};
