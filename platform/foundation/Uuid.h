#pragma once
// A random (version 4) UUID and its 36-character text (the platform's NSUUID). The random bytes come from the
// secure source unless a test puts its own source in place.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Uuid {
public:
    // Fills out with count random bytes.
    using RandomSource = std::function<void(uint8_t* out, size_t count)>;

    Uuid() = default;  // all zero
    explicit Uuid(const std::array<uint8_t, 16>& bytes) : bytes_(bytes) {}

    // A new version 4 UUID from the process's random source, or from the given one.
    static Uuid random();
    static Uuid random(const RandomSource& source);
    // Replaces the process's random source; an empty function returns to the secure source.
    static void setRandomSourceForTesting(RandomSource source);

    // initWithUUIDString: the 8-4-4-4-12 hexadecimal form, either case; none otherwise.
    static std::optional<Uuid> parse(std::string_view text);

    // UUIDString: "E621E1F8-C36C-4A5A-93FC-0C247A3E6E5F".
    std::string string() const;
    std::string lowercaseString() const;
    const std::array<uint8_t, 16>& bytes() const { return bytes_; }

    bool operator==(const Uuid&) const = default;

private:
    std::array<uint8_t, 16> bytes_{};
};

}  // namespace platform
