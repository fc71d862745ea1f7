#pragma once
// The English name of a numeric movement-type tag of the exercise data (1 Abduction … 48 RenegadeRow; 0 the
// empty text).
#include <cstdint>
#include <optional>
#include <string>

class VeskTypeTagModel {
public:
    int64_t typeTag = 0;
    // None for tag 27 and for a tag outside 0–48.
    std::optional<std::string> name;

    static VeskTypeTagModel initWithTag(int64_t tag);
};
