#include <algorithm>
#include <optional>
#include <string>

#include "app/Tool/VeskDate.h"
#include "app/Train/Finish/VeskWorkoutUpdateModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"

namespace {

using Entries = VeskWorkoutUpdateModel::Entries;
using Entry = std::shared_ptr<VeskActionModel>;
using Change = VeskWorkoutChangedViewModel;
using Type = VeskWorkoutChangedType;

bool isSameKey(const VeskActionModel& a, const VeskActionModel& b) { return VeskWorkoutUpdateModel::isSameKey(a, b); }

bool hasKey(const VeskActionModel& e, int64_t actionId, int64_t originalIndex) {
    return e.actionId == actionId && e.originalIndex == originalIndex;
}

// The plan entry at e's place that the workout entry j was put in for; the plan's positions are its places.
bool isReplacedBy(const VeskActionModel& e, const VeskActionModel& j) {
    return e.actionId == j.replacedActionId && e.orderIndex == j.replaceOriginalIndex;
}

template <class Pred>
std::optional<size_t> firstWhere(const Entries& list, Pred pred) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (pred(*list[i])) return i;
    }
    return std::nullopt;
}

std::optional<size_t> firstWithKey(const Entries& list, const VeskActionModel& of) {
    return firstWhere(list, [&](const VeskActionModel& e) { return isSameKey(e, of); });
}

bool anyWithKey(const Entries& list, const VeskActionModel& of) { return firstWithKey(list, of).has_value(); }

// Where the entry stands: the very object when the list holds it, else the first entry of equal value. The
// same exercise done twice can leave two entries of equal value in the list, and only the object itself
// tells which of them a change names.
std::optional<size_t> positionOf(const Entries& list, const Entry& entry) {
    auto at = firstWhere(list, [&](const VeskActionModel& e) { return platform::same(e, *entry); });
    return at ? at : firstWhere(list, [&](const VeskActionModel& e) { return e.isEqual(*entry); });
}

bool holds(const Entries& list, const Entry& entry) {
    return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return platform::same(e, entry); });
}

void removeAt(Entries& list, std::optional<size_t> at) {
    if (at) list.erase(list.begin() + static_cast<std::ptrdiff_t>(*at));
}

// At the place, or at the end when there is none or it lies past the end.
void insertAt(Entries& list, std::optional<size_t> place, const Entries& items) {
    auto where = place && *place < list.size() ? list.begin() + static_cast<std::ptrdiff_t>(*place) : list.end();
    list.insert(where, items.begin(), items.end());
}

// The entry takes the superset place of the one it stands in for.
void takeSupersetPlace(VeskActionModel& entry, const VeskActionModel& of) {
    entry.setSupersetId(of.supersetId());
    entry.isSupersetHead = of.isSupersetHead;
}

void applyValueChange(Entries& list, const Change& change) {
    if (!change.originalAction || !change.action) return;
    auto at = positionOf(list, change.originalAction);
    if (!at) return;
    takeSupersetPlace(*change.action, *change.originalAction);
    list[*at] = change.action;
}

void applyReplacement(Entries& list, const Change& change) {
    if (!change.action) return;
    const auto& action = *change.action;
    auto at = firstWhere(list, [&](const VeskActionModel& e) {
        return hasKey(e, action.replacedActionId, action.replaceOriginalIndex);
    });
    if (!at) return;
    takeSupersetPlace(*change.action, *list[*at]);
    list[*at] = change.action;
}

// The list in the order of `order`: each entry found for an entry of the order once, a superset whole at the
// place of its first member found, and what no entry of the order found at the end, in list order. The
// workout's order finds entries by key or by the plan entry a replacing entry stands in for; the plan's
// order finds them by key or as the plan entry a replacing entry of the list stands in for.
Entries reordered(const Entries& list, const Entries& order, bool byWorkout) {
    Entries out;
    for (const auto& item : order) {
        auto at = firstWhere(list, [&](const VeskActionModel& e) {
            if (isSameKey(e, *item)) return true;
            return byWorkout ? hasKey(e, item->replacedActionId, item->replaceOriginalIndex)
                             : hasKey(*item, e.replacedActionId, e.replaceOriginalIndex);
        });
        if (!at || holds(out, list[*at])) continue;
        const Entry& found = list[*at];
        if (!found->inSuperset) {
            out.push_back(found);
            continue;
        }
        for (const auto& e : list) {
            if (e->supersetId() == found->supersetId()) out.push_back(e);
        }
    }
    for (const auto& e : list) {
        if (!holds(out, e)) out.push_back(e);
    }
    return out;
}

