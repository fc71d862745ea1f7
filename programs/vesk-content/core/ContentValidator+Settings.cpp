/*
 * Checks the package's settings against fixed expectations: the empty user row, the remote-config
 * defaults, the app information, the ad tables and the cipher settings. The lists in the anonymous
 * namespace are the expected side, and the three validator methods compare the package with them.
 * Each method takes its input from the shared Context and reports through its out, and none of
 * them calls another or needs another to have run. A method leaves early only when its input is
 * absent or has a shape the later steps could not read; otherwise it goes on, so that one run
 * shows many findings.
 */
#include <algorithm>
#include <cctype>

#include "app/Tool/VeskProtectedData.h"
#include "platform/foundation/Base64.h"
#include "programs/vesk-content/core/ContentConstants.h"
#include "programs/vesk-content/core/ContentValidator.h"

using platform::Dict;
using platform::Value;

namespace veskcontent {
namespace {

// Integer and Boolean are separate kinds on purpose: vungle_switch is an Integer and
// ios_sync_tip_show a Boolean, so a true given for the first is the wrong kind.
enum class Kind { Text, Integer, Boolean };

// The key points at a string literal of the static list below, so it needs no owner.
struct Expected {
    const char* key;
    Kind kind;
};

bool isKind(const Value& v, Kind kind) {
    switch (kind) {
        case Kind::Text:
            return v.isString();
        case Kind::Integer:
            return v.isInteger();
        case Kind::Boolean:
            return v.isBool();
    }
    // Reached only by a value that is no named Kind; without it such a value would run off the end
    // of the function.
    return false;
}

// The list is built on the first call and then shared, so iterators from separate calls belong to
// the same vector, which checkConfiguration relies on. Keys match by exact spelling, and both
// endings _ios and _iOS occur: class_cover_show_ios would be reported as unknown.
const std::vector<Expected>& remoteConfigKeys() {
    static const std::vector<Expected> keys = {
        {"ad_config_ios", Kind::Text},
        {"ad_config_rate_ios", Kind::Text},
        {"interstital_loading_time_config_ios", Kind::Text},
        {"fan_native_ad_config_ios", Kind::Text},
        {"fan_no_click_area_ios", Kind::Text},
        {"click_time_config_ios", Kind::Integer},
        {"open_bidding_ios", Kind::Integer},
        {"vungle_switch", Kind::Integer},
        {"att_switch_ios", Kind::Integer},
        {"att_review_ios", Kind::Integer},
        {"att_review_forlose_ios", Kind::Integer},
        {"app_ad_id_version_ios", Kind::Integer},
        {"reward_preload_time_iOS", Kind::Integer},
        {"workout_company_server_iOS", Kind::Integer},
        {"class_cover_show_iOS", Kind::Integer},
        {"adjust_firstweekday_iOS", Kind::Integer},
        {"ios_sync_tip_show", Kind::Boolean},
    };
    return keys;
}

// The class names that app_ad_class may use. A new adapter has to be added here, or a package that
// names it fails with an error. Spellings such as "Interstital" are compared as they stand, so
// changing one here rejects tables that keep it.
const std::set<std::string>& adapterClasses() {
    static const std::set<std::string> names = {"WVAdmobBanner",
                                                "WVAdmobInterstital",
                                                "WVAdmobRewardedVideo",
                                                "WVAdmobAppOpen",
                                                "WVAdmobNative",
                                                "WVAdmanagerBanner",
                                                "WVAdmanagerInterstital",
                                                "WVAdmanagerRewardedVideo",
                                                "WVAdmanagerAppOpen",
                                                "WVAdmanagerNative",
                                                "WVFanBanner",
                                                "WVFanInterstital",
                                                "WVFanRewardedVideo",
                                                "WVFanNative",
                                                "WVFanBannerNative",
                                                "WVInMobiBanner",
                                                "WVInMobiInterstital",
                                                "WVInMobiRewardedVideo",
                                                "WVInMobiNative",
                                                "WVMaxBanner",
                                                "WVMaxInterstital",
                                                "WVMaxRewardedVideo",
                                                "WVMaxAppOpen",
                                                "WVMaxNative",
                                                "WVPangleBanner",
                                                "WVPangleInterstital",
                                                "WVPangleRewardedVideo",
                                                "WVPangleAppOpen",
                                                "WVPangleNative",
                                                "WVVKInterstital",
                                                "WVVKRewardedVideo",
                                                "WVVKNative",
                                                "WVVungleInterstital",
                                                "WVVungleRewardedVideo",
                                                "WVSelfNative"};
    return names;
}

// The order keys of the built-in waterfalls, by the class-table category they are looked up in.
const std::vector<std::pair<std::string, std::vector<std::string>>>& defaultOrderKeys() {
    // Keys count per category: "vk" needs a class under interstitial, native and rewarded but not
    // under banner, and "f-n-h" needs one under both native_banner and native.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> keys = {
        {"interstitial", {"a-i-h", "f-i-h", "a-i-r", "vk"}},
        {"banner", {"a-b-h", "f-b-h", "a-b-r"}},
        {"native_banner", {"a-n-h", "f-n-h"}},
        {"native", {"f-n-h", "a-n-h", "a-n-r", "vk", "s"}},
        {"rewarded", {"a-v-r", "vk"}},
        {"OpenAd", {"a-s-h", "a-s-m", "a-s-r"}},
    };
    return keys;
}

}  // namespace

