#include "platform/foundation/Graphemes.h"

#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "platform/foundation/TextSearch.h"
#include "platform/foundation/Utf16.h"
#include "platform/foundation/detail/BreakIterators.h"

namespace platform::graphemes {
namespace {

// The unit offsets of every composed-character boundary, 0 and the length included.
std::vector<size_t> boundaries(const std::u16string& units) {
    std::vector<size_t> out{0};
    if (units.empty()) return out;
    icu::UnicodeString alias(false, units.data(), static_cast<int32_t>(units.size()));
    icu::BreakIterator* it = detail::characterBreakIterator();
    if (!it) {
        // Without break rules, every code point is a character.
        for (int32_t i = 0; i < alias.length();) {
            U16_FWD_1(units.data(), i, alias.length());
            out.push_back(static_cast<size_t>(i));
        }
        return out;
    }
    it->setText(alias);
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next()) out.push_back(static_cast<size_t>(b));
    detail::detachText(it);
    return out;
}

std::vector<size_t> boundaries(std::string_view text) { return boundaries(utf16::fromUtf8(text)); }

}  // namespace

std::vector<Range> ranges(std::string_view text) {
    std::vector<size_t> b = boundaries(text);
    std::vector<Range> out;
    out.reserve(b.size() - 1);
    for (size_t i = 0; i + 1 < b.size(); ++i) out.push_back(Range{b[i], b[i + 1] - b[i]});
    return out;
}

std::vector<std::string> characters(std::string_view text) {
    std::u16string units = utf16::fromUtf8(text);
    std::vector<size_t> b = boundaries(units);
    std::vector<std::string> out;
    out.reserve(b.size() - 1);
    for (size_t i = 0; i + 1 < b.size(); ++i) {
        out.push_back(utf16::toUtf8(std::u16string_view(units).substr(b[i], b[i + 1] - b[i])));
    }
    return out;
}

size_t count(std::string_view text) { return boundaries(text).size() - 1; }

Range rangeAt(std::string_view text, size_t index) {
    std::vector<size_t> b = boundaries(text);
    for (size_t i = 0; i + 1 < b.size(); ++i) {
        if (index < b[i + 1]) return Range{b[i], b[i + 1] - b[i]};
    }
    return Range{};
}

std::string first(std::string_view text) { return prefix(text, 1); }

std::string prefix(std::string_view text, size_t n) {
    std::vector<size_t> b = boundaries(text);
    if (n + 1 >= b.size()) return std::string(text);
    return utf16::substring(text, Range{0, b[n]});
}

std::string prefixFittingUnits(std::string_view text, size_t maxUnits) {
    std::vector<size_t> b = boundaries(text);
    if (b.back() <= maxUnits) return std::string(text);
    size_t cut = 0;
    for (size_t x : b) {
        if (x > maxUnits) break;
        cut = x;
    }
    return utf16::substring(text, Range{0, cut});
}

std::vector<Range> inOrderMatches(std::string_view text, std::string_view query) {
    std::vector<Range> finds;
    size_t from = 0;
    for (const std::string& character : characters(query)) {
        Range r = text::find(text, character, text::SearchOptions{.caseInsensitive = true, .from = from});
        if (!r.found()) break;
        finds.push_back(r);
        from = r.location + 1;
    }
    return finds;
}

bool containsInOrder(std::string_view text, std::string_view query) {
    return inOrderMatches(text, query).size() == count(query);
}

}  // namespace platform::graphemes
