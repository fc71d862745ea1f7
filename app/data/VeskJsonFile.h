#pragma once
// Reading the JSON array files of the package and the caches: the text of the file at path (none when there
// is no such file, e.g. no resource of that name) parsed as an array; none, with a logged error naming what
// was read, when it is missing, unreadable or no array.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

std::optional<platform::Array> veskReadJsonArrayFile(const std::optional<std::string>& path, std::string_view what);
