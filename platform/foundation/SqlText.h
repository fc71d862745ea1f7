#pragma once
// SQL text for a where or order clause, accepted only as a compile-time constant of the program.
//
// The constructor is consteval: a string literal (or another constant) compiles, text built at run time does
// not, so nothing that arrives from outside can ever become SQL. Values go in as bound parameters ("?")
// instead. The text is checked while compiling: one clause only (no ';'), no quoted literals (no ' or "),
// no comments.
#include <string_view>

namespace platform {

class SqlText {
public:
    constexpr SqlText() = default;
    consteval SqlText(const char* text) : text_(text) { check(text_); }

    constexpr std::string_view view() const { return text_; }
    constexpr bool empty() const { return text_.empty(); }

private:
    // Not constexpr: calling it during constant evaluation makes the constructor fail to compile.
    static void rejectedSqlText() {}

    static consteval void check(std::string_view text) {
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            bool comment =
                i + 1 < text.size() && ((c == '-' && text[i + 1] == '-') || (c == '/' && text[i + 1] == '*'));
            if (c == ';' || c == '\'' || c == '"' || c == '\\' || comment) rejectedSqlText();
        }
    }

    std::string_view text_;
};

}  // namespace platform
