#pragma once
// Remote settings under test: a fresh sandbox and user defaults, a small app package of the fixture's own
// (the remote-configuration defaults and the Info values), fresh remote-configuration and analytics
// stand-ins, a new shared remote manager and ad hub, a pinned time zone and locale, and the manual clock.
#include <filesystem>
#include <string>

#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/DateEnvironment.h"
#include "tests/support/MainLoopFixture.h"

class WVRemoteFixture : public testsupport::MainLoopFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "<name>.plist" into the package.
    void writePackagePlist(const std::string& name, const platform::Dict& contents);
    // Gives the remote-configuration service these values and lets a first set-up fetch and activate them.
    void startWithRemoteValues(const platform::Dict& values);
    // Writes Documents/"expand.plist" and dates it ageSeconds back from now.
    void writeExpandFile(const platform::Dict& contents, double ageSeconds);

    static WVRemoteManager& manager() { return WVRemoteManager::shareRemoteManger(); }
    static platform::UserDefaults& defaults();

    testsupport::CurrentSandbox sandbox_;
    // GMT, en_US and "en-US" unless a test says otherwise.
    testsupport::ScopedDateEnvironment environment_;
    std::filesystem::path package_;
};
