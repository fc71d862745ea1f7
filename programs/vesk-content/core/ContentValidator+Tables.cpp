/*
 * Checks the package's tables against the exercise catalogue and against each other: equipment,
 * weight ratios, recipes, the index map, plan files, search coverage and pictures. Most of the
 * work is cross-referencing in both directions, so ids are turned into text and collected in sets
 * before the lookups. The methods share the Context, whose indexes by id must be filled before
 * they run, and report through its out without depending on one another's results. Plans and
 * coverage both lean on GeneratorCoverage for search terms and equipment situations. Where outside
 * facts such as strings or image names were not given, a check warns or ends early instead of
 * reporting every item.
 */
#include <algorithm>

#include "programs/vesk-content/core/ContentConstants.h"
#include "programs/vesk-content/core/ContentValidator.h"
#include "programs/vesk-content/core/ContentValues.h"
#include "programs/vesk-content/core/GeneratorCoverage.h"

using platform::Dict;
using platform::Value;

namespace veskcontent {
namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The size test must come first, because std::equal reads eight bytes. Only the signature is
// compared, so this tells the format and not whether the picture decodes.
bool isPng(const platform::Data& d) {
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return d.size() >= 8 && std::equal(signature, signature + 8, d.bytes.begin());
}

// A JPEG starts with the marker FF D8, and the next marker begins with FF again.
bool isJpeg(const platform::Data& d) {
    return d.size() >= 3 && d.bytes[0] == 0xFF && d.bytes[1] == 0xD8 && d.bytes[2] == 0xFF;
}

}  // namespace

// Checks the list itself first, then the exercises that refer to it, and last the name and picture
// of each item.
void ContentValidator::checkEquipment(Context& c) {
    const auto* items = c.package.equipments.asArray();
    if (!items) {
        c.out.error("equipment.shape", "equipments.json is a JSON array of items");
        return;
    }
    std::set<std::string> seen;
    for (const auto& item : *items) {
        std::string id = item["itemid"].stringValue();
        std::string where = "equipment item " + id;
        // A misshapen item is reported but not skipped: its id still enters the set below, so that
        // it is not reported as missing too.
        if (!item["itemid"].isInteger() || !item["itemtype"].isInteger() || !item["itemvalue"].isString() ||
            item["namekey"].stringValue().empty()) {
            c.out.error("equipment.shape",
                        where + ": {itemid: integer, itemvalue: text, itemtype: integer, namekey: text}");
        }
        if (!seen.insert(id).second) c.out.error("equipment.duplicate-id", where + " is listed twice");
        if (!equipmentInUse().count(id)) {
            c.out.error("equipment.unknown-id", where +
                                                    " is not one of the 47 items the app offers (-1, bodyweight, "
                                                    "is added by the app)");
        }
        int64_t type = item["itemtype"].integerValue();
        if (type != 1 && type != 2) c.out.error("equipment.type", where + ": itemtype is 1 (main) or 2 (helper)");
    }
    // The opposite direction of the loop above, which finds listed items that are not in use; this
    // one finds items in use that are not listed.
    for (const auto& id : equipmentInUse()) {
        if (!seen.count(id)) c.out.error("equipment.missing-id", "equipment item " + id + " is missing from the list");
    }
    // An unlisted id gets 0, which is neither main (1) nor helper (2), so it fails a comparison
    // with either type.
    auto typeOf = [&](const std::string& id) -> int64_t {
        auto it = c.equipment.find(id);
        return it == c.equipment.end() ? 0 : (*it->second)["itemtype"].integerValue();
    };
    for (const char* id : {"24", "13"}) {
        if (typeOf(id) != 1)
            c.out.error("equipment.type", std::string("equipment item ") + id + " must be main equipment (1)");
    }
    // A wrong type is only a warning for these two, while the two main items above give an error.
    for (const char* id : {"35", "44"}) {
        if (typeOf(id) != 2)
            c.out.warning("equipment.type", std::string("equipment item ") + id + " works as a helper (2)");
    }
    for (const auto& [id, entry] : c.english) {
        for (const char* key : {"qicai", "mainqicai", "helpqicai"}) {
            // A field that is no list of texts counts as empty here and gives no equipment
            // finding.
            for (const auto& item : textArray((*entry)[key]).value_or(std::vector<std::string>{})) {
                if (!c.equipment.count(item) || !equipmentInUse().count(item)) {
                    c.out.error("equipment.unknown-id",
                                "exercise " + id + " uses equipment " + item + ", which is not listed");
                    continue;
                }
                // The type wanted is 1 for "mainqicai", 2 for "helpqicai" and 0 for "qicai", where
                // 0 means that either type will do. The std::string is needed because comparing
                // two char pointers would compare addresses.
                int64_t want = std::string(key) == "mainqicai" ? 1 : std::string(key) == "helpqicai" ? 2 : 0;
                if (want && typeOf(item) != want) {
                    c.out.error("equipment.type", "exercise " + id + " has " + item + " in \"" + key +
                                                      "\", so it must be of item type " + std::to_string(want) +
                                                      "; otherwise no user's equipment ever passes it");
                }
            }
        }
    }
    // The library shows each item by its name key and its picture.
    auto strings = c.facts.localizable.find("en");
    // Without the English table one warning stands for the whole check; looking up the keys anyway
    // would report each item.
    if (strings == c.facts.localizable.end()) {
        c.out.warning("equipment.names-unchecked", "no English string table given; equipment name keys unchecked");
    } else {
        for (const auto& [id, item] : c.equipment) {
            std::string key = (*item)["namekey"].stringValue();
            if (!strings->second.count(key))
                c.out.error("equipment.name-key", "the name key " + key + " is not in Localizable");
        }
    }
    // The flag tells a folder that was not given from one that holds no pictures; in the second
    // case every wanted picture is an error.
    if (!c.facts.hasImageNames) {
        c.out.warning("equipment.images-unchecked", "no image folder given; equipment pictures unchecked");
    } else {
        std::set<std::string> names(c.facts.imageNames.begin(), c.facts.imageNames.end());
        // The bodyweight item -1 is added by the app and is not in the packed list, but its
        // picture is still needed, so it is put in by hand.
        std::vector<std::string> wanted = {"-1"};
        for (const auto& [id, item] : c.equipment) wanted.push_back(id);
        for (const auto& id : wanted) {
            if (!names.count("img_equipment_" + id))
                c.out.error("equipment.image", "there is no image img_equipment_" + id);
        }
    }
}

