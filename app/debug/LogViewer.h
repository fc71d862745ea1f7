#pragma once
// The console over the app window: one shared viewer that makes its console on the first show and adds it to
// the key window (tag 2021089), takes it away on hide, and writes texts into it. Every call may come from any
// thread and does its work on the main queue. While the console shows, every message of the process log and
// every "NewLogMessage" notice (its "message") is written into it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"

class ConsoleTextView;

class LogViewer {
public:
    static constexpr int64_t kConsoleTag = 2021089;
    static constexpr const char* kNewLogMessage = "NewLogMessage";

    static LogViewer& shared();

    void show();
    void hide();
    bool isShowing() const;
    void log(const std::string& text);

    const std::shared_ptr<ConsoleTextView>& console() const { return console_; }

    // Drops the console and subscribes again (the tests' fresh window and notification centre each time).
    static void resetForTesting();

private:
    LogViewer();
    ~LogViewer();
    void subscribe();
    void followLog(bool on);

    std::shared_ptr<ConsoleTextView> console_;
    platform::NotificationToken noticeToken_;
    uint64_t logToken_ = 0;
};
