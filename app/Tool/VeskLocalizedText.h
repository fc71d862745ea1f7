#pragma once
// The text shown for a string-table key: the key's text in the "Localizable" table of the app language's
// bundle, or, when that is empty or the key itself, the text of the English bundle (the key itself when
// English lacks it too).
#include <string>
#include <string_view>

std::string localizedText(std::string_view key);

// The folder name (without ".lproj") of a stored language code's bundle: "pt…" → "pt-BR", "in…" or "id…" →
// "id", none → "en", any other code as it is.
std::string localizedBundleName(std::string_view languageCode);
