#include "platform/foundation/Bundle.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringTable.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

struct Registry {
    std::mutex mutex;
    std::string mainPath;
    std::shared_ptr<Bundle> main;
    std::unordered_map<std::string, std::shared_ptr<Bundle>> byPath;
    // None: the user's preferred languages.
    std::optional<std::vector<std::string>> preferred;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Bumped when the preferred localizations change, so every bundle reads its tables again.
std::atomic<uint64_t> gLocalizationGeneration{1};

std::string normalized(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) p = path;
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string defaultMainPath() {
    if (const char* dir = std::getenv("VESK_BUNDLE_DIR"); dir && *dir) return dir;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "bundle";
    return (exe.parent_path() / "bundle").string();
}

// The language part of a code: "pt-BR" → "pt", "zh_Hans" → "zh".
std::string languagePart(const std::string& code) { return code.substr(0, code.find_first_of("-_")); }

}  // namespace

Bundle::Bundle(std::string path) : path_(std::move(path)) {}
Bundle::~Bundle() = default;

std::shared_ptr<Bundle> Bundle::main() {
    auto& r = registry();
    std::string path;
    {
        std::lock_guard lock(r.mutex);
        if (r.main) return r.main;
        path = r.mainPath.empty() ? defaultMainPath() : r.mainPath;
    }
    // The main bundle exists even when its folder does not: it then finds no resources.
    auto bundle = withPath(path);
    std::lock_guard lock(r.mutex);
    if (!r.main) r.main = bundle ? bundle : std::make_shared<Bundle>(normalized(path));
    return r.main;
}

void Bundle::setMainPath(const std::string& path) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.mainPath = path;
    r.main.reset();
}

std::shared_ptr<Bundle> Bundle::withPath(const std::string& path) {
    if (path.empty() || !FileManager::isDirectory(path)) return nullptr;
    std::string key = normalized(path);
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto& slot = r.byPath[key];
    if (!slot) slot = std::make_shared<Bundle>(key);
    return slot;
}

std::optional<std::string> Bundle::preferredLocalizationFolder() const {
    auto available = localizations();
    if (available.empty()) return std::nullopt;
    auto has = [&](const std::string& name) {
        for (const auto& a : available) {
            if (a == name) return true;
        }
        return false;
    };
    for (const auto& language : preferredLocalizations()) {
        if (has(language)) return language;
        std::string part = languagePart(language);
        if (has(part)) return part;
    }
    if (has("en")) return std::string("en");
    return std::nullopt;
}

std::optional<std::string> Bundle::pathForResource(std::string_view name, std::string_view type,
                                                   std::string_view directory) const {
    if (name.empty()) return std::nullopt;
    std::string file(name);
    if (!type.empty()) {
        if (type.front() != '.') file += '.';
        file += type;
    }
    fs::path base(path_);
    if (!directory.empty()) base /= std::string(directory);
    fs::path candidate = base / file;
    if (FileManager::exists(candidate.string())) return candidate.string();
    if (auto folder = preferredLocalizationFolder()) {
        fs::path localized = base / (*folder + ".lproj") / file;
        if (FileManager::exists(localized.string())) return localized.string();
    }
    return std::nullopt;
}

std::shared_ptr<Bundle> Bundle::bundleNamed(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto endsWith = [&](std::string_view suffix) {
        return name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
    };
    std::optional<std::string> found;
    if (endsWith(".bundle") || endsWith(".framework")) {
        found = pathForResource(name);
    } else {
        found = pathForResource(name, "bundle");
        if (!found) found = pathForResource(name, "framework");
    }
    return found ? withPath(*found) : nullptr;
}

std::vector<std::string> Bundle::localizations() const {
    std::vector<std::string> out;
    auto names = FileManager::contentsOfDirectory(path_);
    if (!names) return out;
    for (const auto& n : *names) {
        constexpr std::string_view ext = ".lproj";
        if (n.size() > ext.size() && n.compare(n.size() - ext.size(), ext.size(), ext) == 0 &&
            FileManager::isDirectory((fs::path(path_) / n).string())) {
            out.push_back(n.substr(0, n.size() - ext.size()));
        }
    }
    return out;
}

