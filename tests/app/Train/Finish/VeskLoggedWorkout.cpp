/*
 * Builds a plan from a short text layout, takes a working copy of it and applies a logger's edits
 * to that copy. The constructor lines up the index fields of the plan before copying, so both
 * sides start from the same places. Edits that change the list take the current one, alter it and
 * hand it to setList, which renumbers orderIndex and leaves originalIndex alone. Edits to sets,
 * memos or superset membership work directly on the entry objects. Positions given to a method
 * refer to the list as the earlier calls left it.
 */
#include "tests/app/Train/Finish/VeskLoggedWorkout.h"

#include <algorithm>
#include <sstream>

namespace {

std::shared_ptr<VeskActionSetModel> set(int64_t reps, double weight) {
    auto s = std::make_shared<VeskActionSetModel>();
    s->reps = reps;
    s->setWeight(weight);
    s->originWeight = weight;
    return s;
}

// Sets only the exercise id; the caller still has to give the entry its index and its sets.
std::shared_ptr<VeskActionModel> entry(char letter) {
    auto e = std::make_shared<VeskActionModel>();
    e->actionId = VeskLoggedWorkout::idOf(letter);
    return e;
}

// Members of each superset, in list order, numbered from 0 with the count.
void numberSupersets(const VeskLoggedWorkout::Entries& list) {
    for (const auto& e : list) {
        if (!e->inSuperset) continue;
        VeskLoggedWorkout::Entries members;
        for (const auto& m : list) {
            // Members are found by id alone, wherever they stand in the list. Each member repeats
            // the numbering of its group with the same result: for B, C and D in S1 that is 0, 1,
            // 2 with a count of 3.
            if (m->supersetId() == e->supersetId()) members.push_back(m);
        }
        for (size_t k = 0; k < members.size(); ++k) {
            members[k]->setSupersetInsideIndex(static_cast<int64_t>(k));
            members[k]->setSupersetActionCount(static_cast<int64_t>(members.size()));
        }
    }
}

}  // namespace

std::shared_ptr<VeskWorkoutModel> VeskLoggedWorkout::makePlan(int64_t workoutId, const std::string& layout) {
    auto plan = VeskWorkoutModel::initWithWorkoutId(workoutId);
    Entries list;
    std::istringstream tokens(layout);
    std::string token;
    while (tokens >> token) {
        auto e = entry(token[0]);
        e->orderIndex = static_cast<int64_t>(list.size());
        e->roundList = {set(kPlanReps, kPlanWeight), set(kPlanReps, kPlanWeight)};
        // "B:S1" gives exercise B in superset S1. A bare "B", or "B:" with nothing after the
        // colon, stays outside any superset.
        if (token.size() > 2 && token[1] == ':') e->setSupersetId(token.substr(2));
        list.push_back(e);
    }
    numberSupersets(list);
    plan->setTitle("Plan " + std::to_string(workoutId));
    plan->setExercisesAndData(list);
    return plan;
}

VeskLoggedWorkout::VeskLoggedWorkout(std::shared_ptr<VeskWorkoutModel> stored) : plan(std::move(stored)) {
    for (const auto& e : plan->exercises()) {
        e->originalIndex = e->orderIndex;
        e->replacedActionId = 0;
        e->replaceOriginalIndex = 0;
    }
    // Keeps the entry objects themselves, so they can still be recognised after the plan has been
    // given another list.
    planEntries = plan->exercises();
    // Copied after the loop, so the working copy starts with the same original places.
    workout = plan->copy();
}

void VeskLoggedWorkout::setList(Entries list) {
    for (size_t i = 0; i < list.size(); ++i) list[i]->orderIndex = static_cast<int64_t>(i);
    workout->setExercises(std::move(list));
}

// Changes only the reps; the weight and the finished mark stay as they are.
void VeskLoggedWorkout::perform(size_t position, int64_t reps) {
    for (const auto& s : at(position).roundList) s->reps = reps;
}

