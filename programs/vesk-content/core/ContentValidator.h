#pragma once
// Every check of the package across its files: the same exercises in every language, the forced ids, the
// types and ranges of the tags, the escapes of the texts, equipment and ratio coverage, plan files, recipes,
// the index map, the empty profile, the configuration tables, the cipher settings, the pictures and how plan
// regeneration fares (GeneratorCoverage). Mistakes that the app would silently turn into empty or unmatched
// data are errors; gaps that content issues will fill (translations, pictures) are warnings.
#include <map>
#include <set>
#include <string>

#include "programs/vesk-content/core/ContentDiagnostics.h"
#include "programs/vesk-content/core/ContentPackage.h"

namespace veskcontent {

class ContentValidator {
public:
    static void check(const ContentPackage& package, const ContentSourceFacts& facts, ContentDiagnostics& diagnostics);

private:
    struct Context {
        const ContentPackage& package;
        const ContentSourceFacts& facts;
        ContentDiagnostics& out;
        // The English entries by id text, and the ids of the English catalogue.
        std::map<std::string, const platform::Value*> english;
        std::set<std::string> ids;
        // The ids every catalogue file holds.
        std::set<std::string> idsEverywhere;
        // Equipment items by id text.
        std::map<std::string, const platform::Value*> equipment;
    };

    // ContentValidator.cpp
    static void checkCatalogues(Context& c);
    static void checkEntry(Context& c, const std::string& file, const platform::Value& entry);
    static void checkForcedIds(Context& c);
    static void checkTranslations(Context& c);
    // ContentValidator+Tables.cpp
    static void checkEquipment(Context& c);
    static void checkRatios(Context& c);
    static void checkRecipes(Context& c);
    static void checkIndexMap(Context& c);
    static void checkPlans(Context& c);
    static void checkCoverage(Context& c);
    static void checkPictures(Context& c);
    // ContentValidator+Settings.cpp
    static void checkProfile(Context& c);
    static void checkConfiguration(Context& c);
    static void checkCipher(Context& c);
};

}  // namespace veskcontent
