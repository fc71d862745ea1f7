#pragma once
// First-character tests and initials of names (how the exercise list groups its exercises), direction marks
// in front of composed texts, and a colour's components as one tuple.
//
// - isLetterFirstCharacter: the first character (grapheme) is a letter; false for empty text.
// - isChineseFirstCharacter: a code point of the first character lies strictly between U+4E00 and U+9FFF
//   (U+4E01 … U+9FFE); false for empty text.
// - getPinyinHead: the initials A–Z of the text transliterated to Latin and capitalised word by word:
//   "bench press" gives "BP", a Chinese name the initials of its pinyin syllables, "" the empty text.
// - getLTRString / getRTLString: U+202A / U+202B in front of the text, no closing mark; getDirectionalString
//   the mark of the app language's direction.
#include <string>
#include <string_view>
#include <tuple>

#include "platform/graphics/Color.h"

bool isLetterFirstCharacter(std::string_view text);
bool isChineseFirstCharacter(std::string_view text);
std::string getPinyinHead(std::string_view text);

std::string getLTRString(std::string_view text);
std::string getRTLString(std::string_view text);
std::string getDirectionalString(std::string_view text);

// Red, green, blue and alpha, 0 to 1.
std::tuple<double, double, double, double> rgbaComponents(const platform::Color& color);
