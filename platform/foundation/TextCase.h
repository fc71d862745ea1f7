#pragma once
// Letter case and script conversion with ICU's root rules (no language-specific tailoring, so the result does
// not depend on the app or device language: "i" upper-cases to "I", "ß" to "SS").
#include <string>
#include <string_view>

namespace platform::text {

// uppercaseString, lowercaseString.
std::string uppercase(std::string_view text);
std::string lowercase(std::string_view text);
// capitalizedString: in each word the first letter upper case (title case) and the rest lower case. Words are
// found by Unicode word boundaries, so "push-up" gives "Push-Up" and "don't" gives "Don't".
std::string capitalized(std::string_view text);
// The first composed character upper-cased, the rest unchanged ("iPhone" → "IPhone").
std::string uppercaseFirst(std::string_view text);
// The first letter of each word upper-cased, the rest unchanged ("push mTOR" → "Push MTOR").
std::string uppercaseFirstOfEachWord(std::string_view text);

// Transliteration to Latin script (ICU "Any-Latin"; Chinese gives pinyin), then with combining marks
// stripped: "中文" → "zhong wen", "Ελλάδα" → "Ellada", "café" → "cafe".
std::string toLatin(std::string_view text);
// The initials of the Latin form: toLatin, capitalized, then only the letters "A" to "Z" kept, in order
// ("卧推" → "WT", "Bench Press" → "BP").
std::string latinInitials(std::string_view text);

}  // namespace platform::text