// Collects the usable rows of both ratio tables, then checks that the exercises with main
// equipment find a row for their type.
void ContentValidator::checkRatios(Context& c) {
    auto positive = [](const Value& v) { return v.isNumber() && v.doubleValue() > 0; };
    std::set<int64_t> benchmarks;
    // If the value is no array, nothing is collected, and the three missing-row errors below
    // report it.
    if (const auto* rows = c.package.benchmarkRatios.asArray()) {
        for (const auto& row : *rows) {
            if (!row["benchmarkType"].isInteger() || !positive(row["maleRMRatio"]) || !positive(row["femaleRMRatio"])) {
                c.out.error("ratios.benchmark",
                            "a benchmark row needs an integer benchmarkType and both ratios above 0");
                // A faulty row is not recorded, so a benchmark 1 with a ratio of 0 gives two
                // errors: one for the row and one for the missing benchmark.
                continue;
            }
            benchmarks.insert(row["benchmarkType"].integerValue());
        }
    }
    for (int64_t b : {0, 1, 2}) {
        if (!benchmarks.count(b)) {
            c.out.error("ratios.benchmark", "BenchmarkRMRatio.plist has no row for benchmark " + std::to_string(b) +
                                                "; users of that lift would get weight 0 everywhere");
        }
    }
    std::set<std::string> withRow;
    if (const auto* rows = c.package.typeRatios.asArray()) {
        for (const auto& row : *rows) {
            // The tag is kept as text because it is later compared with the exercises' type_tag
            // and the reps-only list, which are read as text.
            std::string tag = row["actionTypeTag"].stringValue();
            if (!row["actionTypeTag"].isInteger() || !positive(row["maleRatio"]) || !positive(row["femaleRatio"])) {
                c.out.error("ratios.type",
                            "type " + tag + ": a row needs an integer actionTypeTag and both ratios above 0");
                continue;
            }
            int64_t value = row["actionTypeTag"].integerValue();
            // Values below 1 are refused before isTypeTag is asked. The row still counts as
            // present afterwards.
            if (value < 1 || !isTypeTag(static_cast<int>(value)))
                c.out.error("ratios.type", "type " + tag + " is no movement type");
            if (row["typeName"].stringValue() != typeTagName(static_cast<int>(value))) {
                c.out.warning("ratios.type-name", "type " + tag + " is named " + typeTagName(static_cast<int>(value)));
            }
            if (!withRow.insert(tag).second) c.out.error("ratios.type", "type " + tag + " has two rows");
        }
    }
    // The reps-only list comes from the facts. Without it, a missing row could not be told from an
    // intended one, so the rest is skipped.
    if (!c.facts.available) return;
    std::set<std::string> repsOnly(c.facts.repsOnlyTypes.begin(), c.facts.repsOnlyTypes.end());
    for (const auto& tag : repsOnly) {
        // A type cannot be both: reps-only means no weight is logged, while a row exists to work
        // one out.
        if (withRow.count(tag)) {
            c.out.error("ratios.reps-only-with-row",
                        "type " + tag + " is meant for repetitions or time only but has a row");
        }
    }
    for (const auto& [id, entry] : c.english) {
        // An exercise without main equipment needs no ratio row.
        if ((*entry)["mainqicai"].count() == 0) continue;
        std::string tag = (*entry)["customfields"]["type_tag"].stringValue();
        if (!withRow.count(tag) && !repsOnly.count(tag)) {
            c.out.error("ratios.missing-type", "exercise " + id + " uses equipment, but its type " + tag +
                                                   " has no ratio row: it would log no weight (list the type as "
                                                   "reps-only if that is meant)");
        }
    }
}

