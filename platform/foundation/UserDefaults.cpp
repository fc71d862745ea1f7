#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SystemNotifications.h"

namespace platform {

namespace {

// The file is JSON, which has no data, dates or non-finite numbers: those are written as one-key objects
// {"$data": base64}, {"$date": seconds since 1970}, {"$double": "nan" | "inf" | "-inf"}. So that a stored
// dictionary can never be taken for one of these, keys that begin with "$" are written with one more "$".
constexpr const char* kDataTag = "$data";
constexpr const char* kDateTag = "$date";
constexpr const char* kDoubleTag = "$double";

Value encode(const Value& v) {
    if (auto* data = v.asData()) return Dict{{kDataTag, Base64::encode(*data)}};
    if (auto* date = v.asDate()) return Dict{{kDateTag, date->secondsSince1970}};
    if (v.isDouble() && !std::isfinite(v.doubleValue())) {
        double d = v.doubleValue();
        return Dict{{kDoubleTag, std::isnan(d) ? "nan" : d > 0 ? "inf" : "-inf"}};
    }
    if (auto* array = v.asArray()) {
        Array out;
        out.reserve(array->size());
        for (auto& e : *array) out.push_back(encode(e));
        return out;
    }
    if (auto* dict = v.asDict()) {
        Dict out;
        for (auto& [key, value] : *dict) out.set(key.starts_with('$') ? "$" + key : key, encode(value));
        return out;
    }
    return v;
}

Value decode(const Value& v) {
    if (auto* array = v.asArray()) {
        Array out;
        out.reserve(array->size());
        for (auto& e : *array) out.push_back(decode(e));
        return out;
    }
    auto* dict = v.asDict();
    if (!dict) return v;
    if (dict->size() == 1) {
        const auto& [key, value] = *dict->begin();
        if (key == kDataTag && value.isString()) {
            if (auto data = Base64::decode(*value.asString())) return *data;
        } else if (key == kDateTag && value.isNumber()) {
            return Date{value.doubleValue()};
        } else if (key == kDoubleTag && value.isString()) {
            const std::string& s = *value.asString();
            if (s == "nan") return std::nan("");
            if (s == "inf") return HUGE_VAL;
            if (s == "-inf") return -HUGE_VAL;
        }
    }
    Dict out;
    for (auto& [key, value] : *dict) out.set(key.starts_with("$$") ? key.substr(1) : key, decode(value));
    return out;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

// Moves a file that cannot be read to <file>.unreadable-<UTC time> beside it, keeping the newest few such
// copies. Returns the new path, or none when the file could not be moved.
std::optional<std::string> moveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::time_t seconds = static_cast<std::time_t>(Clock::nowMs() / 1000);
    std::tm tm{};
    ::gmtime_r(&seconds, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    const std::string prefix = fs::path(path).filename().string() + ".unreadable-";
    std::string aside = path + ".unreadable-" + stamp;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = path + ".unreadable-" + stamp + "-" + std::to_string(n);
    }
    fs::rename(path, aside, ec);
    if (ec) return std::nullopt;

    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path(), ec)) {
        if (entry.path().filename().string().starts_with(prefix)) kept.push_back(entry.path());
    }
    // Oldest first: the UTC stamps order them by name.
    std::sort(kept.begin(), kept.end());
    while (kept.size() > UserDefaults::kKeptUnreadableFiles) {
        fs::remove(kept.front(), ec);
        kept.erase(kept.begin());
    }
    return aside;
}

}  // namespace

struct UserDefaults::State {
    std::string folder;
    std::string domain;
    std::string path;

    mutable std::mutex mutex;  // the values and the change counters
    Dict values;
    uint64_t changes = 0;
    uint64_t saved = 0;
    RunLoop::EntryId flushEntry = 0;
    bool writeThisTurnQueued = false;
    bool discarded = false;  // a store replaced in tests is dropped without writing
    // An unreadable file that could not be moved aside is never written over: changes stay in memory.
    bool fileBlocked = false;

    std::mutex writeMutex;  // one write at a time, in the order of the snapshots

