#include "app/data/VeskActionMappingModel.h"

#include "app/data/VeskFileManager.h"
#include "platform/foundation/FileManager.h"

namespace {

// <host>/indexdata/action/<action_id>/<kind>/men_white/<version><tail>.
std::optional<std::string> address(const VeskActionMappingModel& entry, const std::string& kind,
                                   const std::string& tail) {
    const platform::Value& men = entry.vesk.get("men_white");
    std::string id = entry.action_id.value_or("");
    std::string version = men.isString() || men.isNumber() ? men.stringValue() : "";
    if (!platform::FileManager::isSafePathComponent(id) || !platform::FileManager::isSafePathComponent(version)) {
        return std::nullopt;
    }
    return VeskFileManager::resourceHost() + "/indexdata/action/" + id + "/" + kind + "/men_white/" + version + tail;
}

}  // namespace

std::optional<std::string> VeskActionMappingModel::coverUrl() const { return address(*this, "3d", "/images/cover"); }

std::optional<std::string> VeskActionMappingModel::liveVideoUrl() const {
    return address(*this, "live", "/data.zip");
}
