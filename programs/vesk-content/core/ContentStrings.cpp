/*
 * Turns string tables into a map from paths such as "en.lproj/Localizable.strings" to the raw
 * bytes of each file. One reader builds the map from a source tree laid out by folders.tsv, the
 * other from a folder that already holds .lproj directories. The check and the extraction of the
 * main texts need only that map, because they recover bundle, language folder and table from each
 * path. No state is kept between calls, but the order of the table list fixes what each column of
 * folders.tsv means.
 */
#include "programs/vesk-content/core/ContentStrings.h"

#include <filesystem>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/StringTable.h"
#include "platform/foundation/TextSearch.h"

namespace fs = std::filesystem;
using platform::FileManager;
using platform::StringTable;

namespace veskcontent {
namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    return platform::text::split(text, std::string_view(&separator, 1));
}

// Bundle "WVAdsLib.bundle", folder "en" and table "WVAdsLib" give
// "WVAdsLib.bundle/en.lproj/WVAdsLib.strings". check() and localizable() take such paths apart
// again, so a change of shape here must be made there too.
std::string lprojPath(const std::string& bundle, const std::string& folder, const std::string& table) {
    return (bundle.empty() ? "" : bundle + "/") + folder + ".lproj/" + table + ".strings";
}

// One row of the folder table: a language and, per table, the folders its file goes into.
struct FolderRow {
    std::string language;
    // Indexed like ContentStrings::tables(), so folders[0] belongs to Localizable. One source file
    // can go into several folders.
    std::vector<std::vector<std::string>> folders;
};

