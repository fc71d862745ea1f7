#pragma once
// Percent-encoding of texts for URLs: every UTF-8 byte outside the allowed set becomes "%" and two upper-case
// hexadecimal digits.
#include <string>
#include <string_view>

namespace platform::text {

// The URL-query allowed set keeps the ASCII letters and digits and - . _ ~ ! $ & ' ( ) * + , ; = : @ / ? and
// encodes everything else: space, " # % < > [ \ ] ^ ` { | }, controls and all non-ASCII bytes
// (stringByAddingPercentEncodingWithAllowedCharacters: with URLQueryAllowedCharacterSet). The legacy URL
// escapes (stringByAddingPercentEscapesUsingEncoding: with UTF-8) keep exactly the same set, the characters
// legal anywhere in a URL, so this serves both.
std::string percentEncodeQuery(std::string_view text);

}  // namespace platform::text
