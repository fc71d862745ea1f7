/*
 * Checks the two ways data files are protected: texts are scrambled by XOR with a small repeating
 * table, and binary files have their first 256 bytes replaced by a 704-byte enciphered head. Most
 * tests make a round trip through the encoding and decoding calls, then damage the input and
 * expect a defined result, either nothing or just the tail. The helpers build code points and
 * repeatable bytes, so expected values can be computed in the test itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Tool/VeskProtectedData.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/MemoryLogSink.h"
#include "tests/support/TempSandbox.h"

using platform::Data;

namespace {

// Encodes one code point as one to four UTF-8 bytes, for example U+00E9 as C3 A9. It does not
// reject surrogates or values above 0x10FFFF, so callers must keep those out.
std::string utf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

// The bytes depend only on their index, so two calls agree wherever they overlap. As 37 is odd,
// each run of 256 holds every byte value once: 11, 48, 85 and so on.
Data bytes(size_t count) {
    Data d;
    for (size_t i = 0; i < count; ++i) d.bytes.push_back(static_cast<uint8_t>((i * 37 + 11) % 256));
    return d;
}

}  // namespace

TEST(VeskProtectedDataHex, PairsOfDigitsBecomeBytesAndBrokenPairsKeepTheirLeadingDigits) {
    EXPECT_EQ(VeskProtectedData::dataWithHexString("00ff7F").bytes, (std::vector<uint8_t>{0x00, 0xFF, 0x7F}));
    // A pair stops at its first bad character, so 3g gives 3 and g3 gives 0; in abc the last digit
    // has no partner and is dropped.
    EXPECT_EQ(VeskProtectedData::dataWithHexString("3g").bytes, (std::vector<uint8_t>{0x03}));
    EXPECT_EQ(VeskProtectedData::dataWithHexString("g3").bytes, (std::vector<uint8_t>{0x00}));
    EXPECT_EQ(VeskProtectedData::dataWithHexString("abc").bytes, (std::vector<uint8_t>{0xAB}));
    EXPECT_TRUE(VeskProtectedData::dataWithHexString("").bytes.empty());
}

TEST(VeskProtectedDataScrambling, ChangesOnlyTheEvenUnitsOfWholePairs) {
    const auto& t = VeskProtectedData::descramblerTable();
    EXPECT_EQ(VeskProtectedData::dataDecoded("a"), "a");
    EXPECT_EQ(VeskProtectedData::dataDecoded("ab"), utf8(U'a' ^ t[0]) + "b");

    // 13 units: units 0, 2 … 10 change with table positions 0 … 5; unit 12 has no partner and stays.
    std::string plain = "abcdefghijklm";
    std::string expected;
    for (size_t i = 0; i < plain.size(); ++i) {
        char32_t u = static_cast<unsigned char>(plain[i]);
        // The text is ASCII, so byte and unit positions coincide. Unit 6, for instance, is XORed
        // with table entry 3.
        expected += (i % 2 == 0 && i < 12) ? utf8(u ^ t[(i / 2) % 6]) : utf8(u);
    }
    EXPECT_EQ(VeskProtectedData::dataDecoded(plain), expected);
    // XOR undoes itself, so encoding and decoding give the same output here.
    EXPECT_EQ(VeskProtectedData::dataEncoded(plain), expected);

    // A unit equal to its table value is left as it is by the descrambler.
    std::string same = utf8(t[0]) + "x";
    // XOR would turn this unit into zero, so it is left alone.
    EXPECT_EQ(VeskProtectedData::dataDecoded(same), same);
}

TEST(VeskProtectedDataScrambling, EveryCodePointTheDataUsesSurvivesAtEvenAndOddPositionsAsValidUtf8) {
    // The whole Basic Multilingual Plane (Latin, Cyrillic, Arabic, CJK, kana, Hangul, punctuation, the table's
    // own letters) and the supplementary planes the texts use (emoji, CJK extension B), so surrogate pairs meet
    // the scrambler at both halves.
    std::string all;
    // Both ends of the range are included. Surrogate code points are skipped because UTF-8 cannot
    // hold them singly; characters above 0xFFFF still bring them in as pairs.
    auto add = [&](char32_t from, char32_t to) {
        for (char32_t cp = from; cp <= to; ++cp) {
            if (cp < 0xD800 || cp > 0xDFFF) all += utf8(cp);
        }
    };
    add(1, 0xFFFF);
    add(0x1F000, 0x1FAFF);
    add(0x20000, 0x200FF);
    add(0x10FFF0, 0x10FFFF);
    testsupport::TempSandbox box;
    // The extra letter shifts the rest by one unit, so what stood at an even position now stands
    // at an odd one and the other way round.
    for (const std::string& text : {all, "a" + all}) {
        std::string scrambled = VeskProtectedData::dataEncoded(text);
        ASSERT_NE(scrambled, text);
        // The packaged file is read back as strict UTF-8, so this also proves the scrambled text is well formed.
        std::string path = (box.path() / "en").string();
        ASSERT_TRUE(platform::FileManager::writeText(path, scrambled));
        auto back = VeskProtectedData::readScrambledFile(path);
        ASSERT_TRUE(back.has_value());
        // Compared inside EXPECT_TRUE so that a failure does not print the two huge texts.
        EXPECT_TRUE(*back == text);
    }
}

// The result is the position of the offending unit. Only even units count: the first table value
// conflicts at position 0 but not at 1, and the third one conflicts at position 4, as 4 / 2 = 2.
TEST(VeskProtectedDataScrambling, ConflictsAreUnitsThatWouldBecomeOrStayZero) {
    const auto& t = VeskProtectedData::descramblerTable();
    EXPECT_EQ(VeskProtectedData::scramblingConflict("[{\"id\":10001,\"name\":\"Push-Up\"}]"), std::nullopt);
    EXPECT_EQ(VeskProtectedData::scramblingConflict(utf8(t[0]) + "x"), 0u);
    EXPECT_EQ(VeskProtectedData::scramblingConflict("x" + utf8(t[0])), std::nullopt);
    EXPECT_EQ(VeskProtectedData::scramblingConflict("abcd" + utf8(t[2]) + "y"), 4u);
    // A zero unit would not survive: XOR turns it into its table value, which the descrambler
    // leaves alone. The length is given because the literal would otherwise end at the zero.
    EXPECT_EQ(VeskProtectedData::scramblingConflict(std::string("ab\0d", 4)), 2u);
    // A text that is not valid UTF-8 is reported at position 0, wherever the broken byte is.
    EXPECT_EQ(VeskProtectedData::scramblingConflict("ok\xC3"), 0u);
}

TEST(VeskProtectedDataCipher, TextsRoundTripAndDamagedCipherTextGivesNothing) {
    // Mixes hex-like digits with characters of two, three and four UTF-8 bytes.
    std::string text = "00ff7f \u00e9\u4e2d\xF0\x9F\x92\xAA";
    std::string cipher = VeskProtectedData::ivu_encryptWithAES(text);
    EXPECT_EQ(cipher.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(VeskProtectedData::ivu_decryptWithAES(cipher), text);

    // Decryption is strict: even one added line break gives nothing, and a shortened text does not
    // yield a partial result.
    EXPECT_EQ(VeskProtectedData::ivu_decryptWithAES(cipher.substr(0, 10) + "\n" + cipher.substr(10)), std::nullopt);
    EXPECT_EQ(VeskProtectedData::ivu_decryptWithAES(cipher.substr(0, cipher.size() - 4)), std::nullopt);
    EXPECT_EQ(VeskProtectedData::ivu_decryptWithAES("not base64!"), std::nullopt);
    EXPECT_EQ(VeskProtectedData::ivu_decryptWithAES(""), std::nullopt);
}

TEST(VeskProtectedDataCipher, OperationsUseShortKeysFilledWithZeroBytes) {
    Data plain = Data::fromString("hello");
    auto a = VeskProtectedData::AES128operation(VeskProtectedData::kEncipher, plain, "k", "iv");
    // The explicit length of 16 keeps the zero bytes, which a plain literal would lose. Equal
    // results prove that short keys and vectors are filled up with zeros.
    auto b = VeskProtectedData::AES128operation(VeskProtectedData::kEncipher, plain,
                                                std::string("k\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16),
                                                std::string("iv\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(VeskProtectedData::AES128operation(VeskProtectedData::kDecipher, *a, "k", "iv"), plain);
    EXPECT_EQ(VeskProtectedData::AES128operation(7, plain, "k", "iv"), std::nullopt);
    // A key of 22 characters is refused, not cut to 16.
    EXPECT_EQ(VeskProtectedData::AES128operation(VeskProtectedData::kEncipher, plain, "a key that is too long", "iv"),
              std::nullopt);
}

class VeskProtectedFileSizes : public ::testing::TestWithParam<size_t> {};

TEST_P(VeskProtectedFileSizes, ProtectAndReadBack) {
    Data plain = bytes(GetParam());
    Data protectedData = VeskProtectedData::encoded(plain);
    if (plain.size() >= VeskProtectedData::kPlainHeadLength) {
        // Only the head changes size, so 1000 bytes become 1000 - 256 + 704 = 1448.
        EXPECT_EQ(protectedData.size(),
                  plain.size() - VeskProtectedData::kPlainHeadLength + VeskProtectedData::kHeadLength);
    } else {
        EXPECT_LT(protectedData.size(), VeskProtectedData::kHeadLength + 1);
    }
    std::string head = protectedData.toString().substr(0, VeskProtectedData::kHeadLength);
    EXPECT_EQ(head.find_first_of("\r\n"), std::string::npos);
    // For size 0 the protected form can't be empty: decoding empty data gives nothing, whereas
    // here empty data must come back.
    EXPECT_EQ(VeskProtectedData::decoded(protectedData), plain);
}

// 255, 256 and 257 surround the head length, where the first tail byte appears.
INSTANTIATE_TEST_SUITE_P(Sizes, VeskProtectedFileSizes, ::testing::Values(0, 1, 255, 256, 257, 1000, 70000));

TEST(VeskProtectedFile, AHeadOf704BytesIsDecodedWholeAndTheNextByteIsTail) {
    Data exact = VeskProtectedData::encoded(bytes(256));
    ASSERT_EQ(exact.size(), 704u);
    EXPECT_EQ(VeskProtectedData::decoded(exact), bytes(256));
    Data longer = VeskProtectedData::encoded(bytes(257));
    ASSERT_EQ(longer.size(), 705u);
    auto plain = VeskProtectedData::decoded(longer);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->bytes.back(), bytes(257).bytes.back());
}

TEST(VeskProtectedFile, ADamagedHeadLeavesTheTailAloneAndIsLogged) {
    testsupport::TempSandbox box;
    auto log = platform::MemoryLogSink::attach();
    Data plain = bytes(2000);
    Data good = VeskProtectedData::encoded(plain);
    // What must survive a broken head: bytes 256 to 1999 of the plain data, 1744 in all.
    Data tail(std::vector<uint8_t>(plain.bytes.begin() + VeskProtectedData::kPlainHeadLength, plain.bytes.end()));

    Data lineBreak = good;
    lineBreak.bytes[64] = '\n';
    Data notAscii = good;
    notAscii.bytes[3] = 0xC3;
    Data wrongKey = good;
    // The swap guarantees a real change whatever the character was, and keeps it a Base64 letter,
    // so the damage shows only after the Base64 step.
    wrongKey.bytes[0] = wrongKey.bytes[0] == 'A' ? 'B' : 'A';
    for (const Data& damaged : {lineBreak, notAscii, wrongKey}) {
        EXPECT_EQ(VeskProtectedData::decoded(damaged), tail);
    }
    EXPECT_TRUE(log->contains("does not decode", platform::LogLevel::Warning));

    // A file that is all head has no tail: nothing is left of it.
    Data shortDamaged = VeskProtectedData::encoded(bytes(40));
    shortDamaged.bytes[5] = '*';
    // Nothing here means no value at all, not empty data, so callers can tell a lost file from an
    // empty one.
    for (const Data& damaged : {shortDamaged, Data()}) {
        EXPECT_EQ(VeskProtectedData::decoded(damaged), std::nullopt);
    }

    std::string path = (box.path() / "10001_thumb").string();
    ASSERT_TRUE(platform::FileManager::writeData(path, lineBreak));
    EXPECT_EQ(VeskProtectedData::readProtectedFile(path), tail);
    ASSERT_TRUE(platform::FileManager::writeData(path, shortDamaged));
    // Drops the earlier warnings so that the next check can only be met by this read.
    log->clear();
    EXPECT_EQ(VeskProtectedData::readProtectedFile(path), std::nullopt);
    EXPECT_TRUE(log->contains(path + " is damaged", platform::LogLevel::Warning));
    // Missing files give no value from either reader and leave a warning.
    EXPECT_EQ(VeskProtectedData::readProtectedFile((box.path() / "missing").string()), std::nullopt);
    EXPECT_EQ(VeskProtectedData::readScrambledFile((box.path() / "missing").string()), std::nullopt);
    EXPECT_TRUE(log->contains("no file at", platform::LogLevel::Warning));
    log->detach();
}
