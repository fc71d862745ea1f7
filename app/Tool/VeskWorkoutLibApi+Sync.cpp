/*
 * Supplies the sync library with its configuration, its screens and the steps that move user data.
 * In a sync, localTocloud leaves the local archive in Documents, mergeCloudfile merges that same
 * file with the cloud's bytes, and cloudTolocal writes the merged result into the app, so the
 * steps depend on that order. Both archive steps find the file through documentsArchivePath(),
 * which relies on the file name held in the shared configuration.
 */
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/sync/FZUserServerRuleViewController.h"
#include "app/sync/VeskBackupSignInVC.h"
#include "app/sync/VeskUserInfoEditController.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncHandeler.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextSearch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"

std::string VeskWorkoutLibApi::getiCloudDriveHtmlLanguage() {
    std::string code = platform::UserDefaults::standardUserDefaults().stringForKey("userLanguage").value_or("");
    // "zh-Hant" becomes "zh-Hant-TW". The test is on the end of the code, so "zh-Hant-TW" itself
    // passes through unchanged.
    if (platform::text::hasSuffix(code, "zh-Hant")) return "zh-Hant-TW";
    // "in" is the older code for Indonesian and "id" the present one; "in-ID" becomes "id" as
    // well.
    if (platform::text::hasPrefix(code, "in")) return "id";
    return code;
}

VeskWorkoutLibApi::SyncConfigValues VeskWorkoutLibApi::syncConfigValues() const {
    SyncConfigValues values;
    values.cloudDataFileName = "user_data.zip";
    values.cloudDataBackupFileName = "cloudDataFile";
    values.firebaseDataFileName = "user_data.zip";
    values.iCloudContainerId = deploymentSetting(kICloudContainerKey);
    values.iCloudBackupFileName = deploymentSetting(kICloudBackupFileNameKey);
    values.storagePath = "user_data";
    values.customExerciseHeaderImagesStoragePath = "images";
    values.GoogleClientID = deploymentSetting(kGoogleClientIDKey);

    // Trailing slashes are dropped so that the path joined below starts with a single one; a
    // setting made of slashes alone ends up empty and counts as no server.
    std::string server = deploymentSetting(kSyncHelpServerKey);
    while (platform::text::hasSuffix(server, "/")) server.pop_back();
    // The language becomes a folder of the address: a stored code that is not a plain name reads as English.
    std::string language = getiCloudDriveHtmlLanguage();
    if (!platform::FileManager::isSafePathComponent(language)) language = "en";
    // Without a server the help address is left as it was constructed, so no half-built address
    // comes out.
    if (!server.empty()) values.iCloudHelpUrl = server + "/icloud/vesk/" + language + "/help_ios_icloud.html";
    return values;
}

std::shared_ptr<WVSyncConfig> VeskWorkoutLibApi::getSyncConfig() {
    const auto& config = WVSyncConfig::config();
    // Assigns just the WVSyncNames part of the shared object; what WVSyncConfig adds to it is
    // untouched. Names changed elsewhere are overwritten, and the stored language is read anew on
    // each call.
    static_cast<WVSyncNames&>(*config) = syncConfigValues();
    return config;
}

std::string VeskWorkoutLibApi::getDocPath() { return VeskFileManager::documentPath(); }

namespace {

std::string documentsArchivePath() {
    // Uses the name as the configuration holds it now and does not fill it; getSyncConfig() is
    // what sets it to "user_data.zip".
    return VeskFileManager::documentPath() + "/" + WVSyncConfig::config()->cloudDataFileName;
}

}  // namespace

void VeskWorkoutLibApi::localTocloud() {
    const std::string target = documentsArchivePath();
    auto archive = VeskDataManager::saveLocalUserData();
    // A failed export and an unreadable archive both end as no bytes, and so take the same failure
    // path as a failed write.
    auto bytes = archive ? platform::FileManager::readData(*archive) : std::nullopt;
    std::string why;
    if (bytes && platform::writeFileAtomically(target, bytes->toString(), &why)) return;
    // The reason is filled in by the write; after a failed export or read it is empty and the line
    // ends without one.
    platform::Log::error("sync: the local archive is not ready " + why);
    if (platform::FileManager::exists(target)) platform::FileManager::removeItem(target);
}

std::optional<platform::Data> VeskWorkoutLibApi::mergeCloudfile(const std::optional<platform::Data>& cloudData) {
    auto& engine = WVSyncHandeler::shareHandeler();
    // Cleared before the merge, so a failed merge leaves false and not the answer of an earlier
    // sync.
    engine.setIsDataChanged(false);
    auto merged = VeskDataManager::mergeWithLocalZipPath(documentsArchivePath(), cloudData);
    if (!merged) return std::nullopt;
    engine.setIsDataChanged(merged->dataChanged);
    return std::move(merged->data);
}

platform::ViewControllerPtr VeskWorkoutLibApi::getSyncSignInVC() { return std::make_shared<VeskBackupSignInVC>(); }

platform::ViewControllerPtr VeskWorkoutLibApi::getSyncUserInfoEditVC() {
    auto sheet = std::make_shared<VeskUserInfoEditController>();
    sheet->setCloseBlock([] {});
    return sheet;
}

void VeskWorkoutLibApi::iCloudNotAvailable() {
    auto top = currentTopViewController();
    auto stack = top ? top->navigationController() : nullptr;
    // The page is pushed, so with no top screen or no navigation stack the call does nothing.
    if (!stack) return;
    auto page = std::make_shared<FZUserServerRuleViewController>();
    page->forIcloud = true;
    // Filled again, so that the address follows the app language of now.
    page->ruleUrl = getSyncConfig()->iCloudHelpUrl;
    page->setTitle("iCloud");
    stack->pushViewController(page, true);
}

bool VeskWorkoutLibApi::cloudTolocal() { return VeskDataManager::saveMergedDataToApp(); }
