#pragma once
// Writing a file so that a crash leaves either the old or the new content: the bytes go to a temporary
// file beside the target, are flushed to disk, and the temporary file is renamed over the target.
#include <string>
#include <string_view>

namespace platform {

// Creates missing parent folders. On failure returns false, leaves the target as it was and, when error is
// given, says why.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// For tests: when set, the rename step fails, as a crash between writing and renaming would leave things.
void setAtomicRenameFailsForTesting(bool fails);

}  // namespace platform
