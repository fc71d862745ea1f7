/*
 * Draws a new exercise list for a workout at random from the catalogue. reGenerateWorkout gathers
 * the inputs in a Context, and getResultWithWorkoutId walks the workout's search terms in order,
 * asking getResultWithTerm for one exercise per term. The candidates come from
 * actionPoolWithSearchTerm, which matches tags in two passes and filters by the chosen equipment;
 * an empty pool falls back to the base list. The list grows while it is drawn, and each term sees
 * what was already taken. A finished list that equals the current one or repeats a catalogue entry
 * is drawn again, a limited number of times.
 */
#include "app/plans/VeskWorkoutGenerateManager.h"

#include <algorithm>
#include <set>

#include "app/data/VeskDataManager.h"
#include "app/plans/VeskRegenerateDataModel.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/SafeAt.h"

namespace {

// At most this many further draws in each retry loop.
constexpr int kMoreDraws = 10;

// The text values of a list; values of other kinds never match a tag.
std::vector<std::string> textList(const platform::Array& values) {
    std::vector<std::string> out;
    for (const auto& v : values) {
        if (const auto* s = v.asString()) out.push_back(*s);
    }
    return out;
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// False when either list is empty, so a term without tags matches nothing through this test.
bool anyShared(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::any_of(a.begin(), a.end(), [&](const std::string& v) { return contains(b, v); });
}

// True for an empty first list, which is why passesEquipmentRule tests for emptiness separately.
// Order and duplicates do not matter.
bool subsetOf(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::all_of(a.begin(), a.end(), [&](const std::string& v) { return contains(b, v); });
}

std::vector<std::string> muscleTags(const VeskActionDetailModel& e) {
    return e.customfields ? textList(e.customfields->muscle_tag) : std::vector<std::string>{};
}

std::vector<std::string> workParts(const VeskActionDetailModel& e) {
    return e.customfields ? textList(e.customfields->work_part) : std::vector<std::string>{};
}

// The 0 given without custom fields is a value getClassicActionsWith never keeps, so such entries
// cannot be drawn from the catalogue.
int64_t classicOf(const VeskActionDetailModel& e) {
    return e.customfields ? platform::Value(e.customfields->classic).integerValue() : 0;
}

// This one term is treated differently in both passes: the first skips its muscle tags and goes by
// type_tag, and the second uses the muscle tags in place of work_part.
bool isTypeTermAt(const VeskSearchTerm& term, int64_t workoutId) { return workoutId == 109 && term.index == 4; }

// Helpers are needed only when the list is not empty and is not exactly one of the two free helpers.
bool helpersAllowed(const VeskActionDetailModel& e, const std::vector<std::string>& help) {
    // The exemption covers a single helper only: {"35"} passes with nothing chosen, but {"35",
    // "44"} needs both ids in the chosen helpers.
    if (e.helpqicai.empty()) return true;
    if (e.helpqicai.size() == 1 && (e.helpqicai[0] == "35" || e.helpqicai[0] == "44")) return true;
    return subsetOf(e.helpqicai, help);
}

// Ids become text because the equipment lists of the exercises hold strings.
std::vector<std::string> chosenIdsOfType(int64_t itemType) {
    std::vector<std::string> ids;
    for (const auto& item : VeskDataManager::getUserSelectEquipments()) {
        if (item.itemtype == itemType) ids.push_back(std::to_string(item.itemid));
    }
    return ids;
}

}  // namespace

// Collected once per run, so every redraw works from the same equipment and base list. Holding the
// catalogue here also keeps it alive while Drawn::sources and the pools point into it with raw
// pointers.
struct VeskWorkoutGenerateManager::Context {
    int64_t workoutId = 0;
    Entries base;
    std::shared_ptr<const Catalogue> catalogue;
    Equipment equipment;
};

std::shared_ptr<VeskWorkoutGenerateManager> VeskWorkoutGenerateManager::share() {
    static const auto generator = std::make_shared<VeskWorkoutGenerateManager>();
    return generator;
}

VeskPlanGenerator::Entries VeskWorkoutGenerateManager::getDefaultActionListWithWorkoutId(int64_t workoutId,
                                                                                          int64_t equipmentType) {
    return VeskBaseListPlanGenerator::getDefaultActionListWithWorkoutId(workoutId, equipmentType);
}

VeskPlanGenerator::Entries VeskWorkoutGenerateManager::getActionListWithWorkoutId(int64_t workoutId) {
    return VeskBaseListPlanGenerator::getActionListWithWorkoutId(workoutId);
}

VeskWorkoutGenerateManager::Entry VeskWorkoutGenerateManager::getActionDetailModelWithID(const std::string& actionId) {
    return VeskDataManager::sharedInstance().getEnActionDetailModelWithID(actionId);
}

// Item type 1 is compared with an exercise's mainqicai and type 2 with its helpqicai.
std::vector<std::string> VeskWorkoutGenerateManager::getUserMainEquipments() { return chosenIdsOfType(1); }
std::vector<std::string> VeskWorkoutGenerateManager::getUserHelpEquipments() { return chosenIdsOfType(2); }

VeskPlanGenerator::Entries VeskWorkoutGenerateManager::reGenerateWorkout(int64_t workoutId) {
    Context context;
    context.workoutId = workoutId;
    context.base = VeskBaseListPlanGenerator::baseList(workoutId);
    // These two workouts are never drawn; their base list is the result.
    if (workoutId == 112 || workoutId == 113) return context.base;
    context.catalogue = VeskDataManager::sharedInstance().detailExercises_en();
    context.equipment = {getUserMainEquipments(), getUserHelpEquipments()};

    Drawn drawn = getResultWithWorkoutId(context);
    const Entries current = getActionListWithWorkoutId(workoutId);
    // The first loop redraws while the list matches the current one, the second while a catalogue
    // entry occurs twice. With 10 further draws each, a run makes at most 1 + 10 + 10 = 21 draws,
    // and when a limit is reached the last draw is kept as it is.
    for (int i = 0; i < kMoreDraws && compareArr1(current, drawn.entries); ++i) drawn = getResultWithWorkoutId(context);
    for (int i = 0; i < kMoreDraws && hasRepeat(drawn); ++i) drawn = getResultWithWorkoutId(context);
    return drawn.entries;
}

// Keeps entries and sources parallel: position k of sources is the catalogue entry that position k
// of entries was copied from, or null if it came from the base list. Any change to one must be
// made to the other.
VeskWorkoutGenerateManager::Drawn VeskWorkoutGenerateManager::getResultWithWorkoutId(const Context& context) const {
    VeskRegenerateDataModel model;
    model.setWorkoutId(context.workoutId);
    Drawn result;
    const auto& terms = model.termListOrEmpty();
    for (size_t i = 0; i < terms.size(); ++i) {
        auto b = getResultWithTerm(context, terms[i], i, result.entries);
        if (!b) {
            // Only damaged content gets here: the term found nothing and the base list ends before i.
            platform::Log::error("VeskWorkoutGenerateManager: plan " + std::to_string(context.workoutId) +
                                 " has no exercise for position " + std::to_string(i) + "; left out");
            continue;
        }
        // A repeat is possible because the second pass and the base list ignore what is already
        // taken. The new exercise still goes to the end, and the earlier position c is redrawn
        // with the current term, up to 10 draws in all. With IDs [5, 8] and a new 5, c is 0; if
        // the redraw gives 9, the list becomes [9, 8, 5].
        if (getAction(*b->first, result.entries)) {
            const size_t c = getIndex(*b->first, result.entries);
            auto d = getResultWithTerm(context, terms[i], c, result.entries);
            for (int draws = 1; draws < kMoreDraws && d && getAction(*d->first, result.entries); ++draws)
                d = getResultWithTerm(context, terms[i], c, result.entries);
            // If the redraw finds nothing, position c keeps its exercise and the repeat remains in
            // the list.
            if (d) {
                result.entries[c] = std::move(d->first);
                result.sources[c] = d->second;
            }
        }
        result.entries.push_back(std::move(b->first));
        result.sources.push_back(b->second);
    }
    return result;
}

// Gives a copy of the exercise together with the catalogue entry behind it. The index is used only
// for the fallback in the base list, not for the draw.
std::optional<std::pair<VeskWorkoutGenerateManager::Entry, const VeskActionDetailModel*>>
VeskWorkoutGenerateManager::getResultWithTerm(const Context& context, const VeskSearchTerm& term, size_t index,
                                              const Entries& resultList) const {
    // Stands in for a missing catalogue, so the pool is empty and the base list answers instead.
    static const Catalogue kNone;
    const Pool pool = actionPoolWithSearchTerm(context.catalogue ? *context.catalogue : kNone, term, context.workoutId,
                                               resultList, context.equipment);
    if (!pool.entries.empty()) {
        // The emptiness test above keeps the divisor from being zero. With five candidates, a
        // random 17 picks index 2.
        const auto* picked = pool.entries[platform::Random::random32() % pool.entries.size()];
        return std::make_pair(picked->copy(), picked);
    }
    // Both an index past the end and a null entry in the base list lead to nullopt, on which the
    // caller skips the term. The null source marks the entry as not drawn from the catalogue.
    if (const auto* fallback = platform::safeAt(context.base, index); fallback && *fallback)
        return std::make_pair((*fallback)->copy(), nullptr);
    return std::nullopt;
}

// Compares the addresses of catalogue entries, since the drawn entries are separate copies. Base
// list entries have a null source and never count as a repeat.
bool VeskWorkoutGenerateManager::hasRepeat(const Drawn& drawn) {
    std::set<const VeskActionDetailModel*> seen;
    for (const auto* source : drawn.sources) {
        if (source && !seen.insert(source).second) return true;
    }
    return false;
}

// True when drawn starts with the same IDs in the same order as current; extra entries in drawn
// are ignored. Current [3, 7] matches drawn [3, 7, 9] but not [7, 3]. A null on either side counts
// as a difference, and an empty current matches any list.
bool VeskWorkoutGenerateManager::compareArr1(const Entries& current, const Entries& drawn) {
    for (size_t i = 0; i < current.size(); ++i) {
        const auto* now = platform::safeAt(drawn, i);
        if (!now || !*now || !current[i] || (*now)->ID != current[i]->ID) return false;
    }
    return true;
}

// Goes by ID rather than pointer, because the lists hold copies of the catalogue entries.
bool VeskWorkoutGenerateManager::getAction(const VeskActionDetailModel& entry, const Entries& list) {
    return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e && e->ID == entry.ID; });
}

