#pragma once
// StatusBarWindow: the status bar the host draws over the app: a window of the status-bar level across the
// top of the screen, as high as the profile's status bar, showing the time (H:mm in the system time zone,
// moved on each minute) and a battery, dark or light as the status bar's style says. It takes no touches,
// and hides with the status bar.
#include <memory>

#include "platform/foundation/Timer.h"
#include "platform/ui/TextLayer.h"
#include "platform/ui/Window.h"

namespace platform {

class StatusBarWindow : public Window {
public:
    explicit StatusBarWindow(std::shared_ptr<Screen> screen);
    ~StatusBarWindow() override;
    // Made, observing the shared status bar, and shown (not made key).
    static std::shared_ptr<StatusBarWindow> install(std::shared_ptr<Screen> screen);
    std::string className() const override { return "UIStatusBarWindow"; }

    // The time text shown ("9:41").
    const std::string& timeText() const { return time_->string(); }
    // Takes the status bar's style, visibility and the time again.
    void refresh();

private:
    void scheduleNextMinute();

    std::shared_ptr<TextLayer> time_;
    LayerPtr battery_;
    LayerPtr batteryLevel_;
    std::shared_ptr<Timer> timer_;
};

}  // namespace platform
