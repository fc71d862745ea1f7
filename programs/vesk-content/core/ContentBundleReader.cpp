#include "programs/vesk-content/core/ContentBundleReader.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/Tool/VeskProtectedData.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ZipArchive.h"
#include "programs/vesk-content/core/ContentConstants.h"
#include "programs/vesk-content/core/ContentStrings.h"

namespace fs = std::filesystem;
using platform::Array;
using platform::Dict;
using platform::FileManager;
using platform::Json;
using platform::Value;

namespace veskcontent {
namespace {

// A scratch folder removed when the read ends.
class ScratchFolder {
public:
    ScratchFolder() {
        path_ = FileManager::makeTemporaryDirectory(fs::temp_directory_path().string(), "vesk-content-").value_or("");
    }
    ~ScratchFolder() {
        if (!path_.empty()) FileManager::removeItem(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::vector<std::string> sortedNames(const std::string& folder) {
    auto names = FileManager::contentsOfDirectory(folder).value_or(std::vector<std::string>{});
    std::sort(names.begin(), names.end());
    return names;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Unzips an archive of the bundle into destination; false (reported) when it is missing or refused.
bool unzipInto(const std::string& bundle, const std::string& archive, const std::string& destination,
               ContentDiagnostics& diagnostics) {
    std::string path = bundle + "/" + archive;
    if (!FileManager::isFile(path)) {
        diagnostics.error("bundle.missing-file", archive + " is missing");
        return false;
    }
    std::string error;
    if (!platform::ZipArchive::unzip(path, destination, &error)) {
        diagnostics.error("bundle.archive", archive + ": " + error);
        return false;
    }
    return true;
}

std::optional<Value> parseJson(const std::string& text, const std::string& where, ContentDiagnostics& diagnostics) {
    std::string error;
    auto value = Json::parse(text, &error);
    if (!value) diagnostics.error("bundle.json", where + ": " + error);
    return value;
}

Value jsonFile(const std::string& bundle, const std::string& name, ContentDiagnostics& diagnostics) {
    auto text = FileManager::readText(bundle + "/" + name);
    if (!text) {
        diagnostics.error("bundle.missing-file", name + " is missing");
        return Value();
    }
    return parseJson(*text, name, diagnostics).value_or(Value());
}

Value plistFile(const std::string& bundle, const std::string& name, ContentDiagnostics& diagnostics) {
    std::string path = bundle + "/" + name;
    if (!FileManager::isFile(path)) {
        diagnostics.error("bundle.missing-file", name + " is missing");
        return Value();
    }
    std::string error;
    auto value = platform::PropertyList::readFile(path, &error);
    if (!value) diagnostics.error("bundle.plist", name + ": " + error);
    return value.value_or(Value());
}

void readCatalogues(const std::string& bundle, const std::string& caches, ContentPackage& package,
                    ContentDiagnostics& diagnostics) {
    std::string archive = std::string(kCatalogueArchive) + ".zip";
    if (!unzipInto(bundle, archive, caches, diagnostics)) return;
    auto top = sortedNames(caches);
    if (top != std::vector<std::string>{kCatalogueArchive}) {
        diagnostics.error("zip.wrapper", archive + " must hold the one folder \"" + kCatalogueArchive +
                                             "\" at its top, the language files inside it");
    }
    std::string folder = caches + "/" + kCatalogueArchive;
    std::set<std::string> expected;
    for (const auto& language : languages()) {
        expected.insert(language.actionFile);
        std::string path = folder + "/" + language.actionFile;
        if (!FileManager::isFile(path)) {
            diagnostics.error(
                "catalogue.missing-language",
                archive + " has no file \"" + std::string(kCatalogueArchive) + "/" + language.actionFile + "\"");
            continue;
        }
        auto text = VeskProtectedData::readScrambledFile(path);
        if (!text) {
            diagnostics.error("catalogue.not-utf8", language.actionFile + ": the scrambled text is not UTF-8");
            continue;
        }
        auto value = parseJson(*text, std::string(kCatalogueArchive) + "/" + language.actionFile, diagnostics);
        if (value && !value->isArray()) {
            diagnostics.error("catalogue.shape", language.actionFile + ": the catalogue is a JSON array of entries");
        }
        if (value && value->isArray()) package.catalogues[language.actionFile] = *value->asArray();
    }
    for (const auto& name : sortedNames(folder)) {
        if (!expected.count(name))
            diagnostics.warning("zip.unexpected-entry", archive + " holds the unknown file " + name);
    }
}

void readRecipes(const std::string& bundle, const std::string& caches, ContentPackage& package,
                 ContentDiagnostics& diagnostics) {
    std::string archive = std::string(kRecipeArchive) + ".zip";
    std::string folder = caches + "/" + kRecipeArchive;
    if (!unzipInto(bundle, archive, folder, diagnostics)) return;
    std::set<std::string> expected;
    for (const auto& language : languages()) expected.insert(language.recipeFolder);
    for (const auto& name : sortedNames(folder)) {
        if (!expected.count(name)) {
            diagnostics.error("zip.wrapper", archive + " holds \"" + name +
                                                 "\" at its top; the language folders themselves belong there");
        }
    }
    for (const auto& language : languages()) {
        std::string path = folder + "/" + language.recipeFolder + "/data";
        if (!FileManager::isFile(path)) {
            diagnostics.error("recipes.missing-folder",
                              archive + " has no file \"" + language.recipeFolder + "/data\"");
            continue;
        }
        auto text = VeskProtectedData::readScrambledFile(path);
        if (!text) {
            diagnostics.error("recipes.not-utf8", language.recipeFolder + "/data: the scrambled text is not UTF-8");
            continue;
        }
        auto value = parseJson(*text, language.recipeFolder + "/data", diagnostics);
        if (!value) continue;
        const Array* entries = (*value)["maindata"].asArray();
        if (!entries) {
            diagnostics.error("recipes.shape", language.recipeFolder + "/data: an object with the array \"maindata\"");
            continue;
        }
        package.recipes[language.recipeFolder] = *entries;
    }
}

bool isBase64Head(const platform::Data& data) {
    if (data.size() < VeskProtectedData::kHeadLength + 1) return true;
    return std::all_of(data.bytes.begin(), data.bytes.begin() + VeskProtectedData::kHeadLength, [](uint8_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
               c == '=';
    });
}

void readPictures(const std::string& bundle, const std::string& caches, ContentPackage& package,
                  ContentDiagnostics& diagnostics) {
    std::string archive = std::string(kImageArchive) + ".zip";
    if (!unzipInto(bundle, archive, caches, diagnostics)) return;
    auto top = sortedNames(caches);
    if (top != std::vector<std::string>{kImageArchive}) {
        diagnostics.error("zip.wrapper", archive + " must hold the one folder \"" + kImageArchive + "\" at its top");
        return;
    }
    std::string root = caches + "/" + kImageArchive;
    for (const auto& kind : sortedNames(root)) {
        if (kind != "Thumb" && kind != "HD") {
            diagnostics.error("images.layout", archive + " holds \"" + kind + "\"; only Thumb/ and HD/ belong there");
            continue;
        }
        for (const auto& name : sortedNames(root + "/" + kind)) {
            std::string entry = kind + "/" + name;
            if (endsWith(name, "jpg")) {
                diagnostics.error("images.jpg-name", entry +
                                                         ": a name ending in \"jpg\" makes the app delete every "
                                                         "exercise picture at start-up");
            }
            auto data = FileManager::readData(root + "/" + entry);
            if (!data) continue;
            if (!isBase64Head(*data)) {
                diagnostics.error("images.head", entry + ": the head is not 704 characters of one-line Base64");
            }
            auto plain = VeskProtectedData::decoded(*data);
            if (!plain) {
                diagnostics.error("images.head", entry + ": the protected head does not decode");
                continue;
            }
            package.pictures[entry] = std::move(*plain);
        }
    }
}

}  // namespace

ContentPackage ContentBundleReader::read(const std::string& folder, ContentDiagnostics& diagnostics) {
    ContentPackage package;
    if (!FileManager::isDirectory(folder)) {
        diagnostics.error("bundle.missing-file", "no bundle at " + folder);
        return package;
    }
    ScratchFolder scratch;
    std::string caches = scratch.path() + "/Caches";
    readCatalogues(folder, caches, package, diagnostics);
    readRecipes(folder, caches, package, diagnostics);
    readPictures(folder, caches + "-images", package, diagnostics);

    package.recipeIdMap = jsonFile(folder, "ActionRecipeId.json", diagnostics);
    package.stringTables = ContentStrings::readBundle(folder);
    package.indexMap = jsonFile(folder, "veskindexmap.json", diagnostics);
    package.equipments = jsonFile(folder, "equipments.json", diagnostics);
    for (const auto& file : planFiles()) {
        package.plans[file.resourceName] = jsonFile(folder, file.resourceName + ".json", diagnostics);
    }
    package.userInfo = jsonFile(folder, "user_info_empty.json", diagnostics);
    package.benchmarkRatios = plistFile(folder, "BenchmarkRMRatio.plist", diagnostics);
    package.typeRatios = plistFile(folder, "RMRatio.plist", diagnostics);
    package.remoteConfigDefaults = plistFile(folder, "RemoteConfigDefaults.plist", diagnostics);
    package.sdkConfig = plistFile(folder, "app_sdk_config.plist", diagnostics);
    package.info = plistFile(folder, "Info.plist", diagnostics);
    for (int n = 0;; ++n) {
        std::string name = std::string(kAdUnitBundle) + "/app_ad_id_" + std::to_string(n) + ".plist";
        if (!FileManager::isFile(folder + "/" + name)) {
            if (n == 0) diagnostics.error("bundle.missing-file", name + " is missing");
            break;
        }
        package.adUnitTables[n] = plistFile(folder, name, diagnostics);
    }
    package.adClassTable = plistFile(folder, std::string(kAdClassBundle) + "/app_ad_class.plist", diagnostics);
    return package;
}

}  // namespace veskcontent
