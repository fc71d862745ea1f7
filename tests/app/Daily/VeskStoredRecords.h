#pragma once
// Finished workouts written straight into the store for the history tests: a workout record with its
// exercise and set records, in the order given.
#include <cstdint>
#include <string>
#include <vector>

#include "app/data/VeskDefaultWeight.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace storedrecords {

// Exercises of each set type in the packaged catalogue.
constexpr int64_t kSquat = 10064;        // weight and repetitions
constexpr int64_t kFarmersWalk = 10103;  // weight and time
constexpr int64_t kBandCurl = 10085;     // repetitions only
constexpr int64_t kPlank = 10113;        // time only
constexpr int64_t kMissing = 999999;     // in no catalogue
constexpr double kPounds = VeskDefaultWeight::kPoundsPerKilogram;

struct SetSpec {
    double pounds = 0;
    int64_t reps = 0;
    // The set's computed starting weight; a weight that equals its rounding is a default weight.
    double originPounds = 0;
    const char* rpe = nullptr;
    bool deleted = false;
};

struct ExerciseSpec {
    int64_t actionId = kSquat;
    std::vector<SetSpec> sets;
    bool inSuperset = false;
    bool head = false;
    const char* memo = nullptr;
    bool deleted = false;
};

// Stored under a key an hour after its start (the next free one); each set's time stamp is the workout's key
// plus its place. A deleted workout marks its exercises and sets deleted too.
VeskWorkoutRecordModel storeRecord(const std::vector<ExerciseSpec>& exercises, int64_t templateId = 101,
                                   int64_t start = 1750000000000, bool deleted = false);

}  // namespace storedrecords

// The logger's screen fixture with a kilogram user of goal 0 (30 s per 8 repetitions) and the global queue
// run inline.
class VeskStoredRecordsFixture : public VeskLoggerFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The parameters of the recorded events of that name, in order.
    std::vector<std::string> eventsNamed(const std::string& name) const;
};
