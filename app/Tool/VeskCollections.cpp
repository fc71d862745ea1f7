#include "app/Tool/VeskCollections.h"

#include <cctype>
#include <optional>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/TextSearch.h"

namespace {

bool writeValue(const platform::Value& value, const std::string& path) {
    return !path.empty() && platform::PropertyList::writeFile(path, value);
}

// The path of a "file://" address with its %XX escapes read back; none for other addresses.
std::optional<std::string> pathOfFileURL(const std::string& url) {
    constexpr std::string_view kScheme = "file://";
    if (!platform::text::hasPrefix(url, kScheme)) return std::nullopt;
    std::string path;
    for (size_t i = kScheme.size(); i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size() && std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(url[i + 2]))) {
            path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += url[i];
        }
    }
    return path;
}

bool writeValueToURL(const platform::Value& value, const std::string& url) {
    auto path = pathOfFileURL(url);
    return path && writeValue(value, *path);
}

}  // namespace

bool writeToFilePath(const platform::Array& list, const std::string& path) { return writeValue(list, path); }
bool writeToFilePath(const platform::Dict& dictionary, const std::string& path) { return writeValue(dictionary, path); }
bool writeToFileURL(const platform::Array& list, const std::string& url) { return writeValueToURL(list, url); }
bool writeToFileURL(const platform::Dict& dictionary, const std::string& url) { return writeValueToURL(dictionary, url); }