// Runs from the file to the field list and then back: forbidden and unknown keys first, then
// missing or misshapen fields, and last three starting values. The early return protects the later
// steps, which dereference the profile.
void ContentValidator::checkProfile(Context& c) {
    const Dict* profile = c.package.userInfo.asDict();
    if (!profile) {
        c.out.error("profile.shape", "user_info_empty.json is a JSON object of the user row's fields");
        return;
    }
    for (const char* key : {"birthDate", "firstGuideSettingsInfo"}) {
        if (profile->contains(key)) {
            c.out.error("profile.key", std::string("user_info_empty.json must not hold \"") + key +
                                           "\" (the row's JSON form leaves out birthDate and names the snapshot "
                                           "\"fistGuideSettingsInfo\")");
        }
    }
    const auto& fields = profileFields();
    for (const auto& [key, value] : *profile) {
        // The two forbidden keys are left out here because the loop above has already reported
        // them as errors; otherwise they would also get a warning as unknown fields.
        if (std::find(fields.begin(), fields.end(), key) == fields.end() && key != "birthDate" &&
            key != "firstGuideSettingsInfo") {
            c.out.warning("profile.key", "user_info_empty.json holds the unknown field \"" + key + "\"");
        }
    }
    for (const auto& field : fields) {
        const Value* value = profile->find(field);
        if (!value) {
            // Fields that setters create may be absent without a finding. Any other absent field
            // is an error, and both cases skip the shape tests, which need a value.
            if (!profileFieldsMadeBySetters().count(field)) {
                c.out.error("profile.missing-field",
                            "user_info_empty.json has no \"" + field +
                                "\"; setters change nothing while the field's object is missing");
            }
            continue;
        }
        // These two fields are bare arrays without the value and updateTime wrapper, so they must
        // leave the loop before the object test, which would reject them.
        if (field == "weightInfos" || field == "recentExerciseList") {
            if (!value->isArray()) c.out.error("profile.shape", "\"" + field + "\" is an array");
            continue;
        }
        // The order matters: isDict guards the dereference of asDict. For "value" only its
        // presence is tested, while updateTime must be an integer, so a text "0" fails.
        if (!value->isDict() || !value->asDict()->contains("value") || !(*value)["updateTime"].isInteger()) {
            c.out.error("profile.shape", "\"" + field + "\" is {\"value\": …, \"updateTime\": 0}");
            continue;
        }
        if ((*value)["updateTime"].integerValue() != 0) {
            c.out.error("profile.update-time", "\"" + field + "\" has updateTime " +
                                                   (*value)["updateTime"].stringValue() +
                                                   "; a fresh install must never win over restored data: use 0");
        }
    }
    // Warns only when the stored value is a number other than the wanted one. An absent or
    // non-numeric value passes here. With weightUnit, 1 gives nothing and 0 gives a warning.
    auto expect = [&](const char* field, int64_t wanted, const char* why) {
        const Value& v = (*profile).get(field)["value"];
        if (v.isNumber() && v.integerValue() != wanted) {
            c.out.warning("profile.value",
                          std::string("\"") + field + "\" starts at " + std::to_string(wanted) + ": " + why);
        }
    };
    expect("userGuideGoalInfo", -1, "no goal chosen yet");
    // The two units belong together although their numbers differ: 1 is kilograms and 0 is
    // centimetres. Change them as a pair.
    expect("weightUnit", 1, "the first run stores kilograms");
    expect("heightUnit", 0, "centimetres go with kilograms");
}