    // Reads the file. One that is there but cannot be read or parsed is moved aside before the store starts
    // empty, so the next write cannot replace the settings it may still hold.
    void load() {
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
        auto text = readFile(path);
        std::string error;
        std::optional<Value> parsed;
        if (!text) {
            error = "cannot be read";
        } else if (!(parsed = Json::parse(*text, &error))) {
        } else if (!parsed->isDict()) {
            error = "not a dictionary";
        } else {
            values = *decode(*parsed).asDict();
            return;
        }
        if (auto aside = moveAside(path)) {
            Log::error("UserDefaults: " + path + " is unreadable (" + error + "); kept as " + *aside +
                       ", starting empty");
        } else {
            fileBlocked = true;
            Log::error("UserDefaults: " + path + " is unreadable (" + error +
                       ") and cannot be moved aside; starting empty, and changes are not written over it");
        }
    }

    // Called with mutex held after every change.
    void changedLocked(const std::shared_ptr<State>& self) {
        ++changes;
        auto& loop = RunLoop::main();
        if (flushEntry && loop.contains(flushEntry)) return;
        std::weak_ptr<State> weak = self;
        flushEntry = loop.schedule(Clock::monotonicNow() + kFlushDelay, 0, RunLoopMode::Common, [weak] {
            if (auto s = weak.lock()) s->write();
        });
    }

    bool write() {
        std::lock_guard writing(writeMutex);
        Dict snapshot;
        uint64_t generation;
        {
            std::lock_guard lock(mutex);
            if (changes == saved || discarded) return true;
            snapshot = values;
            generation = changes;
        }
        std::string error;
        if (fileBlocked) {
            Log::error("UserDefaults: not writing " + path + ": it holds an unreadable file");
            return false;
        }
        auto text = Json::write(encode(snapshot), JsonWriteOptions{.pretty = true, .sortedKeys = true}, &error);
        if (!text || !writeFileAtomically(path, *text, &error)) {
            Log::error("UserDefaults: could not write " + path + ": " + error);
            return false;
        }
        std::lock_guard lock(mutex);
        if (generation > saved) saved = generation;
        return true;
    }

    Value get(std::string_view key) const {
        std::lock_guard lock(mutex);
        if (auto* v = values.find(key)) return *v;
        if (key == kAppleLanguagesKey) {
            Array languages;
            for (auto& l : Locale::preferredLanguages()) languages.push_back(l);
            return languages;
        }
        return {};
    }
};

namespace {

std::mutex& standardMutex() {
    static auto* m = new std::mutex();
    return *m;
}

struct Standard {
    std::unique_ptr<UserDefaults> store;
    std::vector<NotificationToken> observers;
};

Standard& standard() {
    static auto* s = new Standard();
    return *s;
}

void forgetObservers(Standard& standard) {
    for (auto& token : standard.observers) NotificationCenter::defaultCenter().removeObserver(token);
    standard.observers.clear();
}

// The standard store is written when the app leaves the foreground or ends.
void observeLifecycle(Standard& standard, const std::shared_ptr<UserDefaults::State>& state) {
    auto& center = NotificationCenter::defaultCenter();
    forgetObservers(standard);
    std::weak_ptr<UserDefaults::State> weak = state;
    auto flush = [weak](const Notification&) {
        if (auto s = weak.lock()) s->write();
    };
    standard.observers.push_back(center.addObserver(UIApplicationDidEnterBackgroundNotification, flush));
    standard.observers.push_back(center.addObserver(UIApplicationWillTerminateNotification, flush));
}

}  // namespace

UserDefaults& UserDefaults::standardUserDefaults() {
    std::lock_guard lock(standardMutex());
    auto& s = standard();
    if (!s.store) {
        std::string domain = Bundle::main()->identifier();
        if (domain.empty()) domain = "vesk";
        s.store = std::make_unique<UserDefaults>(Sandbox::current()->preferencesPath(), domain);
        observeLifecycle(s, s.store->state_);
    }
    return *s.store;
}

