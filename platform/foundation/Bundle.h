#pragma once
// A read-only folder of resources (the platform's NSBundle): the app package, a named sub-bundle inside it
// (".bundle" or ".framework"), or one language folder (".lproj"). Resources are found by name and type, Info
// values come from the bundle's Info file, and texts from its ".strings" tables.
//
// Bundles are shared per path and safe to use from several threads; string tables are read once per bundle
// and table, and read again after reloadStringTables() or a change of the preferred localizations.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

class StringTable;

class Bundle {
public:
    // mainBundle. Its folder is the one given to setMainPath, else $VESK_BUNDLE_DIR, else the folder "bundle"
    // beside the running program.
    static std::shared_ptr<Bundle> main();
    static void setMainPath(const std::string& path);
    // bundleWithPath: the bundle at a folder; null when there is no folder there.
    static std::shared_ptr<Bundle> withPath(const std::string& path);

    const std::string& path() const { return path_; }

    // pathForResource:ofType:inDirectory: the path of name (with ".type" appended when type is given) in the
    // bundle's folder or directory below it, else in the folder of the preferred localization; none when absent.
    // With an empty type the name may carry its extension ("QNCamera.bundle").
    std::optional<std::string> pathForResource(std::string_view name, std::string_view type = {},
                                               std::string_view directory = {}) const;
    // A sub-bundle by name: the resource of that name with type "bundle", else "framework" (a name that already
    // ends in ".bundle" or ".framework" is taken as it is). Null when neither is there.
    std::shared_ptr<Bundle> bundleNamed(std::string_view name) const;
    // The language folders, as their names without ".lproj" ("en", "zh-Hans").
    std::vector<std::string> localizations() const;

    // The Info file: "Info.plist" (an XML property list), else "Info.json"; its root is a dictionary. Empty
    // when there is none or it is malformed (logged).
    const Dict& infoDictionary() const;
    // objectForInfoDictionaryKey: a null Value when absent.
    const Value& infoValue(std::string_view key) const;
    std::string displayName() const;   // "CFBundleDisplayName"
    std::string shortVersion() const;  // "CFBundleShortVersionString"
    std::string version() const;       // "CFBundleVersion"
    std::string identifier() const;    // "CFBundleIdentifier"
    // "CFBundleIcons" → "CFBundlePrimaryIcon" → "CFBundleIconName".
    std::string iconName() const;

    // localizedStringForKey:value:table: the text of key in table (default "Localizable") of the preferred
    // localization's folder, or of the bundle's own folder (a language bundle). A missing key gives value, or
    // the key itself when value is empty; a missing table behaves like an empty one.
    std::string localizedStringForKey(std::string_view key, std::string_view value = {},
                                      std::string_view table = {}) const;
    // Drops the tables read so far; the next lookup reads them again.
    void reloadStringTables();

    // The languages a bundle's lookups prefer, best first ("de", "zh-Hans"); the user's preferred languages
    // (Locale::preferredLanguages) until set. A language matches a folder of the same name or of its language
    // part ("pt-BR" → "pt"); "en" is the last resort.
    static void setPreferredLocalizations(std::vector<std::string> languages);
    static std::vector<std::string> preferredLocalizations();

    // Forgets every bundle, the main path and the preferred localizations.
    static void resetForTesting();

    explicit Bundle(std::string path);
    ~Bundle();

private:
    std::optional<std::string> preferredLocalizationFolder() const;
    std::shared_ptr<const StringTable> table(const std::string& name) const;

    std::string path_;
    mutable std::mutex mutex_;
    mutable bool infoLoaded_ = false;
    mutable Dict info_;
    mutable std::unordered_map<std::string, std::shared_ptr<const StringTable>> tables_;
    mutable uint64_t tablesGeneration_ = 0;
};

}  // namespace platform
