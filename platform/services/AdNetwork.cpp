/*
 * Simulates an ad network in memory: scripts decide how each load turns out, and a log keeps what
 * was called. A load's outcome is built from a few steps: takeScript() picks the script,
 * loadFailure() turns it and the network's state into an error or none, and answer() delivers the
 * result at once or later on main. All settings, scripts and the log sit in one State behind one
 * mutex, which is released before callbacks run.
 */
#include "platform/services/AdNetwork.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

#include "platform/foundation/DispatchQueue.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/Reachability.h"
#include "platform/services/detail/Deliver.h"

namespace platform {

const char* adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "app open";
        case AdFormat::Native: return "native";
    }
    // Covers a value that none of the cases names.
    return "ad";
}

// Held through a shared pointer so that a delayed start can refer to it weakly.
struct AdNetwork::State {
    mutable std::mutex mutex;
    bool started = false;
    double startLatency = 0;
    bool muted = false;
    bool managesAudioSession = false;
    bool available = true;
    AdScript defaultScript;
    // Standing scripts by ad unit: one stays in force for load after load until it is replaced or
    // the network is reset.
    std::map<std::string, AdScript, std::less<>> scripts;
    // Scripts for single loads, in the order they were given; they go before the standing ones.
    std::map<std::string, std::deque<AdScript>, std::less<>> next;
    FullScreenPresenter presenter;
    // Weak, so being on show does not keep an ad alive; once it is gone, presentedAd() gives null.
    std::weak_ptr<FullScreenAd> presented;
    std::vector<AdCall> calls;
    uint64_t responses = 0;
};

AdNetwork::AdNetwork() : state_(std::make_shared<State>()) {}

// Created on first use and never deleted, so code that runs while the program exits can still call
// it.
AdNetwork& AdNetwork::shared() {
    static AdNetwork* network = new AdNetwork;
    return *network;
}

// Puts the fields back one by one in the same State, so a field added there needs its line here
// too.
void AdNetwork::resetForTesting() {
    auto& s = *shared().state_;
    std::lock_guard lock(s.mutex);
    s.started = false;
    s.startLatency = 0;
    s.muted = false;
    s.managesAudioSession = false;
    s.available = true;
    s.defaultScript = {};
    s.scripts.clear();
    s.next.clear();
    s.presenter = {};
    s.presented.reset();
    s.calls.clear();
    s.responses = 0;
}

// The call is logged at once, but isStarted() turns true only when done runs, after the latency
// set at the time of the call. A later setStartLatency() does not change a start already under
// way.
void AdNetwork::start(StartCompletion completion) {
    double latency;
    {
        std::lock_guard lock(state_->mutex);
        latency = state_->startLatency;
        state_->calls.push_back({"start", AdFormat::Banner, ""});
    }
    std::weak_ptr<State> weak = state_;
    auto done = [weak, completion] {
        auto s = weak.lock();
        if (!s) return;
        {
            // The lock ends before the completion runs, because the completion may call the
            // network again and the mutex is not recursive.
            std::lock_guard lock(s->mutex);
            s->started = true;
        }
        Dict statuses{{"SimulatedNetworkAdapter", Dict{{"state", 1}, {"description", "Ready"}, {"latency", 0.0}}}};
        if (completion) completion(statuses);
    };
    detail::deliverOnMain(latency, done);
}

bool AdNetwork::isStarted() const {
    std::lock_guard lock(state_->mutex);
    return state_->started;
}

void AdNetwork::setStartLatency(double seconds) {
    std::lock_guard lock(state_->mutex);
    state_->startLatency = seconds;
}

void AdNetwork::setApplicationMuted(bool muted) {
    std::lock_guard lock(state_->mutex);
    state_->muted = muted;
}

bool AdNetwork::isApplicationMuted() const {
    std::lock_guard lock(state_->mutex);
    return state_->muted;
}

void AdNetwork::setApplicationManagesAudioSession(bool manages) {
    std::lock_guard lock(state_->mutex);
    state_->managesAudioSession = manages;
}

bool AdNetwork::applicationManagesAudioSession() const {
    std::lock_guard lock(state_->mutex);
    return state_->managesAudioSession;
}

void AdNetwork::setScript(std::string_view adUnitID, AdScript script) {
    std::lock_guard lock(state_->mutex);
    state_->scripts[std::string(adUnitID)] = std::move(script);
}

// Adds to a queue instead of replacing. With A and B queued here and C given to setScript(), the
// unit's loads take A, B, C, C and so on.
void AdNetwork::scriptNext(std::string_view adUnitID, AdScript script) {
    std::lock_guard lock(state_->mutex);
    state_->next[std::string(adUnitID)].push_back(std::move(script));
}

void AdNetwork::setDefaultScript(AdScript script) {
    std::lock_guard lock(state_->mutex);
    state_->defaultScript = std::move(script);
}

