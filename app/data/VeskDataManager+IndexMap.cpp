// The exercise index map: which media versions of each exercise the resource server holds.
#include <filesystem>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/data/VeskJsonFile.h"
#include "platform/foundation/Bundle.h"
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
    if (auto entries = veskReadJsonArrayFile(path, "index map")) {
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
