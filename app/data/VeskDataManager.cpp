#include "app/data/VeskDataManager.h"

#include <mutex>

#include "app/data/VeskFileManager.h"
#include "app/data/VeskLanguageModel.h"
#include "app/data/VeskWorkoutParseModel.h"

namespace {

std::mutex gInstanceMutex;
std::unique_ptr<VeskDataManager> gInstance;
std::atomic<VeskDataManager*> gInstancePointer{nullptr};

}  // namespace

VeskDataManager& VeskDataManager::sharedInstance() {
    if (VeskDataManager* instance = gInstancePointer.load(std::memory_order_acquire)) return *instance;
    std::lock_guard lock(gInstanceMutex);
    if (!gInstance) {
        gInstance.reset(new VeskDataManager());
        gInstancePointer.store(gInstance.get(), std::memory_order_release);
    }
    return *gInstance;
}

void VeskDataManager::resetForTesting() {
    std::lock_guard lock(gInstanceMutex);
    gInstancePointer.store(nullptr, std::memory_order_release);
    gInstance.reset();
}

VeskDataManager::VeskDataManager()
    : highPriorityActions_{"10015", "10112", "10113", "10114", "10115", "10116", "10117", "10119", "10120",
                           "10139", "10174", "10175", "10176", "10177", "10212", "10286", "10324", "10325",
                           "10326", "10329", "10330", "10331", "10332", "10333", "10483"},
      basicEquipments_{"13", "71"},
      fullEquipments_{"24", "13", "25", "47", "35", "54", "51", "28", "29",
                      "27", "57", "42", "44", "82", "37", "40", "39", "81"},
      topHotActions_{"10028", "10030", "10064", "10069", "10079", "10082", "10112", "10113", "10122", "10147", "10157",
                     "10212", "10218", "10226", "10262", "10245", "10269", "10270", "10291", "10305", "10345", "10375",
                     "10376", "10389", "10401", "10407", "10440", "10436", "10439", "10451", "10461", "10513"},
      globalHelper_(
          std::make_unique<platform::Database>(platform::Database::defaultPath(VeskFileManager::documentPath()))) {}

VeskDataManager::~VeskDataManager() = default;

void VeskDataManager::clearCache() {
    VeskDataManager& m = sharedInstance();
    m.detailExercises_.store(nullptr);
    m.actionDataMap_.store(nullptr);
    m.detailExercises_en_.store(nullptr);
    m.actionDataMap_en_.store(nullptr);
    m.recipeMap_.store(nullptr);
}

std::string VeskDataManager::appLanguage() const { return VeskLanguageModel::storedLanguageCode(); }
