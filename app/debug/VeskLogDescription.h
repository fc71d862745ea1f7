#pragma once
// Readable descriptions of arrays and dictionaries for the log: one item a line, nested collections written
// one level deeper, texts in double quotes, and data read as JSON (its array or dictionary) or as UTF-8 text.
//
//   level 0, ["a", 1]  →  "\t(\n\t\"a\",\n\t1,\n)"
#include <cstddef>
#include <string>

#include "platform/foundation/Value.h"

// The description of an array or a dictionary at an indent level (0 at the top; each level is one tab before
// its lines). Any other value gives its plain form.
std::string logDescription(const platform::Value& value, size_t level = 0);
