#pragma once
// JsonLinesFile: appends records, one JSON object a line, to a file in the current sandbox's tmp/ folder (the
// desktop's view of events that a real device would send to a vendor). Values JSON cannot carry are written
// as their descriptions. Thread-safe; a failed write is logged once and otherwise ignored.
#include <mutex>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string name) : name_(std::move(name)) {}

    std::string path() const;
    void append(const Dict& record);

    void setEnabled(bool enabled);
    bool isEnabled() const;

    // A value with every part JSON cannot carry (data, dates, NaN) replaced by its description.
    static Value jsonSafe(const Value& value);

private:
    std::string name_;
    mutable std::mutex mutex_;
    bool enabled_ = true;
    bool failureLogged_ = false;
};

}  // namespace platform
