// The health store stand-in: permissions per kind and the refused writes, queries over seeded and saved
// samples (sorted, selected, summed, per day), workouts with added samples, the characteristic and the
// scripted failures; every answer off the main thread; reset clears everything.
#include <gtest/gtest.h>

#include <future>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/HealthStore.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

// Blocks the calling thread without turning the main loop, so a completion that needed the loop
// could not run while this waits. The wait is checked with EXPECT, which records a timeout and
// carries on to get().
template <class T>
T await(std::future<T>& future) {
    EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // get() moves the value out and leaves the future without a state, so a future is awaited
    // once.
    return future.get();
}

class HealthStoreTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        // The store's state is static and outlives the fixture, so it is cleared on both sides of
        // a test; TearDown undoes the steps in reverse order.
        HealthStore::resetForTesting();
    }
    void TearDown() override {
        HealthStore::resetForTesting();
        MainLoopFixture::TearDown();
    }
    // Whether the request succeeded and its completion came off the main thread.
    static std::pair<bool, bool> request(const std::vector<HealthObjectType>& share,
                                         const std::vector<HealthObjectType>& read = {}) {
        std::promise<std::pair<bool, bool>> done;
        auto future = done.get_future();
        // The callback holds done by reference, which works because await does not return before
        // the value is set.
        HealthStore::requestAuthorization(share, read, [&](bool success, const std::optional<Error>&) {
            done.set_value({success, !RunLoop::isMainThread()});
        });
        return await(future);
    }
    // Hands back the error alone: an empty optional means the sample was written, so
    // EXPECT_FALSE(save(x)) reads as success.
    static std::optional<Error> save(const HealthQuantitySample& sample) {
        std::promise<std::optional<Error>> done;
        auto future = done.get_future();
        HealthStore::saveSample(sample, [&](bool, const std::optional<Error>& error) { done.set_value(error); });
        return await(future);
    }
    // The time is in seconds since 1970 and the sample lasts 60 seconds from there.
    static HealthQuantitySample steps(double count, double at) {
        return {HealthQuantityType::StepCount, HealthUnit::Count, count, Date{at}, Date{at + 60}};
    }
};

