#pragma once
// List helpers: whether a list holds every element of another, and property-list writers of lists and
// dictionaries. Reads past the end of a list go through platform::safeAt (platform/foundation/SafeAt.h).
//
// isContains is true when every element of `items` is in `list` (by ==), and true for no items (the exercise
// filters). The writers write the value as a property list, atomically, and give false (reason dropped) when
// it cannot be written; writeToFileURL takes "file://" addresses only.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

template <class T>
bool isContains(const std::vector<T>& list, const std::vector<T>& items) {
    return std::all_of(items.begin(), items.end(),
                       [&](const T& item) { return std::find(list.begin(), list.end(), item) != list.end(); });
}

bool writeToFilePath(const platform::Array& list, const std::string& path);
bool writeToFilePath(const platform::Dict& dictionary, const std::string& path);
bool writeToFileURL(const platform::Array& list, const std::string& url);
bool writeToFileURL(const platform::Dict& dictionary, const std::string& url);
