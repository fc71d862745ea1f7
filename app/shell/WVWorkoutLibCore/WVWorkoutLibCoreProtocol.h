#pragma once
// What the in-house libraries (downloads and voice packs, sync, star rating) ask of the app that hosts them:
// the look of their screens, the user's language and gender, dark mode, the toast, the loading overlay and
// the feedback mail. The host answers through WVWorkoutLibCoreManager::share().wv_coreDelegate().
//
// Every member has a default that answers nothing. Members whose answer a library uses return std::optional
// (or a null pointer), so "the host does not answer this" is std::nullopt and the library keeps its own
// default; members that only do something have empty defaults.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class NavigationController;
class ViewController;
}  // namespace platform

class WVWorkoutLibCoreConfig;

class WVWorkoutLibCoreProtocol {
public:
    virtual ~WVWorkoutLibCoreProtocol() = default;

    // The filled look configuration (usually WVWorkoutLibCoreConfig::config()).
    virtual std::shared_ptr<WVWorkoutLibCoreConfig> workoutLibCoreConfig() { return nullptr; }
    virtual std::optional<bool> isMale() { return std::nullopt; }
    // The app language code ("en", "zh-Hant", "id-ID" …).
    virtual std::optional<std::string> appUserLanguage() { return std::nullopt; }
    virtual std::shared_ptr<platform::NavigationController> rootNavigationController() { return nullptr; }
    virtual std::optional<bool> isSupportDarkMode() { return std::nullopt; }
    virtual std::optional<bool> isDarkMode() { return std::nullopt; }
    virtual void setUpdateTimeWithName(const std::string& /*name*/) {}
    // The names of images the libraries take from the app's own package instead of their bundles.
    virtual std::optional<std::vector<std::string>> fromProjectImages() { return std::nullopt; }
    // The feedback mail, presented from the controller.
    virtual void feedback(std::shared_ptr<platform::ViewController> /*controller*/) {}
    // A top toast: type 0 success, 1 notice, 2 warning.
    virtual void showToast(std::string /*text*/, int64_t /*type*/, std::shared_ptr<platform::ViewController> /*controller*/) {}
    // The blocking loading overlay.
    virtual void showHUB() {}
    virtual void hideHUB() {}
};
