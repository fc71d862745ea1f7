#include "app/Tool/VeskScreen.h"

#include "platform/foundation/TextSearch.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"

namespace VeskScreen {

double statusBarHeight() { return platform::StatusBar::shared().height(); }

double navigationBarHeight() { return 44; }

double statusBarAndNavigationBarHeight() { return statusBarHeight() + navigationBarHeight(); }

double bottomSafeHeight() {
    auto window = frontWindow();
    return window ? window->windowSafeAreaInsets().bottom : 0;
}

double tabbarHeight() { return 49; }

bool hasNotch() { return platform::Screen::main()->profile().hasNotch; }

double width() { return platform::Screen::main()->bounds().size.width; }

double height() { return platform::Screen::main()->bounds().size.height; }

double scale() { return platform::Screen::main()->scale(); }

double aspect375() { return width() / kDesignWidth; }

bool isWidthLessThan375() { return width() < kDesignWidth; }

}  // namespace VeskScreen

std::shared_ptr<platform::Window> frontWindow() {
    auto main = platform::Screen::main();
    auto windows = platform::Application::shared().windows();
    bool keyboardShowing = platform::KeyboardManager::sharedManager().keyboardShowing();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const auto& window = *it;
        if (!window || window->screen() != main) continue;
        if (window->isHidden() || window->alpha() <= 0) continue;
        if (window->windowLevel() < platform::Window::kLevelNormal) continue;
        // The status bar is the system's, drawn over every app: not one of the app's windows.
        if (window->className() == "UIStatusBarWindow") continue;
        if (!keyboardShowing && platform::text::hasPrefix(window->className(), "UIRemoteKeyboardWindow")) continue;
        return window;
    }
    return nullptr;
}
