#pragma once
// UserDefaults: the app's settings store (the platform's NSUserDefaults).
//
// Values are platform::Value kinds: booleans, integers, floats and doubles, texts, data, dates, arrays and
// dictionaries of them. A key that is absent reads as 0, NO or none; setting a null Value removes the key.
// The typed readers convert as the platform does: boolForKey/integerForKey/… take a number or a number's text,
// stringForKey takes a text or a number's description; the others give none for a value of another kind.
//
// The app's domain lives in memory and in one JSON file, <preferences folder>/<domain>.json, rewritten whole
// and atomically, so a crash leaves the old or the new file. It is written by synchronize(), shortly after a
// change on the main run loop (kFlushDelay), when the app goes to the background or terminates (the standard
// store), and when the store is destroyed; synchronizeThisTurn() writes a change that must not wait. A write
// that fails keeps the values and the earlier file, and the next write tries again. A file that cannot be
// read is moved aside as <domain>.json.unreadable-<UTC time> (the newest kKeptUnreadableFiles are kept) and
// the store starts empty; when it cannot be moved, it is never written over. "AppleLanguages" is answered from the user's preferred languages
// (Locale::preferredLanguages, which tests can set) unless the app's domain holds its own value; removing the
// app's domain leaves it. Every operation is thread-safe.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

class UserDefaults {
public:
    static constexpr const char* kAppleLanguagesKey = "AppleLanguages";
    static constexpr double kFlushDelay = 1.0;
    static constexpr size_t kKeptUnreadableFiles = 3;

    // standardUserDefaults: the app's domain (the main bundle's identifier, "vesk" without one) in the
    // current sandbox's Library/Preferences, or where resetStandardForTesting put it.
    static UserDefaults& standardUserDefaults();
    // Replaces the standard store by one kept in folder; the old one is dropped without being written.
    // Without a folder the standard store is forgotten, and made again on the next standardUserDefaults().
    static void resetStandardForTesting(const std::string& preferencesFolder = {}, const std::string& domain = "vesk");

    // A store of domain kept in folder; reads the file when there is one (a malformed one is logged, moved
    // aside and read as empty).
    UserDefaults(std::string preferencesFolder, std::string domain);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    const std::string& domain() const;
    std::string filePath() const;

    // objectForKey: a null Value when absent.
    Value objectForKey(std::string_view key) const;
    bool hasKey(std::string_view key) const { return !objectForKey(key).isNull(); }
    bool boolForKey(std::string_view key) const;
    int64_t integerForKey(std::string_view key) const;
    float floatForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    std::optional<std::string> stringForKey(std::string_view key) const;
    std::optional<Data> dataForKey(std::string_view key) const;
    std::optional<Date> dateForKey(std::string_view key) const;
    std::optional<Array> arrayForKey(std::string_view key) const;
    std::optional<Dict> dictionaryForKey(std::string_view key) const;
    // The texts of an array whose elements are all texts.
    std::optional<std::vector<std::string>> stringArrayForKey(std::string_view key) const;
    // Every key with its value, "AppleLanguages" included.
    Dict dictionaryRepresentation() const;

    void setObject(std::string_view key, Value value);
    void setBool(std::string_view key, bool value) { setObject(key, Value(value)); }
    void setInteger(std::string_view key, int64_t value) { setObject(key, Value(value)); }
    void setFloat(std::string_view key, float value) { setObject(key, Value(value)); }
    void setDouble(std::string_view key, double value) { setObject(key, Value(value)); }
    void removeObjectForKey(std::string_view key);

    // Writes the domain when it has unsaved changes; false when the write failed.
    bool synchronize();
    // For a change that must be on disk before the next input (a set just logged): synchronize() on the main
    // loop's next turn, once however many calls this turn made, instead of kFlushDelay later.
    void synchronizeThisTurn();
    // Empties the app's domain (an empty name stands for it too); other names are not ours and are ignored.
    void removePersistentDomainForName(std::string_view domain);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