bool applySupersetCreation(Entries& list, const Change& change) {
    if (!change.supersetActions) return false;
    const Entries& members = *change.supersetActions;
    std::optional<size_t> place;
    for (const auto& j : members) {
        place = firstWhere(list, [&](const VeskActionModel& e) { return isSameKey(e, *j) || isReplacedBy(e, *j); });
        if (place) break;
    }
    if (!place) {
        list.insert(list.end(), members.begin(), members.end());
        return true;
    }
    // A plan exercise joined into the superset keeps the plan's sets: a copy of it takes the member's place
    // and stands in for it. An exercise new to the plan enters itself, in place of the plan entry it replaced.
    Entries inserts, takeOuts;
    for (const auto& j : members) {
        if (auto at = firstWithKey(list, *j)) {
            auto joined = list[*at]->copy();
            joined->setSupersetId(j->supersetId());
            joined->inSuperset = j->inSuperset;
            joined->isSupersetHead = j->isSupersetHead;
            joined->isSupersetFoot = j->isSupersetFoot;
            inserts.push_back(joined);
            takeOuts.push_back(joined);
            continue;
        }
        inserts.push_back(j);
        auto replaced = firstWhere(list, [&](const VeskActionModel& e) { return isReplacedBy(e, *j); });
        if (replaced) takeOuts.push_back(list[*replaced]);
    }
    for (const auto& x : takeOuts) {
        removeAt(list, firstWhere(list, [&](const VeskActionModel& r) {
                     return isSameKey(r, *x) && (!r.inSuperset || r.supersetId() == x->supersetId());
                 }));
    }
    insertAt(list, place, inserts);
    return true;
}

bool applySupersetChange(Entries& list, const Entries& singles, const Change& change) {
    if (!change.supersetActions || !change.supersetNewActions) return false;
    const Entries& before = *change.supersetActions;
    const Entries& after = *change.supersetNewActions;
    for (const auto& a : before) a->removeFromSuperset();
    std::optional<size_t> place;
    for (const auto& a : before) {
        if ((place = firstWithKey(list, *a))) break;
    }
    // Plan members done on their own in the workout stay in the plan, out of the superset.
    Entries takeOuts;
    for (const auto& a : before) {
        if (!anyWithKey(singles, *a)) takeOuts.push_back(a);
    }
    for (const auto& b : after) {
        if (anyWithKey(list, *b) && !anyWithKey(takeOuts, *b)) takeOuts.push_back(b);
    }
    for (const auto& x : takeOuts) removeAt(list, firstWithKey(list, *x));
    insertAt(list, place, after);
    return true;
}

// Selected, the plan's members leave the superset and those the workout left out go; not selected, the plan's
// superset is gathered back into one block at the place of its first member.
bool applySupersetRemoval(Entries& list, const Entries& performed, const Change& change) {
    if (!change.supersetActions) return false;
    const Entries& members = *change.supersetActions;
    if (change.isSelected) {
        for (const auto& a : members) {
            if (auto at = firstWithKey(list, *a)) list[*at]->removeFromSuperset();
        }
        for (const auto& a : members) {
            if (!anyWithKey(performed, *a)) removeAt(list, firstWithKey(list, *a));
        }
        return true;
    }
    std::optional<size_t> place;
    for (const auto& a : members) {
        if ((place = firstWithKey(list, *a))) break;
    }
    for (const auto& a : members) removeAt(list, positionOf(list, a));
    insertAt(list, place, members);
    return true;
}

