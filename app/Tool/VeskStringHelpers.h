#pragma once
// Small text helpers the screens share: number texts, English ordinals, safe texts from loose values, blank
// and emoji tests, composed characters, in-order matching, initials, Base64, file writing and sandbox paths.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/graphics/Image.h"

// "%.1f" read back as a 32-bit float and printed in its shortest form without a trailing ".0": 12.0 → "12",
// 12.34 → "12.3", 0.04 → "0".
std::string getFloatNumStringWithFloat(double number);
// Above 10000, the thousands with one decimal and "K" (12345 → "12.3K"); else getFloatNumStringWithFloat.
std::string getShortNumStringWith(double number);

// "1st", "2nd", "3rd", "4th", "11th" … "111th", "121st".
std::string ordinalNumberStringWithCardinalNumber(int64_t number);
// "" for null and for the texts "null", "<null>" and "(null)"; a text as it is; anything else its description.
std::string safeString(const platform::Value& value);
// True when the text trimmed of spaces and tabs is empty (line breaks are not blanks).
bool isEmptyWithoutSpaceCharacter(std::string_view text);
// The text must be one composed character.
bool isEmoji(std::string_view character);
bool containsEmoji(std::string_view text);
// The composed characters of the text, in order.
std::vector<std::string> characters(std::string_view text);
// The query's characters appear in the text in the same order, ignoring case, not necessarily adjacent.
bool isContains(std::string_view text, std::string_view query);
// Initials: of a name with spaces the first characters of its first two words; else the name itself when
// shorter than 3 characters, or its first two.
std::string abbreviatedName(std::string_view name);

std::string encodeBase64Data(const platform::Data& data);
// The Base64 text held in the data, decoded; none when it is not Base64.
std::optional<platform::Data> decodeBase64Data(const platform::Data& data);
// Base64 text (characters outside the alphabet skipped) read as an image; null when the bytes are no image.
platform::Image::Ptr decodeBase64DataStrToImage(std::string_view text);

// Writes the text (or bytes) atomically; true on success.
bool writeToFilePath(std::string_view text, const std::string& path);
bool writeToFilePath(const platform::Data& data, const std::string& path);
// The last path component of the path, in the current sandbox's Documents, Caches or temporary folder.
std::string appendDocumentPath(std::string_view path);
std::string appendCachePath(std::string_view path);
std::string appendTempPath(std::string_view path);
