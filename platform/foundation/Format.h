#pragma once
// Texts made from printf-style formats, as the platform's stringWithFormat: makes them:
//
//     platform::format("%@ of %ld", {name, count})
//     platform::format("%.1f %@", {weight, unit})
//     platform::formatRuntime(localizedText("x_done"), {done})   // format text from a string table
//
// Arguments are typed (FormatArg), so a specifier never reads memory that is not its argument:
// - %@ prints the argument's description: a text itself, a number as NSNumber describes it ("2", "2.5", "0.1"
//   for a float 0.1), a Value as the platform describes it (containers in the property-list style).
// - %d %i %u %o %x %X %c with the length modifiers hh h l ll q j z t; a plain %d is 32 bits, as on the
//   platform ("%d" of 2^32 + 1 is "1"). %D %U %O are %ld %lu %lo.
// - %f %F %e %E %g %G %a %A; "%.Nf" rounds the binary value exactly as printf does. ASCII digits and "." in
//   every locale.
// - %s %S print texts like %@. %p prints a text argument as it is (an object's identity key) and an integer
//   in hexadecimal.
// - flags - + space # 0, widths and precisions, also from arguments (*, *n$); %%; positional %n$ (from 1).
//   Widths and precisions are capped at 1024. Widths of texts count UTF-16 units.
// An argument of another kind is converted by value: a text read as a number for %d or %f ("12" → 12), a
// number described for %@. A missing argument gives the empty text.
//
// format() takes formats written in the program and checks them when the program is compiled. Format texts
// that come from outside (string tables, downloads) go through formatRuntime(), which never fails: a
// specifier it does not know stays in the text literally ("%y", "%n", a lone "%").
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/foundation/Value.h"
#include "platform/foundation/detail/FormatSpec.h"

namespace platform {

class FormatArg {
public:
    using Storage = std::variant<std::string, int64_t, uint64_t, double, float, Value>;

    FormatArg(const char* s) : v_(std::string(s ? s : "")) {}
    FormatArg(char* s) : FormatArg(static_cast<const char*>(s)) {}
    FormatArg(std::string_view s) : v_(std::string(s)) {}
    FormatArg(const std::string& s) : v_(s) {}
    FormatArg(std::string&& s) : v_(std::move(s)) {}
    FormatArg(bool b) : v_(int64_t{b ? 1 : 0}) {}
    FormatArg(int i) : v_(int64_t{i}) {}
    FormatArg(long i) : v_(int64_t{i}) {}
    FormatArg(long long i) : v_(int64_t{i}) {}
    FormatArg(unsigned i) : v_(uint64_t{i}) {}
    FormatArg(unsigned long i) : v_(uint64_t{i}) {}
    FormatArg(unsigned long long i) : v_(uint64_t{i}) {}
    FormatArg(double d) : v_(d) {}
    FormatArg(float f) : v_(f) {}
    FormatArg(const Value& v) : v_(v) {}
    // nil: "(null)" for %@.
    FormatArg(std::nullptr_t) : v_(std::in_place_type<Value>) {}
    // Other pointers would silently become booleans; pass an identity key text instead.
    template <typename T>
    FormatArg(T*) = delete;

    const Storage& storage() const { return v_; }

private:
    Storage v_;
};

// A format written in the program. Its specifiers are checked when the program is compiled.
class FormatText {
public:
    template <typename T>
    requires std::convertible_to<const T&, std::string_view>
    consteval FormatText(const T& text) : text_(text) {
        for (size_t i = 0; i < text_.size(); ++i) {
            if (text_[i] != '%') continue;
            detail::FormatSpec spec;
            if (!detail::parseFormatSpec(text_, i, spec)) malformedFormatSpecifier();
            i = spec.end - 1;
        }
    }
    std::string_view text() const { return text_; }

private:
    // Not constant-evaluable: reaching it while compiling reports the bad format.
    static void malformedFormatSpecifier() {}
    std::string_view text_;
};

std::string format(FormatText format, std::initializer_list<FormatArg> args = {});
std::string format(FormatText format, std::span<const FormatArg> args);
std::string formatRuntime(std::string_view format, std::initializer_list<FormatArg> args = {});
std::string formatRuntime(std::string_view format, std::span<const FormatArg> args);

// The platform's description of a value (what %@ prints): texts as they are, numbers as NSNumber describes
// them, booleans "1"/"0", null "(null)", dates "2024-01-31 08:00:00 +0000", data "{length = 2, bytes =
// 0x00ff}", arrays "(\n    1,\n    2\n)" and dictionaries "{\n    key = value;\n}".
std::string describe(const Value& value);

}  // namespace platform