// Works through separate sections, and a failure in one does not stop the next. The ad-unit tables
// say which unit ids a placement has, and the class table says which adapter class serves an order
// key.
void ContentValidator::checkConfiguration(Context& c) {
    if (const Dict* defaults = c.package.remoteConfigDefaults.asDict()) {
        for (const auto& [key, value] : *defaults) {
            // The capture gives the structured binding a name of its own, since capturing a
            // binding directly is not allowed before C++20. Comparing a std::string with the char
            // pointer compares the text, not the address.
            auto it = std::find_if(remoteConfigKeys().begin(), remoteConfigKeys().end(),
                                   [&k = key](const Expected& e) { return k == e.key; });
            if (it == remoteConfigKeys().end()) {
                // An unknown key is only a warning, while a known key with the wrong kind is an
                // error.
                c.out.warning("config.remote-key", "RemoteConfigDefaults holds the unknown key " + key);
            } else if (!isKind(value, it->kind)) {
                c.out.error("config.remote-type", "RemoteConfigDefaults: " + key + " has the wrong kind of value");
            }
        }
        if (defaults->get("open_bidding_ios").integerValue() != 0) {
            c.out.error("config.remote-value", "open_bidding_ios must stay 0: the app has no bid endpoint");
        }
        // The number selects one of the packed ad-unit tables: with tables 0, 1 and 2 packed, a 3
        // is reported.
        int64_t table = defaults->get("app_ad_id_version_ios").integerValue();
        if (!c.package.adUnitTables.count(static_cast<int>(table))) {
            c.out.error("config.remote-value", "app_ad_id_version_ios names the ad-unit table " +
                                                   std::to_string(table) + ", which is not packed");
        }
    } else {
        c.out.error("config.shape", "RemoteConfigDefaults is a dictionary");
    }

    const Value& sdk = c.package.sdkConfig;
    // Only the kind is tested, so an empty text passes here, unlike the Info keys below.
    if (!sdk["promotion_url"].isString() || !sdk["app_domain"].isString()) {
        c.out.error("config.sdk", "app_sdk_config needs the texts promotion_url and app_domain");
    }

    const Value& info = c.package.info;
    for (const char* key :
         {"CFBundleDisplayName", "CFBundleShortVersionString", "CFBundleVersion", "CFBundleIdentifier"}) {
        if (info[key].stringValue().empty()) c.out.error("config.info", std::string("Info has no ") + key);
    }
    if (info["CFBundleDisplayName"].stringValue() != "Vesk") {
        c.out.warning("config.info", "CFBundleDisplayName is \"Vesk\", the name the feedback mail writes too");
    }
    if (!info["CFBundleIcons"]["CFBundlePrimaryIcon"]["CFBundleIconName"].isString()) {
        c.out.error("config.info", "Info needs CFBundleIcons → CFBundlePrimaryIcon → CFBundleIconName");
    }

    // Tables 0, 1 and 2 are required whichever one app_ad_id_version_ios selects.
    for (int n = 0; n < 3; ++n) {
        auto it = c.package.adUnitTables.find(n);
        std::string name = "app_ad_id_" + std::to_string(n);
        if (it == c.package.adUnitTables.end() || !it->second.isDict()) {
            c.out.error("config.ad-units", name + " is missing");
            continue;
        }
        const Value& table = it->second;
        for (const char* key : {"bundle_id", "pangle_application_id", "fan_app_id", "inmobi_account_id", "max_sdk_key",
                                "vungle_app_id"}) {
            if (!table[key].isString()) c.out.error("config.ad-units", name + " has no application id " + key);
        }
        // The published test units of the debug mode: per network column, one unit text per ad type.
        for (const char* column : {"admob", "admanager", "pangle"}) {
            // Three columns with six types make 18 test units per table; type 4 is not asked for.
            for (const char* type : {"0", "1", "2", "3", "5", "6"}) {
                if (!table["test_units"][column][type].isString()) {
                    c.out.error("config.ad-units", name + " has no test unit " + column + "/" + type);
                }
            }
        }
        for (const char* category : {"banner", "native", "interstitial", "rewarded", "OpenAd"}) {
            const Dict* placements = table[category].asDict();
            if (!placements) {
                c.out.error("config.ad-units", name + " has no category " + category);
                continue;
            }
            // The nesting is category, placement, order key, unit id. A placement without order
            // keys passes, because all_of is true for an empty range; a placement that is no
            // dictionary fails.
            for (const auto& [placement, keys] : *placements) {
                const Dict* units = keys.asDict();
                bool ok = units != nullptr;
                if (units) {
                    ok = std::all_of(units->begin(), units->end(), [](const auto& kv) { return kv.second.isString(); });
                }
                if (!ok) c.out.error("config.ad-units", name + ": " + placement + " maps order keys to unit-id texts");
            }
        }
        // The loop above judges the placements that are there; this one demands certain placements
        // by name. OpenAd has no required placement.
        for (const auto& [category, placement] :
             std::vector<std::pair<const char*, const char*>>{{"banner", "B_HISTORY"},
                                                              {"banner", "allbanner"},
                                                              {"native", "B_N_REST"},
                                                              {"interstitial", "I_FINISH"},
                                                              {"rewarded", "allReward"}}) {
            if (!table[category][placement].isDict()) {
                c.out.error("config.ad-units", name + " has no placement " + category + "/" + placement);
            }
        }
    }

    const Value& classes = c.package.adClassTable;
    // Only the categories of defaultOrderKeys() are visited, and each is checked both ways: the
    // class names it holds must be known, and the order keys it needs must be present.
    for (const auto& [category, keys] : defaultOrderKeys()) {
        const Dict* table = classes[category].asDict();
        if (!table) {
            c.out.error("config.ad-classes", "app_ad_class has no category " + category);
            continue;
        }
        for (const auto& [key, name] : *table) {
            if (!adapterClasses().count(name.stringValue())) {
                c.out.error("config.ad-classes",
                            "app_ad_class: " + category + "/" + key + " names the unknown class " + name.stringValue());
            }
        }
        // Example: a native_banner table holding only "a-n-h" gives one error, for "f-n-h".
        for (const auto& key : keys) {
            if (!table->contains(key)) {
                c.out.error("config.ad-classes", "app_ad_class: the order key " + key + " has no class in " + category);
            }
        }
    }
}

