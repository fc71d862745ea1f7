#pragma once
// Ciphers, digests and secure random bytes (OpenSSL underneath).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

class Crypto {
public:
    // AES-128 in CBC mode with PKCS#7 padding. key and iv are texts of at most 16 bytes, each used as 16 bytes
    // with zero bytes filling up a shorter one. None on a longer key or iv, or when the cipher fails (on
    // decryption: a length that is no whole number of blocks, or bad padding).
    static std::optional<Data> aes128CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
    static std::optional<Data> aes128CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);
    static std::optional<Data> aes128CbcEncrypt(const Data& plain, std::string_view key, std::string_view iv);
    static std::optional<Data> aes128CbcDecrypt(const Data& cipher, std::string_view key, std::string_view iv);

    // Digests as lower-case hexadecimal text.
    static std::string sha256Hex(std::string_view bytes);
    static std::string sha256Hex(const Data& data);
    static std::string md5Hex(std::string_view bytes);
    static std::string md5Hex(const Data& data);

    // Bytes from the operating system's secure random source.
    static Data randomBytes(size_t count);
    static void fillRandom(void* out, size_t count);
};

}  // namespace platform
