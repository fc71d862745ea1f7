#include "platform/services/CoreEvent.h"

#include "platform/services/Analytics.h"

namespace platform {

void CoreEvent::sendFirstOpen() { Analytics::record(Analytics::kChannelCore, kFirstOpen, {}); }

void CoreEvent::sendCoreEvent(std::string_view name) { Analytics::record(Analytics::kChannelCore, name, {}); }

}  // namespace platform
