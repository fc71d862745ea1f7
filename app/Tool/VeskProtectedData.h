#pragma once
// Protected texts and resource files of the app package and the resource server.
//
// - Scrambled texts (the exercise data and recipe files): UTF-8 text whose UTF-16 units at even positions are
//   XORed with a six-value table, cyclic over the pair index. `dataDecoded` undoes it, `dataEncoded` makes it.
// - Protected files (exercise images, downloaded images, videos and the index-map archive): a head of 704
//   Base64 characters holding the AES-128-CBC-enciphered hexadecimal text of the first 256 plain bytes, then
//   the rest of the file unchanged. A file shorter than 705 bytes is all head. `decoded` undoes it, `encoded`
//   makes it.
//
// The AES key and IV and the descrambler's table are build settings (resources/config/cipher.json); the same
// values make the packaged and the served files. The key is content obfuscation, not a secret of the user, but
// it is never logged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class VeskProtectedData {
public:
    // A protected file's head: 704 Base64 characters carry 528 enciphered bytes, the 512 hexadecimal digits of
    // 256 plain bytes and a block of padding.
    static constexpr size_t kHeadLength = 704;
    static constexpr size_t kPlainHeadLength = 256;
    static constexpr size_t kTableSize = 6;

    enum Operation { kEncipher = 0, kDecipher = 1 };

    // AES128operation:data:key:iv: AES-128, CBC, PKCS#7. key and iv are texts of at most 16 bytes, used as 16
    // bytes with zero bytes filling up a shorter one. Nothing on a cipher error or an unknown operation.
    static std::optional<platform::Data> AES128operation(int operation, const platform::Data& data,
                                                         std::string_view key, std::string_view iv);
    // ivu_encryptWithAES: the text's bytes enciphered with the build's key and IV, as standard Base64 in one line.
    static std::string ivu_encryptWithAES(std::string_view text);
    // ivu_decryptWithAES: strict standard Base64 (any other character refuses it), deciphered and read as UTF-8.
    // Nothing when a step fails.
    static std::optional<std::string> ivu_decryptWithAES(std::string_view text);

    // dataWithHexString: byte i from characters 2i and 2i+1 read as one base-16 number; a pair that is not fully
    // hexadecimal gives the value of its leading hexadecimal digits, or 0. A lone last digit is dropped.
    static platform::Data dataWithHexString(std::string_view hex);

    // decoded: the plain bytes of a protected file. A head that is not ASCII Base64, does not decipher or does
    // not hold hexadecimal text counts as an empty plain head (logged): the result is the tail alone, and
    // nothing for a file that is all head. Callers then find no picture, video or archive in it and treat it
    // as missing.
    static std::optional<platform::Data> decoded(const platform::Data& data);
    // The protected form of plain bytes: decoded(encoded(x)) == x for every x.
    static platform::Data encoded(const platform::Data& plain);

    // dataDecoded: the text descrambler. For each pair index i, unit 2i is XORed with table[i mod 6] unless it
    // already equals that value; odd units and the last unit of an odd-length text stay.
    static std::string dataDecoded(std::string_view text);
    // The scrambler. dataDecoded(dataEncoded(x)) == x for every text without U+0000.
    static std::string dataEncoded(std::string_view text);
    // The UTF-16 position of the first unit that scrambling cannot carry safely: a unit at an even position that
    // equals its table value (it would scramble to U+0000) or is U+0000 itself (it would not come back). Nothing
    // when the whole text is safe; position 0 for text that is not UTF-8.
    static std::optional<size_t> scramblingConflict(std::string_view text);
    // The build's descrambler table.
    static const std::array<uint16_t, kTableSize>& descramblerTable();

    // A packaged scrambled file read as UTF-8 and unscrambled; nothing (logged) when it is missing or not UTF-8.
    static std::optional<std::string> readScrambledFile(const std::string& path);
    // A protected file read and decoded; nothing (logged) when it is missing or all head and damaged.
    static std::optional<platform::Data> readProtectedFile(const std::string& path);
};
