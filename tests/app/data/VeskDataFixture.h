#pragma once
// A test sandbox and app package for the data manager: the packaged exercise data, recipe and picture
// archives, the recipe id map and the index map, made small in the test, and a fresh data manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/TempSandbox.h"

class VeskDataFixture : public ::testing::Test {
protected:
    VeskDataFixture();
    ~VeskDataFixture() override;

    // A catalogue entry of the packaged data.
    static platform::Dict exercise(int64_t id, const std::string& name, const std::string& unit = "");

    // Writes the app package: one exercise data file per language (scrambled), the recipe files and the
    // other packaged files. Call again to replace it.
    void writePackage(const std::map<std::string, platform::Array>& languageFiles,
                      const std::map<std::string, platform::Array>& recipeFiles = {},
                      const platform::Dict& recipeIds = {}, const platform::Array& indexMap = {});

    // Stores the app language code ("userLanguage").
    static void setAppLanguage(const std::string& code);
    // Writes the "Localizable" table of a language folder of the app package.
    void writeStrings(const std::string& language, const std::map<std::string, std::string>& texts);

    // Writes the packaged equipment list "equipments.json".
    void writeEquipments(const platform::Array& items);
    // Writes the packaged ratio tables "BenchmarkRMRatio.plist" and "RMRatio.plist".
    void writeRatios(const platform::Array& benchmarkRatios, const platform::Array& typeRatios);

    // Writes a packaged plan file "<name>.json" holding these exercises in order.
    void writePlanFile(const std::string& name, const std::vector<int64_t>& actionIds);

    // Puts the repository's packaged empty profile ("user_info_empty.json") into the app package, for tests
    // that read or write profile values.
    void writeEmptyProfile();

    std::filesystem::path caches() const;
    std::filesystem::path bundle() const { return package_.path(); }

    testsupport::CurrentSandbox sandbox_;
    testsupport::TempSandbox package_;
};
