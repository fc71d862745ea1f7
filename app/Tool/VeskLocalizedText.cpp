#include "app/Tool/VeskLocalizedText.h"

#include "app/Tool/RBInternationalHandler.h"
#include "platform/foundation/Bundle.h"

std::string localizedBundleName(std::string_view code) { return RBInternationalHandler::bundleFolderForCode(code); }

std::string localizedText(std::string_view key, std::string_view table) {
    if (auto language = RBInternationalHandler::bundle()) {
        std::string text = language->localizedStringForKey(key, "", table);
        if (!text.empty() && text != key) return text;
    }
    auto english = RBInternationalHandler::enbundle();
    return english ? english->localizedStringForKey(key, "", table) : "";
}
