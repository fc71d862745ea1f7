#include "platform/services/HttpResponse.h"

#include <cctype>

#include "platform/foundation/FileManager.h"

namespace platform {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// The parameters of a Content-Disposition value: "attachment; filename=\"a.zip\"; filename*=UTF-8''a.zip".
struct Disposition {
    std::optional<std::string> filename;
    std::optional<std::string> extendedFilename;
};

Disposition parseDisposition(std::string_view value) {
    Disposition d;
    size_t i = value.find(';');
    while (i != std::string_view::npos && i < value.size()) {
        ++i;
        size_t eq = value.find('=', i);
        if (eq == std::string_view::npos) break;
        std::string name = lower(trim(value.substr(i, eq - i)));
        size_t pos = eq + 1;
        while (pos < value.size() && (value[pos] == ' ' || value[pos] == '\t')) ++pos;
        std::string parsed;
        if (pos < value.size() && value[pos] == '"') {
            ++pos;
            while (pos < value.size() && value[pos] != '"') {
                if (value[pos] == '\\' && pos + 1 < value.size()) ++pos;
                parsed += value[pos++];
            }
            i = value.find(';', pos);
        } else {
            size_t end = value.find(';', pos);
            parsed = std::string(trim(value.substr(pos, end == std::string_view::npos ? value.npos : end - pos)));
            i = end;
        }
        if (name == "filename") {
            d.filename = parsed;
        } else if (name == "filename*") {
            // charset'language'percent-encoded-name; only UTF-8 (and its ASCII subset) is understood.
            size_t first = parsed.find('\'');
            size_t second = first == std::string::npos ? first : parsed.find('\'', first + 1);
            if (second != std::string::npos) {
                std::string charset = lower(parsed.substr(0, first));
                if (charset == "utf-8" || charset == "us-ascii") d.extendedFilename = percentDecode(parsed.substr(second + 1));
            }
        }
    }
    return d;
}

std::optional<std::string> lastPathComponent(std::string_view url) {
    size_t scheme = url.find("://");
    size_t pathStart = scheme == std::string_view::npos ? 0 : url.find('/', scheme + 3);
    if (pathStart == std::string_view::npos) return std::nullopt;
    std::string_view path = url.substr(pathStart);
    size_t end = path.find_first_of("?#");
    if (end != std::string_view::npos) path = path.substr(0, end);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (last.empty()) return std::nullopt;
    return percentDecode(last);
}

bool acceptable(const std::optional<std::string>& name) {
    if (!name) return false;
    if (name->find('/') != std::string::npos || name->find('\\') != std::string::npos) return false;
    return FileManager::isSafePathComponent(*name);
}

}  // namespace

std::string HttpResponse::mimeType() const {
    auto type = header("Content-Type");
    if (!type) return "";
    std::string_view t = *type;
    size_t semi = t.find(';');
    return lower(trim(semi == std::string_view::npos ? t : t.substr(0, semi)));
}

std::string HttpResponse::suggestedFilename() const {
    auto disposition = header("Content-Disposition");
    return suggestedFilenameFor(url, disposition ? std::optional<std::string_view>(*disposition) : std::nullopt);
}

std::string HttpResponse::suggestedFilenameFor(std::string_view url,
                                               std::optional<std::string_view> contentDisposition) {
    if (contentDisposition) {
        Disposition d = parseDisposition(*contentDisposition);
        if (acceptable(d.extendedFilename)) return *d.extendedFilename;
        if (acceptable(d.filename)) return *d.filename;
    }
    auto last = lastPathComponent(url);
    if (acceptable(last)) return *last;
    return "Unknown";
}

std::string HttpResponse::localizedStringForStatusCode(int64_t statusCode) {
    switch (statusCode) {
        case 200: return "no error";
        case 201: return "created";
        case 204: return "no content";
        case 301: return "moved permanently";
        case 302: return "found";
        case 304: return "not modified";
        case 400: return "bad request";
        case 401: return "unauthorized";
        case 403: return "forbidden";
        case 404: return "not found";
        case 405: return "method not allowed";
        case 408: return "request timed out";
        case 410: return "no longer exists";
        case 413: return "request too large";
        case 429: return "too many requests";
        case 500: return "internal server error";
        case 502: return "bad gateway";
        case 503: return "service unavailable";
        case 504: return "gateway timed out";
        default: break;
    }
    if (statusCode >= 100 && statusCode < 200) return "informational";
    if (statusCode >= 200 && statusCode < 300) return "success";
    if (statusCode >= 300 && statusCode < 400) return "redirected";
    if (statusCode >= 400 && statusCode < 500) return "client error";
    return "server error";
}

}  // namespace platform
