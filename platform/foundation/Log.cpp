#include "platform/foundation/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/foundation/Clock.h"

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    bool stderrEnabled = true;
    int fileFd = -1;
    std::vector<std::shared_ptr<LogSink>> sinks;
    std::vector<std::pair<uint64_t, Log::Observer>> observers;
    uint64_t nextToken = 1;
    std::function<Date()> now;
};

LogState& state() {
    static LogState s;
    return s;
}

std::atomic<int> gMinimumLevel{static_cast<int>(LogLevel::Debug)};
thread_local bool tInsideObserver = false;

char levelLetter(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return 'D';
        case LogLevel::Info:
            return 'I';
        case LogLevel::Warning:
            return 'W';
        case LogLevel::Error:
            return 'E';
    }
    return '?';
}

void writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

}  // namespace

std::string Log::formatLine(const LogRecord& record) {
    double seconds = std::floor(record.time.secondsSince1970);
    int millis = static_cast<int>(std::lround((record.time.secondsSince1970 - seconds) * 1000.0));
    if (millis >= 1000) {
        seconds += 1;
        millis -= 1000;
    }
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d [%c] ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis, levelLetter(record.level));
    std::string line = stamp;
    line += record.message;
    line += '\n';
    return line;
}

void Log::write(LogLevel level, std::string_view message) {
    if (static_cast<int>(level) < gMinimumLevel.load()) return;
    auto& s = state();
    LogRecord record;
    record.level = level;
    record.message = std::string(message);
    std::vector<Observer> observers;
    {
        std::lock_guard lock(s.mutex);
        record.time = s.now ? s.now() : Clock::now();
        if (s.stderrEnabled || s.fileFd >= 0) {
            std::string line = formatLine(record);
            if (s.stderrEnabled) writeAll(STDERR_FILENO, line);
            if (s.fileFd >= 0) writeAll(s.fileFd, line);
        }
        for (auto& sink : s.sinks) sink->write(record);
        if (!tInsideObserver) {
            observers.reserve(s.observers.size());
            for (auto& [token, observer] : s.observers) observers.push_back(observer);
        }
    }
    if (observers.empty()) return;
    tInsideObserver = true;
    for (auto& observer : observers) observer(record);
    tInsideObserver = false;
}

void Log::setMinimumLevel(LogLevel level) { gMinimumLevel = static_cast<int>(level); }

LogLevel Log::minimumLevel() { return static_cast<LogLevel>(gMinimumLevel.load()); }

void Log::setStderrEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().stderrEnabled = enabled;
}

bool Log::openFile(const std::string& path, std::string* error) {
    std::filesystem::path p(path);
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot open the log file " + path + ": " + std::strerror(errno);
        return false;
    }
    std::lock_guard lock(state().mutex);
    if (state().fileFd >= 0) ::close(state().fileFd);
    state().fileFd = fd;
    return true;
}

void Log::closeFile() {
    std::lock_guard lock(state().mutex);
    if (state().fileFd >= 0) ::close(state().fileFd);
    state().fileFd = -1;
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    if (!sink) return;
    std::lock_guard lock(state().mutex);
    state().sinks.push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(state().mutex);
    auto& sinks = state().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

uint64_t Log::addObserver(Observer observer) {
    std::lock_guard lock(state().mutex);
    uint64_t token = state().nextToken++;
    state().observers.emplace_back(token, std::move(observer));
    return token;
}

void Log::removeObserver(uint64_t token) {
    std::lock_guard lock(state().mutex);
    auto& list = state().observers;
    list.erase(std::remove_if(list.begin(), list.end(), [token](const auto& e) { return e.first == token; }),
               list.end());
}

void Log::setTimeSource(std::function<Date()> now) {
    std::lock_guard lock(state().mutex);
    state().now = std::move(now);
}

void Log::resetForTesting() {
    closeFile();
    std::lock_guard lock(state().mutex);
    auto& s = state();
    s.stderrEnabled = true;
    s.sinks.clear();
    s.observers.clear();
    s.now = nullptr;
    gMinimumLevel = static_cast<int>(LogLevel::Debug);
}

}  // namespace platform
