#pragma once
// Standard Base64 (RFC 4648 alphabet with "=" padding), the platform's NSData base64 encodings.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

class Base64 {
public:
    enum class Lines {
        None,      // one line
        Length64,  // lines of 64 characters joined by "\r\n", no break after the last
    };
    enum class Decoding {
        Strict,         // only alphabet characters and the final padding, length a multiple of 4
        IgnoreUnknown,  // characters outside the alphabet (line breaks, blanks, stray padding) are skipped
    };

    static std::string encode(std::string_view bytes, Lines lines = Lines::None);
    static std::string encode(const Data& data, Lines lines = Lines::None);
    // None when the text is not valid under the mode. IgnoreUnknown drops a lone trailing character that
    // cannot make a byte.
    static std::optional<Data> decode(std::string_view text, Decoding mode = Decoding::IgnoreUnknown);
};

}  // namespace platform
