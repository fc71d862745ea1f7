#pragma once
// RemoteConfig: remote settings with packaged defaults (the platform's FIRRemoteConfig), with a stand-in server.
//
// Values are texts, as the service keeps them: a key reads from the activated remote values, else from the
// defaults, else as the static value (empty text, number 0, NO). numberValue and boolValue read the text as
// the platform's texts read (doubleValue, boolValue), so a default of YES reads as number 1.
//
// fetch() downloads the server's values into a pending set; activate() makes the pending set the active one
// on the completion queue, right before its completion runs (not while activate() returns).
// A fetch within the expiration (the settings' minimum fetch interval, or the duration given) of the last
// successful one is answered from the cache: Success, nothing downloaded. Completions come on the completion
// queue (main unless set), after the server's latency on the run loop's clock, so a ManualClock drives them.
// The active and pending values, the last fetch time and status are kept in the sandbox between launches,
// written on a queue of the service's own so that no call waits for the disk; defaults and settings are not
// kept (the app sets them at every start).
//
// The stand-in's server: setServerValues() gives what a successful fetch downloads; scriptNextFetch() queues
// the outcome of the next fetches (status, error, latency), else a fetch succeeds after fetchLatency. Without a
// network (Reachability) a fetch fails. Every fetch is recorded.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Value.h"
#include "platform/services/Error.h"

namespace platform {

// The raw values of the platform's fetch status and value source.
enum class RemoteConfigFetchStatus : int { NoFetchYet = 0, Success = 1, Failure = 2, Throttled = 3 };
enum class RemoteConfigSource : int { Remote = 0, Default = 1, Static = 2 };

inline constexpr const char* kRemoteConfigErrorDomain = "RemoteConfigErrorDomain";
inline constexpr int64_t kRemoteConfigErrorInternalError = 8001;
inline constexpr int64_t kRemoteConfigErrorThrottled = 8002;

struct RemoteConfigSettings {
    // Seconds; the service's default is 12 hours.
    double minimumFetchInterval = 43200;
    double fetchTimeout = 60;
};

class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text, RemoteConfigSource source) : text_(std::move(text)), source_(source) {}

    const std::string& stringValue() const { return text_; }
    double numberValue() const;
    bool boolValue() const;
    Data dataValue() const { return Data::fromString(text_); }
    // The text read as JSON (an array or object); none when it is not JSON.
    std::optional<Value> JSONValue() const;
    RemoteConfigSource source() const { return source_; }

private:
    std::string text_;
    RemoteConfigSource source_ = RemoteConfigSource::Static;
};

class RemoteConfig {
public:
    using FetchCompletion = std::function<void(RemoteConfigFetchStatus, const std::optional<Error>&)>;
    using ActivateCompletion = std::function<void(bool changed, const std::optional<Error>&)>;

    struct FetchScript {
        RemoteConfigFetchStatus status = RemoteConfigFetchStatus::Success;
        std::optional<Error> error = std::nullopt;  // a failure without one gets an internal error
        double latency = 0;
    };
    struct FetchCall {
        double expiration = 0;
        // Whether the fetch went to the server (not answered from the cache, not refused offline).
        bool reachedServer = false;
    };

    static RemoteConfig& remoteConfig();

    void setConfigSettings(const RemoteConfigSettings& settings);
    RemoteConfigSettings configSettings() const;

    // setDefaultsFromPlistFileName: the property list "<name>.plist" of the main bundle, a dictionary. False
    // (logged, defaults unchanged) when it is missing or no dictionary.
    bool setDefaultsFromPlistFileName(std::string_view name);
    void setDefaults(const Dict& defaults);

    RemoteConfigValue configValueForKey(std::string_view key) const;
    RemoteConfigValue defaultValueForKey(std::string_view key) const;
    // The keys of one source, sorted.
    std::vector<std::string> allKeysFromSource(RemoteConfigSource source) const;

    // fetchWithCompletionHandler: with the settings' minimum fetch interval as the expiration.
    void fetch(FetchCompletion completion);
    // fetchWithExpirationDuration:completionHandler:
    void fetchWithExpirationDuration(double seconds, FetchCompletion completion);
    // activateWithCompletion:
    void activate(ActivateCompletion completion);

    // The time of the last successful fetch; the 1970 reference when there was none.
    Date lastFetchTime() const;
    RemoteConfigFetchStatus lastFetchStatus() const;

    void setCompletionQueue(const DispatchQueue& queue);

    // The stand-in's server.
    void setServerValues(const Dict& values);
    void scriptNextFetch(FetchScript script);
    void setFetchLatency(double seconds);
    std::vector<FetchCall> fetchCalls() const;
    size_t activateCount() const;

    // Forgets everything held in memory (defaults, settings, server, scripts, calls); the next use reads the
    // current sandbox's stored state again, as a new launch does.
    static void resetForTesting();

private:
    RemoteConfig();
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
