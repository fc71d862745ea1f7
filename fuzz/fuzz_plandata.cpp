// A plan's data text (stored plans, restored backups, the unfinished workout's form): any text reads
// without a crash, and the entries read write back to a text that reads to the same entries.
#include <string>

#include "app/data/VeskWorkoutParseModel.h"
#include "fuzz/FuzzTarget.h"

VESK_FUZZ_TARGET(plandata) {
    auto exercises = VeskWorkoutParseModel::exercisesWithDataText(vesk::fuzz::text(data, size));
    std::string once = VeskWorkoutParseModel::dataTextWithExercises(exercises);
    auto back = VeskWorkoutParseModel::exercisesWithDataText(once);
    VESK_FUZZ_CHECK(back.size() == exercises.size());
    VESK_FUZZ_CHECK(VeskWorkoutParseModel::dataTextWithExercises(back) == once);
    return 0;
}