const Dict& Bundle::infoDictionary() const {
    std::lock_guard lock(mutex_);
    if (infoLoaded_) return info_;
    infoLoaded_ = true;
    std::string plist = (fs::path(path_) / "Info.plist").string();
    std::string json = (fs::path(path_) / "Info.json").string();
    std::string error;
    std::optional<Dict> info;
    if (FileManager::isFile(plist)) {
        info = PropertyList::readDictFile(plist, &error);
        if (!info) Log::error("bundle: " + plist + " gives no Info values: " + error);
    } else if (auto text = FileManager::readText(json)) {
        info = Json::dictFromText(*text, &error);
        if (!info)
            Log::error("bundle: " + json + " gives no Info values: " + (error.empty() ? "not an object" : error));
    }
    if (info) info_ = std::move(*info);
    return info_;
}

const Value& Bundle::infoValue(std::string_view key) const { return infoDictionary().get(key); }

std::string Bundle::displayName() const { return infoValue("CFBundleDisplayName").stringValue(); }
std::string Bundle::shortVersion() const { return infoValue("CFBundleShortVersionString").stringValue(); }
std::string Bundle::version() const { return infoValue("CFBundleVersion").stringValue(); }
std::string Bundle::identifier() const { return infoValue("CFBundleIdentifier").stringValue(); }

std::string Bundle::iconName() const {
    return infoValue("CFBundleIcons")["CFBundlePrimaryIcon"]["CFBundleIconName"].stringValue();
}

std::shared_ptr<const StringTable> Bundle::table(const std::string& name) const {
    {
        std::lock_guard lock(mutex_);
        uint64_t generation = gLocalizationGeneration.load();
        if (tablesGeneration_ != generation) {
            tables_.clear();
            tablesGeneration_ = generation;
        }
        if (auto it = tables_.find(name); it != tables_.end()) return it->second;
    }
    // Read outside the lock; two threads may both read a table, and the first one stored wins.
    std::shared_ptr<const StringTable> loaded;
    std::string file = name + ".strings";
    std::vector<fs::path> candidates;
    if (auto folder = preferredLocalizationFolder())
        candidates.push_back(fs::path(path_) / (*folder + ".lproj") / file);
    candidates.push_back(fs::path(path_) / file);
    for (const auto& candidate : candidates) {
        if (auto t = StringTable::load(candidate.string())) {
            loaded = std::make_shared<const StringTable>(std::move(*t));
            break;
        }
    }
    std::lock_guard lock(mutex_);
    auto [it, inserted] = tables_.emplace(name, loaded);
    return it->second;
}

std::string Bundle::localizedStringForKey(std::string_view key, std::string_view value, std::string_view table) const {
    auto t = this->table(table.empty() ? std::string("Localizable") : std::string(table));
    if (t) {
        if (const std::string* text = t->find(key)) return *text;
    }
    return std::string(value.empty() ? key : value);
}

void Bundle::reloadStringTables() {
    std::lock_guard lock(mutex_);
    tables_.clear();
}

void Bundle::setPreferredLocalizations(std::vector<std::string> languages) {
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        r.preferred = std::move(languages);
    }
    ++gLocalizationGeneration;
}

std::vector<std::string> Bundle::preferredLocalizations() {
    auto& r = registry();
    {
        std::lock_guard lock(r.mutex);
        if (r.preferred) return *r.preferred;
    }
    return Locale::preferredLanguages();
}

void Bundle::resetForTesting() {
    auto& r = registry();
    {
        std::lock_guard lock(r.mutex);
        r.mainPath.clear();
        r.main.reset();
        r.byPath.clear();
        r.preferred.reset();
    }
    ++gLocalizationGeneration;
}

}  // namespace platform
