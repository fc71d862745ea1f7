#pragma once
// The value types of text input: keyboard traits, positions and ranges in a text (the platform's
// UITextInputTraits, UITextPosition and UITextRange). Positions are UTF-16 offsets into the text.
#include <cstddef>
#include <cstdint>

#include "platform/foundation/Range.h"

namespace platform {

// The platform's UIKeyboardType raw values.
enum class KeyboardType : int64_t {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
    DecimalPad = 8,
    Twitter = 9,
    WebSearch = 10,
    ASCIICapableNumberPad = 11,
};

// The platform's UIReturnKeyType raw values.
enum class ReturnKeyType : int64_t {
    Default = 0,
    Go = 1,
    Google = 2,
    Join = 3,
    Next = 4,
    Route = 5,
    Search = 6,
    Send = 7,
    Yahoo = 8,
    Done = 9,
    EmergencyCall = 10,
    Continue = 11,
};

// UITextAutocorrectionType, UITextAutocapitalizationType, UITextSpellCheckingType: kept, not acted on.
enum class TextAutocorrectionType : int64_t { Default = 0, No = 1, Yes = 2 };
enum class TextAutocapitalizationType : int64_t { None = 0, Words = 1, Sentences = 2, AllCharacters = 3 };
enum class TextSpellCheckingType : int64_t { Default = 0, No = 1, Yes = 2 };

struct TextInputTraits {
    KeyboardType keyboardType = KeyboardType::Default;
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    TextAutocorrectionType autocorrectionType = TextAutocorrectionType::Default;
    TextAutocapitalizationType autocapitalizationType = TextAutocapitalizationType::Sentences;
    TextSpellCheckingType spellCheckingType = TextSpellCheckingType::Default;
    bool secureTextEntry = false;
};

// Whether the keyboard stand-in for a type is the number pad (else the text keyboard).
bool isNumberPadKeyboard(KeyboardType type);

struct TextPosition {
    size_t offset = 0;
    bool operator==(const TextPosition&) const = default;
};

struct TextRange {
    TextPosition start;
    TextPosition end;
    bool isEmpty() const { return start.offset == end.offset; }
    Range range() const { return {start.offset, end.offset - start.offset}; }
    static TextRange of(Range r) { return {{r.location}, {r.location + r.length}}; }
    bool operator==(const TextRange&) const = default;
};

}  // namespace platform