TEST_F(HealthStoreTest, PermissionsAreKeptPerKindAndARefusedKindIsNotWritten) {
    EXPECT_EQ(HealthStore::authorizationStatusForType(HealthQuantityType::BodyMass),
              HealthAuthorizationStatus::NotDetermined);
    EXPECT_EQ(request({HealthQuantityType::BodyMass}, {HealthQuantityType::Height}), std::make_pair(true, true));
    // The scripted answer applies to later requests; the permission already granted for body mass
    // stays as it was.
    HealthStore::setAuthorizationAnswer(false);
    // A refusal still reports success: the flag says that the request was carried out, and the
    // answer itself has to be read from the status of the kind.
    EXPECT_EQ(request({HealthQuantityType::Height}), std::make_pair(true, true));
    EXPECT_TRUE(HealthStore::isSharingAuthorized(HealthQuantityType::BodyMass));
    EXPECT_EQ(HealthStore::authorizationStatusForType(HealthQuantityType::Height),
              HealthAuthorizationStatus::SharingDenied);
    // Pins the number behind the enumerator, so reordering the enumeration fails here.
    EXPECT_EQ(static_cast<int64_t>(HealthAuthorizationStatus::SharingAuthorized), 2);
    EXPECT_EQ(HealthStore::authorizationRequestCount(), 2u);
    // The list is replaced by a new request, not extended: body mass from the first one is gone.
    EXPECT_EQ(HealthStore::lastRequestedShareTypes(), std::vector<HealthObjectType>{HealthQuantityType::Height});

    const HealthQuantitySample weight{HealthQuantityType::BodyMass, HealthUnit::Gram, 70500, Date{100}, Date{100}};
    EXPECT_FALSE(save(weight));
    auto refused = save({HealthQuantityType::Height, HealthUnit::Meter, 1.75, Date{100}, Date{100}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, HealthStore::kErrorAuthorizationDenied);
    EXPECT_EQ(HealthStore::savedSamples(), std::vector<HealthQuantitySample>{weight});

    // A request that fails with an error leaves the kind undetermined, which differs from the
    // denied status that a refusal gives.
    HealthStore::setAuthorizationRequestError(Error(HealthStore::kErrorDomain, 1, "failed"));
    EXPECT_EQ(request({HealthQuantityType::StepCount}).first, false);
    EXPECT_EQ(HealthStore::authorizationStatusForType(HealthQuantityType::StepCount),
              HealthAuthorizationStatus::NotDetermined);
}

TEST_F(HealthStoreTest, QueriesAnswerSeededAndSavedSamplesSortedSelectedAndSummedPerDay) {
    request({HealthQuantityType::StepCount});
    const double day = Calendar::current().startOfDay(Date{1718000000}).secondsSince1970;
    // Seeded out of time order on purpose: two hours, one hour, and one minute into the following
    // day.
    HealthStore::seedSamples({steps(300, day + 7200), steps(100, day + 3600), steps(50, day + 86400 + 60)});
    // Needs the permission requested above. Lying three days back, this sample comes first when
    // sorted and falls outside both windows used below.
    ASSERT_FALSE(save(steps(1000, day - 86400 * 3)));

    std::promise<std::vector<double>> sorted;
    auto sortedFuture = sorted.get_future();
    HealthStore::executeSampleQuery(HealthQuantityType::StepCount, std::nullopt, [&](const auto& samples, const auto&) {
        std::vector<double> values;
        for (const auto& s : samples.value_or(std::vector<HealthQuantitySample>{})) values.push_back(s.value);
        sorted.set_value(values);
    });
    // Ordered by start time: 1000 was stored last but is the oldest, and 100 precedes 300 although
    // it was seeded after it.
    EXPECT_EQ(await(sortedFuture), (std::vector<double>{1000, 100, 300, 50}));

    // The window covers one day, so the sum is 100 + 300 = 400; the 50 starts a minute after its
    // end and the 1000 long before it.
    const HealthSamplePredicate today{Date{day}, Date{day + 86400}};
    std::promise<double> sum;
    auto sumFuture = sum.get_future();
    HealthStore::executeStatisticsQuery(HealthQuantityType::StepCount, today, kHealthStatisticsOptionCumulativeSum,
                                        [&](const auto& statistics, const auto&) {
                                            // The -1 marks missing statistics, so they cannot pass
                                            // for a real sum.
                                            sum.set_value(statistics ? statistics->sumInUnit(HealthUnit::Count) : -1);
                                        });
    EXPECT_EQ(await(sumFuture), 400);

    std::promise<std::vector<std::pair<double, double>>> periods;
    auto periodsFuture = periods.get_future();
    // The window opens two days back and has no end. Periods are one day long and counted from the
    // anchor at the start of the day.
    HealthStore::executeStatisticsCollectionQuery(
        HealthQuantityType::StepCount, HealthSamplePredicate{Date{day - 86400 * 2}, std::nullopt},
        kHealthStatisticsOptionCumulativeSum | kHealthStatisticsOptionSeparateBySource, Date{day}, 1,
        [&](const auto& list, const auto&) {
            std::vector<std::pair<double, double>> out;
            for (const auto& p : list.value_or(std::vector<HealthStatistics>{}))
                out.emplace_back(p.startDate.secondsSince1970 - day, p.sumInUnit(HealthUnit::Count));
            periods.set_value(out);
        });
    // The two days before the anchor are inside the window but hold no samples, and they yield no
    // entry instead of a zero.
    EXPECT_EQ(await(periodsFuture), (std::vector<std::pair<double, double>>{{0, 400}, {86400, 50}}));

    HealthStore::setQueryError(Error(HealthStore::kErrorDomain, HealthStore::kErrorDatabaseInaccessible, "no"));
    std::promise<bool> failed;
    auto failedFuture = failed.get_future();
    // A failed query hands over no list at all, which a caller can tell from an empty one.
    HealthStore::executeSampleQuery(HealthQuantityType::StepCount, std::nullopt,
                                    [&](const auto& samples, const auto& error) { failed.set_value(!samples && error); });
    EXPECT_TRUE(await(failedFuture));
}

TEST_F(HealthStoreTest, SamplesAreAddedOnlyToASavedWorkoutAndResetClearsTheRecord) {
    HealthWorkout workout;
    workout.startDate = Date{1000};
    workout.endDate = Date{4600};
    workout.duration = 3600;
    workout.totalEnergyBurnedKilocalories = 250;
    const HealthQuantitySample energy{HealthQuantityType::ActiveEnergyBurned, HealthUnit::Kilocalorie, 250,
                                      workout.startDate, workout.endDate};
    auto saveWorkout = [&] {
        std::promise<std::pair<bool, HealthWorkout>> done;
        auto future = done.get_future();
        HealthStore::saveWorkout(workout, [&](bool ok, const auto&, const HealthWorkout& saved) {
            done.set_value({ok, saved});
        });
        return await(future);
    };
    auto addTo = [&](const HealthWorkout& target) {
        std::promise<std::optional<Error>> done;
        auto future = done.get_future();
        HealthStore::addSamples({energy}, target, [&](bool, const auto& error) { done.set_value(error); });
        return await(future);
    };
    // Without permission for the workout type the save is refused, so this has to run before the
    // request below.
    EXPECT_FALSE(saveWorkout().first);
    request({HealthObjectType::workoutType(), HealthQuantityType::ActiveEnergyBurned});
    auto [ok, saved] = saveWorkout();
    ASSERT_TRUE(ok);
    EXPECT_NE(saved.identifier, 0u);
    // The local workout describes the same activity, but it is not the copy that the store handed
    // back with an identifier, so adding to it is an invalid argument.
    auto unsaved = addTo(workout);
    ASSERT_TRUE(unsaved);
    EXPECT_EQ(unsaved->code, HealthStore::kErrorInvalidArgument);
    EXPECT_FALSE(addTo(saved));
    // One entry, although saving was tried twice: the refused attempt was not recorded.
    ASSERT_EQ(HealthStore::savedWorkouts().size(), 1u);
    EXPECT_EQ(HealthStore::savedWorkouts()[0].samples, std::vector<HealthQuantitySample>{energy});
    // The test sets no activity type, so this pins the value a workout has when none is chosen.
    EXPECT_EQ(static_cast<int64_t>(HealthStore::savedWorkouts()[0].activityType), 20);

    HealthStore::setBiologicalSex(HealthBiologicalSex::Female);
    std::optional<Error> error;
    EXPECT_EQ(HealthStore::biologicalSex(&error), HealthBiologicalSex::Female);
    EXPECT_FALSE(error);
    // The scripted error wins over the value set above: the answer is NotSet, and the error tells
    // this apart from a sex that was not entered.
    HealthStore::setBiologicalSexError(Error(HealthStore::kErrorDomain, HealthStore::kErrorDatabaseInaccessible, "no"));
    EXPECT_EQ(HealthStore::biologicalSex(&error), HealthBiologicalSex::NotSet);
    EXPECT_TRUE(error);

    HealthStore::resetForTesting();
    EXPECT_TRUE(HealthStore::savedWorkouts().empty());
    EXPECT_TRUE(HealthStore::savedSamples().empty());
    EXPECT_EQ(HealthStore::authorizationRequestCount(), 0u);
    // error still holds the failure from the call above, so the check below also shows that a
    // successful read clears it.
    EXPECT_EQ(HealthStore::biologicalSex(&error), HealthBiologicalSex::NotSet);
    EXPECT_FALSE(error);
    EXPECT_EQ(HealthStore::authorizationStatusForType(HealthObjectType::workoutType()),
              HealthAuthorizationStatus::NotDetermined);
}

}  // namespace
