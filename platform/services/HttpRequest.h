#pragma once
// HttpRequest: one HTTP request (the platform's NSMutableURLRequest): address, method, header fields, body
// and time-out. Header names compare without regard to case; setting a field replaces it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The first value of a header field, found without regard to case.
std::optional<std::string> httpHeaderValue(const HttpHeaders& headers, std::string_view name);

struct HttpRequest {
    // The default time-out of the platform's requests, in seconds.
    static constexpr double kDefaultTimeoutInterval = 60;

    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    std::string body;
    // The longest the request may wait for the connection or between two pieces of data (not the whole
    // transfer), in seconds, as the platform's timeoutInterval.
    double timeoutInterval = kDefaultTimeoutInterval;

    HttpRequest() = default;
    explicit HttpRequest(std::string u, std::string m = "GET") : url(std::move(u)), method(std::move(m)) {}

    // setValue:forHTTPHeaderField: (an empty value removes the field).
    void setValue(std::string_view value, std::string_view field);
    std::optional<std::string> valueForHTTPHeaderField(std::string_view field) const {
        return httpHeaderValue(headers, field);
    }
};

}  // namespace platform
