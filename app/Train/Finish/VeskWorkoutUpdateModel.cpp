/*
 * Compares the stored plan with the performed workout and turns each departure into a change entry
 * on viewModels. Single exercises are paired by exercise and plan place through isSameKey,
 * supersets by their id. makeChangedViewModels first splits both lists into superset members and,
 * for the workout, single exercises, because a superset is reported as a whole. The later passes
 * for additions and removals then skip whatever an earlier or later kind of change already
 * accounts for.
 */
#include "app/Train/Finish/VeskWorkoutUpdateModel.h"

#include <algorithm>
#include <string>

#include "platform/foundation/Object.h"

namespace {

using Entries = VeskWorkoutUpdateModel::Entries;
using Entry = std::shared_ptr<VeskActionModel>;
using Type = VeskWorkoutChangedType;

// A member's superset id; a member always has one.
std::string idOf(const VeskActionModel& e) { return e.supersetId().value_or(""); }

bool anySameKey(const Entries& list, const VeskActionModel& e) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Entry& x) { return VeskWorkoutUpdateModel::isSameKey(*x, e); });
}

// The superset ids of the members, repeats dropped, in order of first appearance.
std::vector<std::string> supersetIds(const Entries& members) {
    // The linear search keeps first-appearance order, which a sorted set would lose; that order
    // becomes the order of the superset rows.
    std::vector<std::string> ids;
    for (const auto& e : members) {
        std::string id = idOf(*e);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

Entries membersWithId(const Entries& members, const std::string& id) {
    Entries out;
    for (const auto& e : members) {
        if (idOf(*e) == id) out.push_back(e);
    }
    return out;
}

bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The same members by exercise, plan place and replaced exercise.
bool isSameSuperset(const Entries& plan, const Entries& performed) {
    // With equal sizes, one direction of matching is enough. Order plays no part: plan members (5,
    // place 0), (7, place 1) performed as 7 then 5 still count as the same superset.
    if (plan.size() != performed.size()) return false;
    return std::all_of(plan.begin(), plan.end(), [&](const Entry& a) {
        return std::any_of(performed.begin(), performed.end(), [&](const Entry& b) {
            return a->actionId == b->actionId && a->originalIndex == b->originalIndex &&
                   a->replacedActionId == b->replacedActionId;
        });
    });
}

}  // namespace

bool VeskWorkoutUpdateModel::isSameKey(const VeskActionModel& a, const VeskActionModel& b) {
    return a.actionId == b.actionId && a.originalIndex == b.originalIndex;
}

bool VeskWorkoutUpdateModel::isSameSets(const VeskActionModel& a, const VeskActionModel& b) {
    if (a.roundList.size() != b.roundList.size()) return false;
    // Sets are compared by position, so the same sets in another order count as different. A set
    // that is null on one side only is a difference too.
    for (size_t i = 0; i < a.roundList.size(); ++i) {
        const auto& x = a.roundList[i];
        const auto& y = b.roundList[i];
        if (platform::same(x, y)) continue;
        if (!x || !y || !x->isEqual(*y)) return false;
    }
    return true;
}

// Call it once per instance, after both workouts are set: it appends without clearing viewModels,
// so a second call would list every change twice.
void VeskWorkoutUpdateModel::makeChangedViewModels() {
    if (!originalWorkout || !workout) return;
    const Entries& plan = originalWorkout->exercises();
    const Entries& performed = workout->exercises();

    Entries planMembers, members, singles;
    for (const auto& p : plan) {
        if (p->inSuperset) planMembers.push_back(p);
    }
    for (const auto& w : performed) (w->inSuperset ? members : singles).push_back(w);
    const auto planIds = supersetIds(planMembers);
    const auto ids = supersetIds(members);

    // Returns its own shared pointer to the new entry, so callers can fill in the fields even
    // after the vector has grown.
    auto append = [&](Type type) {
        viewModels.push_back(std::make_shared<VeskWorkoutChangedViewModel>(type));
        return viewModels.back();
    };

    for (const auto& id : ids) {
        if (!contains(planIds, id)) append(Type::supersetCreated)->supersetActions = membersWithId(members, id);
    }
    // A superset id found on both sides is reported only if its members differ; both member lists
    // go into the change, since applying it needs what to take out and what to put in.
    for (const auto& id : planIds) {
        if (!contains(ids, id)) continue;
        Entries before = membersWithId(planMembers, id);
        Entries after = membersWithId(members, id);
        if (isSameSuperset(before, after)) continue;
        auto change = append(Type::supersetChanged);
        change->supersetActions = std::move(before);
        change->supersetNewActions = std::move(after);
    }
    for (const auto& id : planIds) {
        if (!contains(ids, id)) append(Type::supersetRemoved)->supersetActions = membersWithId(planMembers, id);
    }

    // An exercise done twice at one place is reported by the first performance that differs.
    for (const auto& p : plan) {
        // Equal performances are skipped, not just the first match taken: if (5, place 0) was done
        // once as planned and once with other reps, the second is reported.
        auto differing = std::find_if(performed.begin(), performed.end(),
                                      [&](const Entry& w) { return isSameKey(*w, *p) && !isSameSets(*w, *p); });
        if (differing == performed.end()) continue;
        auto change = append(Type::valueChanged);
        change->originalAction = p;
        change->action = *differing;
    }

    // Departures that touch superset members are reported as superset changes above.
    for (const auto& w : performed) {
        // A replacing entry has a replacedActionId, so it is left for the replacement pass and not
        // listed as an addition as well.
        if (anySameKey(plan, *w) || w->replacedActionId != 0 || anySameKey(members, *w) ||
            anySameKey(planMembers, *w)) {
            continue;
        }
        append(Type::add)->action = w;
    }
    for (const auto& p : plan) {
        // A replaced plan exercise is not also a removal: for plan entry (5, place 2), a single
        // with replacedActionId 5 and replaceOriginalIndex 2 yields just the replacement.
        bool replacedBySingle = std::any_of(singles.begin(), singles.end(), [&](const Entry& w) {
            return w->replacedActionId == p->actionId && w->replaceOriginalIndex == p->originalIndex;
        });
        bool replacedInSuperset = std::any_of(members.begin(), members.end(), [&](const Entry& w) {
            return w->replacedActionId > 0 && w->replacedActionId == p->actionId;
        });
        if (anySameKey(performed, *p) || replacedBySingle || anySameKey(planMembers, *p) || replacedInSuperset)
            continue;
        append(Type::removed)->originalAction = p;
    }
    for (const auto& w : performed) {
        if (w->replacedActionId < 1 || w->inSuperset) continue;
        auto change = append(Type::replaced);
        change->action = w;
        change->replaceActionId = w->replacedActionId;
    }

    // Added exercises carry no plan place, so only the plan's own exercises can be out of order.
    bool moved = std::any_of(performed.begin(), performed.end(),
                             [&](const Entry& w) { return anySameKey(plan, *w) && w->originalIndex != w->orderIndex; });
    // One entry covers the whole list however many exercises moved: swapping places 0 and 1 leaves
    // originalIndex 0 at orderIndex 1 and the reverse, yet adds a single change.
    if (moved) append(Type::exercisesReorder);
}
