#pragma once
// The one way packaged data files (the exercise data of each language, the recipes) are read: the file's
// bytes, unscrambled into UTF-8 text. scramble() is the inverse, for whatever writes such files.
//
// Until the package's scrambling is in place, both directions leave the text as it is.
#include <optional>
#include <string>
#include <string_view>

class VeskPackagedData {
public:
    // The unscrambled text of the file; none when it cannot be read.
    static std::optional<std::string> readScrambled(const std::string& path);
    static std::string unscramble(std::string_view scrambled);
    static std::string scramble(std::string_view text);
};
