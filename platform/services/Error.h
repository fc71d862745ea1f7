#pragma once
// Error: what a failed service call reports (the platform's NSError): a domain, a code within it, a text for
// people and free-form details. Services document their domains and codes next to the calls that report them.
#include <cstdint>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {

struct Error {
    std::string domain;
    int64_t code = 0;
    std::string localizedDescription;
    Dict userInfo;

    Error() = default;
    Error(std::string d, int64_t c, std::string text, Dict info = {})
        : domain(std::move(d)), code(c), localizedDescription(std::move(text)), userInfo(std::move(info)) {}

    // "Error Domain=<domain> Code=<code> "<text>"", as the platform prints an error.
    std::string description() const {
        return "Error Domain=" + domain + " Code=" + std::to_string(code) + " \"" + localizedDescription + "\"";
    }
    bool is(std::string_view d, int64_t c) const { return domain == d && code == c; }
};

}  // namespace platform
