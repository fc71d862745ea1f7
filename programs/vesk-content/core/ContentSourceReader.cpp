#include "programs/vesk-content/core/ContentSourceReader.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/StringTable.h"
#include "programs/vesk-content/core/ContentBlocks.h"
#include "programs/vesk-content/core/ContentConstants.h"
#include "programs/vesk-content/core/ContentStrings.h"

namespace fs = std::filesystem;
using platform::Array;
using platform::Data;
using platform::Dict;
using platform::FileManager;
using platform::Json;
using platform::Value;

namespace veskcontent {
namespace {

// The texts of one exercise in one language.
struct ExerciseText {
    std::string name;
    std::string prepare;
    std::vector<std::string> steps;
    std::vector<std::string> tips;
    bool hasInstructions() const { return !prepare.empty(); }
};

struct Exercise {
    int64_t id = 0;
    std::string where;
    std::string unit;
    bool alternation = false;
    std::vector<std::string> main, help;
    std::vector<std::string> muscleTag, major, minor, workPart;
    std::string typeTag, classic, oneside, soreLevel, soreType;
    int64_t movePopular = 0;
    ExerciseText english;
};

// The separator of paragraphs and lines inside the packaged texts: the two characters backslash and n, which
// the catalogue reader turns into a line break and the recipe reader splits at as they stand.
const std::string kLine = "\\n";
const std::string kParagraph = "\\n\\n";

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::vector<std::string> sortedFiles(const std::string& folder, const std::string& extension) {
    std::vector<std::string> files;
    auto names = FileManager::contentsOfDirectory(folder);
    if (!names) return files;
    for (const auto& name : *names) {
        if (fs::path(name).extension() == extension && FileManager::isFile(folder + "/" + name)) files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string relative(const std::string& resources, const std::string& path) {
    return fs::path(path).lexically_relative(resources).string();
}

std::optional<std::string> readSource(const std::string& resources, const std::string& path,
                                      ContentDiagnostics& diagnostics, bool required = true) {
    auto text = FileManager::readText(path);
    if (!text && required) diagnostics.error("source.missing-file", relative(resources, path) + " is missing");
    return text;
}

std::optional<Value> readJsonSource(const std::string& resources, const std::string& path,
                                    ContentDiagnostics& diagnostics) {
    auto text = readSource(resources, path, diagnostics);
    if (!text) return std::nullopt;
    std::string error;
    auto value = Json::parse(*text, &error);
    if (!value) diagnostics.error("source.json", relative(resources, path) + ": " + error);
    return value;
}

// Texts are written plain in the sources; a backslash would reach the app as an escape.
void checkPlainText(const std::string& text, const std::string& where, ContentDiagnostics& diagnostics) {
    if (text.find('\\') != std::string::npos) {
        diagnostics.error("source.escape", where + ": write texts plain, without backslashes");
    }
}

bool isDecimal(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<double> number(const std::string& s) {
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<int64_t> integer(const std::string& s) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Reads the texts of a block: name from the title; preparation, steps and tips from the fields.
ExerciseText readText(const ContentBlock& block, ContentDiagnostics& diagnostics) {
    ExerciseText text;
    text.name = block.title;
    text.prepare = block.one("prepare", diagnostics);
    text.steps = block.all("step");
    text.tips = block.all("tip");
    std::string where = block.where() + ": [" + std::to_string(block.id) + "]";
    checkPlainText(text.name, where, diagnostics);
    checkPlainText(text.prepare, where, diagnostics);
    for (const auto& s : text.steps) checkPlainText(s, where, diagnostics);
    for (const auto& s : text.tips) checkPlainText(s, where, diagnostics);
    bool any = !text.prepare.empty() || !text.steps.empty() || !text.tips.empty();
    if (any && (text.prepare.empty() || text.steps.empty() || text.tips.empty())) {
        diagnostics.error("source.incomplete-text", where +
                                                        " gives part of its instructions: write prepare, "
                                                        "at least one step and at least one tip, or none");
    }
    return text;
}

const std::set<std::string>& exerciseKeys() {
    static const std::set<std::string> keys = {
        "mainqicai",  "helpqicai", "unit",         "alternation",  "oneside",   "muscle_tag",
        "type_tag",   "classic",   "muscle_major", "muscle_minor", "work_part", "move_popular",
        "sore_level", "sore_type", "prepare",      "step",         "tip"};
    return keys;
}

void checkKeys(const ContentBlock& block, const std::set<std::string>& allowed, ContentDiagnostics& diagnostics) {
    for (const auto& f : block.fields) {
        if (!allowed.count(f.key)) {
            diagnostics.error("source.unknown-key",
                              block.file + ":" + std::to_string(f.line) + ": unknown key \"" + f.key + "\"");
        }
    }
}

std::vector<Exercise> readCatalogue(const std::string& resources, ContentDiagnostics& diagnostics) {
    std::string folder = resources + "/exercises/catalogue";
    std::vector<Exercise> exercises;
    std::set<int64_t> seen;
    auto files = sortedFiles(folder, ".txt");
    if (files.empty()) diagnostics.error("source.missing-file", "exercises/catalogue holds no .txt file");
    for (const auto& name : files) {
        auto text = readSource(resources, folder + "/" + name, diagnostics);
        if (!text) continue;
        for (const auto& block : ContentBlocks::parse(*text, "exercises/catalogue/" + name, diagnostics)) {
            checkKeys(block, exerciseKeys(), diagnostics);
            Exercise e;
            e.id = block.id;
            e.where = block.where() + ": [" + std::to_string(block.id) + "]";
            if (!seen.insert(e.id).second) {
                diagnostics.error("catalogue.duplicate-id", e.where + " is defined twice");
                continue;
            }
            for (const char* key : {"mainqicai", "muscle_tag", "type_tag", "classic", "muscle_major", "work_part"}) {
                if (!block.hasKey(key)) diagnostics.error("source.missing-key", e.where + " has no \"" + key + "\"");
            }
            e.unit = block.one("unit", diagnostics);
            std::string alternation = block.one("alternation", diagnostics);
            if (!alternation.empty() && alternation != "yes" && alternation != "no") {
                diagnostics.error("source.value", e.where + ": alternation is yes or no");
            }
            e.alternation = alternation == "yes";
            e.main = ContentBlocks::words(block.one("mainqicai", diagnostics));
            e.help = ContentBlocks::words(block.one("helpqicai", diagnostics));
            e.muscleTag = ContentBlocks::words(block.one("muscle_tag", diagnostics));
            e.major = ContentBlocks::words(block.one("muscle_major", diagnostics));
            e.minor = ContentBlocks::words(block.one("muscle_minor", diagnostics));
            e.workPart = ContentBlocks::words(block.one("work_part", diagnostics));
            e.typeTag = block.one("type_tag", diagnostics);
            e.classic = block.one("classic", diagnostics);
            e.oneside = block.hasKey("oneside") ? block.one("oneside", diagnostics) : "0";
            e.soreLevel = block.one("sore_level", diagnostics);
            e.soreType = block.one("sore_type", diagnostics);
            std::string popular = block.one("move_popular", diagnostics);
            if (!popular.empty() && popular != "0" && popular != "1") {
                diagnostics.error("source.value", e.where + ": move_popular is 0 or 1");
            }
            e.movePopular = popular == "1" ? 1 : 0;
            e.english = readText(block, diagnostics);
            if (e.english.name.empty()) diagnostics.error("catalogue.name", e.where + " has no name");
            if (!e.english.hasInstructions()) {
                diagnostics.error("catalogue.instructions", e.where + " needs prepare, steps and tips in English");
            }
            exercises.push_back(std::move(e));
        }
    }
    std::sort(exercises.begin(), exercises.end(), [](const Exercise& a, const Exercise& b) { return a.id < b.id; });
    return exercises;
}

// The translations of one language file: id → texts. Every catalogue id must be listed.
std::map<int64_t, ExerciseText> readLanguage(const std::string& resources, const Language& language,
                                             const std::vector<Exercise>& exercises, ContentDiagnostics& diagnostics) {
    std::map<int64_t, ExerciseText> texts;
    std::string file = "exercises/languages/" + language.actionFile + ".txt";
    auto text = readSource(resources, resources + "/" + file, diagnostics);
    if (!text) return texts;
    std::set<int64_t> known;
    for (const auto& e : exercises) known.insert(e.id);
    for (const auto& block : ContentBlocks::parse(*text, file, diagnostics)) {
        checkKeys(block, {"prepare", "step", "tip"}, diagnostics);
        std::string where = block.where() + ": [" + std::to_string(block.id) + "]";
        if (!known.count(block.id)) {
            diagnostics.error("source.unknown-id", where + " is not in the catalogue");
            continue;
        }
        if (texts.count(block.id)) {
            diagnostics.error("source.duplicate-id", where + " is listed twice");
            continue;
        }
        ExerciseText t = readText(block, diagnostics);
        if (t.name.empty()) diagnostics.error("catalogue.name", where + " has no name");
        texts[block.id] = std::move(t);
    }
    size_t missing = 0;
    std::string first;
    for (const auto& e : exercises) {
        if (texts.count(e.id)) continue;
        if (!missing++) first = std::to_string(e.id);
    }
    if (missing) {
        diagnostics.error("source.language-missing-id", file + " does not list " + std::to_string(missing) +
                                                            " exercise(s), the first " + first +
                                                            "; list every id (with the English name until translated)");
    }
    return texts;
}

Array texts(const std::vector<std::string>& list) {
    Array out;
    for (const auto& s : list) out.emplace_back(s);
    return out;
}

Value catalogueEntry(const Exercise& e, const ExerciseText& text) {
    Array tips;
    for (const auto& tip : text.tips) tips.emplace_back(Dict{{"type", 1}, {"text", tip}});
    std::vector<std::string> all = e.main;
    for (const auto& id : e.help) {
        if (std::find(all.begin(), all.end(), id) == all.end()) all.push_back(id);
    }
    Dict custom{{"sore_level", e.soreLevel},      {"sore_type", e.soreType},        {"muscle_tag", texts(e.muscleTag)},
                {"type_tag", e.typeTag},          {"classic", e.classic},           {"muscle_major", texts(e.major)},
                {"muscle_minor", texts(e.minor)}, {"work_part", texts(e.workPart)}, {"oneside", e.oneside},
                {"move_popular", e.movePopular}};
    return Dict{{"id", e.id},
                {"name", text.name},
                {"unit", e.unit},
                {"alternation", e.alternation},
                {"introduce", text.prepare + kParagraph + joined(text.steps, kLine)},
                {"tips", tips},
                {"qicai", texts(all)},
                {"mainqicai", texts(e.main)},
                {"helpqicai", texts(e.help)},
                {"customfields", custom},
                {"playspeeds", Dict{{"man", Array{}}, {"woman", Array{}}}},
                {"levelid", ""},
                {"videoUrl", ""},
                {"imagePath", ""},
                {"speed", 0},
                {"wmspeed", 0},
                {"categorynums", ""},
                {"classid", 0},
                {"muscle", ""},
                {"womenset", false},
                {"jumped", false},
                {"kaluli", 0},
                {"etype", 0},
                {"strength", 0},
                {"imgs", Array{}},
                {"wmimgs", Array{}},
                {"mankaluli", 0},
                {"womankaluli", 0}};
}

// The language's own instruction texts where it has them, English where not.
ExerciseText textFor(const Exercise& e, const std::map<int64_t, ExerciseText>* translations) {
    ExerciseText text = e.english;
    if (!translations) return text;
    auto it = translations->find(e.id);
    if (it == translations->end()) return text;
    text.name = it->second.name;
    if (it->second.hasInstructions()) {
        text.prepare = it->second.prepare;
        text.steps = it->second.steps;
        text.tips = it->second.tips;
    }
    return text;
}

std::string recipeIntro(const ExerciseText& text) {
    return text.prepare + kParagraph + joined(text.steps, kLine) + kParagraph + joined(text.tips, kLine);
}

void readRecipes(const std::string& resources, const std::vector<Exercise>& exercises, ContentPackage& package,
                 ContentDiagnostics& diagnostics) {
    std::set<int64_t> known;
    for (const auto& e : exercises) known.insert(e.id);
    std::set<std::string> folders;
    for (const auto& language : languages()) {
        folders.insert(language.recipeFolder);
        std::map<int64_t, ExerciseText> translated;
        std::string file = "recipes/" + language.recipeFolder + ".txt";
        if (readsRecipes(language)) {
            if (auto text = readSource(resources, resources + "/" + file, diagnostics, false)) {
                for (const auto& block : ContentBlocks::parse(*text, file, diagnostics)) {
                    checkKeys(block, {"prepare", "step", "tip"}, diagnostics);
                    std::string where = block.where() + ": [" + std::to_string(block.id) + "]";
                    if (!known.count(block.id)) {
                        diagnostics.error("source.unknown-id", where + " is not in the catalogue");
                        continue;
                    }
                    ExerciseText t = readText(block, diagnostics);
                    if (!t.hasInstructions()) diagnostics.error("source.incomplete-text", where + " has no text");
                    translated[block.id] = std::move(t);
                }
            }
        }
        Array entries;
        for (const auto& e : exercises) {
            auto it = translated.find(e.id);
            const ExerciseText& text = it != translated.end() ? it->second : e.english;
            entries.emplace_back(Dict{{"rid", std::to_string(e.id)}, {"intro", recipeIntro(text)}});
        }
        package.recipes[language.recipeFolder] = std::move(entries);
    }
    for (const auto& name : sortedFiles(resources + "/recipes", ".txt")) {
        std::string stem = fs::path(name).stem().string();
        bool read = std::any_of(languages().begin(), languages().end(),
                                [&](const Language& l) { return l.recipeFolder == stem && readsRecipes(l); });
        if (!read)
            diagnostics.error("source.unknown-file", "recipes/" + name + " names no recipe folder the app reads");
    }
}

// Calls each with the words of every row of a table source (blank rows and "#" comments left out) and the row's
// "file:line"; false when the file is missing.
bool forEachRow(const std::string& resources, const std::string& file, ContentDiagnostics& diagnostics,
                const std::function<void(const std::vector<std::string>&, const std::string&)>& each) {
    auto text = readSource(resources, resources + "/" + file, diagnostics);
    if (!text) return false;
    std::istringstream in(*text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        auto words = ContentBlocks::words(line.substr(0, line.find('#')));
        if (!words.empty()) each(words, file + ":" + std::to_string(n));
    }
    return true;
}

void readEquipment(const std::string& resources, ContentPackage& package, ContentDiagnostics& diagnostics) {
    Array items;
    forEachRow(resources, "equipment.txt", diagnostics,
               [&](const std::vector<std::string>& words, const std::string& where) {
                   auto id = integer(words[0]);
                   auto type = words.size() > 1 ? integer(words[1]) : std::nullopt;
                   if (words.size() != 4 || !id || !type) {
                       diagnostics.error("source.syntax", where + ": expected \"itemid itemtype itemvalue namekey\"");
                       return;
                   }
                   items.emplace_back(
                       Dict{{"itemid", *id}, {"itemvalue", words[2]}, {"itemtype", *type}, {"namekey", words[3]}});
               });
    package.equipments = items;
}

void readPlans(const std::string& resources, ContentPackage& package, ContentDiagnostics& diagnostics) {
    std::set<std::string> expected;
    for (const auto& file : planFiles()) {
        expected.insert(file.resourceName + ".txt");
        Array exercises;
        bool found = forEachRow(resources, "plans/" + file.resourceName + ".txt", diagnostics,
                                [&](const std::vector<std::string>& words, const std::string& where) {
                                    auto id = integer(words[0]);
                                    if (words.size() != 1 || !id) {
                                        diagnostics.error("source.syntax", where + ": one exercise id a line");
                                        return;
                                    }
                                    exercises.emplace_back(Dict{{"actionId", *id}});
                                });
        if (!found) continue;
        package.plans[file.resourceName] = Array{Value(Dict{{"name", 1}, {"exercise", exercises}})};
    }
    for (const auto& name : sortedFiles(resources + "/plans", ".txt")) {
        if (!expected.count(name))
            diagnostics.error("source.unknown-file", "plans/" + name + " is no built-in plan file");
    }
}

void readRatios(const std::string& resources, ContentPackage& package, ContentSourceFacts& facts,
                ContentDiagnostics& diagnostics) {
    Array benchmark;
    forEachRow(
        resources, "ratios/benchmark.txt", diagnostics,
        [&](const std::vector<std::string>& w, const std::string& where) {
            auto type = integer(w[0]);
            auto male = w.size() == 3 ? number(w[1]) : std::nullopt;
            auto female = w.size() == 3 ? number(w[2]) : std::nullopt;
            if (!type || !male || !female) {
                diagnostics.error("source.syntax", where + ": expected \"benchmarkType maleRMRatio femaleRMRatio\"");
                return;
            }
            benchmark.emplace_back(Dict{{"benchmarkType", *type}, {"maleRMRatio", *male}, {"femaleRMRatio", *female}});
        });
    Array types;
    forEachRow(
        resources, "ratios/types.txt", diagnostics, [&](const std::vector<std::string>& w, const std::string& where) {
            if (w[0] == "reps-only:") {
                facts.repsOnlyTypes.insert(facts.repsOnlyTypes.end(), w.begin() + 1, w.end());
                return;
            }
            auto tag = integer(w[0]);
            auto male = w.size() == 4 ? number(w[2]) : std::nullopt;
            auto female = w.size() == 4 ? number(w[3]) : std::nullopt;
            if (!tag || !male || !female) {
                diagnostics.error("source.syntax",
                                  where + ": expected \"actionTypeTag typeName maleRatio femaleRatio\"");
                return;
            }
            types.emplace_back(
                Dict{{"actionTypeTag", *tag}, {"maleRatio", *male}, {"femaleRatio", *female}, {"typeName", w[1]}});
        });
    package.benchmarkRatios = benchmark;
    package.typeRatios = types;
}

// The three ad-unit tables from the one template of the deployment settings: "{table}" in a unit id becomes
// the table's number, and the networks' application ids and published test units are added to each.
void readDeployment(const std::string& resources, ContentPackage& package, ContentDiagnostics& diagnostics) {
    auto deployment = readJsonSource(resources, resources + "/config/deployment.json", diagnostics);
    if (!deployment) return;
    package.info = (*deployment)["info"];
    package.sdkConfig = (*deployment)["app_sdk_config"];
    const Value& ads = (*deployment)["ads"];
    const Dict* units = ads["units"].asDict();
    const Dict* applicationIds = ads["application_ids"].asDict();
    if (!package.info.isDict() || !package.sdkConfig.isDict() || !units || !applicationIds) {
        diagnostics.error("source.deployment",
                          "config/deployment.json needs the objects info, app_sdk_config, "
                          "ads.units and ads.application_ids");
        return;
    }
    int64_t tableCount = ads["unit_tables"].integerValue();
    if (tableCount < 1)
        diagnostics.error("source.deployment", "config/deployment.json: ads.unit_tables must be 1 or more");
    for (int n = 0; n < tableCount; ++n) {
        Dict table;
        for (const auto& [category, placements] : *units) {
            Dict byPlacement;
            if (const Dict* p = placements.asDict()) {
                for (const auto& [placement, keys] : *p) {
                    Dict byKey;
                    if (const Dict* k = keys.asDict()) {
                        for (const auto& [key, unit] : *k) {
                            std::string id = unit.stringValue();
                            for (size_t at; (at = id.find("{table}")) != std::string::npos;) {
                                id.replace(at, 7, std::to_string(n));
                            }
                            byKey.set(key, id);
                        }
                    }
                    byPlacement.set(placement, byKey);
                }
            }
            table.set(category, byPlacement);
        }
        for (const auto& [key, value] : *applicationIds) table.set(key, value);
        if (!ads["test_units"].isNull()) table.set("test_units", ads["test_units"]);
        package.adUnitTables[n] = table;
    }
}

void readCipher(const std::string& resources, ContentSourceFacts& facts, ContentDiagnostics& diagnostics) {
    auto cipher = readJsonSource(resources, resources + "/config/cipher.json", diagnostics);
    if (!cipher) return;
    facts.cipherKey = (*cipher)["key"].stringValue();
    facts.cipherIv = (*cipher)["iv"].stringValue();
    if (const Array* table = (*cipher)["table"].asArray()) {
        for (const auto& v : *table) {
            std::string s = v.stringValue();
            int64_t value = -1;
            if (s.size() > 2 && s.rfind("0x", 0) == 0) {
                auto [end, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), value, 16);
                if (ec != std::errc() || end != s.data() + s.size()) value = -1;
            }
            facts.cipherTable.push_back(value);
        }
    }
}

void readNeighbours(const ContentSourceOptions& options, ContentSourceFacts& facts) {
    if (!options.stringsFolder.empty()) {
        auto names = FileManager::contentsOfDirectory(options.stringsFolder);
        for (const auto& name : names.value_or(std::vector<std::string>{})) {
            fs::path p(name);
            if (p.extension() != ".lproj") continue;
            auto table = platform::StringTable::load(options.stringsFolder + "/" + name + "/Localizable.strings");
            if (!table) continue;
            auto& out = facts.localizable[p.stem().string()];
            for (const auto& [k, v] : table->entries()) out[k] = v;
        }
    }
    if (!options.imagesFolder.empty()) {
        facts.hasImageNames = true;
        for (const auto& sub :
             FileManager::subpathsOfDirectory(options.imagesFolder).value_or(std::vector<std::string>{})) {
            if (FileManager::isFile(options.imagesFolder + "/" + sub)) {
                // "name@2x.png" is the image "name".
                std::string stem = fs::path(sub).stem().string();
                if (stem.size() > 3 && stem[stem.size() - 3] == '@' && stem.back() == 'x') stem.resize(stem.size() - 3);
                facts.imageNames.push_back(stem);
            }
        }
    }
}

}  // namespace

std::map<std::string, Data> ContentSourceReader::readPictures(const std::vector<std::string>& folders,
                                                              ContentDiagnostics& diagnostics) {
    std::map<std::string, Data> pictures;
    for (const auto& folder : folders) {
        for (const auto& name : FileManager::contentsOfDirectory(folder).value_or(std::vector<std::string>{})) {
            std::string path = folder + "/" + name;
            if (!FileManager::isFile(path) || name[0] == '.') continue;
            fs::path p(name);
            std::string stem = p.stem().string();
            std::string ext = p.extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
            size_t underscore = stem.find('_');
            std::string id = stem.substr(0, underscore);
            std::string kind = underscore == std::string::npos ? "" : stem.substr(underscore + 1);
            if ((ext != ".png" && ext != ".jpg" && ext != ".jpeg") || !isDecimal(id) ||
                (kind != "thumb" && kind != "hd")) {
                diagnostics.error("pictures.name", path + ": name pictures <id>_thumb or <id>_hd, with .png or .jpg");
                continue;
            }
            std::string entry = (kind == "thumb" ? "Thumb/" : "HD/") + stem;
            if (pictures.count(entry)) {
                diagnostics.error("pictures.duplicate", path + ": a picture for " + stem + " is there already");
                continue;
            }
            if (auto data = FileManager::readData(path)) pictures[entry] = std::move(*data);
        }
    }
    return pictures;
}

ContentPackage ContentSourceReader::read(const ContentSourceOptions& options, ContentSourceFacts& facts,
                                         ContentDiagnostics& diagnostics) {
    const std::string& resources = options.resources;
    ContentPackage package;
    facts = ContentSourceFacts();
    facts.available = true;
    if (!FileManager::isDirectory(resources)) {
        diagnostics.error("source.missing-file", "no resources folder at " + resources);
        return package;
    }

    auto exercises = readCatalogue(resources, diagnostics);
    for (const auto& language : languages()) {
        std::map<int64_t, ExerciseText> translations;
        if (language.id != 1) translations = readLanguage(resources, language, exercises, diagnostics);
        Array entries;
        for (const auto& e : exercises) {
            entries.push_back(catalogueEntry(e, textFor(e, language.id == 1 ? nullptr : &translations)));
        }
        package.catalogues[language.actionFile] = std::move(entries);
    }
    readRecipes(resources, exercises, package, diagnostics);
    package.stringTables = ContentStrings::readSources(resources, diagnostics);

    Dict recipeIds;
    Array indexMap;
    for (const auto& e : exercises) {
        recipeIds.set(std::to_string(e.id), e.id);
        indexMap.emplace_back(Dict{{"action_id", std::to_string(e.id)},
                                   {"version", "1"},
                                   {"attrs", ""},
                                   {"text", ""},
                                   {"vesk", Dict{{"men_white", 1}}}});
    }
    package.recipeIdMap = recipeIds;
    package.indexMap = indexMap;

    readEquipment(resources, package, diagnostics);
    readPlans(resources, package, diagnostics);
    readRatios(resources, package, facts, diagnostics);
    if (auto profile = readJsonSource(resources, resources + "/profile/user_info_empty.json", diagnostics)) {
        package.userInfo = *profile;
    }
    if (auto defaults = readJsonSource(resources, resources + "/config/RemoteConfigDefaults.json", diagnostics)) {
        package.remoteConfigDefaults = *defaults;
    }
    if (auto classes = readJsonSource(resources, resources + "/config/app_ad_class.json", diagnostics)) {
        package.adClassTable = *classes;
    }
    readDeployment(resources, package, diagnostics);
    readCipher(resources, facts, diagnostics);

    std::vector<std::string> pictureFolders = options.pictureFolders;
    if (pictureFolders.empty() && FileManager::isDirectory(resources + "/pictures")) {
        pictureFolders.push_back(resources + "/pictures");
    }
    package.pictures = readPictures(pictureFolders, diagnostics);
    readNeighbours(options, facts);
    // Without a folder of tables given, the equipment names are checked against the package's own tables.
    if (options.stringsFolder.empty()) facts.localizable = ContentStrings::localizable(package.stringTables);
    return package;
}

}  // namespace veskcontent
