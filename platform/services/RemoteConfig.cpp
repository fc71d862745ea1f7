#include "platform/services/RemoteConfig.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/PropertyList.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceStateFile.h"
#include "platform/services/detail/Deliver.h"

namespace platform {

namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

// The text the service keeps for a value it is given.
std::string textOf(const Value& value) {
    if (const std::string* s = value.asString()) return *s;
    if (const Data* d = value.asData()) return d->toString();
    if (value.isNumber()) return value.stringValue();
    if (value.isArray() || value.isDict()) return Json::toText(value);
    if (value.isNull()) return "";
    return describe(value);
}

Texts textsOf(const Dict& values) {
    Texts out;
    for (const auto& [key, value] : values) out[key] = textOf(value);
    return out;
}

Dict dictOf(const Texts& texts) {
    Dict out;
    for (const auto& [key, text] : texts) out.set(key, text);
    return out;
}

Texts textsFromStored(const Value& stored) {
    Texts out;
    if (const Dict* d = stored.asDict()) {
        for (const auto& [key, value] : *d) {
            if (const std::string* s = value.asString()) out[key] = *s;
        }
    }
    return out;
}

}  // namespace

double RemoteConfigValue::numberValue() const { return numbers::doubleValue(text_); }
bool RemoteConfigValue::boolValue() const { return numbers::boolValue(text_); }

std::optional<Value> RemoteConfigValue::JSONValue() const {
    if (text_.empty()) return std::nullopt;
    return Json::parse(text_);
}

struct RemoteConfig::State {
    mutable std::mutex mutex;
    ServiceStateFile file{"RemoteConfig"};
    RemoteConfigSettings settings;
    Texts defaults;
    Texts active;
    Texts fetched;
    bool pending = false;
    int64_t lastFetchMs = 0;
    RemoteConfigFetchStatus lastStatus = RemoteConfigFetchStatus::NoFetchYet;
    DispatchQueue queue = DispatchQueue::main();
    // The server.
    Texts server;
    std::deque<FetchScript> scripts;
    double latency = 0;
    std::vector<FetchCall> calls;
    size_t activations = 0;

    // Reads the sandbox's stored state on first use (and after a switch of sandbox). Caller holds the mutex.
    void load() {
        // A sandbox met anew (or again) reads what was last written to it.
        if (file.sandboxChanged()) flushWrites();
        auto stored = file.loadIfSandboxChanged();
        if (!stored) return;
        active = textsFromStored(stored->get("active"));
        fetched = textsFromStored(stored->get("fetched"));
        pending = stored->get("pending").boolValue();
        lastFetchMs = stored->get("lastFetchTimeMs").integerValue();
        int64_t status = stored->get("lastFetchStatus").integerValue();
        lastStatus = status >= 0 && status <= 3 ? static_cast<RemoteConfigFetchStatus>(status)
                                                : RemoteConfigFetchStatus::NoFetchYet;
    }

    void save() const {
        Dict state;
        state.set("active", dictOf(active));
        state.set("fetched", dictOf(fetched));
        state.set("pending", pending);
        state.set("lastFetchTimeMs", lastFetchMs);
        state.set("lastFetchStatus", static_cast<int64_t>(lastStatus));
        // Written on a queue of its own, as the service keeps its files off the caller's thread: a fetch or an
        // activation on the main thread never waits for the disk. The path is the one of this moment's sandbox.
        writer()->async([path = file.path(), state = std::move(state)] { ServiceStateFile::writeAt(path, state); });
    }

    static const std::shared_ptr<DispatchQueue>& writer() {
        static const auto queue = DispatchQueue::create("RemoteConfigState");
        return queue;
    }
    // Waits for the writes asked for so far.
    static void flushWrites() { writer()->sync([] {}); }
};

RemoteConfig::RemoteConfig() : state_(std::make_shared<State>()) {}

RemoteConfig& RemoteConfig::remoteConfig() {
    static RemoteConfig* instance = new RemoteConfig;
    return *instance;
}

void RemoteConfig::resetForTesting() {
    State::flushWrites();
    auto& s = *remoteConfig().state_;
    std::lock_guard lock(s.mutex);
    s.file.forget();
    s.settings = {};
    s.defaults.clear();
    s.active.clear();
    s.fetched.clear();
    s.pending = false;
    s.lastFetchMs = 0;
    s.lastStatus = RemoteConfigFetchStatus::NoFetchYet;
    s.queue = DispatchQueue::main();
    s.server.clear();
    s.scripts.clear();
    s.latency = 0;
    s.calls.clear();
    s.activations = 0;
}

void RemoteConfig::setConfigSettings(const RemoteConfigSettings& settings) {
    std::lock_guard lock(state_->mutex);
    state_->settings = settings;
}

RemoteConfigSettings RemoteConfig::configSettings() const {
    std::lock_guard lock(state_->mutex);
    return state_->settings;
}

bool RemoteConfig::setDefaultsFromPlistFileName(std::string_view name) {
    auto path = Bundle::main()->pathForResource(name, "plist");
    if (!path) {
        Log::error("remote config: no defaults file \"" + std::string(name) + ".plist\" in the app package");
        return false;
    }
    std::string error;
    auto dict = PropertyList::readDictFile(*path, &error);
    if (!dict) {
        Log::error("remote config: " + *path + " holds no dictionary: " + error);
        return false;
    }
    setDefaults(*dict);
    return true;
}

void RemoteConfig::setDefaults(const Dict& defaults) {
    std::lock_guard lock(state_->mutex);
    state_->defaults = textsOf(defaults);
}

