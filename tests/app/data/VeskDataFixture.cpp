/*
 * Gives each test its own app package and sandbox and points the process-wide singletons at them.
 * The constructor redirects the bundle path and preferences, then resets the data manager and
 * language handler; the destructor resets those two first and the platform ones last. The write
 * helpers put files into the package folder. Archives are laid out in a staging folder, zipped and
 * cleared away before the next one is built. Tests write their package before the data manager
 * first reads it, because loaded catalogues stay cached until they are cleared.
 */
#include "tests/app/data/VeskDataFixture.h"

#include <cstdlib>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskProtectedData.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ZipArchive.h"

namespace {

// An ASSERT leaves just this helper, so after a failed write the test is marked failed while the
// caller runs on.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    ASSERT_TRUE(platform::FileManager::createDirectory(path.parent_path().string()));
    ASSERT_TRUE(platform::FileManager::writeText(path.string(), text));
}

// Zips what staging holds into archive, then removes staging.
void zipStaging(const std::filesystem::path& staging, const std::filesystem::path& archive) {
    std::string error;
    ASSERT_TRUE(platform::ZipArchive::zipFolderContents(staging.string(), archive.string(), &error)) << error;
    // The archives are staged under the same path, so anything left here would end up in the next
    // zip.
    std::filesystem::remove_all(staging);
}

}  // namespace

VeskDataFixture::VeskDataFixture() {
    // The package and preferences are redirected before the app singletons are reset, so what
    // those load afterwards comes from this test's folders.
    platform::Bundle::resetForTesting();
    platform::Bundle::setMainPath(package_.path().string());
    platform::UserDefaults::resetStandardForTesting(sandbox_.sandbox().preferencesPath());
    VeskDataManager::resetForTesting();
    RBInternationalHandler::resetForTesting();
}

VeskDataFixture::~VeskDataFixture() {
    // The temporary folders are members and outlive this body, so they still exist while the
    // singletons are being reset.
    VeskDataManager::resetForTesting();
    RBInternationalHandler::resetForTesting();
    platform::UserDefaults::resetStandardForTesting();
    platform::Bundle::resetForTesting();
}

void VeskDataFixture::setAppLanguage(const std::string& code) {
    platform::UserDefaults::standardUserDefaults().setObject("userLanguage", code);
    // The handler is initialised again after the store so that it picks up the new code.
    // Catalogues already cached by the data manager stay in the old language.
    RBInternationalHandler::initUserLanguage();
}

void VeskDataFixture::writeStrings(const std::string& language, const std::map<std::string, std::string>& texts) {
    std::string table;
    // Keys and texts go in unescaped, so they must hold no quotes or backslashes. The pair Save
    // and OK becomes "Save" = "OK"; on a line of its own.
    for (const auto& [key, text] : texts) table += "\"" + key + "\" = \"" + text + "\";\n";
    writeFile(package_.path() / (language + ".lproj") / "Localizable.strings", table);
}

platform::Dict VeskDataFixture::exercise(int64_t id, const std::string& name, const std::string& unit) {
    return platform::Dict{
        {"id", id},
        {"name", name},
        {"unit", unit},
        {"introduce", "About " + name},
        {"mainqicai", platform::Array{"24"}},
        {"customfields", platform::Dict{{"type_tag", "press"}, {"muscle_major", platform::Array{6}}}},
        {"tips", platform::Array{platform::Dict{{"type", 1}, {"text", "Brace"}}}},
    };
}

void VeskDataFixture::writePackage(const std::map<std::string, platform::Array>& languageFiles,
                                   const std::map<std::string, platform::Array>& recipeFiles,
                                   const platform::Dict& recipeIds, const platform::Array& indexMap) {
    auto staging = package_.path() / "staging";
    for (const auto& [file, entries] : languageFiles) {
        // The folder named after the data version is part of the archive, so unzipping into the
        // caches yields "ios vesk_v1.4.9/en".
        writeFile(staging / "ios vesk_v1.4.9" / file, VeskProtectedData::dataEncoded(platform::Json::toText(entries)));
    }
    zipStaging(staging, package_.path() / "ios vesk_v1.4.9.zip");

    for (const auto& [folder, entries] : recipeFiles) {
        // Recipe archives have no such top folder: the language folder is the first level, and the
        // entries sit under "maindata" instead of forming the whole file.
        writeFile(staging / folder / "data",
                  VeskProtectedData::dataEncoded(platform::Json::toText(platform::Dict{{"maindata", entries}})));
    }
    // The previous zip removed the staging folder, so without this file there would be nothing to
    // zip when no recipes are given.
    writeFile(staging / "placeholder", "");
    zipStaging(staging, package_.path() / "RecipeData_2023.11.1.zip");

    writeFile(staging / "ExerciseImage" / "Thumb" / "10015_thumb.png", "png");
    zipStaging(staging, package_.path() / "ExerciseImage.zip");

    // The two maps are written as plain JSON, unlike the encoded exercise and recipe files.
    writeFile(package_.path() / "ActionRecipeId.json", platform::Json::toText(recipeIds));
    writeFile(package_.path() / "veskindexmap.json", platform::Json::toText(indexMap));
}

void VeskDataFixture::writeEquipments(const platform::Array& items) {
    writeFile(package_.path() / "equipments.json", platform::Json::toText(items));
}

void VeskDataFixture::writeRatios(const platform::Array& benchmarkRatios, const platform::Array& typeRatios) {
    ASSERT_TRUE(platform::PropertyList::writeFile((package_.path() / "BenchmarkRMRatio.plist").string(),
                                                  benchmarkRatios));
    ASSERT_TRUE(platform::PropertyList::writeFile((package_.path() / "RMRatio.plist").string(), typeRatios));
}

void VeskDataFixture::writePlanFile(const std::string& name, const std::vector<int64_t>& actionIds) {
    platform::Array exercises;
    // The ids 5 and 7 give one plan whose "exercise" list is [{"actionId": 5}, {"actionId": 7}].
    for (int64_t id : actionIds) exercises.emplace_back(platform::Dict{{"actionId", id}});
    writeFile(package_.path() / (name + ".json"),
              platform::Json::toText(platform::Array{platform::Dict{{"name", 1}, {"exercise", exercises}}}));
}

void VeskDataFixture::writeEmptyProfile() {
    const char* source = std::getenv("VESK_SOURCE_DIR");
    // Without the environment variable, the root is found from this source path: four parents up
    // pass data, app and tests and end at the repository root.
    std::filesystem::path root =
        source ? std::filesystem::path(source)
               : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    std::filesystem::copy_file(root / "resources" / "profile" / "user_info_empty.json",
                               package_.path() / "user_info_empty.json",
                               std::filesystem::copy_options::overwrite_existing);
}

std::filesystem::path VeskDataFixture::caches() const { return sandbox_.sandbox().cachesPath(); }
