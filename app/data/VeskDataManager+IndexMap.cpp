// The exercise index map: which media versions of each exercise the resource server holds.
#include <filesystem>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ObjectMapper.h"

std::shared_ptr<const VeskDataManager::IndexMapping> VeskDataManager::mapping() {
    auto cached = mapping_.load();
    if (!cached) {
        resetActionIndexMapping(true);
        cached = mapping_.load();
    }
    return cached;
}

void VeskDataManager::resetActionIndexMapping(bool fromPackage) {
    std::optional<std::string> path;
    if (fromPackage) {
        path = platform::Bundle::main()->pathForResource("veskindexmap", "json");
    } else {
        path = (std::filesystem::path(VeskFileManager::mapListRootDirPath()) / "indexMap.json").string();
    }
    auto map = std::make_shared<IndexMapping>();
    std::optional<std::string> text = path ? platform::FileManager::readText(*path) : std::nullopt;
    std::string error;
    auto entries = text ? platform::Json::arrayFromText(*text, &error) : std::nullopt;
    if (!entries) {
        platform::Log::error("VeskDataManager: no usable index map at " + path.value_or("(none in the package)") +
                             (error.empty() ? "" : ": " + error));
    } else {
        for (const auto& entry : *entries) {
            const platform::Value& id = entry["action_id"];
            if (!id.isString() && !id.isNumber()) continue;
            (*map)[id.stringValue()] = entry;
        }
    }
    mapping_.store(std::move(map));
}

std::shared_ptr<VeskActionMappingModel> VeskDataManager::getActionMappingModelWithId(const std::string& actionId) {
    auto map = mapping();
    auto it = map->find(actionId);
    if (it == map->end()) return nullptr;
    auto model = platform::ObjectMapper::fromValue<VeskActionMappingModel>(it->second);
    return model ? std::make_shared<VeskActionMappingModel>(std::move(*model)) : nullptr;
}
