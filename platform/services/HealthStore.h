#pragma once
// HealthStore: the device's health data store (the platform's HKHealthStore), as far as the app uses it:
// quantity samples (body mass, height, step count, active energy), workouts with samples added to them, the
// biological sex, sample queries, statistics over a predicate and per-interval statistics, and the
// permissions to write and read those kinds.
//
// There is no health store here. The stand-in keeps what the app writes in a record for tests and answers
// queries from what the test seeded plus what the app saved. Whether health data is available on the device,
// what the user answers to a permission request and whether the request itself fails, the biological sex
// and a query error are set by the test (available, allowed, no failure, sex not set, no error, unless set).
// Like the platform, every completion and query result comes on a background queue (the global queue), never
// the main queue. Thread-safe.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/services/Error.h"

namespace platform {

// The quantity kinds (HKQuantityTypeIdentifierBodyMass, …Height, …StepCount, …ActiveEnergyBurned).
enum class HealthQuantityType { BodyMass, Height, StepCount, ActiveEnergyBurned };
// gramUnit, meterUnit, kilocalorieUnit, countUnit. A quantity reads only in its own unit (0 in another).
enum class HealthUnit { Gram, Meter, Kilocalorie, Count };

// What a permission names (HKObjectType): a quantity kind, or workouts (workoutType).
struct HealthObjectType {
    std::optional<HealthQuantityType> quantityType;  // none: workouts

    HealthObjectType(HealthQuantityType type) : quantityType(type) {}  // NOLINT: as the platform's types convert
    static HealthObjectType workoutType() { return HealthObjectType(); }
    bool operator==(const HealthObjectType&) const = default;
    auto operator<=>(const HealthObjectType&) const = default;

private:
    HealthObjectType() = default;
};

// authorizationStatusForType: (raw values as the platform's).
enum class HealthAuthorizationStatus : int64_t { NotDetermined = 0, SharingDenied = 1, SharingAuthorized = 2 };

// HKBiologicalSex (raw values as the platform's).
enum class HealthBiologicalSex : int64_t { NotSet = 0, Female = 1, Male = 2, Other = 3 };

struct HealthQuantitySample {
    HealthQuantityType type = HealthQuantityType::BodyMass;
    HealthUnit unit = HealthUnit::Gram;
    double value = 0;
    Date startDate;
    Date endDate;

    // The value in the unit (0 in another unit).
    double doubleValueForUnit(HealthUnit inUnit) const { return inUnit == unit ? value : 0; }
    bool operator==(const HealthQuantitySample&) const = default;
};

// HKWorkoutActivityType (raw values as the platform's).
enum class HealthWorkoutActivityType : int64_t { FunctionalStrengthTraining = 20 };

struct HealthWorkout {
    HealthWorkoutActivityType activityType = HealthWorkoutActivityType::FunctionalStrengthTraining;
    Date startDate;
    Date endDate;
    double duration = 0;  // seconds
    std::optional<double> totalEnergyBurnedKilocalories;
    // Filled by the store: the saved workout's identity, and the samples added to it.
    uint64_t identifier = 0;
    std::vector<HealthQuantitySample> samples;

    bool operator==(const HealthWorkout&) const = default;
};

// predicateForSamplesWithStartDate:endDate:options: with no options: the samples whose time overlaps
// [start, end); an absent bound is open.
struct HealthSamplePredicate {
    std::optional<Date> startDate;
    std::optional<Date> endDate;

    bool matches(const HealthQuantitySample& sample) const;
};

// HKStatisticsOptions (raw values as the platform's).
enum HealthStatisticsOptions : uint64_t {
    kHealthStatisticsOptionNone = 0,
    kHealthStatisticsOptionSeparateBySource = 1,
    kHealthStatisticsOptionCumulativeSum = 16,
};

// One statistics result: the period and the cumulative sum of the samples that start in it (none without
// samples).
struct HealthStatistics {
    Date startDate;
    Date endDate;
    std::optional<HealthQuantitySample> sumQuantity;  // its dates are the period's

    double sumInUnit(HealthUnit unit) const { return sumQuantity ? sumQuantity->doubleValueForUnit(unit) : 0; }
};

class HealthStore {
public:
    using Completion = std::function<void(bool success, const std::optional<Error>& error)>;
    using SamplesCompletion =
        std::function<void(const std::optional<std::vector<HealthQuantitySample>>& samples, const std::optional<Error>& error)>;
    using StatisticsCompletion =
        std::function<void(const std::optional<HealthStatistics>& statistics, const std::optional<Error>& error)>;
    // The periods in order, each that holds samples; none on error.
    using CollectionCompletion = std::function<void(const std::optional<std::vector<HealthStatistics>>& periods,
                                                    const std::optional<Error>& error)>;

