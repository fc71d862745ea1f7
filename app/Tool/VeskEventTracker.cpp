/*
 * Sends events to the analytics service through one replaceable tracker. A mutex guards just the
 * slot holding it, so sending happens outside the lock.
 */
#include "app/Tool/VeskEventTracker.h"

#include <mutex>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TextHelpers.h"
#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsUtil.h"

namespace {

std::mutex trackerMutex;
std::shared_ptr<VeskEventTracker>& installedTracker() {
    static std::shared_ptr<VeskEventTracker> tracker;
    return tracker;
}

}  // namespace

void VeskEventTracker::addEventTracker(std::string_view name, const std::optional<std::string>& params) {
    if (name.empty()) return;
    platform::AnalyticsUtil::addEvent(name, platform::text::orEmpty(params));
}

void VeskEventTracker::addTestEventTracker(const std::optional<std::string>& name,
                                           const std::optional<std::string>& param) {
    if (!name) return;
    // Filled with copies before the hop, because the referenced texts may be gone when the main
    // queue runs the block.
    platform::Dict parameters{{"content_type", *name}};
    if (param) parameters.set("item_id", *param);
    platform::DispatchQueue::main().async([parameters = std::move(parameters)] {
        platform::Analytics::logEvent(kTestEventName, parameters);
    });
}

std::shared_ptr<VeskEventTracker> VeskEventTracker::current() {
    std::lock_guard lock(trackerMutex);
    auto& tracker = installedTracker();
    // Creates the default on first use, and again after a null was installed. The returned
    // shared_ptr keeps the tracker alive for its caller even if another replaces it meanwhile.
    if (!tracker) tracker = std::make_shared<VeskEventTracker>();
    return tracker;
}

void VeskEventTracker::install(std::shared_ptr<VeskEventTracker> tracker) {
    std::lock_guard lock(trackerMutex);
    installedTracker() = std::move(tracker);
}
