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

// Whether a row's key is there with the kind of its table's key.
bool hasKey(const platform::Dict& row, const char* key, bool textKey) {
    const Value* value = row.find(key);
    if (!value) return false;
    if (textKey) return value->isString();
    if (value->isInteger()) return true;
    return value->isDouble() && value->doubleValue() == static_cast<double>(static_cast<int64_t>(value->doubleValue()));
}

template <class T>
bool readTable(const std::string& folder, const char* name, const char* key, bool textKey, std::vector<T>& rows,
               bool requireAll, std::string* error) {
    rows.clear();
    std::optional<Value> json;
    if (!readJson(folder, name, json, error)) return false;
    if (!json) return missing(name, requireAll, error);
    const platform::Array* array = json->asArray();
    if (!array) {
        fail(error, std::string(name) + " is not an array");
        return false;
    }
    rows.reserve(array->size());
    for (const Value& element : *array) {
        const platform::Dict* row = element.asDict();
        if (!row || !hasKey(*row, key, textKey)) {
            fail(error, std::string(name) + " holds a row without its " + key);
            return false;
        }
        rows.push_back(platform::ObjectMapper::fromDict<T>(*row));
    }
    return true;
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

bool writeJson(const std::string& folder, const char* name, const Value& json, std::string* error) {
    std::string why;
    if (platform::writeFileAtomically(pathOf(folder, name), platform::Json::toText(json), &why)) return true;
    fail(error, std::string(name) + " cannot be written: " + why);
    return false;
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
    if (!writeJson(folder, kWorkouts, ObjectMapper::toValue(workouts), error) ||
        !writeJson(folder, kWorkoutRecords, ObjectMapper::toValue(workoutRecords), error) ||
        !writeJson(folder, kExerciseRecords, ObjectMapper::toValue(exerciseRecords), error) ||
        !writeJson(folder, kSetRecords, ObjectMapper::toValue(setRecords), error) ||
        !writeJson(folder, kCustomExercises, ObjectMapper::toValue(customExercises), error) ||
        !writeJson(folder, kRestTimes, ObjectMapper::toValue(restTimes), error) ||
        !writeJson(folder, kNotes, ObjectMapper::toValue(notes), error)) {
        return false;
    }
    if (avatar && !writeJson(folder, kAvatar, Value(ObjectMapper::toDict(*avatar)), error)) return false;
    if (nickName && !writeJson(folder, kNickName, Value(ObjectMapper::toDict(*nickName)), error)) return false;
    if (version && !writeJson(folder, kVersion, Value(*version), error)) return false;
    return true;
}