// The 0 for "not found" looks the same as a match at the front, so call this only after getAction
// has returned true.
size_t VeskWorkoutGenerateManager::getIndex(const VeskActionDetailModel& entry, const Entries& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] && list[i]->ID == entry.ID) return i;
    }
    return 0;
}

// Null entries are left out, so positions in the result can differ from those in the list.
std::vector<std::string> VeskWorkoutGenerateManager::getIdsFrom(const Entries& list) {
    std::vector<std::string> ids;
    for (const auto& e : list) {
        if (e) ids.push_back(std::to_string(e->ID));
    }
    return ids;
}

// ---- The rules

bool VeskWorkoutGenerateManager::matchesFirstPass(const VeskActionDetailModel& entry, const VeskSearchTerm& term,
                                                  int64_t workoutId) {
    // When muscle tags apply, they decide alone and type_tag is not consulted. With needEqual the
    // two lists must hold the same tags in any order: {a, b} matches {b, a}, but neither {a} nor
    // {a, b, c}.
    if (!term.muscle_tag.empty() && !isTypeTermAt(term, workoutId)) {
        const auto tags = muscleTags(entry);
        if (!term.needEqual) return anyShared(term.muscle_tag, tags);
        return tags.size() == term.muscle_tag.size() && subsetOf(term.muscle_tag, tags) && subsetOf(tags, term.muscle_tag);
    }
    return !term.type_tag.empty() && entry.customfields && contains(term.type_tag, entry.customfields->type_tag);
}

