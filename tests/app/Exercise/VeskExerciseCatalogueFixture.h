#pragma once
// A small English catalogue, equipment list and string table, with custom exercises in the store, for the
// exercise list's row models, filtering and grouping.
//
//   101 Bench Press   main 24, help 35, all 24 35; chest; muscles 6 7; popular
//   102 Push Up       no main equipment, help 71; chest and arm; muscle 6; move_popular 0
//   103 Squat         main 13, help 24, all 13 24 999; leg; muscle 9; move_popular 2
//   104 Plank         no main equipment; core; no muscle_major
//   105 Lat Pulldown  main 52, all 52 ("Cable Tower"); back; muscle 2
//   900 Hip Thrust    custom, body parts 1 and 7, equipment 24 and 999
//   901 Hidden Curl   custom, hidden
#include <memory>
#include <vector>

#include "app/Exercise/VeskExerciseListModel.h"
#include "tests/app/data/VeskDataFixture.h"

class VeskExerciseCatalogueFixture : public VeskDataFixture {
protected:
    void SetUp() override;

    // The row of an exercise among models; fails the test when it is missing.
    static VeskExerciseListModelPtr rowOf(const std::vector<VeskExerciseListModelPtr>& models, int64_t id);
    static std::vector<int64_t> idsOf(const std::vector<VeskExerciseListModelPtr>& models);
};
