#pragma once
// How plan regeneration fares with the package's catalogue: for every built-in plan, search term and
// equipment situation (no equipment, the basic set, the full set), the candidates the generator's pool would
// draw from, found by the app's own terms and generator rules (its two passes, equipment filter and classic
// rule) over the package's English catalogue. A term with no
// candidate falls back to the plan file's exercise at that position; one with a single candidate cannot give a
// different plan when the user asks for a new one.
#include <string>
#include <vector>

#include "app/plans/VeskSearchTerm.h"
#include "programs/vesk-content/core/ContentConstants.h"
#include "programs/vesk-content/core/ContentPackage.h"

namespace veskcontent {

struct EquipmentSituation {
    std::string name;               // "none", "basic", "full"
    int equipmentType;              // 1, 2, 3
    std::vector<std::string> main;  // M: the situation's ids of item type 1
    std::vector<std::string> help;  // A: its ids of item type 2
};

struct TermCoverage {
    int64_t planId;
    size_t termIndex;
    const EquipmentSituation* situation;
    int pass;  // 1 or 2: the pass that gave the pool; 0 when both were empty
    std::vector<std::string> candidates;
};

class GeneratorCoverage {
public:
    // The app's search terms of a plan (none for the five-by-five plans).
    static std::vector<VeskSearchTerm> terms(const BuiltInPlan& plan);
    // The three situations, with the item types of the package's equipment list.
    static std::vector<EquipmentSituation> situations(const ContentPackage& package);
    // One row per plan, term and situation, in plan, term and situation order.
    static std::vector<TermCoverage> compute(const ContentPackage& package,
                                             const std::vector<EquipmentSituation>& situations);
    // Whether an English catalogue entry passes the equipment rule of a situation, classic aside: the
    // generator's filter for its main-equipment candidates or for its bodyweight fallback.
    static bool allows(const platform::Value& entry, const EquipmentSituation& situation);
    // Whether an entry matches a term by either pass, equipment and classic aside.
    static bool matches(const platform::Value& entry, const BuiltInPlan& plan, size_t termIndex);
    // The matrix as text: one line per plan and term with the candidate counts of each situation.
    static std::string table(const std::vector<TermCoverage>& rows, const std::vector<EquipmentSituation>& situations);
};

}  // namespace veskcontent
