#pragma once
// Analytics: named events with parameters (the platform's analytics service, and the utility framework's
// analytics and core-event helpers built on it).
//
// There is no analytics server here. Every event is kept in a record for tests and, unless switched off,
// written as one JSON line ({"time", "channel", "name", "parameters"}) to "analytics.jsonl" in the current
// sandbox's tmp/ folder, where a person can follow it. Parameter values that JSON cannot carry are written as
// their descriptions. Thread-safe; events are recorded in the order they are logged.
//
// Channels tell the senders apart: "analytics" for logEvent and the utility's addEvent / customEvent,
// "core" for the core events (first open, screen events). With the utility's debug flag on, each event is
// also written to the log.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

struct AnalyticsEvent {
    std::string channel;
    std::string name;
    Dict parameters;
    int64_t timeMs = 0;
};

class Analytics {
public:
    static constexpr const char* kChannelAnalytics = "analytics";
    static constexpr const char* kChannelCore = "core";
    static constexpr const char* kFileName = "analytics.jsonl";

    // logEventWithName:parameters:
    static void logEvent(std::string_view name, const Dict& parameters = {});

    // The record.
    static std::vector<AnalyticsEvent> recordedEvents();
    // The events of one name (any channel), in order.
    static std::vector<AnalyticsEvent> recordedEvents(std::string_view name);
    static void clearRecordedEvents();

    // Whether events go to the JSON-lines file (on by default).
    static void setFileOutputEnabled(bool enabled);
    // The file's path in the current sandbox.
    static std::string filePath();

    // Clears the record, turns the file on and the utility's debug flag off.
    static void resetForTesting();

    // For the helpers below.
    static void record(std::string_view channel, std::string_view name, const Dict& parameters);
    static void setDebug(bool debug);
    static bool isDebug();
};

}  // namespace platform
