/*
 * Exercises the bridge between the app and the platform's health store: writing weight, height and
 * burned energy, asking for permission, and reading the latest body values, sex and step counts.
 * The tests seed or configure HealthStore, call the shared KMHealthMananger, let the queued work
 * run, and then look at what was saved, posted or handed to a completion. Clock, time zone,
 * defaults and store are under the fixture's control, while the bridge is one shared object whose
 * step list outlives a test. Most tests run the queues inline and drain the main queue; two use
 * the real queues and wait.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "app/Daily/KMHealthMananger.h"
#include "app/Tool/VeskNotificationNumber.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HealthStore.h"
#include "tests/support/MainLoopWait.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/DateEnvironment.h"

namespace {

using platform::Date;
using platform::HealthQuantitySample;
using platform::HealthQuantityType;
using platform::HealthStore;
using platform::HealthUnit;
using testsupport::wallTime;

// Berlin's summer offset in seconds, two hours. With it kNow is 10:00 local time or 08:00 UTC; the
// January dates further down pass 3600 instead.
constexpr int64_t kCEST = 7200;
const Date kNow = wallTime(2024, 6, 15, 10, 0, 0, kCEST);

// Notices of one name with their number and whether they came on the main thread.
class Notices {
public:
    explicit Notices(const char* name) {
        token_ = platform::NotificationCenter::defaultCenter().addObserver(name, [this](const platform::Notification& n) {
            // Notices may be posted from a background thread while the test polls count() on the
            // main thread, so both vectors are guarded by the mutex.
            std::lock_guard lock(mutex_);
            auto number = n.objectAs<VeskNotificationNumber>();
            // A notice without a number is recorded as -1. It still counts, and it cannot be
            // mistaken for a posted 0, which is a real value for a missing height or for male.
            values_.push_back(number ? number->value().doubleValue() : -1);
            onMain_.push_back(platform::DispatchQueue::isMain());
        });
    }
    // The observer block holds this object's address, so it has to be removed before the object
    // goes.
    ~Notices() { platform::NotificationCenter::defaultCenter().removeObserver(token_); }
    std::vector<double> values() const {
        std::lock_guard lock(mutex_);
        return values_;
    }
    std::vector<bool> onMain() const {
        std::lock_guard lock(mutex_);
        return onMain_;
    }
    // Goes through values() so that the size is read under the lock as well.
    size_t count() const { return values().size(); }

private:
    mutable std::mutex mutex_;
    platform::NotificationToken token_;
    std::vector<double> values_;
    std::vector<bool> onMain_;
};

// Fixes the moment, the time zone and the stores for each test. After a bridge call the tests need
// drain(), because results meant for the main queue wait there until it is emptied.
class KMHealthManangerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UserDefaults::resetStandardForTesting();
        // The clock is set before it is installed, so no code can read another moment from it.
        clock_->setWallMs(kNow.milliseconds());
        platform::Clock::install(clock_);
        HealthStore::resetForTesting();
        platform::DispatchQueue::setInlineForTesting(true);
    }
    void TearDown() override {
        // Work still waiting on the main queue has to run while this test's clock, store and
        // defaults are in place; drained later, it would act on the next test's state.
        platform::RunLoop::main().drainMainQueue();
        platform::DispatchQueue::setInlineForTesting(false);
        HealthStore::resetForTesting();
        platform::Clock::install(nullptr);
        platform::UserDefaults::resetStandardForTesting();
    }
    // One shared object for all tests: what it remembers, such as stepCount() and
    // stepCountSource(), is not reset by SetUp or TearDown.
    static KMHealthMananger& bridge() { return KMHealthMananger::sharedManager(); }
    static void drain() { platform::RunLoop::main().drainMainQueue(); }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
    // Tests that the key exists and not what it holds, so writing any value would count as
    // flagged.
    static bool flagged() { return defaults().hasKey(KMHealthMananger::kShowHealthAuthorize); }
    static HealthQuantitySample sample(HealthQuantityType type, HealthUnit unit, double value, Date end) {
        // Body measurements are points in time, so start and end are the same date.
        return {type, unit, value, end, end};
    }

    testsupport::CurrentSandbox sandbox_;
    testsupport::ScopedDateEnvironment environment_{"Europe/Berlin"};
    std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>();
};

// ---- Writes

struct WeightDateCase {
    const char* label;
    std::optional<Date> date;
    // Expected as both the start and the end of the saved sample.
    Date stamped;
};

class KMHealthWeightDates : public KMHealthManangerTest, public ::testing::WithParamInterface<WeightDateCase> {};

TEST_P(KMHealthWeightDates, AWeightOfTodayIsStampedNowAnotherDayKeepsItsMoment) {
    bridge().saveWeightIntoHealthStore(70.5, GetParam().date);
    drain();
    auto saved = HealthStore::savedSamples();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].type, HealthQuantityType::BodyMass);
    EXPECT_EQ(saved[0].unit, HealthUnit::Gram);
    // The weight goes in as kilograms and is saved in grams: 70.5 becomes 70500.
    EXPECT_DOUBLE_EQ(saved[0].value, 70500);
    EXPECT_EQ(saved[0].startDate, GetParam().stamped);
    EXPECT_EQ(saved[0].endDate, GetParam().stamped);
}

// The calendar day decides, not the distance in time. 23:00 today lies in the future and is still
// stamped 10:00, while 23:59 yesterday is only about ten hours back and keeps its moment. The same
// day and month a year ago also keeps its own date, so the year is compared too.
INSTANTIATE_TEST_SUITE_P(
    Dates, KMHealthWeightDates,
    ::testing::Values(WeightDateCase{"None", std::nullopt, kNow},
                      WeightDateCase{"EarlierToday", wallTime(2024, 6, 15, 0, 30, 0, kCEST), kNow},
                      WeightDateCase{"LaterToday", wallTime(2024, 6, 15, 23, 0, 0, kCEST), kNow},
                      WeightDateCase{"Yesterday", wallTime(2024, 6, 14, 23, 59, 0, kCEST),
                                     wallTime(2024, 6, 14, 23, 59, 0, kCEST)},
                      WeightDateCase{"LastYear", wallTime(2023, 6, 15, 10, 0, 0, kCEST),
                                     wallTime(2023, 6, 15, 10, 0, 0, kCEST)}),
    [](const auto& info) { return std::string(info.param.label); });

// Names the bridge's write calls, so that one table can run them all through the same gates.
enum class Write { Weight, Height, WeightAndHeight, SimpleHeight, Energy };

struct GateCase {
    const char* label;
    Write write;
    bool available;
    bool flag;        // with the switch on or absent
    size_t requests;  //   ″
    size_t samples;   //   ″
    size_t workouts;  //   ″
};

class KMHealthGates : public KMHealthManangerTest, public ::testing::WithParamInterface<GateCase> {
protected:
    static void run(Write write) {
        switch (write) {
            case Write::Weight: bridge().saveWeightIntoHealthStore(70, std::nullopt); break;
            case Write::Height: bridge().saveHeightIntoHealthStore(175); break;
            // Passes today's date along with the height, which selects the form that writes both
            // values.
            case Write::WeightAndHeight: bridge().saveWeightIntoHealthStore(70, kNow, 175); break;
            case Write::SimpleHeight: bridge().simplesaveHeightIntoHealthStore(175); break;
            // The span is the hour before now; the start has to lie before the end, or the write
            // would stop before reaching the gates under test.
            case Write::Energy: bridge().saveCalorieIntoHealthStore(300, kNow.addingSeconds(-3600), kNow); break;
        }
        drain();
    }
};

TEST_P(KMHealthGates, TheSwitchAndTheDevicesHealthDataGateEachWrite) {
    const auto& c = GetParam();
    // The switch has three states: never set, on and off. Never set must behave like on.
    for (std::optional<bool> on : {std::optional<bool>(), std::optional<bool>(true), std::optional<bool>(false)}) {
        // Requests and samples add up in the store, so each pass starts from an empty one. The
        // availability is set after the reset so that it holds for this pass.
        HealthStore::resetForTesting();
        HealthStore::setHealthDataAvailable(c.available);
        // The flag from the previous pass would otherwise still be there and make the "off" pass
        // look as if it had flagged.
        defaults().removeObjectForKey(KMHealthMananger::kShowHealthAuthorize);
        if (on) defaults().setBool(KMHealthMananger::kHealthOn, *on);
        else defaults().removeObjectForKey(KMHealthMananger::kHealthOn);
        // Created anew in each pass, so its count starts at zero like the store's.
        Notices authorize(KMHealthMananger::kHealthAuthorizeNotification);
        run(c.write);
        // An absent switch counts as on. With it off, all expectations fall to zero whatever the
        // row says.
        bool passes = on.value_or(true);
        std::string when = on ? (*on ? "on" : "off") : "absent";
        EXPECT_EQ(flagged(), passes && c.flag) << when;
        EXPECT_EQ(HealthStore::authorizationRequestCount(), passes ? c.requests : 0) << when;
        EXPECT_EQ(HealthStore::savedSamples().size(), passes ? c.samples : 0) << when;
        EXPECT_EQ(HealthStore::savedWorkouts().size(), passes ? c.workouts : 0) << when;
        // Every request of the height and weight writes is announced; the energy write's is not.
        EXPECT_EQ(authorize.count(), c.write == Write::Energy ? 0 : HealthStore::authorizationRequestCount()) << when;
    }
}

// The rows show the order of the steps. Height and energy set the flag before they test the
// device, so it remains even without health data; the weight writes test the device first. Weight
// with height saves two samples under a single request. The simple height write saves nothing here
// because the store was just reset and no permission has been given.
INSTANTIATE_TEST_SUITE_P(
    Writes, KMHealthGates,
    ::testing::Values(GateCase{"Weight", Write::Weight, true, true, 1, 1, 0},
                      GateCase{"WeightWithoutHealthData", Write::Weight, false, false, 0, 0, 0},
                      GateCase{"Height", Write::Height, true, true, 1, 1, 0},
                      GateCase{"HeightWithoutHealthDataStillFlags", Write::Height, false, true, 0, 0, 0},
                      GateCase{"WeightAndHeight", Write::WeightAndHeight, true, true, 1, 2, 0},
                      GateCase{"WeightAndHeightWithoutHealthData", Write::WeightAndHeight, false, false, 0, 0, 0},
                      GateCase{"SimpleHeightAsksNothing", Write::SimpleHeight, true, false, 0, 0, 0},
                      GateCase{"SimpleHeightDoesNotTestTheDevice", Write::SimpleHeight, false, false, 0, 0, 0},
                      GateCase{"Energy", Write::Energy, true, true, 1, 1, 1},
                      GateCase{"EnergyWithoutHealthDataStillFlags", Write::Energy, false, true, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(KMHealthManangerTest, TheSimpleHeightWriteSavesOnlyWhatWritingWasAllowedFor) {
    // No request of its own: it saves once another request allowed heights.
    bridge().simplesaveHeightIntoHealthStore(175);
    // Nothing is saved and no error surfaces: without permission for heights the call simply has
    // no effect.
    EXPECT_TRUE(HealthStore::savedSamples().empty());
    bridge().getAuthorize();
    drain();
    bridge().simplesaveHeightIntoHealthStore(175);
    auto saved = HealthStore::savedSamples();
    ASSERT_EQ(saved.size(), 1u);
    // Centimetres go in and metres are saved: 175 becomes 1.75.
    EXPECT_EQ(saved[0], sample(HealthQuantityType::Height, HealthUnit::Meter, 1.75, kNow));
}

TEST_F(KMHealthManangerTest, HeightIsWrittenInMetresDatedNow) {
    bridge().saveHeightIntoHealthStore(175);
    drain();
    auto saved = HealthStore::savedSamples();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], sample(HealthQuantityType::Height, HealthUnit::Meter, 1.75, kNow));
}

TEST_F(KMHealthManangerTest, WeightWithHeightWritesTheHeightNowAndTheWeightAtItsDate) {
    // Five days before kNow, so the weight is not restamped with the present moment.
    Date earlier = wallTime(2024, 6, 10, 8, 0, 0, kCEST);
    bridge().saveWeightIntoHealthStore(72.25, earlier, 181);
    drain();
    auto saved = HealthStore::savedSamples();
    ASSERT_EQ(saved.size(), 2u);
    // The height comes first in the store although the weight is the first argument: 181 cm is
    // saved as 1.81 m dated now, then 72.25 kg as 72250 g at the earlier date.
    EXPECT_EQ(saved[0], sample(HealthQuantityType::Height, HealthUnit::Meter, 1.81, kNow));
    EXPECT_EQ(saved[1], sample(HealthQuantityType::BodyMass, HealthUnit::Gram, 72250, earlier));
}

TEST_F(KMHealthManangerTest, ARefusedRequestIsAnnouncedAndSavesNothing) {
    HealthStore::setAuthorizationAnswer(false);
    Notices authorize(KMHealthMananger::kHealthAuthorizeNotification);
    bridge().saveWeightIntoHealthStore(70, std::nullopt);
    bridge().saveHeightIntoHealthStore(175);
    bridge().saveWeightIntoHealthStore(70, kNow, 175);
    drain();
    // One notice for each of the three writes; the combined write asks once for both values.
    EXPECT_EQ(authorize.count(), 3u);
    EXPECT_TRUE(HealthStore::savedSamples().empty());
    EXPECT_FALSE(bridge().healthKitIsAuthorized());
    // A request that fails outright is announced too, and nothing follows it.
    HealthStore::setAuthorizationAnswer(true);
    HealthStore::setAuthorizationRequestError(platform::Error(HealthStore::kErrorDomain, 1, "no"));
    bridge().saveHeightIntoHealthStore(175);
    drain();
    // The count runs on from the three above, so the failed request added exactly one.
    EXPECT_EQ(authorize.count(), 4u);
    EXPECT_TRUE(HealthStore::savedSamples().empty());
}

TEST_F(KMHealthManangerTest, TheEnergyWriteNeedsStartBeforeEndAndAddsTheEnergyToTheSavedWorkout) {
    // An empty span and a reversed one are both turned away before the flag is set or permission
    // is asked for, as the two checks after the drain show.
    bridge().saveCalorieIntoHealthStore(250, kNow, kNow);
    bridge().saveCalorieIntoHealthStore(250, kNow, kNow.addingSeconds(-1));
    drain();
    EXPECT_FALSE(flagged());
    EXPECT_EQ(HealthStore::authorizationRequestCount(), 0u);

    // 2700 seconds are 45 minutes, which must come back as the duration of the workout.
    Date start = kNow.addingSeconds(-2700);
    bridge().saveCalorieIntoHealthStore(250, start, kNow);
    drain();
    auto workouts = HealthStore::savedWorkouts();
    ASSERT_EQ(workouts.size(), 1u);
    EXPECT_EQ(static_cast<int64_t>(workouts[0].activityType), 20);
    EXPECT_EQ(workouts[0].startDate, start);
    EXPECT_EQ(workouts[0].endDate, kNow);
    EXPECT_DOUBLE_EQ(workouts[0].duration, 2700);
    EXPECT_EQ(workouts[0].totalEnergyBurnedKilocalories, 250);
    // The energy appears twice: as the workout's total and as a sample attached to it that covers
    // the same span.
    ASSERT_EQ(workouts[0].samples.size(), 1u);
    EXPECT_EQ(workouts[0].samples[0],
              (HealthQuantitySample{HealthQuantityType::ActiveEnergyBurned, HealthUnit::Kilocalorie, 250, start, kNow}));
}

// ---- Permission and reads

TEST_F(KMHealthManangerTest, AuthorizeIsAnnouncedOnceOffTheMainThreadWhateverTheAnswer) {
    // With inline queues the notice would not show which thread it really comes from, so this test
    // uses the real ones. It has to wait for results by running the main loop, since a single
    // drain could come too early.
    platform::DispatchQueue::setInlineForTesting(false);
    for (bool allow : {true, false}) {
        // The reset also forgets the answer of the previous pass, so the second pass really is
        // asked and can be refused.
        HealthStore::resetForTesting();
        HealthStore::setAuthorizationAnswer(allow);
        Notices authorize(KMHealthMananger::kHealthAuthorizeNotification);
        Notices height(KMHealthMananger::kGetHealthHeightNotification), weight(KMHealthMananger::kGetHealthWeightNotification);
        bridge().getAuthorize();
        ASSERT_TRUE(testsupport::runMainLoopUntil([&] { return authorize.count() == 1; })) << allow;
        // An answered request, granted or not, goes on to read the latest height and weight on the global queue:
        // wait for both, so that no read outlives this test and answers a later one.
        ASSERT_TRUE(testsupport::runMainLoopUntil([&] { return height.count() == 1 && weight.count() == 1; })) << allow;
        // Observers are called on a background thread, so one that touches views has to move to
        // the main queue itself.
        EXPECT_EQ(authorize.onMain(), std::vector<bool>{false}) << allow;
        EXPECT_EQ(bridge().healthKitIsAuthorized(), allow);
        EXPECT_EQ(HealthStore::authorizationStatusForType(HealthQuantityType::BodyMass),
                  allow ? platform::HealthAuthorizationStatus::SharingAuthorized
                        : platform::HealthAuthorizationStatus::SharingDenied);
    }
    // The store's reset does not touch the defaults, so this holds for the two passes together and
    // not for each by itself.
    EXPECT_TRUE(flagged());
}

TEST_F(KMHealthManangerTest, AuthorizeWithoutHealthDataOnlyFlags) {
    HealthStore::setHealthDataAvailable(false);
    Notices authorize(KMHealthMananger::kHealthAuthorizeNotification);
    bridge().getAuthorize();
    drain();
    EXPECT_TRUE(flagged());
    EXPECT_EQ(HealthStore::authorizationRequestCount(), 0u);
    // No request means no notice: a caller waiting for the authorize notice would get none on a
    // device without health data.
    EXPECT_EQ(authorize.count(), 0u);
    EXPECT_FALSE(bridge().healthKitIsAuthorized());
}

TEST_F(KMHealthManangerTest, AuthorizeReadsTheLatestHeightAndWeightOnTheMainQueue) {
    // The seeds are out of order in time. The newest is the second, 50 seconds old with 69500, so
    // taking the first or the last of the list would fail.
    HealthStore::seedSamples({sample(HealthQuantityType::BodyMass, HealthUnit::Gram, 71000, kNow.addingSeconds(-100)),
                              sample(HealthQuantityType::BodyMass, HealthUnit::Gram, 69500, kNow.addingSeconds(-50)),
                              sample(HealthQuantityType::BodyMass, HealthUnit::Gram, 70000, kNow.addingSeconds(-900))});
    Notices height(KMHealthMananger::kGetHealthHeightNotification), weight(KMHealthMananger::kGetHealthWeightNotification);
    bridge().getAuthorize();
    drain();
    // The number is posted in grams, as it was stored.
    EXPECT_EQ(weight.values(), std::vector<double>{69500});
    EXPECT_EQ(height.values(), std::vector<double>{0});  // no height sample
    EXPECT_EQ(weight.onMain(), std::vector<bool>{true});
    EXPECT_EQ(height.onMain(), std::vector<bool>{true});
    // A refused answer reads nothing.
    HealthStore::setAuthorizationRequestError(platform::Error(HealthStore::kErrorDomain, 1, "no"));
    bridge().getAuthorize();
    drain();
    // Still the one reading from the first call; the failed request did not lead to another.
    EXPECT_EQ(weight.count(), 1u);
}

TEST_F(KMHealthManangerTest, AFailedLatestReadReachesOnlyTheCompletion) {
    HealthStore::setQueryError(platform::Error(HealthStore::kErrorDomain, HealthStore::kErrorDatabaseInaccessible, "locked"));
    Notices height(KMHealthMananger::kGetHealthHeightNotification);
    std::optional<platform::Error> failed;
    bool called = false;
    // The direct call passes its error to the completion. getdata() below takes no completion, so
    // there a failed read passes without a notice.
    bridge().aapl_mostRecentQuantitySampleOfType(HealthQuantityType::Height, std::nullopt,
                                                 [&](const auto& quantity, const auto& error) {
                                                     called = true;
                                                     EXPECT_FALSE(quantity);
                                                     failed = error;
                                                 });
    bridge().getdata();
    // The completion writes to locals of this test, so the queue must be emptied before they are
    // read or go out of scope.
    drain();
    EXPECT_TRUE(called);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->code, HealthStore::kErrorDatabaseInaccessible);
    // No notice at all, which differs from a successful read that finds nothing: that one posts 0.
    EXPECT_EQ(height.count(), 0u);
}

struct SexCase {
    const char* label;
    platform::HealthBiologicalSex sex;
    bool fails;
    // The numbers expected in the notices; an empty list means that no notice is posted.
    std::vector<double> posted;
};

class KMHealthSex : public KMHealthManangerTest, public ::testing::WithParamInterface<SexCase> {};

TEST_P(KMHealthSex, FemaleAndMaleAreAnnouncedNothingElse) {
    HealthStore::setBiologicalSex(GetParam().sex);
    if (GetParam().fails)
        HealthStore::setBiologicalSexError(platform::Error(HealthStore::kErrorDomain, HealthStore::kErrorDatabaseInaccessible, "x"));
    Notices sex(KMHealthMananger::kGetHealthSexNotification);
    bridge().getAuthorize();
    drain();
    EXPECT_EQ(sex.values(), GetParam().posted);
}

// Female is posted as 1 and male as 0, so a receiver must not take 0 for "unknown"; that case
// posts nothing. The failing row keeps Female set, so its empty result can come only from the
// error.
INSTANTIATE_TEST_SUITE_P(Sexes, KMHealthSex,
                         ::testing::Values(SexCase{"Female", platform::HealthBiologicalSex::Female, false, {1}},
                                           SexCase{"Male", platform::HealthBiologicalSex::Male, false, {0}},
                                           SexCase{"NotSet", platform::HealthBiologicalSex::NotSet, false, {}},
                                           SexCase{"Other", platform::HealthBiologicalSex::Other, false, {}},
                                           SexCase{"FailedRead", platform::HealthBiologicalSex::Female, true, {}}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Steps

HealthQuantitySample steps(double count, Date start) {
    // Each sample lasts one minute from its start, so the samples used here stay within a single
    // day.
    return {HealthQuantityType::StepCount, HealthUnit::Count, count, start, start.addingSeconds(60)};
}

// Today's samples add up to 1000 + 234.5 = 1234.5. The completion gets that sum unchanged,
// stepCount() rounds it to 1235, and the per-day list cuts it to 1234, so the two can differ by
// one for the same day.
TEST_F(KMHealthManangerTest, TodaysStepsAreRoundedWhilePerDayTotalsAreTruncated) {
    HealthStore::seedSamples({steps(1000, wallTime(2024, 6, 15, 8, 0, 0, kCEST)),
                              steps(234.5, wallTime(2024, 6, 15, 9, 0, 0, kCEST)),
                              steps(500, wallTime(2024, 6, 14, 9, 0, 0, kCEST))});
    std::vector<double> values;
    std::vector<bool> onMain;
    bridge().getStepFromHealthKitWithUnit(std::nullopt, [&](double value, const auto& error) {
        EXPECT_FALSE(error);
        values.push_back(value);
        onMain.push_back(platform::DispatchQueue::isMain());
    });
    drain();
    EXPECT_EQ(values, std::vector<double>{1234.5});
    EXPECT_EQ(onMain, std::vector<bool>{true});
    EXPECT_EQ(bridge().stepCount(), 1235);

    std::optional<std::vector<WVHealthStepCountModel>> days;
    // The answer holds one entry for each day with samples, oldest first, each dated at local
    // midnight.
    bridge().getStepFromHealthKitWithMonth(1, [&](const auto& list, const auto& error) {
        EXPECT_FALSE(error);
        days = list;
    });
    drain();
    ASSERT_TRUE(days);
    ASSERT_EQ(days->size(), 2u);
    EXPECT_EQ((*days)[0].startDate, wallTime(2024, 6, 14, 0, 0, 0, kCEST));
    EXPECT_EQ((*days)[0].stepCount, 500);
    EXPECT_EQ((*days)[1].startDate, wallTime(2024, 6, 15, 0, 0, 0, kCEST));
    EXPECT_EQ((*days)[1].stepCount, 1234);
    // The same days are also kept in the bridge, where the next query for today changes them.
    EXPECT_EQ(bridge().stepCountSource().size(), 2u);

    // Today's query then takes the place of the list's last entry.
    clock_->advanceWallMs(60000);
    bridge().getStepFromHealthKitWithUnit(HealthUnit::Count, nullptr);
    drain();
    auto source = bridge().stepCountSource();
    // The entry is replaced and not appended: 1234 becomes 1235, the list keeps two entries, and
    // yesterday's 500 is untouched.
    ASSERT_EQ(source.size(), 2u);
    EXPECT_EQ(source[0].stepCount, 500);
    EXPECT_EQ(source[1].stepCount, 1235);
    // The new entry carries the moment of the query, not the start of the day as the per-day
    // entries do.
    EXPECT_EQ(source[1].startDate, platform::Clock::now());
}

TEST_F(KMHealthManangerTest, ATodayQueryOnAnEmptyListOnlySetsTheCount) {
    HealthStore::seedSamples({steps(42, wallTime(2024, 6, 15, 8, 0, 0, kCEST))});
    // The list is empty until a per-day query fills it (a query of nothing leaves it empty).
    bridge().getStepFromHealthKitWithPredicate({wallTime(2020, 1, 1, 0, 0, 0, 3600), wallTime(2020, 1, 2, 0, 0, 0, 3600)},
                                               nullptr);
    drain();
    ASSERT_TRUE(bridge().stepCountSource().empty());
    bridge().getStepFromHealthKitWithUnit(std::nullopt, nullptr);
    drain();
    EXPECT_EQ(bridge().stepCount(), 42);
    // With no last entry to replace, none is added, so a filled list needs a per-day query first.
    EXPECT_TRUE(bridge().stepCountSource().empty());
}

TEST_F(KMHealthManangerTest, PerDayPeriodsComeInOrderAndOnlyTheSelectedSamplesCount) {
    // Seeded out of order: 10 and 20 fall on 10 June and make 30, the sample of 12 June makes 30
    // by itself, and the 99 of 1 May lies before the asked range. 11 June has no samples and gets
    // no entry, so neighbouring entries need not be consecutive days.
    HealthStore::seedSamples({steps(30, wallTime(2024, 6, 12, 23, 50, 0, kCEST)),
                              steps(10, wallTime(2024, 6, 10, 7, 0, 0, kCEST)),
                              steps(20, wallTime(2024, 6, 10, 21, 0, 0, kCEST)),
                              steps(99, wallTime(2024, 5, 1, 7, 0, 0, kCEST))});
    std::optional<std::vector<WVHealthStepCountModel>> days;
    bridge().getStepFromHealthKitWithPredicate(
        {wallTime(2024, 6, 1, 0, 0, 0, kCEST), kNow}, [&](const auto& list, const auto&) { days = list; });
    drain();
    ASSERT_TRUE(days);
    ASSERT_EQ(days->size(), 2u);
    EXPECT_EQ((*days)[0].startDate, wallTime(2024, 6, 10, 0, 0, 0, kCEST));
    EXPECT_EQ((*days)[0].stepCount, 30);
    EXPECT_EQ((*days)[1].startDate, wallTime(2024, 6, 12, 0, 0, 0, kCEST));
    EXPECT_EQ((*days)[1].stepCount, 30);
    EXPECT_EQ(HealthStore::lastRequestedReadTypes(), std::vector<platform::HealthObjectType>{HealthQuantityType::StepCount});
    // A step query asks to read steps and nothing more; it requests no permission to write.
    EXPECT_TRUE(HealthStore::lastRequestedShareTypes().empty());
}

TEST_F(KMHealthManangerTest, AQueryErrorReachesTheCompletionOnTheMainQueueAndARefusedRequestNothing) {
    HealthStore::setQueryError(platform::Error(HealthStore::kErrorDomain, HealthStore::kErrorDatabaseInaccessible, "x"));
    int calls = 0;
    // Shared by both query forms: on an error the list is absent rather than empty, so a caller
    // can tell a failure from a period without steps.
    auto check = [&](const std::optional<std::vector<WVHealthStepCountModel>>& list, const std::optional<platform::Error>& error) {
        ++calls;
        EXPECT_FALSE(list);
        EXPECT_TRUE(error);
        EXPECT_TRUE(platform::DispatchQueue::isMain());
    };
    bridge().getStepFromHealthKitWithMonth(3, check);
    bridge().getStepFromHealthKitWithPredicate({kNow.addingSeconds(-86400), kNow}, check);
    drain();
    // Each of the two queries calls its completion exactly once.
    EXPECT_EQ(calls, 2);

    HealthStore::setAuthorizationRequestError(platform::Error(HealthStore::kErrorDomain, 1, "no"));
    bool called = false;
    bridge().getStepFromHealthKitWithPredicate({kNow.addingSeconds(-86400), kNow}, [&](const auto&, const auto&) { called = true; });
    bridge().getStepFromHealthKitWithUnit(std::nullopt, [&](double, const auto&) { called = true; });
    drain();
    // When the request itself fails, the completion is not called at all, so a caller must not
    // wait for it, for example to end a loading state.
    EXPECT_FALSE(called);
}

TEST_F(KMHealthManangerTest, OverlappingStepQueriesOnTheGlobalQueueKeepTheListWhole) {
    // The queries have to overlap on real threads here; run inline they would finish one after
    // another and could not disturb the shared list.
    platform::DispatchQueue::setInlineForTesting(false);
    std::vector<HealthQuantitySample> seeded;
    // One sample on each day from 1 to 14 June, with 100 steps times the day, and none on the
    // 15th, which is today.
    for (int day = 1; day <= 14; ++day) seeded.push_back(steps(100 * day, wallTime(2024, 6, day, 9, 0, 0, kCEST)));
    HealthStore::seedSamples(seeded);
    // Counts both kinds of completion, eight of each, so 16 marks the end. The completions refer
    // to this local, so the test has to wait for all of them before it returns.
    std::atomic<int> done{0};
    for (int i = 0; i < 8; ++i) {
        bridge().getStepFromHealthKitWithMonth(1, [&](const auto& list, const auto&) {
            EXPECT_TRUE(list && list->size() == 14);
            ++done;
        });
        bridge().getStepFromHealthKitWithUnit(std::nullopt, [&](double, const auto&) { ++done; });
    }
    ASSERT_TRUE(testsupport::runMainLoopUntil([&] { return done == 16; }));
    auto source = bridge().stepCountSource();
    // Per-day queries rewrite the list while today's queries replace its last entry. Whatever the
    // order, it must end with 14 entries, none lost or doubled.
    ASSERT_EQ(source.size(), 14u);
    // The first entry is checked because the last depends on which query finished last.
    EXPECT_EQ(source[0].stepCount, 100);
    EXPECT_EQ(bridge().stepCount(), 0);  // no steps today (the 15th)
}

}  // namespace
