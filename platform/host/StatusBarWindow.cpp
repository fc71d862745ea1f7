/*
 * Draws the time and a battery outline in a window at the status bar's level. refresh() copies
 * colour, visibility and the current time into the layers; it runs at install, when the shared
 * StatusBar reports a change, and at each minute from a timer that sets its own successor. The
 * battery's fill keeps its full width, and only its colour changes.
 */
#include "platform/host/StatusBarWindow.h"

#include <cstdio>

#include "platform/foundation/Clock.h"
#include "platform/foundation/TimeZone.h"
#include "platform/graphics/Font.h"
#include "platform/ui/StatusBar.h"

namespace platform {
namespace {

constexpr int64_t kMinuteMs = 60'000;
constexpr int64_t kDayMs = 24 * 60 * kMinuteMs;

int64_t localMs() { return Clock::nowMs() + TimeZone::system().secondsFromGMT() * 1000; }

std::string timeNow() {
    int64_t ms = localMs() % kDayMs;
    // The remainder keeps the sign of a negative time: one minute before the epoch's midnight
    // gives -60,000, which becomes 86,340,000 and reads 23:59.
    if (ms < 0) ms += kDayMs;
    int64_t minutes = ms / kMinuteMs;
    char text[8];
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
    return text;
}

}  // namespace

StatusBarWindow::StatusBarWindow(std::shared_ptr<Screen> screen) : Window(Rect(), std::move(screen)) {
    const auto& profile = this->screen()->profile();
    double width = profile.size.width, height = profile.statusBarHeight;
    setFrame({0, 0, width, height});
    setWindowLevel(kLevelStatusBar);
    setUserInteractionEnabled(false);
    setBackgroundColor(std::nullopt);

    // The notch leaves room at the sides only: the time sits left of it, the battery right of it.
    double timeWidth = profile.hasNotch ? width * 0.28 : 60;
    double timeX = profile.hasNotch ? 0 : (width - timeWidth) / 2;
    double contentY = profile.hasNotch ? height * 0.35 : (height - 16) / 2;
    time_ = TextLayer::make();
    time_->setFont(Font::boldSystemFontOfSize(15));
    time_->setFontSize(15);
    time_->setAlignmentMode(TextLayer::AlignmentMode::Center);
    time_->setContentsScale(profile.scale);
    time_->setFrame({timeX, contentY - 2, timeWidth, 20});
    layer().addSublayer(time_);

    battery_ = std::make_shared<Layer>();
    // The battery ends 16 points from the right edge: on a width of 375 it starts at 334. The
    // level inside is inset by 2 on every side, as 2 + 21 + 2 = 25 and 2 + 8 + 2 = 12.
    battery_->setFrame({width - 16 - 25, contentY + 2, 25, 12});
    battery_->setCornerRadius(3);
    battery_->setBorderWidth(1);
    batteryLevel_ = std::make_shared<Layer>();
    batteryLevel_->setFrame({2, 2, 21, 8});
    batteryLevel_->setCornerRadius(1.5);
    battery_->addSublayer(batteryLevel_);
    layer().addSublayer(battery_);
}

StatusBarWindow::~StatusBarWindow() {
    if (timer_) timer_->invalidate();
}

// These steps cannot move into the constructor, because scheduleNextMinute() calls
// shared_from_this(), which needs a shared_ptr that already owns the window. The observer holds
// the window weakly, so it does not keep it alive.
std::shared_ptr<StatusBarWindow> StatusBarWindow::install(std::shared_ptr<Screen> screen) {
    auto window = std::make_shared<StatusBarWindow>(std::move(screen));
    std::weak_ptr<StatusBarWindow> weak = window;
    StatusBar::shared().setAppearanceObserver([weak] {
        if (auto w = weak.lock()) w->refresh();
    });
    window->setHidden(false);
    window->refresh();
    window->scheduleNextMinute();
    return window;
}

void StatusBarWindow::refresh() {
    const auto& bar = StatusBar::shared();
    Color content = bar.isLightContent() ? Color::whiteColor() : Color::blackColor();
    time_->setForegroundColor(content);
    time_->setString(timeNow());
    battery_->setBorderColor(content.withAlphaComponent(0.5));
    batteryLevel_->setBackgroundColor(content);
    if (isHidden() != bar.isHidden()) setHidden(bar.isHidden());
}

void StatusBarWindow::scheduleNextMinute() {
    // At 50 s past the minute this gives 10 s, and exactly on the minute a full 60 s, never 0.
    // Adding a minute before the second remainder keeps times before the epoch in range.
    double untilNext = static_cast<double>(kMinuteMs - ((localMs() % kMinuteMs) + kMinuteMs) % kMinuteMs) / 1000.0;
    std::weak_ptr<StatusBarWindow> weak = std::static_pointer_cast<StatusBarWindow>(shared_from_this());
    // The timer fires once and the delay is worked out anew each time, so lateness in one firing
    // does not add up over the next ones.
    timer_ = Timer::make(untilNext, false, [weak](Timer&) {
        if (auto w = weak.lock()) {
            w->refresh();
            w->scheduleNextMinute();
        }
    });
    RunLoop::main().addTimer(timer_, RunLoopMode::Common);
}

}  // namespace platform
