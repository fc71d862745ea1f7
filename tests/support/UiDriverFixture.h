#pragma once
// A headless screen for UI tests, driven as a person would: the manual clock and a clean main loop
// (MainLoopFixture), a fresh main screen of a device profile, a key window over it with a white root view,
// a renderer to read pixels back, and the test driver (tap, drag, long press, type, keys, life-cycle
// events, advance) with its view finders.
//
//   class MyTest : public testsupport::UiDriverFixture {};
//   TEST_F(MyTest, Saves) { root()->addSubview(button); EXPECT_TRUE(driver().tap(platform::ViewQuery::withText("Save"))); }
//
// Use UiDriverFixture::useProfile("phone-320x568") in a constructor (before SetUp) for another device.
#include <memory>
#include <string>

#include "platform/host/TestDriver.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

namespace testsupport {

class UiDriverFixture : public MainLoopFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The device profile of the screen made in SetUp ("phone-375" unless changed before).
    void useProfile(std::string name) { profileName_ = std::move(name); }

    const std::shared_ptr<platform::Screen>& screen() const { return screen_; }
    const std::shared_ptr<platform::Window>& window() const { return window_; }
    const platform::ViewPtr& root() const { return window_->rootView(); }
    platform::TestDriver& driver() { return *driver_; }
    platform::Renderer& renderer() { return *renderer_; }
    // Renders a frame and reads the pixel under a point of the screen.
    platform::RGBA8 colorAt(platform::Point point);
    // Renders a frame and writes it as <build>/test-output/<name>.png when the build folder is known.
    void keepPNG(const std::string& name);

private:
    std::string profileName_ = "phone-375";
    std::shared_ptr<platform::Screen> screen_;
    std::shared_ptr<platform::Window> window_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::unique_ptr<platform::TestDriver> driver_;
};

}  // namespace testsupport
