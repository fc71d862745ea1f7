#pragma once
// The package's data as the app reads it: every catalogue, recipe folder, table and property list as plain
// values, before scrambling, protecting and zipping (or after reading them back from a bundle). The validator
// checks this form, the packer writes it, and a round trip through a bundle must give it back unchanged.
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace veskcontent {

struct ContentPackage {
    std::map<std::string, platform::Array> catalogues;  // action file name → catalogue entries
    std::map<std::string, platform::Array> recipes;     // recipe folder → the "maindata" entries
    platform::Value recipeIdMap;                        // ActionRecipeId.json
    platform::Value indexMap;                           // veskindexmap.json
    platform::Value equipments;                         // equipments.json
    std::map<std::string, platform::Value> plans;       // resource name → plan data JSON
    platform::Value benchmarkRatios;                    // BenchmarkRMRatio.plist
    platform::Value typeRatios;                         // RMRatio.plist
    platform::Value userInfo;                           // user_info_empty.json
    platform::Value remoteConfigDefaults;               // RemoteConfigDefaults.plist
    platform::Value sdkConfig;                          // app_sdk_config.plist
    platform::Value info;                               // Info.plist
    std::map<int, platform::Value> adUnitTables;        // WVAdsLibBundle.bundle/app_ad_id_<n>.plist
    platform::Value adClassTable;                       // WVAdsLib.bundle/app_ad_class.plist
    // Exercise pictures, plain: "Thumb/<id>_thumb" and "HD/<id>_hd" → PNG or JPEG bytes.
    std::map<std::string, platform::Data> pictures;
    // String tables as written: "<folder>.lproj/<table>.strings" in the main bundle or "<X>.bundle/…" → bytes.
    std::map<std::string, std::string> stringTables;

    bool operator==(const ContentPackage&) const = default;
};

// Facts about the sources that the package itself does not carry, for the checks that need them.
struct ContentSourceFacts {
    bool available = false;
    // Types deliberately without a ratio row: exercises of these types log repetitions or time only.
    std::vector<std::string> repsOnlyTypes;
    // The descrambler table of the settings file, to compare with the one the tool was built with.
    std::vector<int64_t> cipherTable;
    std::string cipherKey;
    std::string cipherIv;
    // Optional neighbours: string tables by language folder ("en") and image names, when given.
    std::map<std::string, std::map<std::string, std::string>> localizable;
    bool hasImageNames = false;
    std::vector<std::string> imageNames;
};

}  // namespace veskcontent
