// The exercise catalogue of each language, its id maps, and the recipes.
#include <filesystem>
#include <mutex>

#include "app/Tool/VeskProtectedData.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataAccess.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/data/VeskLanguageModel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ObjectMapper.h"
#include "platform/foundation/ZipArchive.h"

namespace {

// Unzipping removes older versions first; two threads must not do that at once, or one would remove what
// the other has just unpacked.
std::mutex gUnzipMutex;

// The app's packaged archives (the catalogue, the recipes, the exercise pictures) unpack to a few MiB of
// files of some hundred KiB at most: anything far beyond is not one of them.
constexpr platform::ZipArchive::Limits kPackagedArchiveLimits{
    .maxEntrySize = uint64_t(16) << 20, .maxTotalSize = uint64_t(128) << 20, .maxEntries = 20000};

using vesk_data::join;

// Unzips a packaged archive into a folder of Caches once: when the folder is missing, removes every item of
// Caches whose name contains olderItems, then unpacks.
bool unzipOnce(const std::string& folder, const std::string& olderItems, const std::string& resource,
               const std::string& destination) {
    // The lock is taken before the folder is checked, so a thread that waited finds the folder
    // unpacked by the other and returns at once.
    std::lock_guard lock(gUnzipMutex);
    if (VeskFileManager::isDirectoryExsitWithPath(folder)) return true;
    // Matching is by part of the name, so olderItems must be the prefix shared by all versions and
    // must not occur in the name of any other item of Caches.
    VeskFileManager::removeFileAt(VeskFileManager::cachePath(), olderItems);
    auto archive = platform::Bundle::main()->pathForResource(resource, "zip");
    if (!archive) {
        platform::Log::error("VeskDataManager: the app package has no " + resource + ".zip");
        return false;
    }
    std::string error;
    if (!platform::ZipArchive::unzip(*archive, destination, kPackagedArchiveLimits, &error)) {
        platform::Log::error("VeskDataManager: cannot unzip " + resource + ": " + error);
        return false;
    }
    return true;
}

// The JSON value of a scrambled packaged file; none when it is missing or does not parse.
std::optional<platform::Value> readPackagedJson(const std::string& path) {
    auto text = VeskProtectedData::readScrambledFile(path);  // logs a missing file itself
    if (!text) return std::nullopt;
    std::string error;
    auto value = platform::Json::parse(*text, &error);
    if (!value) platform::Log::error("VeskDataManager: " + path + " is no JSON: " + error);
    return value;
}

}  // namespace

// The archive is unpacked into Caches itself, so its own top folder has to be the one
// exerciseDataFileFolderPath names. Otherwise the folder check would never pass, and each call
// would remove and unpack again. A new archive version therefore needs both names changed
// together.
bool VeskDataManager::unzipExerciseDataFile() {
    return unzipOnce(VeskFileManager::exerciseDataFileFolderPath(), "ios vesk_", "ios vesk_v1.4.9",
                     VeskFileManager::cachePath());
}

bool VeskDataManager::unzipExerciseImage() {
    // Unlike unzipOnce there is no folder check, so each call unpacks again. The shared lock keeps
    // that apart from a removal in Caches; it is not recursive, so this must not be called while
    // it is held.
    std::lock_guard lock(gUnzipMutex);
    auto archive = platform::Bundle::main()->pathForResource("ExerciseImage", "zip");
    if (!archive) {
        platform::Log::error("VeskDataManager: the app package has no ExerciseImage.zip");
        return false;
    }
    std::string error;
    if (!platform::ZipArchive::unzip(*archive, VeskFileManager::cachePath(), kPackagedArchiveLimits, &error)) {
        platform::Log::error("VeskDataManager: cannot unzip ExerciseImage: " + error);
        return false;
    }
    return true;
}

