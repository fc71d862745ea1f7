#pragma once
// Writing a file so that a crash leaves either the old or the new content: the bytes go to a temporary
// file beside the target, are flushed to disk, and the temporary file is renamed over the target.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Creates missing parent folders. On failure returns false, leaves the target as it was and, when error is
// given, says why. The temporary file is <path>.tmp-XXXXXX.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Whether a name is one of the working names that interrupted writes leave behind: "<file>.tmp-XXXXXX" of
// an atomic write or an archive being written, and the ".unzip-XXXXXX" folder of an archive being unpacked.
bool isInterruptedWriteLeftover(std::string_view name);
// Removes those leftovers anywhere under folder (links are not followed); returns how many were removed.
// Only safe while nothing writes there, as at start-up.
size_t removeInterruptedWrites(const std::string& folder);

// For tests: when set, the rename step fails, as a crash between writing and renaming would leave things.
void setAtomicRenameFailsForTesting(bool fails);
// For tests: when set, a write stops (failing) where a kill before the rename would stop it: the temporary
// file stays behind, written and flushed, and the target is as it was.
void setAtomicWriteStopsBeforeRenameForTesting(bool stops);

}  // namespace platform
