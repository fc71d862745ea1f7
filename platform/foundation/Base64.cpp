#include "platform/foundation/Base64.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeReverse() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kReverse = makeReverse();

}  // namespace

std::string Base64::encode(std::string_view bytes, Lines lines) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4 + (lines == Lines::Length64 ? bytes.size() / 24 : 0));
    size_t column = 0;
    auto put = [&](char c) {
        if (lines == Lines::Length64 && column == 64) {
            out += "\r\n";
            column = 0;
        }
        out += c;
        ++column;
    };
    size_t i = 0;
    auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t n = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
        put(kAlphabet[(n >> 18) & 63]);
        put(kAlphabet[(n >> 12) & 63]);
        put(kAlphabet[(n >> 6) & 63]);
        put(kAlphabet[n & 63]);
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t n = at(i) << 16;
        if (rest == 2) n |= at(i + 1) << 8;
        put(kAlphabet[(n >> 18) & 63]);
        put(kAlphabet[(n >> 12) & 63]);
        put(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
        put('=');
    }
    return out;
}

std::string Base64::encode(const Data& data, Lines lines) {
    return encode(std::string_view(reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size()), lines);
}

std::optional<Data> Base64::decode(std::string_view text, Decoding mode) {
    if (mode == Decoding::Strict) {
        if (text.size() % 4 != 0) return std::nullopt;
        size_t padding = 0;
        while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
        for (size_t k = 0; k < text.size() - padding; ++k) {
            if (kReverse[static_cast<uint8_t>(text[k])] < 0) return std::nullopt;
        }
        text.remove_suffix(padding);
    }
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t accumulator = 0;
    int sextets = 0;
    for (char c : text) {
        int8_t v = kReverse[static_cast<uint8_t>(c)];
        if (v < 0) continue;  // only reached in IgnoreUnknown
        accumulator = (accumulator << 6) | static_cast<uint32_t>(v);
        if (++sextets == 4) {
            out.push_back(static_cast<uint8_t>(accumulator >> 16));
            out.push_back(static_cast<uint8_t>(accumulator >> 8));
            out.push_back(static_cast<uint8_t>(accumulator));
            accumulator = 0;
            sextets = 0;
        }
    }
    if (sextets == 2) {
        out.push_back(static_cast<uint8_t>(accumulator >> 4));
    } else if (sextets == 3) {
        out.push_back(static_cast<uint8_t>(accumulator >> 10));
        out.push_back(static_cast<uint8_t>(accumulator >> 2));
    } else if (sextets == 1 && mode == Decoding::Strict) {
        return std::nullopt;
    }
    return Data(std::move(out));
}

}  // namespace platform
