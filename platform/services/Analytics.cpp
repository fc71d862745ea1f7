#include "platform/services/Analytics.h"

#include <atomic>
#include <mutex>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/services/JsonLinesFile.h"

namespace platform {

namespace {

struct Recorder {
    std::mutex mutex;
    std::vector<AnalyticsEvent> events;
    JsonLinesFile file{Analytics::kFileName};
    std::atomic<bool> debug{false};
};

Recorder& recorder() {
    static Recorder* r = new Recorder;
    return *r;
}

}  // namespace

void Analytics::logEvent(std::string_view name, const Dict& parameters) { record(kChannelAnalytics, name, parameters); }

void Analytics::record(std::string_view channel, std::string_view name, const Dict& parameters) {
    auto& r = recorder();
    AnalyticsEvent event{std::string(channel), std::string(name), parameters, Clock::nowMs()};
    {
        std::lock_guard lock(r.mutex);
        r.events.push_back(event);
        r.file.append(Dict{{"time", event.timeMs},
                           {"channel", event.channel},
                           {"name", event.name},
                           {"parameters", event.parameters}});
    }
    if (r.debug) {
        Log::debug("analytics [" + event.channel + "] " + event.name + " " +
                   Json::toText(JsonLinesFile::jsonSafe(Value(event.parameters))));
    }
}

std::vector<AnalyticsEvent> Analytics::recordedEvents() {
    auto& r = recorder();
    std::lock_guard lock(r.mutex);
    return r.events;
}

std::vector<AnalyticsEvent> Analytics::recordedEvents(std::string_view name) {
    std::vector<AnalyticsEvent> out;
    for (auto& e : recordedEvents()) {
        if (e.name == name) out.push_back(std::move(e));
    }
    return out;
}

void Analytics::clearRecordedEvents() {
    auto& r = recorder();
    std::lock_guard lock(r.mutex);
    r.events.clear();
}

void Analytics::setFileOutputEnabled(bool enabled) { recorder().file.setEnabled(enabled); }

std::string Analytics::filePath() { return recorder().file.path(); }

void Analytics::setDebug(bool debug) { recorder().debug = debug; }
bool Analytics::isDebug() { return recorder().debug; }

void Analytics::resetForTesting() {
    clearRecordedEvents();
    setFileOutputEnabled(true);
    setDebug(false);
}

}  // namespace platform
