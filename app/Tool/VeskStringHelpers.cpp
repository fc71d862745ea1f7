#include "app/Tool/VeskStringHelpers.h"

#include <cstdio>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Graphemes.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TextSearch.h"
#include "platform/foundation/Utf16.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string lastPathComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    if (path == "/") return "/";
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string inFolder(const std::string& folder, std::string_view path) {
    return folder + "/" + lastPathComponent(path);
}

bool inRange(char16_t u, char16_t low, char16_t high) { return u >= low && u <= high; }

}  // namespace

std::string getFloatNumStringWithFloat(double number) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", number);
    std::string shortest = platform::numbers::shortestText(platform::numbers::floatValue(text));
    if (shortest.ends_with(".0")) shortest.resize(shortest.size() - 2);
    if (shortest == "-0") shortest = "0";
    return shortest;
}

std::string getShortNumStringWith(double number) {
    if (number > 10000) return getFloatNumStringWithFloat(number / 1000) + "K";
    return getFloatNumStringWithFloat(number);
}

std::string ordinalNumberStringWithCardinalNumber(int64_t number) {
    int64_t lastTwo = number % 100;
    if (lastTwo < 0) lastTwo = -lastTwo;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (lastTwo % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return std::to_string(number) + suffix;
}

std::string safeString(const platform::Value& value) {
    if (const std::string* s = value.asString()) {
        return *s == "null" || *s == "<null>" || *s == "(null)" ? "" : *s;
    }
    if (value.isNull()) return "";
    return platform::describe(value);
}

bool isEmptyWithoutSpaceCharacter(std::string_view text) { return trimBlanks(text).empty(); }

bool isEmoji(std::string_view character) {
    if (character.empty() || platform::graphemes::count(character) != 1) return false;
    std::u16string units = platform::utf16::fromUtf8(character);
    char16_t first = units[0];
    if (inRange(first, 0xD800, 0xDBFF)) {
        if (units.size() < 2) return false;
        char32_t code = 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) +
                        (static_cast<char32_t>(units[1]) - 0xDC00);
        return code >= 0x1D000 && code <= 0x1FAFF;
    }
    if (units.size() >= 2) return units[1] == 0x20E3 || units[1] == 0xFE0F || units[1] == 0xD83C;
    return inRange(first, 0x2100, 0x278A) || inRange(first, 0x2793, 0x27FF) || inRange(first, 0x2B05, 0x2B07) ||
           inRange(first, 0x2B1B, 0x2B1C) || inRange(first, 0x2934, 0x2935) || first == 0x00AE || first == 0x2B50 ||
           first == 0x2B55 || first == 0x3030 || first == 0x303D || inRange(first, 0x3297, 0x3299);
}

bool containsEmoji(std::string_view text) {
    for (const auto& c : platform::graphemes::characters(text)) {
        if (isEmoji(c)) return true;
    }
    return false;
}

std::vector<std::string> characters(std::string_view text) { return platform::graphemes::characters(text); }

bool isContains(std::string_view text, std::string_view query) {
    return platform::graphemes::containsInOrder(text, query);
}

std::string abbreviatedName(std::string_view name) {
    std::string_view trimmed = trimBlanks(name);
    if (trimmed.find(' ') != std::string_view::npos) {
        std::string result;
        size_t count = 0;
        for (const auto& part : platform::text::split(trimmed, " ")) {
            if (part.empty()) continue;
            result += platform::graphemes::first(part);
            if (++count == 2) break;
        }
        return result;
    }
    if (platform::graphemes::count(trimmed) < 3) return std::string(trimmed);
    return platform::graphemes::prefix(trimmed, 2);
}

std::string encodeBase64Data(const platform::Data& data) { return platform::Base64::encode(data); }

std::optional<platform::Data> decodeBase64Data(const platform::Data& data) {
    return platform::Base64::decode(data.toString(), platform::Base64::Decoding::Strict);
}

platform::Image::Ptr decodeBase64DataStrToImage(std::string_view text) {
    auto bytes = platform::Base64::decode(text, platform::Base64::Decoding::IgnoreUnknown);
    return bytes ? platform::Image::fromData(*bytes) : nullptr;
}

bool writeToFilePath(std::string_view text, const std::string& path) {
    return platform::writeFileAtomically(path, text);
}

bool writeToFilePath(const platform::Data& data, const std::string& path) {
    return platform::writeFileAtomically(path, data.toString());
}

std::string appendDocumentPath(std::string_view path) {
    return inFolder(platform::Sandbox::current()->documentsPath(), path);
}

std::string appendCachePath(std::string_view path) {
    return inFolder(platform::Sandbox::current()->cachesPath(), path);
}

std::string appendTempPath(std::string_view path) { return inFolder(platform::Sandbox::current()->tmpPath(), path); }
