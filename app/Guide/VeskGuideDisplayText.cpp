/*
 * Looks a key up in the app language's bundle first, and falls back to localizedText when there is
 * no bundle or no usable translation.
 */
#include "app/Guide/VeskGuideDisplayText.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskLocalizedText.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/TextCase.h"

std::string capitalizedWhenTranslated(std::string_view key) {
    if (auto language = RBInternationalHandler::bundle()) {
        std::string text = language->localizedStringForKey(std::string(key), "", "Localizable");
        // A translation spelled exactly like its key also counts as missing.
        if (!text.empty() && text != key) return platform::text::capitalized(text);
    }
    return localizedText(key);
}
