#pragma once
// A ".strings" string table: lines of "key" = "value"; with /* */ and // comments and the escapes \" \\ \n \t
// \r and \uXXXX. Files may be UTF-8 (with or without a byte-order mark) or UTF-16 with a byte-order mark.
//
// Tables are outside input: a malformed one gives the entries read before the fault and a logged error naming
// the file and line, never a crash.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class StringTable {
public:
    StringTable() = default;

    // Parses the bytes of a table. On a fault returns what was read before it; when error is given it says what
    // and where, otherwise the fault is logged. sourceName names the table in messages.
    static StringTable parse(std::string_view bytes, std::string_view sourceName = {}, std::string* error = nullptr);
    // Reads and parses the file; none when it cannot be read (a missing table).
    static std::optional<StringTable> load(const std::string& path);

    // The value of key, or nullptr.
    const std::string* find(std::string_view key) const;
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::unordered_map<std::string, std::string>& entries() const { return entries_; }

private:
    std::unordered_map<std::string, std::string> entries_;
};

}  // namespace platform
