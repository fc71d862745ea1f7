#include <gtest/gtest.h>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Hex.h"

using platform::Crypto;
using platform::Data;
using platform::Hex;

namespace {

std::string bytes(std::string_view hex) { return Hex::decode(hex).value().toString(); }
std::string hex(const std::optional<Data>& d) { return d ? Hex::encode(*d) : "<none>"; }

}  // namespace

// NIST SP 800-38A, F.2.1 (CBC-AES128.Encrypt): four blocks; PKCS#7 then adds one block of padding.
TEST(Crypto, Aes128CbcMatchesTheNistVectors) {
    std::string key = bytes("2b7e151628aed2a6abf7158809cf4f3c");
    std::string iv = bytes("000102030405060708090a0b0c0d0e0f");
    std::string plain = bytes(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    std::string expected =
        "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
        "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7";
    auto cipher = Crypto::aes128CbcEncrypt(plain, key, iv);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), plain.size() + 16);
    EXPECT_EQ(hex(cipher).substr(0, expected.size()), expected);
    EXPECT_EQ(Crypto::aes128CbcDecrypt(*cipher, key, iv)->toString(), plain);
    // An empty text is one block of padding.
    EXPECT_EQ(hex(Crypto::aes128CbcEncrypt(std::string_view(), key, iv)), "c84af0b613435d5d9182801a9bd9320b");
}

TEST(Crypto, Aes128CbcUsesAsciiKeysZeroPaddedTo16Bytes) {
    // Expected values from an independent implementation (the openssl command with -K/-iv in hexadecimal).
    EXPECT_EQ(
        hex(Crypto::aes128CbcEncrypt(std::string_view("Vesk protected text"), "0123456789abcdef", "fedcba9876543210")),
        "5a93961cdc7a1cc12ecfe2f378e05f1df105afaab00ec3653c6fd6958abb6dbe");
    auto shortKey = Crypto::aes128CbcEncrypt(std::string_view("short key"), "k3y", "");
    EXPECT_EQ(hex(shortKey), "f8a46946d2a0d326604cacc097ab796c");
    EXPECT_EQ(Crypto::aes128CbcDecrypt(*shortKey, "k3y", "")->toString(), "short key");
}

TEST(Crypto, Aes128CbcGivesNothingOnBadInput) {
    const std::string key = "0123456789abcdef";
    auto cipher = Crypto::aes128CbcEncrypt(std::string_view("some plain text"), key, key).value();
    EXPECT_FALSE(Crypto::aes128CbcEncrypt(std::string_view("x"), "0123456789abcdefX", key)) << "key over 16 bytes";
    EXPECT_FALSE(Crypto::aes128CbcEncrypt(std::string_view("x"), key, "0123456789abcdefX")) << "iv over 16 bytes";
    EXPECT_FALSE(Crypto::aes128CbcDecrypt(cipher.toString().substr(0, 15), key, key)) << "not whole blocks";
    EXPECT_FALSE(Crypto::aes128CbcDecrypt(std::string_view(), key, key)) << "empty";
    // The wrong key makes the padding check fail (almost always; this pair is checked to).
    EXPECT_FALSE(Crypto::aes128CbcDecrypt(cipher, "fedcba9876543210", key)) << "wrong key";
}

struct DigestCase {
    const char* input;
    const char* sha256;
    const char* md5;
};

class CryptoDigests : public ::testing::TestWithParam<DigestCase> {};

// FIPS 180-2 and RFC 1321 test vectors.
TEST_P(CryptoDigests, MatchPublishedVectors) {
    EXPECT_EQ(Crypto::sha256Hex(std::string_view(GetParam().input)), GetParam().sha256);
    EXPECT_EQ(Crypto::md5Hex(std::string_view(GetParam().input)), GetParam().md5);
}

INSTANTIATE_TEST_SUITE_P(
    Crypto, CryptoDigests,
    ::testing::Values(DigestCase{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
                                 "d41d8cd98f00b204e9800998ecf8427e"},
                      DigestCase{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
                                 "900150983cd24fb0d6963f7d28e17f72"},
                      DigestCase{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                                 "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1",
                                 "8215ef0796a20bcaaae116d3876c664a"},
                      DigestCase{"message digest", "f7846f55cf23e14eebeab5b4e1550cad5b509e3348fbc4efa3a1413d393cb650",
                                 "f96b697d7cb7938d525a2f31aaf161d0"}));

TEST(Crypto, RandomBytesHaveTheSizeAskedAndDiffer) {
    EXPECT_TRUE(Crypto::randomBytes(0).empty());
    auto a = Crypto::randomBytes(32), b = Crypto::randomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
}
