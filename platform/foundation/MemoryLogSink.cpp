#include "platform/foundation/MemoryLogSink.h"

namespace platform {

std::shared_ptr<MemoryLogSink> MemoryLogSink::attach() {
    auto sink = std::make_shared<MemoryLogSink>();
    Log::addSink(sink);
    return sink;
}

void MemoryLogSink::detach() {
    // The log holds this sink by shared_ptr and compares by address; a non-owning alias finds it.
    Log::removeSink(std::shared_ptr<LogSink>(std::shared_ptr<LogSink>{}, this));
}

void MemoryLogSink::write(const LogRecord& record) {
    std::lock_guard lock(mutex_);
    records_.push_back(record);
}

std::vector<LogRecord> MemoryLogSink::records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<std::string> MemoryLogSink::messages() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(records_.size());
    for (const auto& r : records_) out.push_back(r.message);
    return out;
}

bool MemoryLogSink::contains(std::string_view text, LogLevel atLeast) const {
    std::lock_guard lock(mutex_);
    for (const auto& r : records_) {
        if (r.level >= atLeast && r.message.find(text) != std::string::npos) return true;
    }
    return false;
}

void MemoryLogSink::clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace platform
