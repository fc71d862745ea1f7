#include "app/Tool/VeskProtectedData.h"

#include <algorithm>

#include "app/Tool/VeskCipherSettings.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Hex.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Utf16.h"
#include "platform/foundation/detail/Utf8.h"

using platform::Data;

namespace {

constexpr bool tableIsSafe() {
    for (uint16_t t : vesk_cipher_settings::kTable) {
        if (t == 0 || t >= 0x400) return false;
    }
    return true;
}
// XOR with a value below 0x400 changes only the low ten bits of a unit, so a unit never moves into or out of
// the surrogate ranges and a high surrogate never becomes a low one: scrambled text stays valid UTF-8.
static_assert(tableIsSafe(), "every descrambler table value must lie above 0 and below 0x400");
static_assert(sizeof(vesk_cipher_settings::kKey) == 17 && sizeof(vesk_cipher_settings::kIv) == 17,
              "the cipher key and IV are 16 characters each");

// Strict UTF-8: every character well formed (a U+FFFD that the text itself holds is fine).
bool isUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        auto step = platform::detail::decodeUtf8(text, i);
        if (step.scalar == platform::detail::kReplacementCharacter && text.substr(i, step.next - i) != "\xEF\xBF\xBD") {
            return false;
        }
        i = step.next;
    }
    return true;
}

bool isHexDigit(char c) { return platform::Hex::digitValue(c) >= 0; }

void logDamagedHead() { platform::Log::warning("protected data: the head does not decode; only the tail is read"); }

}  // namespace

std::optional<Data> VeskProtectedData::AES128operation(int operation, const Data& data, std::string_view key,
                                                       std::string_view iv) {
    switch (operation) {
        case kEncipher:
            return platform::Crypto::aes128CbcEncrypt(data, key, iv);
        case kDecipher:
            return platform::Crypto::aes128CbcDecrypt(data, key, iv);
        default:
            return std::nullopt;
    }
}

std::string VeskProtectedData::ivu_encryptWithAES(std::string_view text) {
    auto cipher =
        AES128operation(kEncipher, Data::fromString(text), vesk_cipher_settings::kKey, vesk_cipher_settings::kIv);
    return cipher ? platform::Base64::encode(*cipher) : std::string();
}

std::optional<std::string> VeskProtectedData::ivu_decryptWithAES(std::string_view text) {
    auto cipher = platform::Base64::decode(text, platform::Base64::Decoding::Strict);
    if (!cipher) return std::nullopt;
    auto plain = AES128operation(kDecipher, *cipher, vesk_cipher_settings::kKey, vesk_cipher_settings::kIv);
    if (!plain) return std::nullopt;
    std::string result = plain->toString();
    if (!isUtf8(result)) return std::nullopt;
    return result;
}

Data VeskProtectedData::dataWithHexString(std::string_view hex) {
    Data out;
    out.bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        int high = platform::Hex::digitValue(hex[i]);
        int low = platform::Hex::digitValue(hex[i + 1]);
        uint8_t value = 0;
        if (high >= 0) value = static_cast<uint8_t>(low >= 0 ? high * 16 + low : high);
        out.bytes.push_back(value);
    }
    return out;
}

std::optional<Data> VeskProtectedData::decoded(const Data& data) {
    size_t headLength = data.size() <= kHeadLength ? data.size() : kHeadLength;
    std::string_view head(reinterpret_cast<const char*>(data.bytes.data()), headLength);
    bool ascii = std::all_of(head.begin(), head.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    auto hex = ascii ? ivu_decryptWithAES(head) : std::nullopt;
    Data out;
    if (!hex || hex->size() % 2 != 0 || !std::all_of(hex->begin(), hex->end(), isHexDigit)) {
        // An empty plain head: what is left is the tail alone, and nothing of a file that is all head.
        logDamagedHead();
        if (data.size() <= kHeadLength) return std::nullopt;
    } else {
        out = dataWithHexString(*hex);
    }
    out.bytes.insert(out.bytes.end(), data.bytes.begin() + static_cast<std::ptrdiff_t>(headLength), data.bytes.end());
    return out;
}

Data VeskProtectedData::encoded(const Data& plain) {
    size_t plainHead = std::min(plain.size(), kPlainHeadLength);
    std::string_view headBytes(reinterpret_cast<const char*>(plain.bytes.data()), plainHead);
    std::string head = ivu_encryptWithAES(platform::Hex::encode(headBytes));
    Data out = Data::fromString(head);
    out.bytes.insert(out.bytes.end(), plain.bytes.begin() + static_cast<std::ptrdiff_t>(plainHead), plain.bytes.end());
    return out;
}

const std::array<uint16_t, VeskProtectedData::kTableSize>& VeskProtectedData::descramblerTable() {
    return vesk_cipher_settings::kTable;
}

std::string VeskProtectedData::dataDecoded(std::string_view text) {
    std::u16string units = platform::utf16::fromUtf8(text);
    const auto& table = descramblerTable();
    for (size_t i = 0; 2 * i + 1 < units.size(); ++i) {
        char16_t t = table[i % kTableSize];
        if (units[2 * i] != t) units[2 * i] = static_cast<char16_t>(units[2 * i] ^ t);
    }
    return platform::utf16::toUtf8(units);
}

std::string VeskProtectedData::dataEncoded(std::string_view text) {
    std::u16string units = platform::utf16::fromUtf8(text);
    const auto& table = descramblerTable();
    for (size_t i = 0; 2 * i + 1 < units.size(); ++i) {
        units[2 * i] = static_cast<char16_t>(units[2 * i] ^ table[i % kTableSize]);
    }
    return platform::utf16::toUtf8(units);
}

std::optional<size_t> VeskProtectedData::scramblingConflict(std::string_view text) {
    if (!isUtf8(text)) return size_t(0);
    std::u16string units = platform::utf16::fromUtf8(text);
    const auto& table = descramblerTable();
    for (size_t i = 0; 2 * i + 1 < units.size(); ++i) {
        char16_t u = units[2 * i];
        if (u == 0 || u == table[i % kTableSize]) return 2 * i;
    }
    return std::nullopt;
}

std::optional<std::string> VeskProtectedData::readScrambledFile(const std::string& path) {
    auto text = platform::FileManager::readText(path);
    if (!text) {
        platform::Log::warning("packaged data: no file at " + path);
        return std::nullopt;
    }
    if (!isUtf8(*text)) {
        platform::Log::warning("packaged data: " + path + " is not UTF-8 text");
        return std::nullopt;
    }
    return dataDecoded(*text);
}

std::optional<Data> VeskProtectedData::readProtectedFile(const std::string& path) {
    auto data = platform::FileManager::readData(path);
    if (!data) {
        platform::Log::warning("protected data: no file at " + path);
        return std::nullopt;
    }
    auto plain = decoded(*data);
    if (!plain) platform::Log::warning("protected data: " + path + " is damaged and reads as missing");
    return plain;
}
