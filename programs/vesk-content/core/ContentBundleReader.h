#pragma once
// Reads a packed bundle back the way the app reads it: the archives unzipped into a scratch Caches folder, the
// language files and recipe folders unscrambled and parsed, the pictures decoded, the JSON files and property
// lists parsed. What the app would silently miss (a wrong wrapper folder in an archive, an image name ending in
// "jpg", a protected head that does not decode, a file that is not there) is reported.
#include <string>

#include "programs/vesk-content/core/ContentDiagnostics.h"
#include "programs/vesk-content/core/ContentPackage.h"

namespace veskcontent {

class ContentBundleReader {
public:
    static ContentPackage read(const std::string& folder, ContentDiagnostics& diagnostics);
};

}  // namespace veskcontent
