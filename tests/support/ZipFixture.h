#pragma once
// Hand-made zip archives for the unzip tests: stored (uncompressed) entries with any name, host and mode, so a
// test can make the hostile archives that no well-behaved packer writes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ZipFixture {
public:
    struct Entry {
        std::string name;
        std::string content;
        uint32_t unixMode = 0100644;  // S_IFREG | 0644; 0 writes a DOS-host entry
        uint16_t flags = 0;           // bit 0: encrypted
        // The unpacked size the headers claim, when it is not the content's (a lying archive).
        std::optional<uint32_t> declaredSize = std::nullopt;
    };

    ZipFixture& add(Entry entry);
    ZipFixture& file(std::string name, std::string content) { return add({std::move(name), std::move(content)}); }

    std::string bytes() const;
    // Writes the archive; returns the path.
    std::string write(const std::string& path) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace testsupport
