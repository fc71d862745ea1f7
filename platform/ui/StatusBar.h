#pragma once
// StatusBar: the state of the status bar at the top of the screen (the application's status-bar settings):
// its height for the main screen's profile, whether it is hidden, and its style, which the top controller
// decides. The host draws it in a window of its own at the status-bar level, with the time on it.
//
// The style is asked of the style source (the controllers set it to "the top controller's preferred style")
// whenever setNeedsStatusBarAppearanceUpdate() is called, and once when the source is set; the host's view
// is told through the appearance observer. Main thread only.
#include <functional>

namespace platform {

enum class StatusBarStyle { Default, LightContent, DarkContent };

class StatusBar {
public:
    static StatusBar& shared();

    // The height of the main screen's status bar (0 while hidden).
    double height() const;
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);

    StatusBarStyle style() const { return style_; }
    // Whether the content is drawn light (white) rather than dark.
    bool isLightContent() const { return style_ == StatusBarStyle::LightContent; }
    void setStyleSource(std::function<StatusBarStyle()> source);
    // Asks the style source again and tells the observer when something changed.
    void setNeedsStatusBarAppearanceUpdate();
    void setAppearanceObserver(std::function<void()> observer);

    // The network-activity flag of older systems: kept, and shown nowhere.
    bool isNetworkActivityIndicatorVisible() const { return networkActivity_; }
    void setNetworkActivityIndicatorVisible(bool visible) { networkActivity_ = visible; }

    void resetForTesting();

private:
    StatusBar() = default;
    void changed();

    bool hidden_ = false;
    bool networkActivity_ = false;
    StatusBarStyle style_ = StatusBarStyle::Default;
    std::function<StatusBarStyle()> source_;
    std::function<void()> observer_;
};

}  // namespace platform
