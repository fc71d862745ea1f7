#pragma once
// One search term of plan regeneration: what kind of exercise belongs at one position of a built-in plan.
// Tags and body parts are the catalogue's decimal values as text and are compared as text. A term with
// muscle tags is matched by them, else by its type tags; its body parts serve the generator's second pass.
#include <cstdint>
#include <string>
#include <vector>

class VeskSearchTerm {
public:
    std::vector<std::string> muscle_tag;  // empty: no muscle rule
    std::vector<std::string> type_tag;
    std::vector<std::string> work_part;
    // The muscle rule asks for the very same set of muscle tags instead of one shared tag.
    bool needEqual = false;
    // The term's position in its plan's term list.
    int64_t index = 0;
};
