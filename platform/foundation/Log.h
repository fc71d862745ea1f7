#pragma once
// The process log: levelled messages to stderr, to an optional log file, to added sinks (an in-memory sink
// for tests) and to message observers (the on-screen console's "NewLogMessage" feed).
//
// Thread-safe. Observers run on the logging thread after the sinks, outside the log's lock; a message that
// an observer logs itself reaches the sinks but no observer, so an observer cannot feed itself forever.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"

namespace platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string message;
    Date time;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord& record) = 0;
};

class Log {
public:
    using Observer = std::function<void(const LogRecord&)>;

    static void write(LogLevel level, std::string_view message);
    static void debug(std::string_view message) { write(LogLevel::Debug, message); }
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }

    // Messages below this level are dropped everywhere. Debug by default.
    static void setMinimumLevel(LogLevel level);
    static LogLevel minimumLevel();
    // Stderr output is on by default.
    static void setStderrEnabled(bool enabled);

    // Appends every following message to the file (created with its folders when missing). Replaces an earlier
    // log file. On failure keeps the earlier one and says why.
    static bool openFile(const std::string& path, std::string* error = nullptr);
    static void closeFile();

    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);

    // The hook for the on-screen console: each message is passed to every observer. Returns a token for removal.
    static uint64_t addObserver(Observer observer);
    static void removeObserver(uint64_t token);

    // Where message times come from; the installed Clock's wall time by default.
    static void setTimeSource(std::function<Date()> now);

    // The line written to stderr and the file: "2024-03-05 14:07:09.250 [W] message" (local time).
    static std::string formatLine(const LogRecord& record);

    // Back to the defaults: no file, sinks or observers, stderr on, level Debug, the installed Clock.
    static void resetForTesting();
};

}  // namespace platform
