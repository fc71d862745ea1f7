/*
 * Puts a known user, clock and freshly reset store in place for tests of the report cards, writes
 * finished workouts into that store and lays cards out under the window's root. SetUp has to run
 * first, as it resets the global data manager before it sets the user. addWorkout ties a workout's
 * exercise and set rows together by timeStamp, and stored reads the workout back by that same
 * value.
 */
#include "tests/app/Daily/VeskReportFixture.h"

#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRecordModel.h"
#include "app/data/VeskExerciseSetRecordModel.h"
#include "platform/ui/ConstraintMaker.h"

void VeskReportFixture::SetUp() {
    VeskAppUiFixture::SetUp();
    VeskDataManager::resetForTesting();
    VeskDataManager::updateUserGender(1);
    VeskDataManager::setUserWeightUnit(1);
    clock().setWallMs(ms(berlin(3, 13, 12)));
}

void VeskReportFixture::TearDown() {
    // The data manager is reset while the base fixture is still up, the reverse of SetUp's order.
    VeskDataManager::resetForTesting();
    VeskAppUiFixture::TearDown();
}

platform::Date VeskReportFixture::berlin(unsigned month, unsigned day, int hour, int minute, int year) {
    // The offset is a fixed 3600 seconds, so a date in Berlin's summer time would come out an hour
    // late.
    return testsupport::wallTime(year, month, day, hour, minute, 0, kCET);
}

VeskWorkoutRecordModel VeskReportFixture::addWorkout(platform::Date start, int64_t durationMs,
                                                     const std::vector<std::pair<double, int64_t>>& sets,
                                                     int64_t exercise) {
    VeskWorkoutRecordModel workout;
    workout.title = "Leg day";
    workout.templateId = 1700000000000;
    workout.startTime = ms(start);
    workout.duration = durationMs;
    // The end time is also the key: a start on 13 March 2024 at 08:00 is 1710313200000, and one
    // hour more gives 1710316800000. Two workouts that end in the same millisecond would share
    // their keys.
    workout.timeStamp = workout.startTime + durationMs;
    EXPECT_TRUE(VeskDataManager::saveNewWorkoutRecord(workout));
    VeskExerciseRecordModel record;
    record.pk = "e" + std::to_string(workout.timeStamp);
    record.exerciseId = exercise;
    record.workoutTimeStamp = workout.timeStamp;
    EXPECT_TRUE(record.saveToDB());
    int n = 0;
    for (const auto& [pounds, reps] : sets) {
        VeskExerciseSetRecordModel set;
        set.pk = record.pk + "-" + std::to_string(n++);
        set.weight = pounds;
        set.reps = reps;
        set.exercisePk = record.pk;
        set.workoutTimeStamp = workout.timeStamp;
        EXPECT_TRUE(set.saveToDB());
    }
    return workout;
}

std::optional<VeskWorkoutRecordModel> VeskReportFixture::stored(const VeskWorkoutRecordModel& record) {
    return VeskDataManager::getWorkoutRecordWithWorkoutTimeStamp(record.timeStamp);
}

void VeskReportFixture::placeView(const platform::ViewPtr& card, double top, double left, double width) {
    root()->addSubview(card);
    card->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.top().equalTo(root().get()).offset(top);
        // For a width of 0 both edges follow the root and left is ignored.
        if (width > 0) {
            make.left().equalTo(root().get()).offset(left);
            make.width().equalTo(width);
        } else {
            make.left().right().equalTo(root().get());
        }
    });
    // Waiting main-queue work runs before the layout, so what it changes is already in the frames.
    drain();
    root()->layoutIfNeeded();
}
