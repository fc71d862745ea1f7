#pragma once
// The base of the stored models that describe their table by class operations: the table name and primary
// key (none for the base itself) and the table version, and a reader that builds a model from a dictionary.
#include <cstdint>
#include <optional>
#include <string>

class RBObject {
public:
    static std::optional<std::string> getTableName() { return std::nullopt; }
    static std::optional<std::string> getPrimaryKey() { return std::nullopt; }
    static int64_t getTableVersion() { return 1; }

    // No state of its own: models that compare member by member compare their base as equal.
    bool operator==(const RBObject&) const = default;
};
