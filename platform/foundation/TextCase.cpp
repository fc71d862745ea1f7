#include "platform/foundation/TextCase.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

#include "platform/foundation/Graphemes.h"
#include "platform/foundation/Utf16.h"
#include "platform/foundation/detail/BreakIterators.h"

namespace platform::text {
namespace {

icu::UnicodeString toIcu(std::string_view text) {
    std::u16string units = utf16::fromUtf8(text);
    return icu::UnicodeString(units.data(), static_cast<int32_t>(units.size()));
}

std::string fromIcu(const icu::UnicodeString& s) {
    return utf16::toUtf8(std::u16string_view(s.getBuffer(), static_cast<size_t>(s.length())));
}

}  // namespace

std::string uppercase(std::string_view text) { return fromIcu(toIcu(text).toUpper(icu::Locale::getRoot())); }

std::string lowercase(std::string_view text) { return fromIcu(toIcu(text).toLower(icu::Locale::getRoot())); }

std::string capitalized(std::string_view text) {
    icu::UnicodeString s = toIcu(text);
    icu::BreakIterator* words = detail::wordBreakIterator();
    if (!words) return fromIcu(s.toTitle(nullptr, icu::Locale::getRoot()));
    // toTitle points the lent iterator at the text itself and does not take ownership of it.
    s.toTitle(words, icu::Locale::getRoot());
    detail::detachText(words);
    return fromIcu(s);
}

std::string uppercaseFirst(std::string_view text) {
    std::string head = graphemes::first(text);
    return uppercase(head) + std::string(text.substr(head.size()));
}

std::string uppercaseFirstOfEachWord(std::string_view text) {
    icu::UnicodeString s = toIcu(text);
    icu::BreakIterator* words = detail::wordBreakIterator();
    if (!words) return std::string(text);
    words->setText(s);
    icu::UnicodeString out;
    int32_t start = words->first();
    for (int32_t end = words->next(); end != icu::BreakIterator::DONE; start = end, end = words->next()) {
        icu::UnicodeString word(s, start, end - start);
        if (words->getRuleStatus() != UBRK_WORD_NONE && word.length() > 0) {
            // Upper-case the first letter only; what precedes it (digits, marks) stays.
            int32_t i = 0;
            while (i < word.length() && !u_isalpha(word.char32At(i))) i = word.moveIndex32(i, 1);
            if (i < word.length()) {
                int32_t next = word.moveIndex32(i, 1);
                icu::UnicodeString letter(word, i, next - i);
                letter.toUpper(icu::Locale::getRoot());
                word.replace(i, next - i, letter);
            }
        }
        out += word;
    }
    detail::detachText(words);
    return fromIcu(out);
}

std::string toLatin(std::string_view text) {
    static std::mutex mutex;
    static std::unique_ptr<icu::Transliterator> transliterator;
    static bool tried = false;
    icu::UnicodeString s = toIcu(text);
    std::lock_guard lock(mutex);
    if (!tried) {
        tried = true;
        UErrorCode status = U_ZERO_ERROR;
        transliterator.reset(icu::Transliterator::createInstance("Any-Latin; NFD; [:Nonspacing Mark:] Remove; NFC",
                                                                 UTRANS_FORWARD, status));
        if (U_FAILURE(status)) transliterator.reset();
    }
    if (!transliterator) return std::string(text);
    transliterator->transliterate(s);
    return fromIcu(s);
}

std::string latinInitials(std::string_view text) {
    std::string out;
    for (char c : capitalized(toLatin(text))) {
        if (c >= 'A' && c <= 'Z') out += c;
    }
    return out;
}

}  // namespace platform::text
