/*
 * Gives core tests a known starting state in spite of the process-wide singletons they use. Setup
 * points the user defaults at the sandbox and resets reachability, the configuration and the
 * manager, then installs the scripted host as the manager's delegate. Teardown detaches the host
 * and restores the shared services.
 */
#pragma once
// The in-house core on a fresh sandbox and manual clock: the user defaults of the sandbox, a new network
// monitor on a fresh reachability stand-in, and a host whose answers a test sets (none by default).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreConfig.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreProtocol.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Reachability.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"

struct WVScriptedHost : WVWorkoutLibCoreProtocol {
    // An unset field means the host gives no answer to that question, which differs from answering
    // false. Tests can change the fields through `host_` at any time, as the methods read them on
    // each call.
    std::shared_ptr<WVWorkoutLibCoreConfig> config;
    std::optional<std::string> language;
    std::optional<bool> darkMode;
    std::optional<bool> supportDarkMode;

    std::shared_ptr<WVWorkoutLibCoreConfig> workoutLibCoreConfig() override { return config; }
    std::optional<std::string> appUserLanguage() override { return language; }
    std::optional<bool> isDarkMode() override { return darkMode; }
    std::optional<bool> isSupportDarkMode() override { return supportDarkMode; }
};

class WVWorkoutLibCoreFixture : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        // The stores are replaced before the manager is reset, so a manager created afterwards
        // starts on the fresh ones.
        platform::UserDefaults::resetStandardForTesting(sandbox_.sandbox().preferencesPath());
        platform::Reachability::resetForTesting();
        WVWorkoutLibCoreConfig::resetForTesting();
        WVWorkoutLibCoreManager::resetForTesting();
        host_ = std::make_shared<WVScriptedHost>();
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(host_);
    }
    void TearDown() override {
        // The manager outlives the test, so it must let go of this test's host.
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(nullptr);
        platform::Reachability::resetForTesting();
        platform::UserDefaults::resetStandardForTesting();
        MainLoopFixture::TearDown();
    }

    static WVWorkoutLibCoreManager& manager() { return WVWorkoutLibCoreManager::share(); }

    testsupport::CurrentSandbox sandbox_;
    std::shared_ptr<WVScriptedHost> host_;
};
