#include "platform/foundation/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/foundation/Hex.h"

namespace platform {
namespace {

std::string_view view(const Data& d) {
    return std::string_view(reinterpret_cast<const char*>(d.bytes.data()), d.bytes.size());
}

bool padded16(std::string_view text, std::array<unsigned char, 16>& out) {
    if (text.size() > out.size()) return false;
    out.fill(0);
    std::memcpy(out.data(), text.data(), text.size());
    return true;
}

std::optional<Data> aes128Cbc(bool encrypt, std::string_view input, std::string_view keyText, std::string_view ivText) {
    std::array<unsigned char, 16> key{}, iv{};
    if (!padded16(keyText, key) || !padded16(ivText, iv)) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
    std::vector<uint8_t> out(input.size() + 16);
    int written = 0;
    int finalWritten = 0;
    if (input.size() > static_cast<size_t>(INT32_MAX - 32)) return std::nullopt;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &finalWritten) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written + finalWritten));
    return Data(std::move(out));
}

std::string digestHex(const EVP_MD* md, std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, md, nullptr) != 1) return {};
    return Hex::encode(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace

std::optional<Data> Crypto::aes128CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return aes128Cbc(true, plain, key, iv);
}

std::optional<Data> Crypto::aes128CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return aes128Cbc(false, cipher, key, iv);
}

std::optional<Data> Crypto::aes128CbcEncrypt(const Data& plain, std::string_view key, std::string_view iv) {
    return aes128Cbc(true, view(plain), key, iv);
}

std::optional<Data> Crypto::aes128CbcDecrypt(const Data& cipher, std::string_view key, std::string_view iv) {
    return aes128Cbc(false, view(cipher), key, iv);
}

std::string Crypto::sha256Hex(std::string_view bytes) { return digestHex(EVP_sha256(), bytes); }
std::string Crypto::sha256Hex(const Data& data) { return sha256Hex(view(data)); }
std::string Crypto::md5Hex(std::string_view bytes) { return digestHex(EVP_md5(), bytes); }
std::string Crypto::md5Hex(const Data& data) { return md5Hex(view(data)); }

void Crypto::fillRandom(void* out, size_t count) {
    auto* p = static_cast<unsigned char*>(out);
    while (count > 0) {
        int chunk = static_cast<int>(count > (1u << 20) ? (1u << 20) : count);
        if (RAND_bytes(p, chunk) != 1) {
            // The kernel's source, when OpenSSL's generator cannot be seeded.
            ssize_t n = ::getrandom(p, static_cast<size_t>(chunk), 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw std::runtime_error("no secure random source");
            chunk = static_cast<int>(n);
        }
        p += chunk;
        count -= static_cast<size_t>(chunk);
    }
}

Data Crypto::randomBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    if (count > 0) fillRandom(bytes.data(), count);
    return Data(std::move(bytes));
}

}  // namespace platform