// First reads the recipe folders and remembers which recipe ids each one holds, then follows the
// map from exercise to recipe into those folders.
void ContentValidator::checkRecipes(Context& c) {
    const Dict* map = c.package.recipeIdMap.asDict();
    if (!map) {
        c.out.error("recipes.id-map", "ActionRecipeId.json is a JSON object of exercise id → recipe id");
        return;
    }
    std::map<std::string, std::set<std::string>> rids;
    for (const auto& language : languages()) {
        auto it = c.package.recipes.find(language.recipeFolder);
        if (it == c.package.recipes.end()) {
            c.out.error("recipes.missing-folder", "there is no recipe folder \"" + language.recipeFolder + "\"");
            continue;
        }
        for (const auto& entry : it->second) {
            // Both pointers are null when the field is no text; the message then shows "?" for the
            // id.
            const auto* rid = entry["rid"].asString();
            const auto* intro = entry["intro"].asString();
            std::string where = language.recipeFolder + "/data: recipe " + (rid ? *rid : std::string("?"));
            if (!rid || !intro) {
                c.out.error("recipes.shape", where + ": every entry is {\"rid\": text, \"intro\": text}");
                continue;
            }
            // The id is recorded before the text is judged, so a recipe with a faulty text is not
            // reported as missing as well.
            rids[language.recipeFolder].insert(*rid);
            if (intro->find('\n') != std::string::npos || intro->find('\r') != std::string::npos) {
                c.out.error("recipes.line-break", where +
                                                      ": real line breaks are not split; write the two "
                                                      "characters backslash and n");
            }
            // Steps from one backslash to the next and skips two characters after a good one. In
            // a\nb, written with a real backslash, it stands at 1 and the search resumes at 3. A
            // backslash at the very end is an error, and only the first bad one per recipe is
            // reported.
            for (size_t at = intro->find('\\'); at != std::string::npos; at = intro->find('\\', at + 2)) {
                if (at + 1 >= intro->size() || (*intro)[at + 1] != 'n') {
                    c.out.error("text.escape",
                                where + ": the recipe text shows every backslash but the line break \\n");
                    break;
                }
            }
            // The separator is four characters, backslash n twice, so three paragraphs need
            // exactly two separators. A single \n stays inside its paragraph.
            if (splitAll(*intro, "\\n\\n").size() != 3) {
                c.out.error("recipes.paragraphs", where + ": write exactly three paragraphs: preparation, steps, tips");
            }
        }
    }
    for (const auto& id : c.ids) {
        const Value* rid = map->find(id);
        if (!rid) {
            c.out.error("recipes.id-map", "ActionRecipeId.json has no entry for exercise " + id);
            continue;
        }
        if (!rid->isInteger())
            c.out.error("recipes.id-type", "ActionRecipeId.json: the recipe id of " + id + " is a number");
        // Recipe id 0 means the exercise has no recipe, so no folder is searched for it.
        if (rid->integerValue() == 0) continue;
        for (const auto& language : languages()) {
            // A language that does not read recipes is exempt from this lookup, though its folder
            // was still demanded above.
            if (!readsRecipes(language)) continue;
            // For a folder that was missing above, the index creates an empty set, so each mapped
            // recipe is reported for it too.
            if (!rids[language.recipeFolder].count(rid->stringValue())) {
                c.out.error("recipes.missing-rid", language.recipeFolder + "/data has no recipe " + rid->stringValue() +
                                                       " (exercise " + id + ")");
            }
        }
    }
}