void AdNetwork::setAvailable(bool available) {
    std::lock_guard lock(state_->mutex);
    state_->available = available;
}

void AdNetwork::setFullScreenPresenter(FullScreenPresenter presenter) {
    std::lock_guard lock(state_->mutex);
    state_->presenter = std::move(presenter);
}

AdNetwork::FullScreenPresenter AdNetwork::fullScreenPresenter() const {
    std::lock_guard lock(state_->mutex);
    return state_->presenter;
}

std::vector<AdCall> AdNetwork::calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

// An empty adUnitID counts the event for all units.
size_t AdNetwork::count(std::string_view event, std::string_view adUnitID) const {
    std::lock_guard lock(state_->mutex);
    return static_cast<size_t>(std::count_if(state_->calls.begin(), state_->calls.end(), [&](const AdCall& c) {
        return c.event == event && (adUnitID.empty() || c.adUnitID == adUnitID);
    }));
}

void AdNetwork::clearCalls() {
    std::lock_guard lock(state_->mutex);
    state_->calls.clear();
}

namespace {

// The script a unit's next load takes (the caller holds the mutex).
template <class State>
auto& nextScript(State& s, const std::string& adUnitID) {
    // Looks in the unit's queue, then its standing script, then the default. A used-up queue stays
    // in the map, hence the check for empty. The result is a reference into the state, so callers
    // copy it before they unlock.
    if (auto it = s.next.find(adUnitID); it != s.next.end() && !it->second.empty()) return it->second.front();
    if (auto it = s.scripts.find(adUnitID); it != s.scripts.end()) return it->second;
    return s.defaultScript;
}

}  // namespace

AdScript AdNetwork::takeScript(const std::string& adUnitID) {
    std::lock_guard lock(state_->mutex);
    // Copied before the pop below, which destroys the queued script the reference points to.
    // Choosing and removing under one lock keeps two loads from taking the same queued script.
    AdScript script = nextScript(*state_, adUnitID);
    if (auto it = state_->next.find(adUnitID); it != state_->next.end() && !it->second.empty()) it->second.pop_front();
    return script;
}

// Shows what the next load would take without using it up.
AdScript AdNetwork::peekScript(const std::string& adUnitID) const {
    std::lock_guard lock(state_->mutex);
    return nextScript(*state_, adUnitID);
}

// A copy, sorted by ad unit ID as the map is; queued scripts and the default are not in it.
std::vector<std::pair<std::string, AdScript>> AdNetwork::scripts() const {
    std::lock_guard lock(state_->mutex);
    return {state_->scripts.begin(), state_->scripts.end()};
}

// The first check that fails decides. An empty ID is refused before anything else, and being
// offline hides the script's own error; a script with both a loadError and no fill reports the
// loadError.
std::optional<Error> AdNetwork::loadFailure(const std::string& adUnitID, const AdScript& script) const {
    if (adUnitID.empty()) return Error(kAdErrorDomain, kAdErrorInvalidRequest, "Invalid request: the ad unit ID is empty.");
    bool available;
    {
        std::lock_guard lock(state_->mutex);
        available = state_->available;
    }
    if (!available || Reachability::isOffline()) return Error(kAdErrorDomain, kAdErrorNetworkError, "Network error.");
    if (script.loadError) return script.loadError;
    if (!script.fill) return Error(kAdErrorDomain, kAdErrorNoFill, "No ad to show.");
    return std::nullopt;
}

void AdNetwork::record(std::string_view event, AdFormat format, std::string_view adUnitID) {
    std::lock_guard lock(state_->mutex);
    state_->calls.push_back({std::string(event), format, std::string(adUnitID)});
}

std::shared_ptr<FullScreenAd> AdNetwork::presentedAd() const {
    std::lock_guard lock(state_->mutex);
    return state_->presented.lock();
}

// A null ad clears the presented one.
void AdNetwork::setPresentedAd(const std::shared_ptr<FullScreenAd>& ad) {
    std::lock_guard lock(state_->mutex);
    state_->presented = ad;
}

// A synchronous script runs the block before this returns, on the caller's thread and without
// regard to loadDelay. So don't call this with the state's mutex held: a block that uses the
// network would lock it again.
void AdNetwork::answer(const AdScript& script, std::function<void()> block) {
    if (script.synchronous) {
        block();
    } else {
        detail::deliverOnMain(script.loadDelay, std::move(block));
    }
}

std::string AdNetwork::nextResponseIdentifier() {
    std::lock_guard lock(state_->mutex);
    // Counts up before use, so the first is "simulated-1"; numbers repeat only after
    // resetForTesting() sets the counter back to 0.
    return "simulated-" + std::to_string(++state_->responses);
}

}  // namespace platform
