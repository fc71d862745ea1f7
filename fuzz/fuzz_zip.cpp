// Archives from outside (packaged and downloaded zips): unpacking any bytes writes nothing outside the
// destination, no link and no special file, and within the limits; a refused archive leaves nothing at all.
#include <filesystem>
#include <fstream>

#include "fuzz/FuzzTarget.h"
#include "platform/foundation/ZipArchive.h"

VESK_FUZZ_TARGET(zip) {
    namespace fs = std::filesystem;
    const fs::path scratch = vesk::fuzz::scratchFolder();
    std::error_code ec;
    fs::remove_all(scratch / "box", ec);
    fs::create_directories(scratch / "box" / "out", ec);
    const fs::path archive = scratch / "box" / "input.zip";
    std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
    const fs::path dest = scratch / "box" / "out" / "dest";

    platform::ZipArchive::Limits limits;
    limits.maxEntrySize = 1 << 20;
    limits.maxTotalSize = 4 << 20;
    limits.maxEntries = 1000;
    bool ok = platform::ZipArchive::unzip(archive.string(), dest.string(), limits);

    // Only the destination appears beside it: no working folder stays, nothing lands next to it.
    size_t besides = 0;
    for (const auto& e : fs::directory_iterator(scratch / "box" / "out")) {
        VESK_FUZZ_CHECK(e.path() == dest);
        ++besides;
    }
    for (const auto& e : fs::directory_iterator(scratch / "box")) {
        VESK_FUZZ_CHECK(e.path().filename() == "out" || e.path().filename() == "input.zip");
    }
    VESK_FUZZ_CHECK(ok ? besides == 1 : besides == 0);
    if (!ok) return 0;
    uint64_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(dest)) {
        auto status = fs::symlink_status(e.path());
        VESK_FUZZ_CHECK(fs::is_regular_file(status) || fs::is_directory(status));
        auto relative = e.path().lexically_relative(dest);
        VESK_FUZZ_CHECK(!relative.empty() && *relative.begin() != "..");
        if (fs::is_regular_file(status)) {
            VESK_FUZZ_CHECK(fs::file_size(e.path()) <= limits.maxEntrySize);
            total += fs::file_size(e.path());
        }
    }
    VESK_FUZZ_CHECK(total <= limits.maxTotalSize);
    return 0;
}
