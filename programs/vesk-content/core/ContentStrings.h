#pragma once
// The string tables: resources/strings/<table>/<language>.strings, packed into the ".lproj" folders that the
// folder table resources/strings/folders.tsv gives each table and language. The app's own table goes into the
// main bundle, the libraries' tables into their own bundles, and the ads library's English table also into the
// main bundle's English folder, which that library reads when the language has no folder of its own.
//
// Tables are copied as they are written (the app reads the same syntax); reading them reports any that does not
// parse.
#include <map>
#include <string>
#include <vector>

#include "programs/vesk-content/core/ContentDiagnostics.h"

namespace veskcontent {

class ContentStrings {
public:
    // The tables in the order of the folder table's columns.
    static const std::vector<std::string>& tables();
    // The bundle folder a table's ".lproj" folders go into: "" for the main bundle.
    static std::string bundleOf(const std::string& table);

    // Bundle path ("en.lproj/Localizable.strings", "WVSyncBundle.bundle/id-ID.lproj/WVSyncLocalizable.strings")
    // → the table's bytes. Missing sources are errors.
    static std::map<std::string, std::string> readSources(const std::string& resources,
                                                          ContentDiagnostics& diagnostics);
    // The libraries' tables, which have no English fallback, must hold every English key in every folder; a
    // warning tells how many texts of each folder are still the English ones.
    static void check(const std::map<std::string, std::string>& tables, ContentDiagnostics& diagnostics);
    // Every ".strings" file inside the ".lproj" folders of a packed bundle and of its library bundles.
    static std::map<std::string, std::string> readBundle(const std::string& folder);
    // The main bundle's Localizable texts by language folder ("en" → key → text).
    static std::map<std::string, std::map<std::string, std::string>> localizable(
        const std::map<std::string, std::string>& tables);
};

}  // namespace veskcontent