bool VeskWorkoutGenerateManager::matchesSecondPass(const VeskActionDetailModel& entry, const VeskSearchTerm& term,
                                                   int64_t workoutId) {
    // A looser match than the first pass: one shared work part is enough, or one shared muscle tag
    // for the special term.
    if (isTypeTermAt(term, workoutId)) return anyShared(term.muscle_tag, muscleTags(entry));
    return anyShared(term.work_part, workParts(entry));
}

// The test on mainqicai keeps out exercises without main equipment, which subsetOf would accept.
// They belong to passesBodyweightRule, so no exercise passes both rules.
bool VeskWorkoutGenerateManager::passesEquipmentRule(const VeskActionDetailModel& entry, const Equipment& equipment) {
    return !equipment.main.empty() && !entry.mainqicai.empty() && subsetOf(entry.mainqicai, equipment.main) &&
           helpersAllowed(entry, equipment.help);
}

bool VeskWorkoutGenerateManager::passesBodyweightRule(const VeskActionDetailModel& entry, const Equipment& equipment) {
    // The entries are English ones, so their own main equipment is what isSelfWeight reads.
    return entry.mainqicai.empty() && helpersAllowed(entry, equipment.help);
}

// Prefers classic value 1 and takes 2 only if no entry has 1; other values are dropped. Values 2,
// 1, 0, 1 yield the two entries with 1.
VeskWorkoutGenerateManager::Candidates VeskWorkoutGenerateManager::getClassicActionsWith(const Candidates& entries) {
    for (int64_t wanted : {1, 2}) {
        Candidates out;
        for (const auto* e : entries) {
            if (classicOf(*e) == wanted) out.push_back(e);
        }
        if (!out.empty()) return out;
    }
    return {};
}

