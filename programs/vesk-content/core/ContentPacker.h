#pragma once
// Turns the package into the bundle's files: the scrambled language files and recipe folders in their two
// archives, the protected picture archive, the JSON files, the property lists and a manifest of hashes.
//
// Packing is deterministic: archive entries are sorted and carry a fixed time, texts are written in a fixed
// key order, and the cipher has a fixed IV, so the same content always gives the same bytes. Every scrambled
// and protected file is decoded again as it is made, and a text that scrambling cannot carry is an error.
#include <string>
#include <vector>

#include "platform/foundation/ZipArchive.h"
#include "programs/vesk-content/core/ContentDiagnostics.h"
#include "programs/vesk-content/core/ContentPackage.h"

namespace veskcontent {

struct PackedBundle {
    struct File {
        std::string path;  // relative to the bundle folder
        std::string bytes;
    };
    struct Archive {
        std::string path;
        std::vector<platform::ZipArchive::Entry> entries;
    };
    std::vector<File> files;
    std::vector<Archive> archives;
};

class ContentPacker {
public:
    static PackedBundle encode(const ContentPackage& package, ContentDiagnostics& diagnostics);
    // Writes the bundle into folder (created when missing) and its manifest. Files the folder holds from an
    // earlier pack and no longer part of the bundle are removed; files the packer never wrote are left alone.
    // Files whose bytes did not change are not touched.
    static bool write(const PackedBundle& bundle, const std::string& folder, ContentDiagnostics& diagnostics);
};

}  // namespace veskcontent
