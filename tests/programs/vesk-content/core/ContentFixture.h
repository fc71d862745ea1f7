#pragma once
// Shared fixtures of the content tool's tests: the real content read once, small pictures made on the fly,
// and helpers that reach into a package or rewrite an archive of a packed bundle.
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/foundation/ZipArchive.h"
#include "programs/vesk-content/core/ContentPackage.h"

namespace contenttest {

// The repository's resources folder (from $VESK_SOURCE_DIR, set by ctest).
std::string resourcesFolder();

// The real content, read from the sources once per test binary.
const veskcontent::ContentPackage& realPackage();
const veskcontent::ContentSourceFacts& realFacts();

// A folder holding the real package packed, made once per test binary; tests must not change it.
const std::string& packedRealBundle();

// The real package cut down to a few exercises in every catalogue and recipe folder, for tests of the bundle
// format that do not need the whole catalogue.
veskcontent::ContentPackage smallPackage();

// A small picture in each format.
platform::Data pngPicture(int width, int height);
platform::Data jpegPicture(int width, int height);

// The entry of an exercise in a catalogue or recipe folder; fails the test when it is missing.
platform::Dict& entry(platform::Array& entries, const std::string& id, const char* key = "id");
platform::Dict& dict(platform::Value& value);

// Reads every entry of an archive of the bundle, lets edit change them, and writes the archive again.
void rewriteArchive(const std::string& archive,
                    const std::function<void(std::vector<platform::ZipArchive::Entry>&)>& edit);

}  // namespace contenttest
