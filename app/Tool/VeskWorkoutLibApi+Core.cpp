/*
 * Hands the in-house core its colours and the stored language, and passes the loading overlay
 * calls on to RBProgressHUB.
 */
#include "app/Tool/RBProgressHUB.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreConfig.h"
#include "platform/foundation/UserDefaults.h"

std::shared_ptr<WVWorkoutLibCoreConfig> VeskWorkoutLibApi::workoutLibCoreConfig() {
    // The shared configuration is changed in place, so what is not set below keeps its present
    // value.
    auto config = WVWorkoutLibCoreConfig::config();
    // One colour for both gradient ends makes the gradient a flat fill.
    platform::Color accent = colorWithHexString("#354AD8");
    config->mainColor_end = accent;
    config->mainColor_start = accent;
    config->mainColor = accent;
    config->backgroundColor = colorWithHexString("#F2F2F4");
    config->lineColor = colorWithHexString("#888888");
    return config;
}

std::optional<std::string> VeskWorkoutLibApi::appUserLanguage() {
    return platform::UserDefaults::standardUserDefaults().stringForKey("userLanguage");
}

void VeskWorkoutLibApi::showHUB() { RBProgressHUB::showProgressHUB(); }

void VeskWorkoutLibApi::hideHUB() { RBProgressHUB::hideHUB(); }
