#include "app/data/VeskBackupPayload.h"

#include <filesystem>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/ObjectMapper.h"

namespace {

namespace fs = std::filesystem;
using platform::Value;

std::string pathOf(const std::string& folder, const char* name) { return (fs::path(folder) / name).string(); }

void fail(std::string* error, const std::string& why) {
    if (error) *error = why;
}

// The file's JSON, none for a missing file; false for one that cannot be read or parsed.
bool readJson(const std::string& folder, const char* name, std::optional<Value>& out, std::string* error) {
    const std::string path = pathOf(folder, name);
    out.reset();
    if (!platform::FileManager::exists(path)) return true;
    std::string why;
    auto text = platform::FileManager::isFile(path) ? platform::FileManager::readText(path, &why) : std::nullopt;
    if (!text) {
        fail(error, std::string(name) + " cannot be read " + why);
        return false;
    }
    out = platform::Json::parse(*text, &why);
    if (!out) {
        fail(error, std::string(name) + " is no JSON: " + why);
        return false;
    }
    return true;
}

bool missing(const char* name, bool requireAll, std::string* error) {
    if (requireAll) fail(error, std::string(name) + " is missing");
    return !requireAll;
}

// Whether a row's key has the kind of its table's key: a text, or a whole number.
bool isTextKey(const Value& value) { return value.isString(); }
bool isNumberKey(const Value& value) {
    if (value.isInteger()) return true;
    return value.isDouble() && value.doubleValue() == static_cast<double>(static_cast<int64_t>(value.doubleValue()));
}

// The file's text, none for a missing file; false for one that cannot be read.
bool readText(const std::string& folder, const char* name, std::optional<std::string>& out, std::string* error) {
    const std::string path = pathOf(folder, name);
    out.reset();
    if (!platform::FileManager::exists(path)) return true;
    std::string why;
    out = platform::FileManager::isFile(path) ? platform::FileManager::readText(path, &why) : std::nullopt;
    if (!out) {
        fail(error, std::string(name) + " cannot be read " + why);
        return false;
    }
    return true;
}

// A table file's rows, read straight from its text.
template <class T>
bool readTable(const std::string& folder, const char* name, const char* key, bool textKey, std::vector<T>& rows,
               bool requireAll, std::string* error) {
    rows.clear();
    std::optional<std::string> text;
    if (!readText(folder, name, text, error)) return false;
    if (!text) return missing(name, requireAll, error);
    std::string why;
    using platform::JsonRowsResult;
    switch (platform::ObjectMapper::readRows(*text, rows, key, textKey ? isTextKey : isNumberKey, &why)) {
        case JsonRowsResult::Read:
            return true;
        case JsonRowsResult::NotAnArray:
            fail(error, std::string(name) + " is not an array");
            break;
        case JsonRowsResult::NotAnObject:
        case JsonRowsResult::Refused:
            fail(error, std::string(name) + " holds a row without its " + key);
            break;
        case JsonRowsResult::Malformed:
            fail(error, std::string(name) + " is no JSON: " + why);
            break;
    }
    rows.clear();
    return false;
}

template <class T>
bool readObject(const std::string& folder, const char* name, std::optional<T>& out, bool requireAll,
                std::string* error) {
    out.reset();
    std::optional<Value> json;
    if (!readJson(folder, name, json, error)) return false;
    if (!json) return missing(name, requireAll, error);
    const platform::Dict* object = json->asDict();
    if (!object) {
        fail(error, std::string(name) + " is not an object");
        return false;
    }
    out = platform::ObjectMapper::fromDict<T>(*object);
    return true;
}

bool writeText(const std::string& folder, const char* name, const std::optional<std::string>& text,
               const std::string& why, std::string* error) {
    if (!text) {
        fail(error, std::string(name) + " has no JSON form: " + why);
        return false;
    }
    std::string failure;
    if (platform::writeFileAtomically(pathOf(folder, name), *text, &failure)) return true;
    fail(error, std::string(name) + " cannot be written: " + failure);
    return false;
}

bool writeJson(const std::string& folder, const char* name, const Value& json, std::string* error) {
    std::string why;
    return writeText(folder, name, platform::Json::write(json, {}, &why), why, error);
}

template <class T>
bool writeTable(const std::string& folder, const char* name, const std::vector<T>& rows, std::string* error) {
    std::string why;
    return writeText(folder, name, platform::ObjectMapper::jsonText(rows, &why), why, error);
}

}  // namespace

const std::vector<std::string>& VeskBackupPayload::tableFiles() {
    static const std::vector<std::string> names{kCommon,     kWorkouts,        kWorkoutRecords, kExerciseRecords,
                                                kSetRecords, kCustomExercises, kRestTimes,      kNotes,
                                                kAvatar,     kNickName};
    return names;
}

bool VeskBackupPayload::read(const std::string& folder, VeskBackupPayload& p, bool requireAll, std::string* error) {
    p = VeskBackupPayload{};
    if (!readObject(folder, kCommon, p.user, requireAll, error) ||
        !readTable(folder, kWorkouts, "workoutId", false, p.workouts, requireAll, error) ||
        !readTable(folder, kWorkoutRecords, "timeStamp", false, p.workoutRecords, requireAll, error) ||
        !readTable(folder, kExerciseRecords, "pk", true, p.exerciseRecords, requireAll, error) ||
        !readTable(folder, kSetRecords, "pk", true, p.setRecords, requireAll, error) ||
        !readTable(folder, kCustomExercises, "id", false, p.customExercises, requireAll, error) ||
        !readTable(folder, kRestTimes, "exerciseId", false, p.restTimes, requireAll, error) ||
        !readTable(folder, kNotes, "exerciseId", false, p.notes, requireAll, error) ||
        !readObject(folder, kAvatar, p.avatar, requireAll, error) ||
        !readObject(folder, kNickName, p.nickName, requireAll, error)) {
        return false;
    }
    std::optional<Value> version;
    if (!readJson(folder, kVersion, version, error)) return false;
    if (version) {
        const platform::Dict* record = version->asDict();
        if (!record) {
            fail(error, "version.txt is not an object");
            return false;
        }
        p.version = *record;
    }
    return true;
}

bool VeskBackupPayload::write(const std::string& folder, std::string* error) const {
    using platform::ObjectMapper;
    std::string why;
    if (!platform::FileManager::isDirectory(folder) && !platform::FileManager::createDirectory(folder, &why)) {
        fail(error, "the folder cannot be made: " + why);
        return false;
    }
    if (user && !writeJson(folder, kCommon, Value(ObjectMapper::toDict(*user)), error)) return false;
    if (!writeTable(folder, kWorkouts, workouts, error) || !writeTable(folder, kWorkoutRecords, workoutRecords, error) ||
        !writeTable(folder, kExerciseRecords, exerciseRecords, error) ||
        !writeTable(folder, kSetRecords, setRecords, error) ||
        !writeTable(folder, kCustomExercises, customExercises, error) ||
        !writeTable(folder, kRestTimes, restTimes, error) || !writeTable(folder, kNotes, notes, error)) {
        return false;
    }
    if (avatar && !writeJson(folder, kAvatar, Value(ObjectMapper::toDict(*avatar)), error)) return false;
    if (nickName && !writeJson(folder, kNickName, Value(ObjectMapper::toDict(*nickName)), error)) return false;
    if (version && !writeJson(folder, kVersion, Value(*version), error)) return false;
    return true;
}
