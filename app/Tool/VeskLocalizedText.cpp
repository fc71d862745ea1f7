#include "app/Tool/VeskLocalizedText.h"

#include "app/data/VeskLanguageModel.h"
#include "platform/foundation/Bundle.h"

namespace {

// The key's text in the "Localizable" table of a language folder of the app package; "" without the folder.
std::string textInBundle(const std::string& folder, std::string_view key) {
    auto path = platform::Bundle::main()->pathForResource(folder, "lproj");
    if (!path) return "";
    auto bundle = platform::Bundle::withPath(*path);
    return bundle ? bundle->localizedStringForKey(key, "", "Localizable") : "";
}

}  // namespace

std::string localizedBundleName(std::string_view code) {
    if (code.empty()) return "en";
    if (code.starts_with("pt")) return "pt-BR";
    if (code.starts_with("in") || code.starts_with("id")) return "id";
    return std::string(code);
}

std::string localizedText(std::string_view key) {
    std::string text = textInBundle(localizedBundleName(VeskLanguageModel::storedLanguageCode()), key);
    if (!text.empty() && text != key) return text;
    text = textInBundle("en", key);
    return text.empty() ? std::string(key) : text;
}
