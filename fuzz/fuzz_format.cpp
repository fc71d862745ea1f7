// Format texts from outside (string tables, downloads) go through the runtime formatter, which never fails:
// with any arguments, and without a '%' the text comes out as it went in.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/foundation/Format.h"

VESK_FUZZ_TARGET(format) {
    auto format = vesk::fuzz::text(data, size);
    std::string withArgs = platform::formatRuntime(
        format, {42, -7.25, "text", platform::Value(platform::Dict{{"k", 1}}), 3.5f, 18446744073709551615ull, nullptr});
    std::string without = platform::formatRuntime(format);
    if (format.find('%') == std::string_view::npos) {
        VESK_FUZZ_CHECK(withArgs == format);
        VESK_FUZZ_CHECK(without == format);
    }
    return 0;
}
