#include "platform/foundation/StringTable.h"

#include <cstdint>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Hex.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/detail/Utf8.h"

namespace platform {
namespace {

// UTF-16 with a byte-order mark becomes UTF-8; a UTF-8 byte-order mark is dropped.
std::string toUtf8(std::string_view bytes) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) return std::string(bytes.substr(3));
    bool le = bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE;
    bool be = bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF;
    if (!le && !be) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](size_t i) -> uint32_t {
        return le ? (byte(i) | (byte(i + 1) << 8)) : ((byte(i) << 8) | byte(i + 1));
    };
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                detail::appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        detail::appendUtf8(out, u);
    }
    return out;
}

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    // Fills entries; false with fault_ set when the text is malformed.
    bool run(std::unordered_map<std::string, std::string>& entries) {
        while (true) {
            if (!skipBlanksAndComments()) return false;
            if (i_ >= s_.size()) return true;
            std::string key, value;
            if (!quoted(key, "a key")) return false;
            if (!skipBlanksAndComments()) return false;
            if (!expect('=')) return false;
            if (!skipBlanksAndComments()) return false;
            if (!quoted(value, "a value")) return false;
            entries[std::move(key)] = std::move(value);
            if (!skipBlanksAndComments()) return false;
            if (!expect(';')) return false;
        }
    }

    const std::string& fault() const { return fault_; }
    size_t line() const { return line_; }

private:
    bool fail(const std::string& what) {
        fault_ = what;
        return false;
    }

    void advance() {
        if (s_[i_] == '\n') ++line_;
        ++i_;
    }

    bool skipBlanksAndComments() {
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                advance();
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
                while (i_ < s_.size() && s_[i_] != '\n') advance();
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
                size_t start = line_;
                i_ += 2;
                while (i_ + 1 < s_.size() && !(s_[i_] == '*' && s_[i_ + 1] == '/')) advance();
                if (i_ + 1 >= s_.size()) {
                    line_ = start;
                    return fail("unterminated comment");
                }
                i_ += 2;
            } else {
                return true;
            }
        }
        return true;
    }

    bool expect(char c) {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return fail(std::string("expected '") + c + "'");
    }

    bool quoted(std::string& out, const char* what) {
        if (i_ >= s_.size() || s_[i_] != '"') return fail(std::string("expected ") + what + " in quotes");
        size_t start = line_;
        ++i_;
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == '"') {
                ++i_;
                return true;
            }
            if (c != '\\') {
                out += c;
                advance();
                continue;
            }
            if (i_ + 1 >= s_.size()) break;
            char e = s_[i_ + 1];
            i_ += 2;
            switch (e) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'u':
                case 'U':
                    if (!unicodeEscape(out)) return false;
                    break;
                case '\n':
                    ++line_;
                    out += e;
                    break;
                default:
                    out += e;
                    break;  // \" \\ \' and any other escaped character stand for themselves
            }
        }
        line_ = start;
        return fail("unterminated text");
    }

    bool readHex4(uint32_t& value) {
        if (i_ + 4 > s_.size()) return false;
        value = 0;
        for (size_t k = 0; k < 4; ++k) {
            int h = Hex::digitValue(s_[i_ + k]);
            if (h < 0) return false;
            value = value * 16 + static_cast<uint32_t>(h);
        }
        i_ += 4;
        return true;
    }

    // After "\u": four hex digits; a high surrogate joins a following "\uXXXX" low surrogate.
    bool unicodeEscape(std::string& out) {
        uint32_t cp = 0;
        if (!readHex4(cp)) return fail("bad \\u escape");
        if (cp >= 0xD800 && cp <= 0xDBFF && i_ + 1 < s_.size() && s_[i_] == '\\' &&
            (s_[i_ + 1] == 'u' || s_[i_ + 1] == 'U')) {
            size_t save = i_;
            i_ += 2;
            uint32_t low = 0;
            if (readHex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            } else {
                i_ = save;
            }
        }
        detail::appendUtf8(out, cp);
        return true;
    }

    std::string_view s_;
    size_t i_ = 0;
    size_t line_ = 1;
    std::string fault_;
};

}  // namespace

StringTable StringTable::parse(std::string_view bytes, std::string_view sourceName, std::string* error) {
    StringTable table;
    std::string text = toUtf8(bytes);
    Parser parser(text);
    if (!parser.run(table.entries_)) {
        std::string message = "string table " + std::string(sourceName.empty() ? "(text)" : sourceName) + " line " +
                              std::to_string(parser.line()) + ": " + parser.fault() + "; kept " +
                              std::to_string(table.entries_.size()) + " entries";
        if (error) {
            *error = message;
        } else {
            Log::error(message);
        }
    }
    return table;
}

std::optional<StringTable> StringTable::load(const std::string& path) {
    auto bytes = FileManager::readText(path);
    if (!bytes) return std::nullopt;
    return parse(*bytes, path);
}

const std::string* StringTable::find(std::string_view key) const {
    auto it = entries_.find(std::string(key));
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace platform
