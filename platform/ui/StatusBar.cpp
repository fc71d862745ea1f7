/*
 * Holds one shared status-bar state and reports changes to a single observer. The style is pulled
 * from the source and cached, so style() can lag until an update is requested. Hiding takes the
 * height to 0.
 */
#include "platform/ui/StatusBar.h"

#include "platform/ui/Screen.h"

namespace platform {

StatusBar& StatusBar::shared() {
    static StatusBar bar;
    return bar;
}

double StatusBar::height() const { return hidden_ ? 0 : Screen::main()->profile().statusBarHeight; }

void StatusBar::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    changed();
}

void StatusBar::setStyleSource(std::function<StatusBarStyle()> source) {
    source_ = std::move(source);
    setNeedsStatusBarAppearanceUpdate();
}

void StatusBar::setNeedsStatusBarAppearanceUpdate() {
    StatusBarStyle style = source_ ? source_() : StatusBarStyle::Default;
    // An unchanged style stops here, so repeated requests don't wake the observer.
    if (style == style_) return;
    style_ = style;
    changed();
}

void StatusBar::setAppearanceObserver(std::function<void()> observer) { observer_ = std::move(observer); }

void StatusBar::changed() {
    if (observer_) observer_();
}

void StatusBar::resetForTesting() {
    hidden_ = false;
    networkActivity_ = false;
    style_ = StatusBarStyle::Default;
    source_ = nullptr;
    observer_ = nullptr;
}

}  // namespace platform