// A bad row is reported and dropped while the others are kept. Without the file the list is empty,
// and readSources then packs nothing.
std::vector<FolderRow> readFolderTable(const std::string& path, ContentDiagnostics& diagnostics) {
    std::vector<FolderRow> rows;
    auto text = FileManager::readText(path);
    if (!text) {
        diagnostics.error("strings.missing", "there is no " + path);
        return rows;
    }
    const auto& tables = ContentStrings::tables();
    for (const auto& line : split(*text, '\n')) {
        if (line.empty() || line[0] == '#') continue;
        auto columns = split(line, '\t');
        // Four tables need five columns. The test also keeps columns[t + 1] in range below.
        if (columns.size() != tables.size() + 1) {
            diagnostics.error("strings.folders", path + ": give a language and one folder column per table: " + line);
            continue;
        }
        FolderRow row{columns[0], {}};
        // These names become parts of paths, so one unfit name drops the whole row, not just its
        // column.
        bool safe = FileManager::isSafePathComponent(row.language);
        for (size_t t = 0; t < tables.size(); ++t) {
            row.folders.push_back(split(columns[t + 1], ','));
            for (const auto& folder : row.folders.back()) safe = safe && FileManager::isSafePathComponent(folder);
        }
        if (!safe) {
            diagnostics.error("strings.folders", path + ": languages and folders are plain names: " + line);
            continue;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

const std::vector<std::string>& ContentStrings::tables() {
    // The order is that of the columns in folders.tsv; moving an entry would send files to another
    // table's folders.
    static const std::vector<std::string> names = {"Localizable", "WVSyncLocalizable", "WVStarRateLocalizable",
                                                   "WVAdsLib"};
    return names;
}

// An empty result means the table lies at the top level, not in a bundle.
std::string ContentStrings::bundleOf(const std::string& table) {
    if (table == "WVSyncLocalizable") return "WVSyncBundle.bundle";
    if (table == "WVStarRateLocalizable") return "WVStarRateBundle.bundle";
    if (table == "WVAdsLib") return "WVAdsLib.bundle";
    return "";
}

std::map<std::string, std::string> ContentStrings::readSources(const std::string& resources,
                                                               ContentDiagnostics& diagnostics) {
    std::map<std::string, std::string> packed;
    std::string root = resources + "/strings";
    auto rows = readFolderTable(root + "/folders.tsv", diagnostics);
    const auto& names = tables();
    for (size_t t = 0; t < names.size(); ++t) {
        const std::string& table = names[t];
        for (const auto& row : rows) {
            std::string source = root + "/" + table + "/" + row.language + ".strings";
            auto bytes = FileManager::readText(source);
            if (!bytes) {
                diagnostics.error("strings.missing", "there is no " + source);
                continue;
            }
            std::string error;
            // Parsed only to find syntax errors. The bytes are packed unchanged, even after an
            // error.
            StringTable::parse(*bytes, source, &error);
            if (!error.empty()) diagnostics.error("strings.syntax", error);
            // If two rows name the same folder for a table, the later row replaces the earlier
            // one.
            for (const auto& folder : row.folders[t]) packed[lprojPath(bundleOf(table), folder, table)] = *bytes;
            // English WVAdsLib is packed a second time outside its bundle, as
            // "en.lproj/WVAdsLib.strings".
            if (table == "WVAdsLib" && row.language == "en") packed[lprojPath("", "en", table)] = *bytes;
        }
    }
    return packed;
}

// Keys are relative to the given folder, the same form readSources produces. A directory that
// cannot be listed counts as empty, and nothing is reported.
std::map<std::string, std::string> ContentStrings::readBundle(const std::string& folder) {
    std::map<std::string, std::string> found;
    auto scan = [&](const std::string& prefix) {
        std::string base = folder + (prefix.empty() ? "" : "/" + prefix);
        for (const auto& name : FileManager::contentsOfDirectory(base).value_or(std::vector<std::string>{})) {
            if (fs::path(name).extension() != ".lproj") continue;
            for (const auto& file :
                 FileManager::contentsOfDirectory(base + "/" + name).value_or(std::vector<std::string>{})) {
                if (fs::path(file).extension() != ".strings") continue;
                std::string relative = (prefix.empty() ? "" : prefix + "/") + name + "/" + file;
                if (auto bytes = FileManager::readText(folder + "/" + relative)) found[relative] = *bytes;
            }
        }
    };
    scan("");
    for (const auto& table : tables()) {
        // Tables without a bundle were covered by the scan of the top level.
        if (!bundleOf(table).empty()) scan(bundleOf(table));
    }
    return found;
}

void ContentStrings::check(const std::map<std::string, std::string>& tables, ContentDiagnostics& diagnostics) {
    // "<bundle>/<table>" → folder → its table
    std::map<std::string, std::map<std::string, StringTable>> groups;
    for (const auto& [path, bytes] : tables) {
        fs::path p(path);
        std::string folder = p.parent_path().stem().string();
        // "WVSyncBundle.bundle/de.lproj/WVSyncLocalizable.strings" gives folder "de" and group
        // "WVSyncBundle.bundle/WVSyncLocalizable"; "de.lproj/Localizable.strings" gives just
        // "Localizable".
        std::string group = (p.parent_path().parent_path() / p.stem()).string();
        groups[group][folder] = StringTable::parse(bytes, path);
    }
    for (const auto& [group, folders] : groups) {
        // Only a table inside a bundle has a slash in its group name.
        bool library = fs::path(group).has_parent_path();
        auto en = folders.find("en");
        if (en == folders.end()) {
            diagnostics.error("strings.missing", group + " has no English folder");
            continue;
        }
        for (const auto& [folder, strings] : folders) {
            if (folder == "en") continue;
            size_t same = 0;
            // The English keys lead, so a key that exists only in another language goes unnoticed.
            for (const auto& [key, text] : en->second.entries()) {
                const std::string* own = strings.find(key);
                if (!own && library) {
                    diagnostics.error("strings.library-key", group + " in " + folder + " lacks " + key +
                                                                 "; the library has no English fallback");
                }
                // A missing key is not counted as untranslated.
                if (own && *own == text) ++same;
            }
            if (same > 0) {
                diagnostics.warning("strings.untranslated", group + " in " + folder + ": " + std::to_string(same) +
                                                                " of " + std::to_string(en->second.size()) +
                                                                " texts are the English ones");
            }
        }
    }
}

std::map<std::string, std::map<std::string, std::string>> ContentStrings::localizable(
    const std::map<std::string, std::string>& tables) {
    std::map<std::string, std::map<std::string, std::string>> byFolder;
    for (const auto& [path, bytes] : tables) {
        fs::path p(path);
        fs::path folder = p.parent_path();
        // Only top-level tables pass: a Localizable.strings inside a bundle has a folder with a
        // parent path and is skipped.
        if (p.filename() != "Localizable.strings" || folder.has_parent_path() || folder.extension() != ".lproj")
            continue;
        auto& out = byFolder[folder.stem().string()];
        StringTable table = StringTable::parse(bytes, path);
        for (const auto& [key, text] : table.entries()) out[key] = text;
    }
    return byFolder;
}

}  // namespace veskcontent
