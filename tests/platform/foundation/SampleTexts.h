#pragma once
// Texts of several code points whose UTF-8, UTF-16 and grapheme shapes differ, for the text tests.
#include <string>

namespace sampletext {

inline const std::string kThumb = "\U0001F44D";                                   // 1 grapheme, 2 units, 4 bytes
inline const std::string kThumbToned = "\U0001F44D\U0001F3FD";                    // 1 grapheme, 4 units
inline const std::string kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // 1 grapheme, 8 units
inline const std::string kComposedE = "e\u0301";                                  // 1 grapheme, 2 units

}  // namespace sampletext
