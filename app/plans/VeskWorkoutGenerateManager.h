#pragma once
// VeskWorkoutGenerateManager: draws a new exercise list for a built-in plan. For each of the plan's search
// terms it draws at random among the English catalogue's classic exercises that match the term and that the
// user's equipment allows, avoids repeating an exercise within the list and avoids handing back the list the
// plan already has. The five-by-five plans (112, 113) keep their base list.
//
// It keeps nothing between calls: terms, equipment, catalogue and plans are read afresh each time, and it
// writes nothing, so it may run on any thread. The rules (matching, the equipment filter and the classic
// rule) are also open as pure functions over a catalogue and an equipment choice, which the content tool uses
// to check the packaged exercises.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/VeskPlanGenerator.h"
#include "app/plans/VeskSearchTerm.h"

class VeskWorkoutGenerateManager final : public VeskPlanGenerator {
public:
    using Entry = std::shared_ptr<VeskActionDetailModel>;
    using Catalogue = std::vector<std::shared_ptr<const VeskActionDetailModel>>;
    using Candidates = std::vector<const VeskActionDetailModel*>;

    // The equipment the filter asks of: the ids (as text) of the chosen main items (item type 1) and of the
    // chosen helper items (item type 2).
    struct Equipment {
        std::vector<std::string> main;
        std::vector<std::string> help;
    };
    // A candidate pool and the pass that gave it: 1 or 2, 0 when both were empty.
    struct Pool {
        Candidates entries;
        int pass = 0;
    };

    static std::shared_ptr<VeskWorkoutGenerateManager> share();

    // One English catalogue entry per position, in plan order.
    Entries reGenerateWorkout(int64_t workoutId) override;

    // The plan file's list of an equipment type (1–3), the stored plan's list and one English entry.
    static Entries getDefaultActionListWithWorkoutId(int64_t workoutId, int64_t equipmentType);
    static Entries getActionListWithWorkoutId(int64_t workoutId);
    static Entry getActionDetailModelWithID(const std::string& actionId);

    // The user's main and helper equipment ids.
    static std::vector<std::string> getUserMainEquipments();
    static std::vector<std::string> getUserHelpEquipments();

    // True when the new list holds, at every position of the current one, an entry of the same ID (an empty
    // current list always counts as unchanged).
    static bool compareArr1(const Entries& current, const Entries& drawn);
    static bool getAction(const VeskActionDetailModel& entry, const Entries& list);
    // The first position of an entry with the same ID, 0 when there is none.
    static size_t getIndex(const VeskActionDetailModel& entry, const Entries& list);
    static std::vector<std::string> getIdsFrom(const Entries& list);

    // ---- The rules, over a given catalogue and equipment
    // First pass: the muscle rule (the same set with needEqual, else one shared tag), else the type rule; plan
    // 109's term 4 goes by its type tag. Second pass: one shared body part; for 109's term 4 one shared muscle.
    static bool matchesFirstPass(const VeskActionDetailModel& entry, const VeskSearchTerm& term, int64_t workoutId);
    static bool matchesSecondPass(const VeskActionDetailModel& entry, const VeskSearchTerm& term, int64_t workoutId);
    // The equipment rule: main equipment all chosen (and some chosen), helpers none, only 35 or 44, or all
    // chosen.
    static bool passesEquipmentRule(const VeskActionDetailModel& entry, const Equipment& equipment);
    // The bodyweight fallback's rule: no main equipment and helpers as above.
    static bool passesBodyweightRule(const VeskActionDetailModel& entry, const Equipment& equipment);
    // The classic 1 entries, else the classic 2 ones (possibly none).
    static Candidates getClassicActionsWith(const Candidates& entries);
    // The equipment rule with the classic rule, else the bodyweight fallback with the classic rule.
    static Candidates filterActions(const Candidates& candidates, const Equipment& equipment);
    // The first pass over the catalogue without the entries already used, filtered; when that is empty the
    // second pass over all of it, filtered; without repeats, in catalogue order.
    static Pool actionPoolWithSearchTerm(const Catalogue& catalogue, const VeskSearchTerm& term, int64_t workoutId,
                                         const Entries& actionsAlreadyUsed, const Equipment& equipment);

private:
    struct Drawn {
        Entries entries;
        // The catalogue entry each position was picked from; null for a copy of a base-list entry.
        std::vector<const VeskActionDetailModel*> sources;
    };
    struct Context;

    Drawn getResultWithWorkoutId(const Context& context) const;
    std::optional<std::pair<Entry, const VeskActionDetailModel*>> getResultWithTerm(const Context& context,
                                                                                   const VeskSearchTerm& term,
                                                                                   size_t index,
                                                                                   const Entries& resultList) const;
    static bool hasRepeat(const Drawn& drawn);
};
