#include "programs/vesk-content/core/GeneratorCoverage.h"

#include <map>
#include <sstream>

#include "app/data/VeskDataManager.h"
#include "app/plans/VeskRegenerateDataModel.h"
#include "app/plans/VeskWorkoutGenerateManager.h"

namespace veskcontent {
namespace {

using platform::Value;
using Generator = VeskWorkoutGenerateManager;

// A package entry as the app reads it.
std::shared_ptr<const VeskActionDetailModel> modelOf(const Value& entry) {
    auto model = VeskDataManager::getActionDetailModelWithDic(entry);
    return model ? model : std::make_shared<VeskActionDetailModel>();
}

Generator::Equipment equipmentOf(const EquipmentSituation& s) { return {s.main, s.help}; }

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

std::vector<VeskSearchTerm> GeneratorCoverage::terms(const BuiltInPlan& plan) {
    VeskRegenerateDataModel model;
    model.setWorkoutId(plan.id);
    return model.termListOrEmpty();
}

bool GeneratorCoverage::allows(const Value& entry, const EquipmentSituation& situation) {
    auto model = modelOf(entry);
    return Generator::passesEquipmentRule(*model, equipmentOf(situation)) ||
           Generator::passesBodyweightRule(*model, equipmentOf(situation));
}

bool GeneratorCoverage::matches(const Value& entry, const BuiltInPlan& plan, size_t termIndex) {
    auto model = modelOf(entry);
    const auto planTerms = terms(plan);
    if (termIndex >= planTerms.size()) return false;
    return Generator::matchesFirstPass(*model, planTerms[termIndex], plan.id) ||
           Generator::matchesSecondPass(*model, planTerms[termIndex], plan.id);
}

std::vector<TermCoverage> GeneratorCoverage::compute(const ContentPackage& package,
                                                     const std::vector<EquipmentSituation>& situations) {
    Generator::Catalogue catalogue;
    auto en = package.catalogues.find("en");
    if (en != package.catalogues.end()) {
        for (const auto& v : en->second) catalogue.push_back(modelOf(v));
    }
    std::vector<TermCoverage> rows;
    for (const auto& plan : builtInPlans()) {
        const auto planTerms = terms(plan);
        for (size_t i = 0; i < planTerms.size(); ++i) {
            for (const auto& s : situations) {
                auto pool = Generator::actionPoolWithSearchTerm(catalogue, planTerms[i], plan.id, {}, equipmentOf(s));
                TermCoverage row{plan.id, i, &s, pool.pass, {}};
                for (const auto* e : pool.entries) row.candidates.push_back(std::to_string(e->ID));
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
