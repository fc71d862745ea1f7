#include "platform/ui/Screen.h"

#include <algorithm>

#include "platform/ui/Window.h"

namespace platform {
namespace {

std::shared_ptr<Screen>& mainScreen() {
    static std::shared_ptr<Screen> screen;
    return screen;
}

}  // namespace

Screen::Screen(DeviceProfile profile) : profile_(std::move(profile)) {}

Screen::~Screen() = default;

std::shared_ptr<Screen> Screen::main() {
    auto& s = mainScreen();
    if (!s) s = std::make_shared<Screen>();
    return s;
}

void Screen::setMain(std::shared_ptr<Screen> screen) { mainScreen() = std::move(screen); }

void Screen::resetMainForTesting() { mainScreen() = std::make_shared<Screen>(); }

std::vector<std::shared_ptr<Window>> Screen::windows() const {
    std::vector<std::pair<const Entry*, std::shared_ptr<Window>>> alive;
    for (const auto& e : windows_)
        if (auto w = e.window.lock()) alive.emplace_back(&e, std::move(w));
    std::stable_sort(alive.begin(), alive.end(), [](const auto& a, const auto& b) {
        if (a.second->windowLevel() != b.second->windowLevel())
            return a.second->windowLevel() < b.second->windowLevel();
        return a.first->stamp < b.first->stamp;
    });
    std::vector<std::shared_ptr<Window>> out;
    out.reserve(alive.size());
    for (auto& a : alive) out.push_back(std::move(a.second));
    return out;
}

std::vector<std::shared_ptr<Window>> Screen::visibleWindows() const {
    auto all = windows();
    std::erase_if(all, [](const std::shared_ptr<Window>& w) { return w->isHidden(); });
    return all;
}

std::shared_ptr<Window> Screen::windowForTouchAt(Point point) const {
    auto all = visibleWindows();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Window& w = **it;
        if (w.hitTest(w.convertPointFromScreen(point), nullptr)) return *it;
    }
    return nullptr;
}

void Screen::bringToFront(Window& window) {
    std::erase_if(windows_, [](const Entry& e) { return e.window.expired(); });
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const Entry& e) { return e.window.lock().get() == &window; });
    uint64_t stamp = nextStamp_++;
    if (it == windows_.end())
        windows_.push_back({WeakRef<Window>(std::static_pointer_cast<Window>(window.shared_from_this())), stamp});
    else
        it->stamp = stamp;
    windowOrderChanged();
}

void Screen::setKeyWindow(Window* window) {
    auto old = keyWindow_.lock();
    if (old.get() == window) return;
    keyWindow_ = window ? WeakRef<Window>(std::static_pointer_cast<Window>(window->shared_from_this())) : nullptr;
    if (old) old->resignKeyWindow();
    if (window) window->becomeKeyWindow();
}

}  // namespace platform