    static constexpr const char* kErrorDomain = "HealthStoreErrorDomain";
    // Writing that kind was not allowed.
    static constexpr int64_t kErrorAuthorizationDenied = 5;
    // The store could not answer (a failed read of a characteristic, a query error set by a test).
    static constexpr int64_t kErrorDatabaseInaccessible = 6;
    // The workout a sample was added to was never saved.
    static constexpr int64_t kErrorInvalidArgument = 3;

    // isHealthDataAvailable
    static bool isHealthDataAvailable();
    // requestAuthorizationToShareTypes:readTypes:completion: — succeeds once the user answered (whatever
    // the answer); the kinds to share are allowed when the answer is yes. Fails (no success, an error) when
    // a test made the request fail.
    static void requestAuthorization(const std::vector<HealthObjectType>& shareTypes,
                                     const std::vector<HealthObjectType>& readTypes, Completion completion);
    // authorizationStatusForType: — not determined before a request for the kind, then authorised or denied.
    static HealthAuthorizationStatus authorizationStatusForType(const HealthObjectType& type);
    // Whether the status is sharing authorised.
    static bool isSharingAuthorized(const HealthObjectType& type);

    // saveObject:withCompletion: — refused with kErrorAuthorizationDenied unless writing the kind was allowed.
    static void saveSample(const HealthQuantitySample& sample, Completion completion);
    // The same for a workout (workouts must be allowed); the saved copy gets an identifier, which the
    // completion's caller keeps in its own copy through `saved`.
    static void saveWorkout(const HealthWorkout& workout, std::function<void(bool success, const std::optional<Error>& error,
                                                                              const HealthWorkout& saved)> completion);
    // addSamples:toWorkout:completion: — the samples' kinds must be allowed and the workout saved.
    static void addSamples(const std::vector<HealthQuantitySample>& samples, const HealthWorkout& workout,
                           Completion completion);

    // biologicalSexWithError: — the characteristic, or an error when the store cannot read it.
    static HealthBiologicalSex biologicalSex(std::optional<Error>* error);

    // An HKSampleQuery of the kind: the samples the predicate selects (all without one), no limit, sorted by
    // end date ascending.
    static void executeSampleQuery(HealthQuantityType type, const std::optional<HealthSamplePredicate>& predicate,
                                   SamplesCompletion completion);
    // An HKStatisticsQuery with the cumulative sum over the predicate; the statistics span the predicate's
    // bounds.
    static void executeStatisticsQuery(HealthQuantityType type, const std::optional<HealthSamplePredicate>& predicate,
                                       uint64_t options, StatisticsCompletion completion);
    // An HKStatisticsCollectionQuery's initial results: the cumulative sums of the periods of `intervalDays`
    // calendar days counted from the anchor (either way), over the samples the predicate selects.
    static void executeStatisticsCollectionQuery(HealthQuantityType type,
                                                 const std::optional<HealthSamplePredicate>& predicate,
                                                 uint64_t options, Date anchorDate, int64_t intervalDays,
                                                 CollectionCompletion completion);

    // The stand-in.
    static void setHealthDataAvailable(bool available);
    static void setAuthorizationAnswer(bool allow);
    // The next permission requests fail with the error (none: they succeed again).
    static void setAuthorizationRequestError(std::optional<Error> error);
    static void setBiologicalSex(HealthBiologicalSex sex);
    static void setBiologicalSexError(std::optional<Error> error);
    // Every query fails with the error from now on (none: they answer again).
    static void setQueryError(std::optional<Error> error);
    // Samples the store holds already (from other apps), answered by queries beside the saved ones.
    static void seedSamples(const std::vector<HealthQuantitySample>& samples);
    static std::vector<HealthQuantitySample> savedSamples();
    static std::vector<HealthWorkout> savedWorkouts();
    static size_t authorizationRequestCount();
    // The kinds of the last permission request.
    static std::vector<HealthObjectType> lastRequestedShareTypes();
    static std::vector<HealthObjectType> lastRequestedReadTypes();
    // Available, answer yes, no failures or errors, sex not set, nothing asked, allowed, seeded or saved.
    static void resetForTesting();
};

}  // namespace platform