// Each superset's members, in list order, numbered from 0 with the member count.
void numberSupersets(const Entries& list) {
    std::vector<std::string> ids;
    for (const auto& e : list) {
        if (!e->inSuperset) continue;
        std::string id = e->supersetId().value_or("");
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    for (const auto& id : ids) {
        Entries members;
        for (const auto& e : list) {
            if (e->inSuperset && e->supersetId().value_or("") == id) members.push_back(e);
        }
        for (size_t k = 0; k < members.size(); ++k) {
            members[k]->setSupersetInsideIndex(static_cast<int64_t>(k));
            members[k]->setSupersetActionCount(static_cast<int64_t>(members.size()));
        }
    }
}

// What the logger kept on the entries while the workout ran; the sets keep the reps and weights done.
void clearWorkoutState(const Entries& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        VeskActionModel& e = *list[i];
        e.orderIndex = static_cast<int64_t>(i);
        e.isFocus = false;
        e.isOpening = false;
        e.originalIndex = 0;
        e.replacedActionId = 0;
        e.replaceOriginalIndex = 0;
        e.isAddedMemo = false;
        e.memoContentStr = std::string();
        e.memoViewTotalHeight = 0;
        e.memoViewFoldTotalHeight = 0;
        e.memoContentIsMoreThanThreeLines = false;
        e.isExpandMemoContentLab = false;
        e.isEditingMemo = false;
        for (const auto& set : e.roundList) {
            if (!set) continue;
            set->isFinished = false;
            set->isWeightColorChange = false;
            set->isRepsColorChange = false;
            set->rpe.reset();
        }
    }
}

}  // namespace

bool VeskWorkoutUpdateModel::applySelectedChanges(Entries& list) const {
    const Entries planBefore = list;
    const Entries& performed = workout->exercises();
    Entries singles;
    for (const auto& w : performed) {
        if (!w->inSuperset) singles.push_back(w);
    }
    for (const auto& change : viewModels) {
        const Change& c = *change;
        if (c.type == Type::supersetRemoved) {
            if (!applySupersetRemoval(list, performed, c)) return false;
            continue;
        }
        if (c.type == Type::exercisesReorder) {
            list = c.isSelected ? reordered(list, performed, true) : reordered(list, planBefore, false);
            continue;
        }
        if (!c.isSelected) continue;
        switch (c.type) {
            case Type::valueChanged:
                applyValueChange(list, c);
                break;
            case Type::add:
                if (c.action) list.push_back(c.action);
                break;
            case Type::removed:
                if (c.originalAction) removeAt(list, positionOf(list, c.originalAction));
                break;
            case Type::replaced:
                applyReplacement(list, c);
                break;
            case Type::supersetCreated:
                if (!applySupersetCreation(list, c)) return false;
                break;
            case Type::supersetChanged:
                if (!applySupersetChange(list, singles, c)) return false;
                break;
            case Type::exercisesReorder:
            case Type::supersetRemoved:
                break;
        }
    }
    numberSupersets(list);
    return true;
}

void VeskWorkoutUpdateModel::updateWorkout() {
    // With nothing listed there is nothing to write; the plan is never replaced by an absent workout's list.
    if (viewModels.empty()) return;
    size_t selected = static_cast<size_t>(
        std::count_if(viewModels.begin(), viewModels.end(), [](const auto& c) { return c->isSelected; }));
    Entries list;
    if (selected == viewModels.size()) {
        if (!workout) return;
        list = workout->exercises();
    } else {
        if (!originalWorkout || !workout) return;
        list = originalWorkout->exercises();
        if (!applySelectedChanges(list)) return;
    }
    clearWorkoutState(list);
    if (!originalWorkout) return;

    VeskWorkoutModel& plan = *originalWorkout;
    plan.setExercisesAndData(std::move(list));
    plan.editedByUser = true;
    plan.updateTime = plan.orderTime = VeskDate::nowTimeinterval();
    if (!plan.saveToDB()) platform::Log::error("The updated plan " + std::to_string(plan.workoutId) + " was not saved");
    if (plan.isInside()) {
        VeskDataManager::sortInsideWorkouts();
    } else {
        VeskDataManager::sortCustomWorkouts();
    }
    platform::DispatchQueue::main().async(
        [] { platform::NotificationCenter::defaultCenter().post(VeskWorkoutUpdateModel::kWorkoutEdited); });
}
