#pragma once
// KeyedArchiver: values kept as data, as the app keeps small arrays and dictionaries of texts and numbers in
// the user defaults (the platform's NSKeyedArchiver archivedDataWithRootObject: and NSKeyedUnarchiver
// unarchivedObjectOfClasses:fromData: allowing arrays and dictionaries).
//
// The data is an XML property list: {"$archiver": "KeyedArchiver", "$version": 1, "$top": {"root": value}}.
// Unarchiving checks the whole tree: only arrays, dictionaries, texts and numbers (booleans included) are
// allowed, so data and dates in an archive, like anything that is no archive, give nothing.
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {

class KeyedArchiver {
public:
    // The archive of root; nothing (with the reason) when root holds a null.
    static std::optional<Data> archivedData(const Value& root, std::string* error = nullptr);
    // The root of an archive; nothing (with the reason) when data is no archive or holds a kind not allowed.
    static std::optional<Value> unarchive(const Data& data, std::string* error = nullptr);
};

}  // namespace platform
