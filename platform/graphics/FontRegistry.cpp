#include "platform/graphics/FontRegistry.h"

#include "platform/graphics/TextEngine.h"

namespace platform {

using textengine::TextEngine;

FontRegistry& FontRegistry::shared() {
    static FontRegistry registry;
    return registry;
}

int FontRegistry::registerFontsInFolder(const std::filesystem::path& folder) {
    auto lock = TextEngine::shared().lock();
    return TextEngine::shared().registerFolder(folder);
}

std::vector<std::filesystem::path> FontRegistry::registeredFolders() const {
    auto lock = TextEngine::shared().lock();
    return TextEngine::shared().folders();
}

void FontRegistry::setLanguage(std::string_view languageTag) {
    auto lock = TextEngine::shared().lock();
    TextEngine::shared().setLanguage(std::string(languageTag.empty() ? "en" : languageTag));
}

std::string FontRegistry::language() const {
    auto lock = TextEngine::shared().lock();
    return TextEngine::shared().language();
}

void FontRegistry::resetForTesting() {
    auto lock = TextEngine::shared().lock();
    TextEngine::shared().reset();
}

}  // namespace platform
