#pragma once
// A stored plan and the working copy the logger runs from it, changed the way the logger changes it: every
// entry of both starts with originalIndex = orderIndex; an added exercise is appended with its place in both
// fields and one empty set; a replacing entry takes the replaced one's place, superset fields and one empty
// set, and names the plan entry it stands in for; after every change the copy is renumbered.
//
// Exercises are letters: 'A' is exercise 1001, 'B' 1002 and so on. A plan is written as tokens such as
// "A B:S1 C:S1 D", a letter with an optional superset id; every plan exercise has two sets of 10 × 50 lb.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/data/VeskWorkoutModel.h"

class VeskLoggedWorkout {
public:
    using Entries = VeskWorkoutModel::Exercises;

    static constexpr int64_t kPlanReps = 10;
    static constexpr double kPlanWeight = 50;

    static int64_t idOf(char letter) { return 1000 + (letter - 'A' + 1); }
    static char letterOf(int64_t actionId) { return static_cast<char>('A' + actionId - 1001); }
    static std::shared_ptr<VeskWorkoutModel> makePlan(int64_t workoutId, const std::string& layout);

    explicit VeskLoggedWorkout(std::shared_ptr<VeskWorkoutModel> plan);

    std::shared_ptr<VeskWorkoutModel> plan;
    std::shared_ptr<VeskWorkoutModel> workout;
    // The plan's entries as the workout began.
    Entries planEntries;

    VeskActionModel& at(size_t position) const { return *workout->exercises().at(position); }
    // Every set of the exercise done with these reps.
    void perform(size_t position, int64_t reps);
    void add(char letter);
    void remove(size_t position);
    void replace(size_t position, char letter);
    void move(size_t from, size_t to);
    // The entries at these positions made one superset, in this order, at the place of the first.
    void join(const std::vector<size_t>& positions, const std::string& supersetId);
    void dissolve(const std::string& supersetId);
    // What a finished workout carries besides its values: every set done with an effort and edit marks, a
    // memo, focus and an open card.
    void markEverythingDone();

private:
    void setList(Entries list);
};