// Compares the settings read from the config with those compiled into this tool. Without the facts
// there is nothing to compare, and the method ends without a finding.
void ContentValidator::checkCipher(Context& c) {
    if (!c.facts.available) return;
    // Counts characters, not decoded bytes, so a key spelled with 32 hexadecimal digits fails. The
    // cast is needed because isxdigit is undefined for negative char values.
    auto isHex16 = [](const std::string& s) {
        return s.size() == 16 &&
               std::all_of(s.begin(), s.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
    };
    if (!isHex16(c.facts.cipherKey) || !isHex16(c.facts.cipherIv)) {
        c.out.error("cipher.key", "config/cipher.json: key and iv are texts of 16 hexadecimal characters");
    }
    const auto& table = c.facts.cipherTable;
    // The return keeps the loop below in bounds, since it reads the built-in table at the same
    // index.
    if (table.size() != VeskProtectedData::kTableSize) {
        c.out.error("cipher.table-range", "config/cipher.json: the descrambler table holds 6 values");
        return;
    }
    bool matchesBuild = true;
    for (size_t i = 0; i < table.size(); ++i) {
        int64_t t = table[i];
        // Two limits apply: 0 and 0x400 are errors, 0x300 is a warning, and 0x250 passes.
        if (t <= 0 || t >= 0x400) {
            c.out.error("cipher.table-range", "config/cipher.json: table value " + std::to_string(t) +
                                                  " must lie above 0 and below 0x400, or scrambled text breaks UTF-8");
        } else if (t < 0x250 || t > 0x2FF) {
            c.out.warning("cipher.table-letters", "config/cipher.json: table value " + std::to_string(t) +
                                                      " lies outside U+0250–U+02FF and may occur in the texts");
        }
        // Once false, the flag stays false. A value outside the range is compared as well, so it
        // can lead to both reports.
        matchesBuild = matchesBuild && t == VeskProtectedData::descramblerTable()[i];
    }
    // The text itself does not matter. Encrypting it once with the config's key and iv and once
    // with the built-in ones shows a difference without reading the built-in values.
    std::string probe = "vesk-content";
    auto mine = VeskProtectedData::AES128operation(VeskProtectedData::kEncipher, platform::Data::fromString(probe),
                                                   c.facts.cipherKey, c.facts.cipherIv);
    // The test of mine must come before its dereference, and a failed encryption thereby counts as
    // a difference. Table, key and iv share this one flag, so the error does not tell which of
    // them differs.
    matchesBuild =
        matchesBuild && mine && platform::Base64::encode(*mine) == VeskProtectedData::ivu_encryptWithAES(probe);
    if (!matchesBuild) {
        c.out.error("cipher.stale-build",
                    "config/cipher.json differs from the settings this tool was built with; "
                    "build again so that the app and the package agree");
    }
}

}  // namespace veskcontent
