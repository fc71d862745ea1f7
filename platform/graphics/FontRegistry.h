#pragma once
// FontRegistry: the faces the text engine knows, in an app-private font configuration that holds only the
// app's own font folders and the fallback faces (the system face, Arabic, CJK and colour emoji). The app
// registers its bundle's Fonts/ folder at start; until then only the system face and the fallbacks are there.
//
// The language tag picks among the CJK faces for Han text ("ja", "ko", "zh-tw", "zh-hk"; Simplified Chinese
// otherwise). Registering fonts or changing the language drops every cached layout. Thread-safe.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FontRegistry {
public:
    static FontRegistry& shared();

    // Adds every TrueType/OpenType face in folder; returns how many faces were added (0 for a missing folder).
    int registerFontsInFolder(const std::filesystem::path& folder);
    std::vector<std::filesystem::path> registeredFolders() const;

    void setLanguage(std::string_view languageTag);
    std::string language() const;

    // Back to the state at start: no app folder, language "en".
    void resetForTesting();

private:
    FontRegistry() = default;
};

}  // namespace platform
