#pragma once
// CrashReporter: the crash-report keys a crash would carry (the platform's FIRCrashlytics): the user id and
// custom key-value pairs. There is no crash server here: the values are kept for tests and, unless switched
// off, each change is written as one JSON line ({"time", "userID"} or {"time", "key", "value"}) to
// "crash-keys.jsonl" in the current sandbox's tmp/ folder. Thread-safe.
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

class CrashReporter {
public:
    static constexpr const char* kFileName = "crash-keys.jsonl";

    // crashlytics
    static CrashReporter& crashlytics();

    // setUserID:
    void setUserID(std::string_view userID);
    // setCustomValue:forKey: — a null value removes the key.
    void setCustomValue(const Value& value, std::string_view key);

    std::string userID() const;
    // The keys set so far, in the order first set.
    Dict customValues() const;
    Value customValue(std::string_view key) const;

    void setFileOutputEnabled(bool enabled);
    std::string filePath() const;

    static void resetForTesting();

private:
    CrashReporter();
    struct State;
    State* state_;
};

}  // namespace platform
