#include "app/data/VeskPackagedData.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::optional<std::string> VeskPackagedData::readScrambled(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return unscramble(bytes.str());
}

std::string VeskPackagedData::unscramble(std::string_view scrambled) { return std::string(scrambled); }

std::string VeskPackagedData::scramble(std::string_view text) { return std::string(text); }
