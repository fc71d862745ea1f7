/*
 * Backs the config's static lookups: a shared instance built on first use and the current
 * sandbox's Documents path.
 */
#include "app/rating/WVStarRateConfig.h"

#include "platform/foundation/Sandbox.h"

const std::shared_ptr<WVStarRateConfig>& WVStarRateConfig::share() {
    static const std::shared_ptr<WVStarRateConfig> config = std::make_shared<WVStarRateConfig>();
    return config;
}

std::string WVStarRateConfig::getDocPath() { return platform::Sandbox::current()->documentsPath(); }
