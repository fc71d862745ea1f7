#include "tests/support/UiDriverFixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/ui/StatusBar.h"

namespace testsupport {

void UiDriverFixture::SetUp() {
    MainLoopFixture::SetUp();
    auto profile = platform::DeviceProfile::named(profileName_);
    ASSERT_TRUE(profile) << "no device profile " << profileName_;
    screen_ = std::make_shared<platform::Screen>(*profile);
    platform::Screen::setMain(screen_);
    platform::StatusBar::shared().resetForTesting();
    window_ = platform::Window::make(screen_);
    auto root = std::make_shared<platform::View>(window_->bounds());
    root->setBackgroundColor(platform::Color::whiteColor());
    window_->setRootView(root);
    window_->makeKeyAndVisible();
    renderer_ = std::make_unique<platform::Renderer>(screen_);
    driver_ = std::make_unique<platform::TestDriver>(screen_);
}

void UiDriverFixture::TearDown() {
    driver_.reset();
    renderer_.reset();
    window_.reset();
    screen_.reset();
    platform::StatusBar::shared().resetForTesting();
    platform::Screen::resetMainForTesting();
    MainLoopFixture::TearDown();
}

platform::RGBA8 UiDriverFixture::colorAt(platform::Point point) {
    renderer_->renderFrame();
    return renderer_->colorAtPoint(point);
}

void UiDriverFixture::keepPNG(const std::string& name) {
    renderer_->renderFrame();
    const char* build = std::getenv("VESK_BUILD_DIR");
    if (!build) return;
    auto dir = std::filesystem::path(build) / "test-output";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    renderer_->writePNG((dir / (name + ".png")).string());
}

}  // namespace testsupport
