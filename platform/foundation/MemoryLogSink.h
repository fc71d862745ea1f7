#pragma once
// A log sink that keeps every record in memory, for tests that check what was logged.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Log.h"

namespace platform {

class MemoryLogSink : public LogSink {
public:
    // A new sink, already added to the log; detach() removes it.
    static std::shared_ptr<MemoryLogSink> attach();
    void detach();

    void write(const LogRecord& record) override;
    std::vector<LogRecord> records() const;
    std::vector<std::string> messages() const;
    // True when some message at or above the level contains the text.
    bool contains(std::string_view text, LogLevel atLeast = LogLevel::Debug) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
};

}  // namespace platform
