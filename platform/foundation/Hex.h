#pragma once
// Bytes as hexadecimal text and back.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

class Hex {
public:
    enum class Case { Lower, Upper };
    static std::string encode(std::string_view bytes, Case letters = Case::Lower);
    static std::string encode(const Data& data, Case letters = Case::Lower);
    // Pairs of hexadecimal digits of either case; none for an odd length or any other character.
    static std::optional<Data> decode(std::string_view text);
    // The value of one hexadecimal digit of either case, or -1.
    static int digitValue(char c);
};

}  // namespace platform
