#include "platform/services/CrashReporter.h"

#include <mutex>

#include "platform/foundation/Clock.h"
#include "platform/services/JsonLinesFile.h"

namespace platform {

struct CrashReporter::State {
    mutable std::mutex mutex;
    std::string userID;
    Dict values;
    JsonLinesFile file{CrashReporter::kFileName};
};

CrashReporter::CrashReporter() : state_(new State) {}

CrashReporter& CrashReporter::crashlytics() {
    static CrashReporter* instance = new CrashReporter;
    return *instance;
}

void CrashReporter::setUserID(std::string_view userID) {
    std::lock_guard lock(state_->mutex);
    state_->userID = std::string(userID);
    state_->file.append(Dict{{"time", Clock::nowMs()}, {"userID", state_->userID}});
}

void CrashReporter::setCustomValue(const Value& value, std::string_view key) {
    std::lock_guard lock(state_->mutex);
    if (value.isNull()) {
        state_->values.erase(key);
    } else {
        state_->values.set(std::string(key), value);
    }
    state_->file.append(Dict{{"time", Clock::nowMs()}, {"key", std::string(key)}, {"value", value}});
}

std::string CrashReporter::userID() const {
    std::lock_guard lock(state_->mutex);
    return state_->userID;
}

Dict CrashReporter::customValues() const {
    std::lock_guard lock(state_->mutex);
    return state_->values;
}

Value CrashReporter::customValue(std::string_view key) const {
    std::lock_guard lock(state_->mutex);
    return state_->values.get(key);
}

void CrashReporter::setFileOutputEnabled(bool enabled) { state_->file.setEnabled(enabled); }

std::string CrashReporter::filePath() const { return state_->file.path(); }

void CrashReporter::resetForTesting() {
    auto& s = *crashlytics().state_;
    std::lock_guard lock(s.mutex);
    s.userID.clear();
    s.values.clear();
    s.file.setEnabled(true);
}

}  // namespace platform