// Packaged exercises come first, then the user's own. When the packaged file cannot be read or is
// no array, the list is empty and the user's exercises are left out too.
std::vector<std::shared_ptr<VeskActionDetailModel>> VeskDataManager::getExercisesWithLanguage(int64_t language) {
    std::vector<std::shared_ptr<VeskActionDetailModel>> list;
    // A shortcut without the lock; unzipOnce checks again under it. A failed unpacking needs no
    // handling here, because reading the file then fails and ends the method.
    if (!VeskFileManager::isDirectoryExsitWithPath(VeskFileManager::exerciseDataFileFolderPath())) {
        unzipExerciseDataFile();
    }
    std::string file = join(VeskFileManager::exerciseDataFileFolderPath(), VeskLanguageModel(language).actionFileName);
    auto json = readPackagedJson(file);
    if (!json) return list;
    const platform::Array* entries = json->asArray();
    if (!entries) {
        platform::Log::error("VeskDataManager: " + file + " holds no array");
        return list;
    }
    list.reserve(entries->size());
    for (const auto& e : *entries) {
        // Elements that are no JSON objects are skipped, so the list can be shorter than the
        // array.
        if (const platform::Dict* d = e.asDict()) {
            auto entry = std::make_shared<VeskActionDetailModel>();
            platform::ObjectMapper::fill(*entry, *d);
            list.push_back(std::move(entry));
        }
    }
    for (const auto& custom : globalHelper().search<VeskCustomExerciseModel>()) {
        list.push_back(custom.toStandardActionDetailModel());
    }
    return list;
}

std::shared_ptr<const VeskDataManager::Catalogue> VeskDataManager::buildCatalogue(int64_t language) {
    auto entries = getExercisesWithLanguage(language);
    return std::make_shared<const Catalogue>(entries.begin(), entries.end());
}

// Built on first use and then shared read-only. Two threads arriving together may each build one,
// and the last stored stays, which costs time but does no harm. The cache does not record its
// language: after a language change or a new custom exercise, this field and actionDataMap_ must
// both be emptied for the change to show.
std::shared_ptr<const VeskDataManager::Catalogue> VeskDataManager::detailExercises() {
    auto cached = detailExercises_.load();
    if (!cached) {
        cached = buildCatalogue(VeskLanguageModel::currentAppLanguage());
        detailExercises_.store(cached);
    }
    return cached;
}

std::shared_ptr<const VeskDataManager::Catalogue> VeskDataManager::detailExercises_en() {
    auto cached = detailExercises_en_.load();
    if (!cached) {
        // The language is fixed at 1, so this cache does not depend on the app's language, though
        // it too holds the custom exercises as they were when it was built.
        cached = buildCatalogue(1);
        detailExercises_en_.store(cached);
    }
    return cached;
}

// Keys are the plain decimal text of the ID, so "10027" is found and "010027" is not. With a
// repeated ID the later entry wins, which lets a custom exercise replace a packaged one.
std::shared_ptr<const VeskDataManager::ActionDataMap> VeskDataManager::buildActionDataMap(const Catalogue& catalogue) {
    auto map = std::make_shared<ActionDataMap>();
    map->reserve(catalogue.size());
    for (const auto& entry : catalogue) {
        (*map)[std::to_string(entry->ID)] = platform::ObjectMapper::toDict(*entry);
    }
    return map;
}

// The first call may be slow: through detailExercises it can unpack the archive, parse the file
// and query the custom exercises before the map is built.
std::shared_ptr<const VeskDataManager::ActionDataMap> VeskDataManager::actionDataMap() {
    auto cached = actionDataMap_.load();
    if (!cached) {
        cached = buildActionDataMap(*detailExercises());
        actionDataMap_.store(cached);
    }
    return cached;
}

std::shared_ptr<const VeskDataManager::ActionDataMap> VeskDataManager::actionDataMap_en() {
    auto cached = actionDataMap_en_.load();
    if (!cached) {
        cached = buildActionDataMap(*detailExercises_en());
        actionDataMap_en_.store(cached);
    }
    return cached;
}

// Each hit builds a new model from the stored dictionary, so a caller may change what it gets
// without altering the cached catalogue. An unknown id gives null.
std::shared_ptr<VeskActionDetailModel> VeskDataManager::lookUp(const ActionDataMap& map, const std::string& actionId) {
    auto it = map.find(actionId);
    if (it == map.end()) return nullptr;
    return getActionDetailModelWithDic(it->second);
}

