#include "platform/services/AppServices.h"

#include <atomic>

#include "platform/foundation/Log.h"

namespace platform {

namespace {
std::atomic<bool> configured{false};
}

void AppServices::configure() {
    if (configured.exchange(true)) Log::warning("services: configure() called again; the services are already set up");
}

bool AppServices::isConfigured() { return configured.load(); }

void AppServices::resetForTesting() { configured = false; }

}  // namespace platform
