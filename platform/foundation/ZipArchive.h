#pragma once
// Zip archives: unpacking into a folder and packing a folder or a list of files.
//
// Archives are outside input. Unpacking refuses the whole archive when an entry's name is absolute or climbs
// out with "..", when an entry is a link or another special file, is password-protected, or is larger than
// the limits allow, and when the archive is truncated or damaged. Names, kinds and the sizes the entries
// declare are all checked against the limits before anything is written; while unpacking, an entry that
// gives more or fewer bytes than it declared fails the archive. Entries are unpacked into a temporary folder
// beside the destination and moved into place only when all of them came out whole, so a refused or failed
// archive leaves the destination as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class ZipArchive {
public:
    // Callers give limits fitted to what they unpack; these defaults are for archives of unknown content.
    struct Limits {
        uint64_t maxEntrySize = uint64_t(256) << 20;  // bytes of one unpacked entry
        uint64_t maxTotalSize = uint64_t(1) << 30;    // bytes of all unpacked entries
        size_t maxEntries = 100000;
    };

    // unzipFileAtPath:toDestination:overwrite:YES password:nil — creates destination (and its parents) when
    // missing; entries replace files of the same name there, and other files stay.
    static bool unzip(const std::string& archive, const std::string& destination, std::string* error = nullptr);
    static bool unzip(const std::string& archive, const std::string& destination, const Limits& limits,
                      std::string* error = nullptr);

    // createZipFileAtPath:withContentsOfDirectory: — what folder holds becomes the archive's top level (folders
    // as "name/" entries). Links are left out. The archive is written whole or not at all.
    static bool zipFolderContents(const std::string& folder, const std::string& archive, std::string* error = nullptr);
    // createZipFileAtPath:withFilesAtPaths: — each file becomes a top-level entry under its own name.
    static bool zipFiles(const std::vector<std::string>& files, const std::string& archive,
                         std::string* error = nullptr);

    // An archive of entries held in memory, for packages whose bytes must depend on their contents alone: the
    // entries go in the given order, each stamped 1980-01-01 00:00:00 with mode 0644 (a folder, named with a
    // trailing "/" and no bytes, 0755), so equal entries give byte-equal archives. Written whole or not at all.
    struct Entry {
        std::string name;
        std::string bytes;
    };
    static bool zipEntries(const std::vector<Entry>& entries, const std::string& archive,
                           std::string* error = nullptr);
};

}  // namespace platform