std::shared_ptr<VeskActionDetailModel> VeskDataManager::getActionDetailModelWithID(const std::string& actionId) {
    // The temporary pointer lives until lookUp returns, so the map stays valid even if another
    // thread replaces the cache meanwhile.
    return lookUp(*actionDataMap(), actionId);
}

std::shared_ptr<VeskActionDetailModel> VeskDataManager::getEnActionDetailModelWithID(const std::string& actionId) {
    return lookUp(*actionDataMap_en(), actionId);
}

std::shared_ptr<VeskActionDetailModel> VeskDataManager::getActionDetailModelWithDic(const platform::Value& dic) {
    const platform::Dict* d = dic.asDict();
    if (!d) return nullptr;
    auto entry = std::make_shared<VeskActionDetailModel>();
    platform::ObjectMapper::fill(*entry, *d);
    return entry;
}

// ---- Recipes

std::shared_ptr<const VeskDataManager::RecipeMap> VeskDataManager::buildRecipeMap() {
    // Every failure below returns this map empty instead of null, so recipeMap can be dereferenced
    // without a check.
    auto map = std::make_shared<RecipeMap>();
    std::string folder = VeskFileManager::recipeDataFolderPath();
    if (!VeskFileManager::isDirectoryExsitWithPath(folder))
        unzipOnce(folder, "RecipeData", "RecipeData_2023.11.1", folder);
    std::string language = VeskLanguageModel(VeskLanguageModel::currentAppLanguage()).recipeFolderName;
    // The path is the recipe folder, then the language's folder, then a file named "data" with no
    // extension.
    auto json = readPackagedJson(join(join(folder, language), "data"));
    if (!json) return map;
    const platform::Array* entries = (*json)["maindata"].asArray();
    if (!entries) return map;
    for (const auto& e : *entries) {
        // Entries that give no recipe are skipped, and a repeated rid keeps the last one.
        if (auto recipe = VeskRecipeDataModel::fromJSONObject(e)) (*map)[recipe->rid] = std::move(recipe);
    }
    return map;
}

std::shared_ptr<const VeskDataManager::RecipeMap> VeskDataManager::recipeMap() {
    auto cached = recipeMap_.load();
    if (!cached) {
        cached = buildRecipeMap();
        recipeMap_.store(cached);
    }
    return cached;
}

// Never null: a missing or unreadable file leaves an empty dictionary. That is cached as well, so
// the file is not tried again on later calls while the cache holds it.
std::shared_ptr<const platform::Dict> VeskDataManager::actionRecipeIdMap() {
    auto cached = actionRecipeIdMap_.load();
    if (cached) return cached;
    auto map = std::make_shared<platform::Dict>();
    if (auto path = platform::Bundle::main()->pathForResource("ActionRecipeId", "json")) {
        if (auto text = platform::FileManager::readText(*path)) {
            std::string error;
            if (auto dict = platform::Json::dictFromText(*text, &error)) {
                *map = std::move(*dict);
            } else {
                platform::Log::error("VeskDataManager: ActionRecipeId.json is no JSON object: " + error);
            }
        }
    } else {
        platform::Log::warning("VeskDataManager: the app package has no ActionRecipeId.json");
    }
    cached = map;
    actionRecipeIdMap_.store(cached);
    return cached;
}

// Two steps: the action's id leads to a recipe id, and that to the recipe. Null comes back when
// either step finds nothing.
std::shared_ptr<const VeskRecipeDataModel> VeskDataManager::getRecipDataWithActionId(int64_t actionId) {
    VeskDataManager& m = sharedInstance();
    const platform::Value& recipeId = m.actionRecipeIdMap()->get(std::to_string(actionId));
    // A recipe id of 0 counts as no recipe, just like an absent entry.
    if (recipeId.isNull() || recipeId.integerValue() == 0) return nullptr;
    // Holding the map in a local keeps the iterator below valid if the cache is replaced. The
    // returned pointer then keeps the recipe alive by itself.
    auto recipes = m.recipeMap();
    auto it = recipes->find(std::to_string(recipeId.integerValue()));
    return it == recipes->end() ? nullptr : it->second;
}
