// The application delegate's developer log: standard output and error sent to a dated file under Documents,
// and the export of those files with the database through the share sheet.
#include "app/Tool/VeskTopController.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StandardStreamRedirect.h"
#include "platform/foundation/ZipArchive.h"
#include "platform/ui/ActivityViewController.h"

std::string AppDelegate::logFileFolder() { return VeskFileManager::documentPath() + "/Log"; }

void AppDelegate::redirectNSLogToDocumentFolder() {
    const std::string folder = logFileFolder();
    if (!VeskFileManager::isDirectoryExsitWithPath(folder)) VeskFileManager::createFileDirectoryWithPath(folder);
    platform::DateFormatter formatter("yyyy-MM-dd-HH-mm-ss", platform::Locale::posix());
    const std::string path = folder + "/Log-" + formatter.stringFromDate(platform::Clock::now()) + ".txt";
    if (platform::FileManager::exists(path)) platform::FileManager::removeItem(path);
    platform::StandardStreamRedirect::redirectToFile(path);
    if (!exportLogToken_.isValid()) {
        std::weak_ptr<AppDelegate> weak = std::static_pointer_cast<AppDelegate>(shared_from_this());
        exportLogToken_ = platform::NotificationCenter::defaultCenter().addObserver(kExportLog, [weak](const platform::Notification&) {
            if (auto delegate = weak.lock()) delegate->exportLog();
        });
    }
}

void AppDelegate::exportLog() {
    const std::string archive = VeskFileManager::cachePath() + "/log.zip";
    if (!platform::ZipArchive::zipFolderContents(logFileFolder(), archive)) return;
    auto top = currentTopViewController();
    if (!top) return;
    auto sheet = platform::ViewController::make<platform::ActivityViewController>(
        std::vector<std::string>{archive, VeskDataManager::sharedInstance().globalHelper().path()});
    top->presentViewController(sheet, true);
}