// Equipment outranks the classic value: bodyweight exercises are used only when no equipment
// exercise has classic 1 or 2. An equipment exercise with 2 therefore wins over a bodyweight one
// with 1.
VeskWorkoutGenerateManager::Candidates VeskWorkoutGenerateManager::filterActions(const Candidates& candidates,
                                                                                 const Equipment& equipment) {
    Candidates kept, bodyweight;
    for (const auto* e : candidates) {
        if (passesEquipmentRule(*e, equipment)) kept.push_back(e);
        if (passesBodyweightRule(*e, equipment)) bodyweight.push_back(e);
    }
    if (auto classic = getClassicActionsWith(kept); !classic.empty()) return classic;
    return getClassicActionsWith(bodyweight);
}

VeskWorkoutGenerateManager::Pool VeskWorkoutGenerateManager::actionPoolWithSearchTerm(
    const Catalogue& catalogue, const VeskSearchTerm& term, int64_t workoutId, const Entries& actionsAlreadyUsed,
    const Equipment& equipment) {
    Pool pool;
    Candidates matches;
    for (const auto& e : catalogue) {
        // Only this pass leaves out exercises already in the list. The pointers stay owned by the
        // catalogue.
        if (e && !getAction(*e, actionsAlreadyUsed) && matchesFirstPass(*e, term, workoutId)) matches.push_back(e.get());
    }
    pool.entries = filterActions(matches, equipment);
    pool.pass = 1;
    // The second pass also runs when the first found matches but the equipment or classic filter
    // removed them all. It may offer exercises already used, which getResultWithWorkoutId then
    // handles.
    if (pool.entries.empty()) {
        matches.clear();
        for (const auto& e : catalogue) {
            if (e && matchesSecondPass(*e, term, workoutId)) matches.push_back(e.get());
        }
        pool.entries = filterActions(matches, equipment);
        // Pass 0 means that neither pass left a candidate.
        pool.pass = pool.entries.empty() ? 0 : 2;
    }
    // Keeps the first entry for each ID, so an exercise listed twice in the catalogue does not get
    // a double chance in the draw.
    std::set<int64_t> seen;
    std::erase_if(pool.entries, [&](const VeskActionDetailModel* e) { return !seen.insert(e->ID).second; });
    return pool;
}
