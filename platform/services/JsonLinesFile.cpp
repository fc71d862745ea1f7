#include "platform/services/JsonLinesFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"

namespace platform {

std::string JsonLinesFile::path() const {
    return (std::filesystem::path(Sandbox::current()->tmpPath()) / name_).string();
}

Value JsonLinesFile::jsonSafe(const Value& value) {
    if (const Dict* d = value.asDict()) {
        Dict out;
        for (const auto& [key, v] : *d) out.set(key, jsonSafe(v));
        return out;
    }
    if (const Array* a = value.asArray()) {
        Array out;
        out.reserve(a->size());
        for (const auto& v : *a) out.push_back(jsonSafe(v));
        return out;
    }
    if (value.isData() || value.isDate()) return describe(value);
    if (value.isDouble() && !std::isfinite(value.doubleValue())) return describe(value);
    return value;
}

void JsonLinesFile::append(const Dict& record) {
    std::lock_guard lock(mutex_);
    if (!enabled_) return;
    std::string line = Json::toText(jsonSafe(Value(record)), {.sortedKeys = false}) + "\n";
    std::string file = path();
    std::string error;
    bool ok = FileManager::createDirectory(std::filesystem::path(file).parent_path().string(), &error);
    if (ok) {
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << line;
        out.flush();
        ok = static_cast<bool>(out);
        if (!ok) error = "write failed";
    }
    if (!ok && !failureLogged_) {
        failureLogged_ = true;
        Log::warning("services: cannot append to " + file + ": " + error);
    }
}

void JsonLinesFile::setEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
}

bool JsonLinesFile::isEnabled() const {
    std::lock_guard lock(mutex_);
    return enabled_;
}

}  // namespace platform