void ContentValidator::checkIndexMap(Context& c) {
    const auto* entries = c.package.indexMap.asArray();
    if (!entries) {
        c.out.error("indexmap.shape", "veskindexmap.json is a JSON array of entries");
        return;
    }
    std::set<std::string> covered;
    for (const auto& entry : *entries) {
        const Value& id = entry["action_id"];
        // The id may be a text or a number, since both become the same text below: "12" and 12
        // cover the same exercise.
        if (!(id.isString() || id.isInteger()) || !entry["version"].isString() ||
            !entry["vesk"]["men_white"].isNumber()) {
            c.out.error("indexmap.shape",
                        "index entry " + id.stringValue() + ": {action_id, version: text, vesk: {men_white: number}}");
            // A misshapen entry does not count as cover, so its exercise is also reported as
            // missing unless another entry holds it.
            continue;
        }
        covered.insert(id.stringValue());
    }
    for (const auto& id : c.ids) {
        if (!covered.count(id)) c.out.error("indexmap.missing-id", "veskindexmap.json has no entry for exercise " + id);
    }
}

// Each plan file is the fallback list for a plan under one equipment situation, so its exercises
// are judged by that situation and by the plan's search terms.
void ContentValidator::checkPlans(Context& c) {
    auto situations = GeneratorCoverage::situations(c.package);
    for (const auto& file : planFiles()) {
        std::string name = file.resourceName + ".json";
        auto it = c.package.plans.find(file.resourceName);
        const Value* exercises = it == c.package.plans.end() ? nullptr : &it->second.safeAt(0)["exercise"];
        if (!exercises || !exercises->isArray()) {
            c.out.error("plans.shape", name + ": [{\"name\": 1, \"exercise\": [{\"actionId\": id}, …]}]");
            continue;
        }
        const auto& list = *exercises->asArray();
        const size_t termCount = GeneratorCoverage::terms(*file.plan).size();
        // A list may be longer than the number of terms but not shorter: with five terms, four
        // exercises are an error and six are fine.
        if (list.size() < termCount) {
            c.out.error("plans.length", name + " lists " + std::to_string(list.size()) + " exercises; its plan has " +
                                            std::to_string(termCount) + " search terms");
        }
        // Needed for plans without search terms, where an empty list would pass the length test
        // above.
        if (list.empty()) c.out.error("plans.length", name + " lists no exercise");
        // equipmentType counts from 1 and the vector from 0, so type 1 reads element 0. A type
        // outside the vector's range would read out of bounds; keep planFiles() and situations()
        // in step.
        const EquipmentSituation& situation = situations[static_cast<size_t>(file.equipmentType - 1)];
        bool hasDeadlift = false;
        for (size_t i = 0; i < list.size(); ++i) {
            std::string id = list[i]["actionId"].stringValue();
            if (!list[i]["actionId"].isInteger())
                c.out.error("plans.shape", name + ": actionId " + id + " is a number");
            // Noted before the catalogue test can skip the exercise, so a deadlift that is listed
            // but unknown is not reported as absent from the file too.
            hasDeadlift = hasDeadlift || id == std::to_string(kFiveByFiveDeadliftId);
            auto english = c.english.find(id);
            if (!c.idsEverywhere.count(id) || english == c.english.end()) {
                c.out.error("plans.unknown-id", name + ": exercise " + id + " is not in every catalogue");
                continue;
            }
            const Value& entry = *english->second;
            // A plan without search terms is the five-by-five kind: its exercises are expected to
            // be barbell lifts, and the situation and term tests below do not apply.
            if (termCount == 0) {
                auto main = textArray(entry["mainqicai"]).value_or(std::vector<std::string>{});
                if (std::find(main.begin(), main.end(), kBarbellId) == main.end()) {
                    c.out.warning("plans.five-by-five", name + ": exercise " + id + " is no barbell lift");
                }
                continue;
            }
            if (!GeneratorCoverage::allows(entry, situation)) {
                c.out.error("plans.equipment", name + ": exercise " + id + " needs equipment the file's users lack");
            }
            // Exercise i belongs to term i. Exercises beyond the last term have no counterpart,
            // and the index test keeps them away from matches.
            if (i < termCount && !GeneratorCoverage::matches(entry, *file.plan, i)) {
                c.out.warning("plans.position", name + ": exercise " + id + " at position " + std::to_string(i) +
                                                    " does not match the plan's search term there");
            }
        }
        if (file.plan->id == 112 && !hasDeadlift) {
            c.out.error("plans.five-by-five", name + " must hold exercise " + std::to_string(kFiveByFiveDeadliftId) +
                                                  ", the deadlift of one set");
        }
    }
}

