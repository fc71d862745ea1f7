#include "platform/foundation/Uuid.h"

#include <algorithm>
#include <mutex>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Hex.h"

namespace platform {
namespace {

std::mutex gMutex;
Uuid::RandomSource gSource;

constexpr size_t kDashes[] = {8, 13, 18, 23};

std::string format(const std::array<uint8_t, 16>& b, Hex::Case letters) {
    std::string out = Hex::encode(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), letters);
    for (size_t dash : kDashes) out.insert(dash, 1, '-');
    return out;
}

}  // namespace

Uuid Uuid::random() {
    RandomSource source;
    {
        std::lock_guard lock(gMutex);
        source = gSource;
    }
    if (source) return random(source);
    return random([](uint8_t* out, size_t count) { Crypto::fillRandom(out, count); });
}

Uuid Uuid::random(const RandomSource& source) {
    std::array<uint8_t, 16> b{};
    source(b.data(), b.size());
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Uuid(b);
}

void Uuid::setRandomSourceForTesting(RandomSource source) {
    std::lock_guard lock(gMutex);
    gSource = std::move(source);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    std::string digits;
    size_t from = 0;
    for (size_t dash : kDashes) {
        if (text[dash] != '-') return std::nullopt;
        digits.append(text.substr(from, dash - from));
        from = dash + 1;
    }
    digits.append(text.substr(from));
    auto bytes = Hex::decode(digits);
    if (!bytes || bytes->size() != 16) return std::nullopt;
    std::array<uint8_t, 16> b{};
    std::copy(bytes->bytes.begin(), bytes->bytes.end(), b.begin());
    return Uuid(b);
}

std::string Uuid::string() const { return format(bytes_, Hex::Case::Upper); }
std::string Uuid::lowercaseString() const { return format(bytes_, Hex::Case::Lower); }

}  // namespace platform
