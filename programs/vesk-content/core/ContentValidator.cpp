#include "programs/vesk-content/core/ContentValidator.h"

#include <algorithm>

#include "programs/vesk-content/core/ContentConstants.h"
#include "programs/vesk-content/core/ContentValues.h"

using platform::Value;

namespace veskcontent {
namespace {

std::string idOf(const Value& entry) { return entry["id"].stringValue(); }

// The value of a short decimal text; -1 for one too long to be a tag.
int smallNumber(const std::string& text) { return text.size() <= 4 ? std::stoi(text) : -1; }

// The fields taken from the English entry whatever the language; some readers use their own language's copy,
// so every language must carry the same values.
const char* const kLanguageIndependent[] = {"unit", "alternation", "qicai", "mainqicai", "helpqicai", "customfields"};

}  // namespace

void ContentValidator::check(const ContentPackage& package, const ContentSourceFacts& facts,
                             ContentDiagnostics& diagnostics) {
    Context c{package, facts, diagnostics, {}, {}, {}, {}};
    auto en = package.catalogues.find("en");
    if (en != package.catalogues.end()) {
        for (const auto& entry : en->second) {
            std::string id = idOf(entry);
            c.english[id] = &entry;
            c.ids.insert(id);
        }
    }
    c.idsEverywhere = c.ids;
    for (const auto& language : languages()) {
        auto it = package.catalogues.find(language.actionFile);
        std::set<std::string> ids;
        if (it != package.catalogues.end()) {
            for (const auto& entry : it->second) ids.insert(idOf(entry));
        }
        std::set<std::string> both;
        std::set_intersection(c.idsEverywhere.begin(), c.idsEverywhere.end(), ids.begin(), ids.end(),
                              std::inserter(both, both.end()));
        c.idsEverywhere = std::move(both);
    }
    if (const auto* items = package.equipments.asArray()) {
        for (const auto& item : *items) c.equipment[item["itemid"].stringValue()] = &item;
    }
    checkCatalogues(c);
    checkForcedIds(c);
    checkTranslations(c);
    checkEquipment(c);
    checkRatios(c);
    checkRecipes(c);
    checkIndexMap(c);
    checkPlans(c);
    checkCoverage(c);
    checkPictures(c);
    checkProfile(c);
    checkConfiguration(c);
    checkCipher(c);
}

void ContentValidator::checkCatalogues(Context& c) {
    for (const auto& language : languages()) {
        auto it = c.package.catalogues.find(language.actionFile);
        if (it == c.package.catalogues.end()) {
            c.out.error("catalogue.missing-language", "there is no catalogue file \"" + language.actionFile + "\"");
            continue;
        }
        std::set<std::string> ids;
        for (const auto& entry : it->second) {
            std::string id = idOf(entry);
            if (!ids.insert(id).second) {
                c.out.error("catalogue.duplicate-id", language.actionFile + ": exercise " + id + " appears twice");
            }
            checkEntry(c, language.actionFile, entry);
            auto english = c.english.find(id);
            if (language.id == 1 || english == c.english.end()) continue;
            for (const char* key : kLanguageIndependent) {
                if (!(entry[key] == (*english->second)[key])) {
                    c.out.error("catalogue.language-independent",
                                language.actionFile + ": exercise " + id + " has another \"" + key +
                                    "\" than in English; the language-independent fields must match");
                }
            }
        }
        if (ids != c.ids) {
            std::vector<std::string> missing, extra;
            std::set_difference(c.ids.begin(), c.ids.end(), ids.begin(), ids.end(), std::back_inserter(missing));
            std::set_difference(ids.begin(), ids.end(), c.ids.begin(), c.ids.end(), std::back_inserter(extra));
            c.out.error("catalogue.id-set", language.actionFile + " lacks " + std::to_string(missing.size()) +
                                                " and adds " + std::to_string(extra.size()) +
                                                " exercise(s) against English" +
                                                (missing.empty() ? "" : ", first missing " + missing.front()));
        }
    }
}

void ContentValidator::checkEntry(Context& c, const std::string& file, const Value& entry) {
    std::string where = file + ": exercise " + idOf(entry);
    auto fieldType = [&](const char* key, bool ok, const char* want) {
        if (!ok) c.out.error("catalogue.field-type", where + ": \"" + key + "\" must be " + want);
    };
    if (!entry.isDict()) {
        c.out.error("catalogue.shape", file + ": every catalogue entry is a JSON object");
        return;
    }
    const Value& id = entry["id"];
    if (!id.isInteger()) {
        fieldType("id", false, "an integer");
    } else if (id.integerValue() < kFirstExerciseId || id.integerValue() > kLastExerciseId) {
        c.out.error("catalogue.id-range", where + ": ids lie in " + std::to_string(kFirstExerciseId) + "–" +
                                              std::to_string(kLastExerciseId) + ", far below custom-exercise ids");
    }

    for (const char* key :
         {"name", "introduce", "unit", "levelid", "videoUrl", "imagePath", "categorynums", "muscle"}) {
        fieldType(key, entry[key].isString(), "a text");
    }
    for (const char* key : {"speed", "wmspeed", "classid", "kaluli", "etype", "strength", "mankaluli", "womankaluli"}) {
        fieldType(key, entry[key].isInteger(), "an integer");
    }
    for (const char* key : {"alternation", "womenset", "jumped"}) fieldType(key, entry[key].isBool(), "a boolean");
    for (const char* key : {"imgs", "wmimgs"}) fieldType(key, entry[key].isArray(), "an array");
    fieldType("playspeeds", entry["playspeeds"]["man"].isArray() && entry["playspeeds"]["woman"].isArray(),
              "an object of the arrays \"man\" and \"woman\"");

    const std::string name = entry["name"].stringValue();
    const std::string introduce = entry["introduce"].stringValue();
    if (name.empty()) c.out.error("catalogue.name", where + " has no name");
    for (const std::string* text : {&name, &introduce}) {
        if (badEscapeAt(*text) != std::string::npos) {
            c.out.error("text.escape", where + ": a backslash that is not one of the escapes \\' \\\" \\n \\’");
        }
    }
    // The instruction page shows the first paragraph as the preparation and the lines of the last as the steps.
    auto paragraphs = splitAll(filterSpecialText(introduce), "\n\n");
    if (paragraphs.size() != 2 || paragraphs[0].empty() || paragraphs[1].empty()) {
        c.out.error("catalogue.introduce", where +
                                               ": the introduction holds exactly two paragraphs, the "
                                               "preparation and then the steps, one a line");
    }
    if (const auto* tips = entry["tips"].asArray()) {
        for (const auto& tip : *tips) {
            const auto* text = tip["text"].asString();
            if (!tip["type"].isInteger() || !text || text->empty()) {
                c.out.error("catalogue.field-type", where + ": every tip is {\"type\": integer, \"text\": text}");
            } else if (badEscapeAt(*text) != std::string::npos) {
                c.out.error("text.escape", where + ": a tip holds a backslash that is no escape");
            }
        }
        if (file == "en" && (tips->size() < 2 || tips->size() > 4)) {
            c.out.warning("catalogue.tips", where + " has " + std::to_string(tips->size()) + " tips; give 2 to 4");
        }
    } else {
        fieldType("tips", false, "an array");
    }
    if (const auto* unit = entry["unit"].asString(); unit && !unit->empty() && *unit != "s") {
        c.out.warning("catalogue.unit", where + ": unit is \"s\" (timed) or \"\" (repetitions)");
    }

    // Equipment and tags are compared as texts by the generator and the library: numbers never match.
    auto tagList = [&](const Value& value, const std::string& key, bool (*inRange)(int)) {
        auto list = textArray(value);
        if (!list) {
            c.out.error("catalogue.tag-type", where + ": \"" + key + "\" must be an array of texts, not numbers");
            return std::vector<std::string>{};
        }
        for (const auto& v : *list) {
            if (!isDecimalText(v) || (inRange && !inRange(smallNumber(v)))) {
                c.out.error("catalogue.tag-range", where + ": \"" + key + "\" holds \"" + v + "\", out of range");
            }
        }
        return *list;
    };
    auto main = tagList(entry["mainqicai"], "mainqicai", nullptr);
    auto help = tagList(entry["helpqicai"], "helpqicai", nullptr);
    auto all = tagList(entry["qicai"], "qicai", nullptr);
    for (const auto* list : {&main, &help}) {
        for (const auto& v : *list) {
            if (std::find(all.begin(), all.end(), v) == all.end()) {
                c.out.error("catalogue.qicai", where + ": every main and helper equipment id is also in \"qicai\"");
            }
        }
    }
    const Value& custom = entry["customfields"];
    if (!custom.isDict()) {
        c.out.error("catalogue.field-type", where + ": \"customfields\" must be an object");
        return;
    }
    if (custom["muscle_tag"].asArray() && custom["muscle_tag"].asArray()->empty() && file == "en") {
        c.out.warning("catalogue.tag-range", where + " has no muscle tag");
    }
    tagList(custom["muscle_tag"], "muscle_tag", isMuscleTag);
    tagList(custom["muscle_major"], "muscle_major", isMajorMuscle);
    tagList(custom["muscle_minor"], "muscle_minor", isMinorMuscle);
    if (tagList(custom["work_part"], "work_part", isWorkPart).empty() && file == "en") {
        c.out.error("catalogue.tag-range", where + " has no body part (work_part)");
    }
    for (const char* key : {"type_tag", "classic", "oneside", "sore_level", "sore_type"}) {
        if (!custom[key].isString())
            c.out.error("catalogue.tag-type", where + ": \"" + std::string(key) + "\" must be a text");
    }
    if (const auto* type = custom["type_tag"].asString()) {
        if (!type->empty() && (!isDecimalText(*type) || !isTypeTag(smallNumber(*type)))) {
            c.out.error("catalogue.tag-range",
                        where + ": type_tag \"" + *type + "\" is no movement type (1–48, not 27)");
        }
    }
    if (!custom["move_popular"].isInteger()) {
        c.out.error("catalogue.tag-type", where + ": \"move_popular\" must be an integer");
    }
}

void ContentValidator::checkForcedIds(Context& c) {
    auto require = [&](const std::vector<int64_t>& ids, const std::string& what, bool must) {
        for (int64_t id : ids) {
            if (c.idsEverywhere.count(std::to_string(id))) continue;
            std::string message = "exercise " + std::to_string(id) + " (" + what + ") is missing from a catalogue";
            if (must) {
                c.out.error("catalogue.forced-id", message);
            } else {
                c.out.warning("catalogue.recommended-id", message);
            }
        }
    };
    require(highPriorityIds(), "high priority", true);
    require(popularIds(), "popular", true);
    require({kFiveByFiveDeadliftId}, "the five-by-five deadlift", true);
    require(noVideoIds(), "no video", false);
    require(noCoverIds(), "no cover", false);

    std::set<int64_t> popular(popularIds().begin(), popularIds().end());
    for (int64_t id : highPriorityIds()) {
        auto it = c.english.find(std::to_string(id));
        if (it == c.english.end()) continue;
        const Value& e = *it->second;
        auto classic = e["customfields"]["classic"].stringValue();
        if (e["mainqicai"].count() != 0 || (classic != "1" && classic != "2")) {
            c.out.error("catalogue.high-priority", "exercise " + std::to_string(id) +
                                                       " is a high-priority exercise: make it bodyweight and classic");
        }
    }
    for (const auto& [id, e] : c.english) {
        bool marked = (*e)["customfields"]["move_popular"].integerValue() == 1;
        bool listed = popular.count(Value(id).integerValue()) > 0;
        if (listed && !marked) c.out.error("catalogue.popular", "exercise " + id + " is popular: set move_popular 1");
        if (!listed && marked) {
            c.out.warning("catalogue.popular", "exercise " + id + " has move_popular 1 but is not in the popular list");
        }
    }
}

void ContentValidator::checkTranslations(Context& c) {
    for (const auto& language : languages()) {
        if (language.id == 1) continue;
        auto it = c.package.catalogues.find(language.actionFile);
        if (it == c.package.catalogues.end()) continue;
        size_t names = 0, instructions = 0;
        for (const auto& entry : it->second) {
            auto english = c.english.find(idOf(entry));
            if (english == c.english.end()) continue;
            if (entry["name"] == (*english->second)["name"]) ++names;
            if (entry["introduce"] == (*english->second)["introduce"]) ++instructions;
        }
        if (names) {
            c.out.warning("catalogue.untranslated", language.actionFile + ": " + std::to_string(names) + " of " +
                                                        std::to_string(it->second.size()) +
                                                        " names are the English ones");
        }
        if (showsOwnInstructions(language) && instructions) {
            c.out.warning("catalogue.untranslated", language.actionFile + ": " + std::to_string(instructions) + " of " +
                                                        std::to_string(it->second.size()) +
                                                        " instructions are the English ones");
        }
    }
}

}  // namespace veskcontent