void ContentValidator::checkCoverage(Context& c) {
    // Kept in a variable because the rows refer to their situation by pointer, so the vector has
    // to stay alive throughout the loop.
    auto situations = GeneratorCoverage::situations(c.package);
    for (const auto& row : GeneratorCoverage::compute(c.package, situations)) {
        std::string where = "plan " + std::to_string(row.planId) + " term " + std::to_string(row.termIndex) + " with " +
                            row.situation->name + " equipment";
        // No candidate is an error, exactly one is a warning, and two or more give no finding.
        if (row.candidates.empty()) {
            c.out.error("coverage.fallback", where + " finds no candidate and falls back to the plan file");
        } else if (row.candidates.size() == 1) {
            c.out.warning("coverage.thin", where + " finds one candidate only (" + row.candidates[0] + ")");
        }
    }
}

void ContentValidator::checkPictures(Context& c) {
    // Missing pictures are only counted, so that a package still short of pictures gives one
    // warning and not one per exercise.
    size_t missingThumb = 0, missingHd = 0;
    for (const auto& id : c.ids) {
        missingThumb += c.package.pictures.count("Thumb/" + id + "_thumb") ? 0 : 1;
        missingHd += c.package.pictures.count("HD/" + id + "_hd") ? 0 : 1;
    }
    if (missingThumb || missingHd) {
        c.out.warning("pictures.missing", std::to_string(missingThumb) + " thumbnails and " +
                                              std::to_string(missingHd) + " HD pictures of " +
                                              std::to_string(c.ids.size()) +
                                              " exercises are not there yet; the app shows its placeholder");
    }
    for (const auto& [name, data] : c.package.pictures) {
        std::string id, kind;
        // The prefixes are 6 and 3 characters long, which the substr calls below cut off. A name
        // with neither prefix leaves kind empty and fails the next test.
        if (startsWith(name, "Thumb/")) {
            id = name.substr(6);
            kind = "_thumb";
        } else if (startsWith(name, "HD/")) {
            id = name.substr(3);
            kind = "_hd";
        }
        // The length test rejects a name without an id, such as Thumb/_thumb, and keeps the
        // unsigned subtraction from wrapping. For Thumb/12_thumb, id is "12_thumb" with 8
        // characters, so the suffix of 6 is compared from position 2.
        if (kind.empty() || id.size() <= kind.size() || id.compare(id.size() - kind.size(), kind.size(), kind) != 0) {
            c.out.error("pictures.name", name + ": pictures are Thumb/<id>_thumb and HD/<id>_hd");
            continue;
        }
        // Drops the suffix, so "12_thumb" becomes "12", the form in which the catalogue ids are
        // looked up.
        id.resize(id.size() - kind.size());
        if (!c.ids.count(id)) c.out.error("pictures.unknown-id", name + " belongs to no exercise");
        if (!isPng(data) && !isJpeg(data)) c.out.error("pictures.format", name + " is neither PNG nor JPEG");
    }
}

}  // namespace veskcontent