RemoteConfigValue RemoteConfig::configValueForKey(std::string_view key) const {
    std::lock_guard lock(state_->mutex);
    state_->load();
    if (auto it = state_->active.find(key); it != state_->active.end()) {
        return RemoteConfigValue(it->second, RemoteConfigSource::Remote);
    }
    if (auto it = state_->defaults.find(key); it != state_->defaults.end()) {
        return RemoteConfigValue(it->second, RemoteConfigSource::Default);
    }
    return {};
}

RemoteConfigValue RemoteConfig::defaultValueForKey(std::string_view key) const {
    std::lock_guard lock(state_->mutex);
    if (auto it = state_->defaults.find(key); it != state_->defaults.end()) {
        return RemoteConfigValue(it->second, RemoteConfigSource::Default);
    }
    return {};
}

std::vector<std::string> RemoteConfig::allKeysFromSource(RemoteConfigSource source) const {
    std::lock_guard lock(state_->mutex);
    state_->load();
    std::vector<std::string> keys;
    const Texts* texts = source == RemoteConfigSource::Remote    ? &state_->active
                         : source == RemoteConfigSource::Default ? &state_->defaults
                                                                 : nullptr;
    if (texts) {
        for (const auto& [key, text] : *texts) keys.push_back(key);
    }
    return keys;
}

void RemoteConfig::fetch(FetchCompletion completion) {
    fetchWithExpirationDuration(configSettings().minimumFetchInterval, std::move(completion));
}

void RemoteConfig::fetchWithExpirationDuration(double seconds, FetchCompletion completion) {
    // What to queue is decided under the lock and queued after it, since a queue may run the block at once.
    std::function<void()> dispatch;
    {
        std::lock_guard lock(state_->mutex);
        auto& s = *state_;
        s.load();
        int64_t now = Clock::nowMs();
        DispatchQueue queue = s.queue;
        FetchCall call{seconds, false};
        auto answer = [&](RemoteConfigFetchStatus status, std::optional<Error> error) {
            s.calls.push_back(call);
            s.lastStatus = status;
            s.save();
            dispatch = [queue, completion, status, error] {
                queue.async([completion, status, error] {
                    if (completion) completion(status, error);
                });
            };
        };
        if (s.lastFetchMs > 0 && seconds > 0 && static_cast<double>(now - s.lastFetchMs) < seconds * 1000.0) {
            // Fresh enough: the cached values stand.
            answer(RemoteConfigFetchStatus::Success, std::nullopt);
        } else if (Reachability::isOffline()) {
            answer(RemoteConfigFetchStatus::Failure, Error(kRemoteConfigErrorDomain, kRemoteConfigErrorInternalError,
                                                           "The Internet connection appears to be offline."));
        } else {
            FetchScript script{RemoteConfigFetchStatus::Success, std::nullopt, s.latency};
            if (!s.scripts.empty()) {
                script = std::move(s.scripts.front());
                s.scripts.pop_front();
            }
            call.reachedServer = true;
            s.calls.push_back(call);
            std::weak_ptr<State> weak = state_;
            auto complete = [weak, script, completion] {
                auto state = weak.lock();
                if (!state) return;
                RemoteConfigFetchStatus status = script.status;
                std::optional<Error> error = script.error;
                {
                    std::lock_guard lock(state->mutex);
                    state->lastStatus = status;
                    if (status == RemoteConfigFetchStatus::Success) {
                        state->fetched = state->server;
                        state->pending = true;
                        state->lastFetchMs = Clock::nowMs();
                        error.reset();
                    } else if (!error) {
                        error = status == RemoteConfigFetchStatus::Throttled
                                    ? Error(kRemoteConfigErrorDomain, kRemoteConfigErrorThrottled,
                                            "Fetch has been throttled.")
                                    : Error(kRemoteConfigErrorDomain, kRemoteConfigErrorInternalError,
                                            "The server could not be reached.");
                    }
                    state->save();
                }
                if (completion) completion(status, error);
            };
            dispatch = [queue, complete, latency = script.latency] { detail::deliver(queue, latency, complete); };
        }
    }
    dispatch();
}

void RemoteConfig::activate(ActivateCompletion completion) {
    DispatchQueue queue = DispatchQueue::main();
    {
        std::lock_guard lock(state_->mutex);
        state_->load();
        ++state_->activations;
        queue = state_->queue;
    }
    // As with the service, the fetched values take over on the completion queue, right before the
    // completion: a caller that reads them right after asking still reads the old ones.
    queue.async([state = state_, completion] {
        bool changed = false;
        {
            std::lock_guard lock(state->mutex);
            auto& s = *state;
            if (s.pending) {
                changed = s.active != s.fetched;
                s.active = s.fetched;
                s.pending = false;
                s.save();
            }
        }
        if (completion) completion(changed, std::nullopt);
    });
}

Date RemoteConfig::lastFetchTime() const {
    std::lock_guard lock(state_->mutex);
    state_->load();
    return Date::fromMilliseconds(state_->lastFetchMs);
}

RemoteConfigFetchStatus RemoteConfig::lastFetchStatus() const {
    std::lock_guard lock(state_->mutex);
    state_->load();
    return state_->lastStatus;
}

void RemoteConfig::setCompletionQueue(const DispatchQueue& queue) {
    std::lock_guard lock(state_->mutex);
    state_->queue = queue;
}

void RemoteConfig::setServerValues(const Dict& values) {
    std::lock_guard lock(state_->mutex);
    state_->server = textsOf(values);
}

void RemoteConfig::scriptNextFetch(FetchScript script) {
    std::lock_guard lock(state_->mutex);
    state_->scripts.push_back(std::move(script));
}

void RemoteConfig::setFetchLatency(double seconds) {
    std::lock_guard lock(state_->mutex);
    state_->latency = seconds;
}

std::vector<RemoteConfig::FetchCall> RemoteConfig::fetchCalls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

size_t RemoteConfig::activateCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->activations;
}

}  // namespace platform
