#pragma once
// The text shown for a string-table key: the key's text in the table (default "Localizable") of the app
// language's bundle, or, when that is empty or the key itself, the text of the English bundle (the key itself
// when English lacks it too; the empty text when there is no English bundle). The in-house libraries pass
// their own table names.
#include <string>
#include <string_view>

std::string localizedText(std::string_view key, std::string_view table = "Localizable");

// The folder name (without ".lproj") of a stored language code's bundle; see
// RBInternationalHandler::bundleFolderForCode.
std::string localizedBundleName(std::string_view languageCode);
