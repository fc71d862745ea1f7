#include "programs/vesk-content/core/ContentPacker.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "app/Tool/VeskProtectedData.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "programs/vesk-content/core/ContentConstants.h"

namespace fs = std::filesystem;
using platform::Data;
using platform::Dict;
using platform::FileManager;
using platform::Json;
using platform::Value;
using platform::ZipArchive;

namespace veskcontent {
namespace {

std::string jsonText(const Value& value, bool pretty) {
    return Json::toText(value, {.pretty = pretty, .sortedKeys = false});
}

std::string plistText(const Value& value, const std::string& path, ContentDiagnostics& diagnostics) {
    std::string error;
    auto xml = platform::PropertyList::write(value, &error);
    if (!xml) diagnostics.error("pack.plist", path + ": " + error);
    return xml.value_or("");
}

// Scrambles a text and proves that the app's descrambler gives it back.
std::string scrambled(const std::string& plain, const std::string& where, ContentDiagnostics& diagnostics) {
    if (auto at = VeskProtectedData::scramblingConflict(plain)) {
        diagnostics.error("pack.scramble-conflict", where + ": the text cannot be scrambled safely at UTF-16 unit " +
                                                        std::to_string(*at) +
                                                        " (U+0000, a descrambler table value or not UTF-8)");
    }
    std::string out = VeskProtectedData::dataEncoded(plain);
    if (VeskProtectedData::dataDecoded(out) != plain) {
        diagnostics.error("pack.scramble-round-trip", where + ": the descrambled text differs from the plain one");
    }
    return out;
}

std::string protectedBytes(const Data& plain, const std::string& where, ContentDiagnostics& diagnostics) {
    Data out = VeskProtectedData::encoded(plain);
    if (VeskProtectedData::decoded(out) != plain) {
        diagnostics.error("pack.protect-round-trip", where + ": the decoded file differs from the plain one");
    }
    return out.toString();
}

void addFolders(std::vector<ZipArchive::Entry>& entries) {
    std::set<std::string> folders;
    for (const auto& e : entries) {
        for (size_t at = e.name.find('/'); at != std::string::npos; at = e.name.find('/', at + 1)) {
            folders.insert(e.name.substr(0, at + 1));
        }
    }
    for (const auto& f : folders) {
        if (std::none_of(entries.begin(), entries.end(), [&](const ZipArchive::Entry& e) { return e.name == f; })) {
            entries.push_back({f, ""});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const ZipArchive::Entry& a, const ZipArchive::Entry& b) { return a.name < b.name; });
}

std::optional<std::string> readBytes(const std::string& path) {
    if (!FileManager::isFile(path)) return std::nullopt;
    return FileManager::readText(path);
}

// Puts bytes at path unless the file already holds exactly them.
bool place(const std::string& path, const std::string& bytes, ContentDiagnostics& diagnostics) {
    if (readBytes(path) == bytes) return true;
    std::string error;
    if (!FileManager::writeText(path, bytes, &error)) {
        diagnostics.error("pack.write", error);
        return false;
    }
    return true;
}

// A manifest path names a file inside the bundle folder: relative, with no "..".
bool staysInside(const std::string& path) {
    fs::path p(path);
    if (path.empty() || p.is_absolute()) return false;
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

}  // namespace

PackedBundle ContentPacker::encode(const ContentPackage& package, ContentDiagnostics& diagnostics) {
    PackedBundle bundle;
    auto file = [&](const std::string& path, std::string bytes) { bundle.files.push_back({path, std::move(bytes)}); };
    auto plist = [&](const std::string& path, const Value& value) { file(path, plistText(value, path, diagnostics)); };

    PackedBundle::Archive catalogue{std::string(kCatalogueArchive) + ".zip", {}};
    for (const auto& [name, entries] : package.catalogues) {
        std::string where = std::string(kCatalogueArchive) + "/" + name;
        catalogue.entries.push_back({where, scrambled(jsonText(Value(entries), false), where, diagnostics)});
    }
    addFolders(catalogue.entries);
    bundle.archives.push_back(std::move(catalogue));

    PackedBundle::Archive recipes{std::string(kRecipeArchive) + ".zip", {}};
    for (const auto& [folder, entries] : package.recipes) {
        std::string where = folder + "/data";
        std::string text = jsonText(Value(Dict{{"maindata", entries}}), false);
        recipes.entries.push_back({where, scrambled(text, std::string(kRecipeArchive) + "/" + where, diagnostics)});
    }
    addFolders(recipes.entries);
    bundle.archives.push_back(std::move(recipes));

    PackedBundle::Archive images{
        std::string(kImageArchive) + ".zip",
        {{std::string(kImageArchive) + "/Thumb/", ""}, {std::string(kImageArchive) + "/HD/", ""}}};
    for (const auto& [name, plain] : package.pictures) {
        std::string where = std::string(kImageArchive) + "/" + name;
        images.entries.push_back({where, protectedBytes(plain, where, diagnostics)});
    }
    addFolders(images.entries);
    bundle.archives.push_back(std::move(images));

    file("ActionRecipeId.json", jsonText(package.recipeIdMap, true));
    file("veskindexmap.json", jsonText(package.indexMap, true));
    file("equipments.json", jsonText(package.equipments, true));
    for (const auto& [name, plan] : package.plans) file(name + ".json", jsonText(plan, true));
    file("user_info_empty.json", jsonText(package.userInfo, true));
    plist("BenchmarkRMRatio.plist", package.benchmarkRatios);
    plist("RMRatio.plist", package.typeRatios);
    plist("RemoteConfigDefaults.plist", package.remoteConfigDefaults);
    plist("app_sdk_config.plist", package.sdkConfig);
    plist("Info.plist", package.info);
    for (const auto& [n, table] : package.adUnitTables) {
        plist(std::string(kAdUnitBundle) + "/app_ad_id_" + std::to_string(n) + ".plist", table);
    }
    plist(std::string(kAdClassBundle) + "/app_ad_class.plist", package.adClassTable);
    for (const auto& [path, bytes] : package.stringTables) file(path, bytes);
    return bundle;
}

bool ContentPacker::write(const PackedBundle& bundle, const std::string& folder, ContentDiagnostics& diagnostics) {
    std::string error;
    if (!FileManager::createDirectory(folder, &error)) {
        diagnostics.error("pack.write", error);
        return false;
    }
    std::set<std::string> previous;
    if (auto old = Json::dictFromText(readBytes(folder + "/" + kManifest).value_or(""))) {
        if (const Dict* files = old->get("files").asDict()) {
            for (const auto& [path, hash] : *files) previous.insert(path);
        }
    }

    Dict hashes;
    std::map<std::string, std::string> written;
    bool ok = true;
    for (const auto& f : bundle.files) {
        ok = place(folder + "/" + f.path, f.bytes, diagnostics) && ok;
        written[f.path] = platform::Crypto::sha256Hex(f.bytes);
    }
    for (const auto& a : bundle.archives) {
        std::string target = folder + "/" + a.path;
        std::string temp = target + ".new";
        if (!ZipArchive::zipEntries(a.entries, temp, &error)) {
            diagnostics.error("pack.write", a.path + ": " + error);
            ok = false;
            continue;
        }
        std::string bytes = readBytes(temp).value_or("");
        FileManager::removeItem(temp);
        ok = place(target, bytes, diagnostics) && ok;
        written[a.path] = platform::Crypto::sha256Hex(bytes);
    }
    for (const auto& [path, hash] : written) hashes.set(path, hash);
    for (const auto& path : previous) {
        if (!written.count(path) && staysInside(path)) FileManager::removeItem(folder + "/" + path);
    }
    Dict manifest{{"generator", "vesk-content"}, {"files", hashes}};
    ok = place(folder + "/" + kManifest, jsonText(Value(manifest), true) + "\n", diagnostics) && ok;
    return ok;
}

}  // namespace veskcontent
