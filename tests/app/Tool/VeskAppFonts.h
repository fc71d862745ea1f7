#pragma once
// Registers the app's font folder that the build fills (build/bundle/Fonts), once per test binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/graphics/FontRegistry.h"

inline void registerVeskAppFonts() {
    auto& registry = platform::FontRegistry::shared();
    registry.setLanguage("en");
    if (!registry.registeredFolders().empty()) return;
    const char* dir = std::getenv("VESK_BUILD_DIR");
    auto fonts = (dir ? std::filesystem::path(dir) : std::filesystem::current_path()) / "bundle" / "Fonts";
    ASSERT_GT(registry.registerFontsInFolder(fonts), 0) << "no fonts in " << fonts;
}
