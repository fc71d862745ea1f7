// The packaged ad tables and the resolution of an order key into its unit id and adapter class name.
#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVAdsUtils.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/TextSearch.h"

namespace {

// The order key's parts between "-".
std::vector<std::string> keyParts(std::string_view key) { return platform::text::split(key, "-"); }

// A missing bundle, a missing file and an unreadable one all end as an empty optional, which
// textAt accepts as a table without entries.
std::optional<platform::Dict> tableOf(const std::shared_ptr<platform::Bundle>& bundle, const std::string& name) {
    if (!bundle) return std::nullopt;
    auto path = bundle->pathForResource(name, "plist");
    return path ? platform::PropertyList::readDictFile(*path) : std::nullopt;
}

// The column of the published test units that serves a key's network; none for the other networks.
const char* testUnitColumn(std::string_view key) {
    using platform::text::hasPrefix;
    // The dash is part of each prefix, so "a-" does not catch "am-" or "am1-" keys, and "am-" on
    // the next line does not catch "am1-".
    if (hasPrefix(key, "a-") || hasPrefix(key, "am1-")) return "admob";
    if (hasPrefix(key, "ad_m-") || hasPrefix(key, "am-")) return "admanager";
    if (hasPrefix(key, "pg-")) return "pangle";
    return nullptr;
}

// The class-table key of an order key: the network's prefix, in this order, else the whole key.
std::string classTableKey(std::string_view key) {
    using platform::text::hasPrefix;
    // One table key can serve several prefixes: "ma-b-1" and "mx-b-1" both give "max". Since the
    // prefixes end in a dash, "am1-" cannot be taken for "am-".
    static const std::vector<std::pair<std::vector<const char*>, const char*>> prefixes{
        {{"am1-"}, "am1"},         {{"ad_m-", "am-"}, "ad_m"}, {{"pg-"}, "pg"},  {{"fan-"}, "fan"},
        {{"vk-"}, "vk"},           {{"in_m-", "in-"}, "in_m"}, {{"ma-", "mx-"}, "max"},
    };
    for (const auto& [starts, tableKey] : prefixes) {
        for (const char* start : starts) {
            if (hasPrefix(key, start)) return tableKey;
        }
    }
    // A key such as "a-b-1" matches no prefix and is looked up in the class table whole.
    return std::string(key);
}

// Walks nested dictionaries one key at a time and returns a copy of the text at the end. A missing
// key, a step into something that is no dictionary, or a final value that is no text gives an
// empty optional.
std::optional<std::string> textAt(const std::optional<platform::Dict>& table, std::initializer_list<std::string_view> path) {
    if (!table) return std::nullopt;
    const platform::Dict* level = &*table;
    const platform::Value* value = nullptr;
    for (auto key : path) {
        if (!level) return std::nullopt;
        value = level->find(key);
        if (!value) return std::nullopt;
        // Null when the value is no dictionary. That is fine for the last key, whose value should
        // be text; with keys left, the next round returns empty.
        level = value->asDict();
    }
    const auto* text = value ? value->asString() : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

// The unit table's file depends on the id type at the time of the call: type 2 reads
// "app_ad_id_2". A later change of the type leaves the loaded table in use until this runs again.
void WVAdCommManager::initAppAdIdDic() {
    const std::string name = platform::format("app_ad_id_%ld", {getAppAdsIDType()});
    appAdIdDic_ = tableOf(WVAdsUtils::bundleNamed(kAdUnitBundle), name);
    appAdClassDic_ = tableOf(WVAdsUtils::bundleNamed(kAdClassBundle), "app_ad_class");
}

std::optional<std::string> WVAdCommManager::getAdsBundleID() const { return textAt(appAdIdDic_, {"bundle_id"}); }

// An absent placement or order key gives an empty string, while a lookup that finds nothing gives
// an empty optional; callers can tell the two apart.
std::optional<std::string> WVAdCommManager::getAdUnitId(std::optional<std::string_view> placementKey, int64_t adType,
                                                        std::optional<std::string_view> orderKey) const {
    if (!placementKey || !orderKey) return std::string();
    const std::string_view key = *orderKey;
    // For the two native types the key "s" is its own unit id and needs no table.
    if ((adType == WVAdTypeNative || adType == WVAdTypeNativeBanner) && key == "s") return std::string("s");
    if (getDebugMode() && !getTestIDDisable()) {
        // In debug mode "a-n-1" splits into "a", "n" and "1": the prefix picks column "admob" and
        // "n" picks the native type. A key without a dash, an unlisted network or an unknown type
        // code falls through to the regular units below.
        const auto parts = keyParts(key);
        if (parts.size() >= 2) {
            // The test unit follows the key's own type code, not the type asked with.
            const int64_t type = getAdtypeWithString(parts[1]);
            const char* column = testUnitColumn(key);
            const bool known = type == WVAdTypeBanner || type == WVAdTypeNative || type == WVAdTypeInterstitial ||
                               type == WVAdTypeRewardedVideo || type == WVAdTypeNativeBanner || type == WVAdTypeAppOpen;
            if (column && known) {
                auto unit = textAt(appAdIdDic_, {kTestUnitsKey, column, std::to_string(type)});
                WVAdsDebugLog("test unit %@ for %@", {unit.value_or(""), key});
                // Returned even when the table has no such test unit, so a debug run does not slip
                // over to the regular unit of that key.
                return unit;
            }
        }
    }
    auto category = getAdsCategoryWithAdsType(adType);
    if (!category) return std::nullopt;
    // Path of the regular unit: category, placement, then the whole order key. Banner and native
    // banner share the category "banner" here.
    return textAt(appAdIdDic_, {*category, *placementKey, key});
}

// Looks up by category and network, without the placement. The categories are not those of
// getAdsCategoryWithAdsType: a native banner is "native_banner" here but "banner" for unit ids.
std::optional<std::string> WVAdCommManager::getAdClassNameWithAdType(int64_t adType,
                                                                     std::optional<std::string_view> orderKey) const {
    if (!orderKey) return std::string();
    const std::string_view key = *orderKey;
    const char* category = nullptr;
    switch (adType) {
        case WVAdTypeBanner: {
            // A banner request may be served by a native ad, and the key's second part tells:
            // "am-n-1" takes its class from "native_banner", "am-b-1" from "banner". A key of one
            // part counts as a plain banner.
            const auto parts = keyParts(key);
            const int64_t type = parts.size() < 2 ? WVAdTypeUnknown : getAdtypeWithString(parts[1]);
            category = type == WVAdTypeNative || type == WVAdTypeNativeBanner ? "native_banner" : "banner";
            break;
        }
        case WVAdTypeNative: category = "native"; break;
        case WVAdTypeInterstitial: category = "interstitial"; break;
        case WVAdTypeRewardedVideo: category = "rewarded"; break;
        case WVAdTypeNativeBanner: category = "native_banner"; break;
        case WVAdTypeAppOpen: category = "OpenAd"; break;
        // Other types have no classes and give an empty optional; an absent order key gave an
        // empty string above.
        default: return std::nullopt;
    }
    auto name = textAt(appAdClassDic_, {category, classTableKey(key)});
    WVAdsDebugLog("class %@ for %@", {name.value_or(""), key});
    return name;
}
