#pragma once
// HttpResponse: what the server answered before the body (the platform's NSHTTPURLResponse).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/HttpRequest.h"

namespace platform {

struct HttpResponse {
    // The address that answered, after redirects.
    std::string url;
    int64_t statusCode = 0;
    HttpHeaders headers;
    // The body's length as the server announced it; -1 when it did not (chunked, or no Content-Length).
    int64_t expectedContentLength = -1;

    std::optional<std::string> header(std::string_view name) const { return httpHeaderValue(headers, name); }
    // The media type of Content-Type without parameters, in lower case ("application/json"); "" when absent.
    std::string mimeType() const;
    // suggestedFilename: the name the server gives the body (Content-Disposition "filename*" or "filename"),
    // else the last component of the address's path. A name that holds a path ("/" or "\"), or that is not a
    // plain file name ([A-Za-z0-9._-]+, not "." or ".."), is refused and the next source is tried; "Unknown"
    // when none serves. The result is always safe to use as one path component.
    std::string suggestedFilename() const;
    static std::string suggestedFilenameFor(std::string_view url, std::optional<std::string_view> contentDisposition);

    // "not found" for 404, as the platform's localizedStringForStatusCode: says it.
    static std::string localizedStringForStatusCode(int64_t statusCode);
};

}  // namespace platform
