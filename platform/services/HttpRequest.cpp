#include "platform/services/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

bool sameField(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<std::string> httpHeaderValue(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [field, value] : headers) {
        if (sameField(field, name)) return value;
    }
    return std::nullopt;
}

void HttpRequest::setValue(std::string_view value, std::string_view field) {
    std::erase_if(headers, [&](const auto& h) { return sameField(h.first, field); });
    if (!value.empty()) headers.emplace_back(std::string(field), std::string(value));
}

}  // namespace platform