void UserDefaults::resetStandardForTesting(const std::string& preferencesFolder, const std::string& domain) {
    std::lock_guard lock(standardMutex());
    auto& s = standard();
    if (s.store) {
        std::lock_guard discard(s.store->state_->mutex);
        s.store->state_->discarded = true;
    }
    s.store.reset();
    if (preferencesFolder.empty()) {
        forgetObservers(s);
        return;
    }
    s.store = std::make_unique<UserDefaults>(preferencesFolder, domain);
    observeLifecycle(s, s.store->state_);
}

UserDefaults::UserDefaults(std::string preferencesFolder, std::string domain) : state_(std::make_shared<State>()) {
    state_->folder = std::move(preferencesFolder);
    state_->domain = std::move(domain);
    state_->path = state_->folder + "/" + state_->domain + ".json";
    state_->load();
}

UserDefaults::~UserDefaults() {
    state_->write();
    std::lock_guard lock(state_->mutex);
    if (state_->flushEntry) RunLoop::main().cancel(state_->flushEntry);
}

const std::string& UserDefaults::domain() const { return state_->domain; }
std::string UserDefaults::filePath() const { return state_->path; }

Value UserDefaults::objectForKey(std::string_view key) const { return state_->get(key); }
bool UserDefaults::boolForKey(std::string_view key) const { return state_->get(key).boolValue(); }
int64_t UserDefaults::integerForKey(std::string_view key) const { return state_->get(key).integerValue(); }
float UserDefaults::floatForKey(std::string_view key) const { return state_->get(key).floatValue(); }
double UserDefaults::doubleForKey(std::string_view key) const { return state_->get(key).doubleValue(); }

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    Value v = state_->get(key);
    if (auto* s = v.asString()) return *s;
    if (v.isNumber()) return v.stringValue();
    return std::nullopt;
}

std::optional<Data> UserDefaults::dataForKey(std::string_view key) const {
    Value v = state_->get(key);
    if (auto* d = v.asData()) return *d;
    return std::nullopt;
}

std::optional<Date> UserDefaults::dateForKey(std::string_view key) const {
    Value v = state_->get(key);
    if (auto* d = v.asDate()) return *d;
    return std::nullopt;
}

std::optional<Array> UserDefaults::arrayForKey(std::string_view key) const {
    Value v = state_->get(key);
    if (auto* a = v.asArray()) return *a;
    return std::nullopt;
}

std::optional<Dict> UserDefaults::dictionaryForKey(std::string_view key) const {
    Value v = state_->get(key);
    if (auto* d = v.asDict()) return *d;
    return std::nullopt;
}

std::optional<std::vector<std::string>> UserDefaults::stringArrayForKey(std::string_view key) const {
    return Json::stringArray(state_->get(key));
}

Dict UserDefaults::dictionaryRepresentation() const {
    Dict all;
    {
        std::lock_guard lock(state_->mutex);
        all = state_->values;
    }
    if (!all.contains(kAppleLanguagesKey)) all.set(kAppleLanguagesKey, state_->get(kAppleLanguagesKey));
    return all;
}

void UserDefaults::setObject(std::string_view key, Value value) {
    if (value.isNull()) {
        removeObjectForKey(key);
        return;
    }
    std::lock_guard lock(state_->mutex);
    state_->values.set(std::string(key), std::move(value));
    state_->changedLocked(state_);
}

void UserDefaults::removeObjectForKey(std::string_view key) {
    std::lock_guard lock(state_->mutex);
    if (state_->values.erase(key)) state_->changedLocked(state_);
}

bool UserDefaults::synchronize() { return state_->write(); }

void UserDefaults::synchronizeThisTurn() {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->writeThisTurnQueued) return;
        state_->writeThisTurnQueued = true;
    }
    std::weak_ptr<State> weak = state_;
    RunLoop::main().enqueue([weak] {
        auto s = weak.lock();
        if (!s) return;
        {
            std::lock_guard lock(s->mutex);
            s->writeThisTurnQueued = false;
        }
        s->write();
    });
}

void UserDefaults::removePersistentDomainForName(std::string_view domain) {
    if (!domain.empty() && domain != state_->domain) return;
    std::lock_guard lock(state_->mutex);
    state_->values.clear();
    state_->changedLocked(state_);
}

}  // namespace platform