void VeskLoggedWorkout::add(char letter) {
    Entries list = workout->exercises();
    auto e = entry(letter);
    e->orderIndex = e->originalIndex = static_cast<int64_t>(list.size());
    e->roundList = {set(0, 0)};
    list.push_back(e);
    setList(std::move(list));
}

// The position must lie inside the list, since erase does not check it. Later entries move up by
// one, which shifts the positions for the calls that follow.
void VeskLoggedWorkout::remove(size_t position) {
    Entries list = workout->exercises();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
    setList(std::move(list));
}

void VeskLoggedWorkout::replace(size_t position, char letter) {
    Entries list = workout->exercises();
    const VeskActionModel& old = *list.at(position);
    auto e = entry(letter);
    // The new entry's original place is where the old one stands now, not where that one began.
    e->orderIndex = e->originalIndex = old.orderIndex;
    e->roundList = {set(0, 0)};
    e->setSupersetId(old.supersetId());
    e->setSupersetInsideIndex(old.supersetInsideIndex());
    e->setSupersetActionCount(old.supersetActionCount());
    // Zero means the old entry was not itself a replacement. If F gives way to K and K to X, X
    // still names F and F's original place, so the link always leads back to the first entry
    // replaced.
    bool wasReplacement = old.replacedActionId != 0;
    e->replacedActionId = wasReplacement ? old.replacedActionId : old.actionId;
    e->replaceOriginalIndex = wasReplacement ? old.replaceOriginalIndex : old.originalIndex;
    list[position] = e;
    setList(std::move(list));
}

// The target counts in the list after the entry has been taken out: move(0, 9) on twelve entries
// puts the first one behind nine others, with two after it.
void VeskLoggedWorkout::move(size_t from, size_t to) {
    Entries list = workout->exercises();
    auto e = list.at(from);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), e);
    setList(std::move(list));
}

void VeskLoggedWorkout::join(const std::vector<size_t>& positions, const std::string& supersetId) {
    Entries list = workout->exercises();
    Entries members;
    for (size_t p : positions) members.push_back(list.at(p));
    auto first = list.at(positions.front());
    Entries rest;
    for (const auto& e : list) {
        // Compares the objects, not the exercise ids, so another entry of the same exercise is not
        // pulled in. The positions must not be empty, as the first one fixes where the block goes.
        bool joined = std::any_of(members.begin(), members.end(), [&](const auto& m) { return m == e; });
        if (joined && e != first) continue;
        if (e != first) {
            rest.push_back(e);
            continue;
        }
        rest.insert(rest.end(), members.begin(), members.end());
    }
    // The ids must be set before the numbering, which groups entries by id.
    for (const auto& m : members) m->setSupersetId(supersetId);
    numberSupersets(rest);
    setList(std::move(rest));
}

void VeskLoggedWorkout::dissolve(const std::string& supersetId) {
    for (const auto& e : workout->exercises()) {
        if (e->supersetId() == supersetId) e->removeFromSuperset();
    }
}

// Each value differs from what a plan entry holds at rest, so any of it carried over into a
// written plan shows up. Call it after the last edit, as sets added later stay unmarked.
void VeskLoggedWorkout::markEverythingDone() {
    for (const auto& e : workout->exercises()) {
        e->isFocus = true;
        e->isOpening = true;
        e->isAddedMemo = true;
        e->memoContentStr = "felt heavy";
        e->memoViewTotalHeight = 40;
        e->memoViewFoldTotalHeight = 20;
        e->memoContentIsMoreThanThreeLines = true;
        e->isExpandMemoContentLab = true;
        e->isEditingMemo = true;
        for (const auto& s : e->roundList) {
            s->isFinished = true;
            s->rpe = "8";
            s->isWeightColorChange = true;
            s->isRepsColorChange = true;
        }
    }
}
