#pragma once
// The app as it starts on a device, headless: a fresh sandbox, the packaged app bundle the build made, the
// user defaults of the bundle's domain, fresh stand-ins of the vendor services, and a main screen with the
// test driver. launch() makes an application delegate and starts the app through the platform's
// application; relaunch() is what a new process of the same install sees.
#include <memory>
#include <string>

#include "app/shell/AppDelegate.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/UiDriverFixture.h"

class AppShellFixture : public testsupport::UiDriverFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the delegate as the application's and launches; returns it.
    template <class T = AppDelegate>
    std::shared_ptr<T> launch(std::shared_ptr<T> delegate = std::make_shared<T>()) {
        platform::Application::shared().setDelegate(delegate);
        platform::Application::shared().launch();
        return delegate;
    }
    // The defaults written and read again from their file, a new data manager, a new application: the next
    // process of the same install.
    void relaunch();

    // The app's root controller now.
    platform::ViewControllerPtr root() const;
    // Lets the launch animation play out (2 s and the hand-over turns).
    void passLaunchAnimation();

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
    // Stores the app language code and loads its bundles.
    static void setAppLanguage(const std::string& code);

    testsupport::CurrentSandbox sandbox_;
};
