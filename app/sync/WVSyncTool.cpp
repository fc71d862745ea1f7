#include "app/sync/WVSyncTool.h"

#include "app/shell/WVWorkoutLibCore/WVWorkoutUtil.h"
#include "platform/foundation/Bundle.h"

std::shared_ptr<platform::Bundle> WVSyncTool::wv_syncBundle() {
    // Bundles are shared per path, so asking again costs a lookup, not a load.
    return platform::Bundle::main()->bundleNamed("WVSyncBundle");
}

std::string WVSyncTool::wv_syncLocalized(std::string_view key) {
    auto bundle = wv_syncBundle();
    if (!bundle) return std::string(key);
    std::string language = WVWorkoutUtil::getUserLanguage();
    auto folder = language.empty() ? std::nullopt : bundle->pathForResource(language, "lproj");
    auto table = folder ? platform::Bundle::withPath(*folder) : nullptr;
    return table ? table->localizedStringForKey(key, "", "WVSyncLocalizable") : std::string(key);
}
