#pragma once
// The questionnaire's display texts that are capitalised word by word only when they come from the app
// language's own table: a key the app language lacks (empty or the key itself) shows the English text as it
// stands.
#include <string>
#include <string_view>

std::string capitalizedWhenTranslated(std::string_view key);
