#include "app/debug/LogViewer.h"

#include "app/Tool/VeskScreen.h"
#include "app/debug/ConsoleTextView.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

LogViewer& LogViewer::shared() {
    static LogViewer* viewer = new LogViewer();  // lives to the end of the process, like its console
    return *viewer;
}

LogViewer::LogViewer() { subscribe(); }

void LogViewer::subscribe() {
    platform::NotificationCenter::defaultCenter().removeObserver(noticeToken_);
    noticeToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kNewLogMessage, [this](const platform::Notification& notice) {
            if (isShowing()) log(notice.userInfo["message"].stringValue());
        });
}

// The process log reaches the console only while it shows, so that nothing is queued for it otherwise.
void LogViewer::followLog(bool on) {
    if (!on) {
        if (logToken_) platform::Log::removeObserver(logToken_);
        logToken_ = 0;
        return;
    }
    if (logToken_) return;
    logToken_ = platform::Log::addObserver([this](const platform::LogRecord& record) {
        platform::DispatchQueue::main().async([this, message = record.message] {
            if (isShowing()) console_->log(message);
        });
    });
}

LogViewer::~LogViewer() {
    platform::NotificationCenter::defaultCenter().removeObserver(noticeToken_);
    platform::Log::removeObserver(logToken_);
}

void LogViewer::show() {
    platform::DispatchQueue::main().async([this] {
        auto window = platform::Application::shared().keyWindow();
        if (!window) return;
        if (!console_) {
            console_ = std::make_shared<ConsoleTextView>(
                platform::Rect{0, VeskScreen::statusBarHeight(), window->bounds().width(), 100});
            console_->setScrollDirection(0);
            console_->setTag(kConsoleTag);
        }
        window->addSubview(console_);
        followLog(true);
    });
}

void LogViewer::hide() {
    platform::DispatchQueue::main().async([this] {
        if (auto window = platform::Application::shared().keyWindow())
            while (auto tagged = window->viewWithTag(kConsoleTag)) {
                if (tagged.get() == window.get()) break;
                tagged->removeFromSuperview();
            }
        if (console_) console_->removeFromSuperview();
        followLog(false);
    });
}

bool LogViewer::isShowing() const { return console_ && console_->superview(); }

void LogViewer::log(const std::string& text) {
    platform::DispatchQueue::main().async([this, text] {
        if (console_) console_->log(text);
    });
}

void LogViewer::resetForTesting() {
    auto& viewer = shared();
    if (viewer.console_) viewer.console_->removeFromSuperview();
    viewer.console_.reset();
    viewer.followLog(false);
    viewer.subscribe();
}
