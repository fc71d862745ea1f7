#include "tests/support/ZipFixture.h"

#include <fstream>

namespace testsupport {
namespace {

uint32_t crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

ZipFixture& ZipFixture::add(Entry entry) {
    entries_.push_back(std::move(entry));
    return *this;
}

std::string ZipFixture::bytes() const {
    std::string out, central;
    const uint32_t dosTime = 0, dosDate = (44u << 9) | (1u << 5) | 1u;  // 2024-01-01
    for (const auto& e : entries_) {
        uint32_t offset = static_cast<uint32_t>(out.size());
        uint32_t crc = crc32(e.content);
        auto size = static_cast<uint32_t>(e.content.size());
        uint32_t declared = e.declaredSize.value_or(size);
        auto nameLength = static_cast<uint32_t>(e.name.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, e.flags);
        put16(out, 0);  // stored
        put16(out, dosTime);
        put16(out, dosDate);
        put32(out, crc);
        put32(out, size);
        put32(out, declared);
        put16(out, nameLength);
        put16(out, 0);
        out += e.name;
        out += e.content;

        put32(central, 0x02014b50);
        put16(central, e.unixMode ? (3u << 8) | 20u : 20u);
        put16(central, 20);
        put16(central, e.flags);
        put16(central, 0);
        put16(central, dosTime);
        put16(central, dosDate);
        put32(central, crc);
        put32(central, size);
        put32(central, declared);
        put16(central, nameLength);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, e.unixMode << 16);
        put32(central, offset);
        central += e.name;
    }
    uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<uint32_t>(entries_.size()));
    put16(out, static_cast<uint32_t>(entries_.size()));
    put32(out, static_cast<uint32_t>(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

std::string ZipFixture::write(const std::string& path) const {
    std::ofstream(path, std::ios::binary) << bytes();
    return path;
}

}  // namespace testsupport
