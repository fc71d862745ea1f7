#pragma once
// The authoring form of exercise texts: plain text in blocks, one block per exercise.
//
//     # a comment line
//     [10064] Barbell Back Squat
//     mainqicai: 24
//     step: Lift the bar off the rack.
//     step: Sit down until your thighs are parallel.
//
// A block starts with "[id]" and the rest of that line (its title); each following line is "key: value" until
// the next block. Keys may repeat (steps, tips). Blank lines and lines starting with "#" are skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "programs/vesk-content/core/ContentDiagnostics.h"

namespace veskcontent {

struct ContentBlock {
    struct Field {
        std::string key;
        std::string value;
        int line = 0;
    };
    int64_t id = 0;
    std::string title;
    std::string file;
    int line = 0;
    std::vector<Field> fields;

    // "file:line" of the block.
    std::string where() const;
    // The values of a key, in order.
    std::vector<std::string> all(const std::string& key) const;
    // The one value of a key; empty when absent. A repeated key is an error reported through diagnostics.
    std::string one(const std::string& key, ContentDiagnostics& diagnostics) const;
    bool hasKey(const std::string& key) const;
};

class ContentBlocks {
public:
    // Parses the text of one file; syntax errors are reported with the file and line.
    static std::vector<ContentBlock> parse(const std::string& text, const std::string& file,
                                           ContentDiagnostics& diagnostics);
    // Splits a value at blanks; "-" stands for the empty list.
    static std::vector<std::string> words(const std::string& value);
};

}  // namespace veskcontent
