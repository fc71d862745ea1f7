#pragma once
// WVStarRateManager: the star-rating library's entry. showVcWithConfig keeps the config (every part of the
// rating screen reads it from here) and presents a new rating screen over the whole screen from the top-most
// presented controller; a second call while one shows presents another on top and replaces the config for
// both.
#include <memory>

#include "app/rating/WVStarRateConfig.h"

class WVStarRateManager {
public:
    static WVStarRateManager& share();

    // The config of the latest showing; stays set after the screen closed.
    const std::shared_ptr<WVStarRateConfig>& config() const { return config_; }
    void setConfig(std::shared_ptr<WVStarRateConfig> config) { config_ = std::move(config); }

    void showVcWithConfig(std::shared_ptr<WVStarRateConfig> config);

    // No config kept.
    static void resetForTesting();

private:
    std::shared_ptr<WVStarRateConfig> config_;
};
