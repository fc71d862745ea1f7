#include "platform/services/ServiceWindow.h"

#include <algorithm>

namespace platform {

namespace {

std::vector<std::shared_ptr<ServiceWindow>>& shown() {
    static std::vector<std::shared_ptr<ServiceWindow>> windows;
    return windows;
}

}  // namespace

std::shared_ptr<ServiceWindow> ServiceWindow::present(ViewPtr content, double level) {
    auto screen = Screen::main();
    auto window = std::make_shared<ServiceWindow>(screen);
    window->previousKey_ = screen->keyWindow();
    window->setWindowLevel(level);
    content->setFrame(window->bounds());
    window->setRootView(std::move(content));
    shown().push_back(window);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    return window;
}

void ServiceWindow::dismiss() {
    auto self = std::static_pointer_cast<ServiceWindow>(shared_from_this());
    auto& windows = shown();
    auto it = std::find(windows.begin(), windows.end(), self);
    if (it == windows.end()) return;
    windows.erase(it);
    bool wasKey = isKeyWindow();
    setHidden(true);
    if (auto previous = previousKey_.lock(); wasKey && previous && !previous->isHidden()) previous->makeKeyWindow();
}

std::shared_ptr<ServiceWindow> ServiceWindow::showing(const View& view) {
    for (const auto& window : shown()) {
        for (const View* v = &view; v; v = v->superviewPointer()) {
            if (v == window->rootView().get()) return window;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<ServiceWindow>> ServiceWindow::presented() { return shown(); }

void ServiceWindow::dismissAllForTesting() {
    for (const auto& window : presented()) window->dismiss();
}

}  // namespace platform
