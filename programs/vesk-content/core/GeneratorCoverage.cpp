#include "programs/vesk-content/core/GeneratorCoverage.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace veskcontent {
namespace {

using platform::Value;

// The generator compares every tag and id as text; values of other kinds never match.
std::vector<std::string> textList(const Value& value) {
    std::vector<std::string> out;
    if (const auto* array = value.asArray()) {
        for (const auto& v : *array) {
            if (const auto* s = v.asString()) out.push_back(*s);
        }
    }
    return out;
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool anyShared(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::any_of(a.begin(), a.end(), [&](const std::string& v) { return contains(b, v); });
}

bool sameSet(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    return std::all_of(a.begin(), a.end(), [&](const std::string& v) { return contains(b, v); }) &&
           std::all_of(b.begin(), b.end(), [&](const std::string& v) { return contains(a, v); });
}

bool subsetOf(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::all_of(a.begin(), a.end(), [&](const std::string& v) { return contains(b, v); });
}

struct Entry {
    std::string id;
    std::vector<std::string> main, help, muscleTag, workPart;
    std::string typeTag;
    int64_t classic = 0;
};

Entry entryOf(const Value& v) {
    Entry e;
    e.id = v["id"].stringValue();
    e.main = textList(v["mainqicai"]);
    e.help = textList(v["helpqicai"]);
    const Value& custom = v["customfields"];
    e.muscleTag = textList(custom["muscle_tag"]);
    e.workPart = textList(custom["work_part"]);
    if (const auto* s = custom["type_tag"].asString()) e.typeTag = *s;
    if (const auto* s = custom["classic"].asString()) e.classic = Value(*s).integerValue();
    return e;
}

bool helpAllowed(const Entry& e, const EquipmentSituation& s) {
    if (e.help.empty()) return true;
    if (e.help.size() == 1 && isFreeHelper(e.help[0])) return true;
    return subsetOf(e.help, s.help);
}

std::vector<const Entry*> classicRule(const std::vector<const Entry*>& list) {
    for (int64_t wanted : {1, 2}) {
        std::vector<const Entry*> out;
        for (const Entry* e : list) {
            if (e->classic == wanted) out.push_back(e);
        }
        if (!out.empty()) return out;
    }
    return {};
}

std::vector<const Entry*> filter(const std::vector<const Entry*>& candidates, const EquipmentSituation& s) {
    if (!s.main.empty()) {
        std::vector<const Entry*> kept;
        for (const Entry* e : candidates) {
            if (!e->main.empty() && subsetOf(e->main, s.main) && helpAllowed(*e, s)) kept.push_back(e);
        }
        auto classic = classicRule(kept);
        if (!classic.empty()) return classic;
    }
    std::vector<const Entry*> bodyweight;
    for (const Entry* e : candidates) {
        if (e->main.empty() && helpAllowed(*e, s)) bodyweight.push_back(e);
    }
    return classicRule(bodyweight);
}

bool firstPassMatch(const Entry& e, const BuiltInPlan& plan, size_t index) {
    const SearchTerm& t = plan.terms[index];
    bool byType = plan.id == 109 && index == 4;
    if (!t.muscleTags.empty() && !byType) {
        return t.needEqual ? sameSet(t.muscleTags, e.muscleTag) : anyShared(t.muscleTags, e.muscleTag);
    }
    return !t.typeTags.empty() && contains(t.typeTags, e.typeTag);
}

bool secondPassMatch(const Entry& e, const BuiltInPlan& plan, size_t index) {
    const SearchTerm& t = plan.terms[index];
    if (plan.id == 109 && index == 4) return anyShared(t.muscleTags, e.muscleTag);
    return anyShared(t.bodyParts, e.workPart);
}

std::vector<std::string> itemsOfType(const ContentPackage& package, const std::vector<std::string>& ids, int64_t type) {
    std::map<std::string, int64_t> types;
    if (const auto* items = package.equipments.asArray()) {
        for (const auto& item : *items) types[item["itemid"].stringValue()] = item["itemtype"].integerValue();
    }
    std::vector<std::string> out;
    for (const auto& id : ids) {
        auto it = types.find(id);
        if (it != types.end() && it->second == type) out.push_back(id);
    }
    return out;
}

}  // namespace

std::vector<EquipmentSituation> GeneratorCoverage::situations(const ContentPackage& package) {
    return {
        {"none", 1, {}, {}},
        {"basic", 2, itemsOfType(package, basicEquipment(), 1), itemsOfType(package, basicEquipment(), 2)},
        {"full", 3, itemsOfType(package, fullEquipment(), 1), itemsOfType(package, fullEquipment(), 2)},
    };
}

bool GeneratorCoverage::allows(const Value& entry, const EquipmentSituation& situation) {
    Entry e = entryOf(entry);
    if (!helpAllowed(e, situation)) return false;
    return e.main.empty() || (!situation.main.empty() && subsetOf(e.main, situation.main));
}

bool GeneratorCoverage::matches(const Value& entry, const BuiltInPlan& plan, size_t termIndex) {
    Entry e = entryOf(entry);
    return firstPassMatch(e, plan, termIndex) || secondPassMatch(e, plan, termIndex);
}

std::vector<TermCoverage> GeneratorCoverage::compute(const ContentPackage& package,
                                                     const std::vector<EquipmentSituation>& situations) {
    std::vector<Entry> entries;
    auto en = package.catalogues.find("en");
    if (en != package.catalogues.end()) {
        for (const auto& v : en->second) entries.push_back(entryOf(v));
    }
    std::vector<TermCoverage> rows;
    for (const auto& plan : builtInPlans()) {
        for (size_t i = 0; i < plan.terms.size(); ++i) {
            std::vector<const Entry*> first, second;
            for (const auto& e : entries) {
                if (firstPassMatch(e, plan, i)) first.push_back(&e);
                if (secondPassMatch(e, plan, i)) second.push_back(&e);
            }
            for (const auto& s : situations) {
                TermCoverage row{plan.id, i, &s, 0, {}};
                auto pool = filter(first, s);
                row.pass = 1;
                if (pool.empty()) {
                    pool = filter(second, s);
                    row.pass = pool.empty() ? 0 : 2;
                }
                std::set<std::string> seen;
                for (const Entry* e : pool) {
                    if (seen.insert(e->id).second) row.candidates.push_back(e->id);
                }
                rows.push_back(std::move(row));
            }
        }
    }
    return rows;
}

std::string GeneratorCoverage::table(const std::vector<TermCoverage>& rows,
                                     const std::vector<EquipmentSituation>& situations) {
    std::ostringstream out;
    out << "plan term";
    for (const auto& s : situations) out << "  " << s.name;
    out << "   (candidates; * = second pass, ! = falls back to the plan file)\n";
    for (size_t i = 0; i < rows.size(); i += situations.size()) {
        out << rows[i].planId << "  " << rows[i].termIndex << "   ";
        for (size_t k = 0; k < situations.size() && i + k < rows.size(); ++k) {
            const auto& row = rows[i + k];
            std::string cell = std::to_string(row.candidates.size()) + (row.pass == 2 ? "*" : row.pass == 0 ? "!" : "");
            out << "  " << cell << std::string(cell.size() < 5 ? 5 - cell.size() : 0, ' ');
        }
        out << "\n";
    }
    return out.str();
}

}  // namespace veskcontent
