#pragma once
// The app's one bridge to the device's health store (platform::HealthStore): it writes heights, body weights
// and a workout's energy, asks for permission and then reads back the latest height and body mass and the
// biological sex, and answers step-count queries.
//
// Writes are gated by the health switch, the user-defaults key "healthOn", which this bridge reads as on while
// the key is absent (some callers read an absent key as off before they call). A write attempt that passes
// the switch sets "showHealthAuthorize" (a permission request was started; the height and energy writes set it
// even without health data on the device); each permission request of getAuthorize and of the height and
// weight writes posts "HealthAuthorize" when it completes, whatever the answer, on the health store's queue.
// Samples are built and saved from the main queue; a save the store refuses is dropped silently.
//
// Reads: "getHealthHeight" (metres) and "getHealthWeight" (grams) carry the latest sample's value (0 without
// one), "getHealthSex" 1 for female and 0 for male; all three are posted on the main queue, with a
// VeskNotificationNumber as object.
//
// Steps: the results list and today's total are guarded by the bridge's lock, so overlapping queries on the
// store's threads never write them at once; completions get a copy of the list, on the main queue.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/services/HealthStore.h"

// One step total: the day it covers (for today's total, the moment it was stored) and the steps.
class WVHealthStepCountModel {
public:
    std::optional<platform::HealthSamplePredicate> predicate;  // never set here
    std::optional<platform::Date> startDate;
    std::optional<platform::Date> endDate;  // never set here
    int64_t stepCount = 0;
    int64_t num = 0;  // never set here
};

class KMHealthMananger {
public:
    static constexpr const char* kHealthOn = "healthOn";
    static constexpr const char* kShowHealthAuthorize = "showHealthAuthorize";
    static constexpr const char* kHealthAuthorizeNotification = "HealthAuthorize";
    static constexpr const char* kGetHealthSexNotification = "getHealthSex";
    static constexpr const char* kGetHealthHeightNotification = "getHealthHeight";
    static constexpr const char* kGetHealthWeightNotification = "getHealthWeight";

    using SampleCompletion =
        std::function<void(const std::optional<platform::HealthQuantitySample>&, const std::optional<platform::Error>&)>;
    using ValueCompletion = std::function<void(double value, const std::optional<platform::Error>& error)>;
    using StepsCompletion = std::function<void(const std::optional<std::vector<WVHealthStepCountModel>>& list,
                                               const std::optional<platform::Error>& error)>;

    // The one bridge, made once (also when several threads ask at once).
    static KMHealthMananger& sharedManager();

    // YES while "healthOn" is absent, else the stored switch.
    bool getHealthOn() const;
    // NO without health data on the device; else whether writing height or body mass is authorised.
    bool healthKitIsAuthorized() const;
    // Height and body mass, both.
    static std::vector<platform::HealthObjectType> dataTypesToWrite();
    static std::vector<platform::HealthObjectType> dataTypesToRead();
    // Same year, month and day in the device calendar.
    static bool isSameDay(platform::Date date1, platform::Date date2);

    // Sets "showHealthAuthorize", then (with health data) asks to write and read height and body mass; on
    // success reads the latest height and weight and the biological sex.
    void getAuthorize();
    // With health data: the latest height and weight, without asking.
    void getdata();
    void updateUsersHeightLabel();
    void updateUsersWeightLabel();
    // The latest sample of the kind by end date (the predicate is not applied): posts "getHealthHeight" or
    // "getHealthWeight" when a completion is given; a failed query reaches only the completion.
    void aapl_mostRecentQuantitySampleOfType(platform::HealthQuantityType type,
                                             const std::optional<platform::HealthSamplePredicate>& predicate,
                                             SampleCompletion completion);

    // The weight (kilograms, stored as grams), dated now when the date is none or today, else at the date.
    void saveWeightIntoHealthStore(double kilograms, std::optional<platform::Date> date);
    // The height (centimetres, stored as metres), dated now.
    void saveHeightIntoHealthStore(double centimetres);
    // The height dated now, then the weight at the date (fixed as above).
    void saveWeightIntoHealthStore(double kilograms, std::optional<platform::Date> date, double centimetres);
    // The height dated now, behind the switch alone: no availability test, no flag, no request.
    void simplesaveHeightIntoHealthStore(double centimetres);
    // Only for start before end: a functional strength training workout of the energy, with an energy sample
    // added to it once saved.
    void saveCalorieIntoHealthStore(double kilocalories, platform::Date startDate, platform::Date endDate);

    // From the start of today (none when openStart) to the start of tomorrow.
    static platform::HealthSamplePredicate predicateForSamplesToday(bool openStart);
    // Today's cumulative sum in the unit (0 without samples), on the store's queue; no request.
    void fetchQuantitySumOfSamplesTodayForType(platform::HealthQuantityType type, platform::HealthUnit unit,
                                               ValueCompletion completion);
    // Asks to read steps, then today's total (counts when no unit): stored rounded in stepCount (and in place
    // of the list's last entry), the unrounded sum handed on on the main queue. A refused request ends there.
    void getStepFromHealthKitWithUnit(std::optional<platform::HealthUnit> unit, ValueCompletion completion);
    // Asks to read steps, then one total per day (from the start of today, either way) of the selected samples.
    void getStepFromHealthKitWithPredicate(const platform::HealthSamplePredicate& predicate, StepsCompletion completion);
    // One step total per day from that many months ago until now.
    void getStepFromHealthKitWithMonth(int64_t months, StepsCompletion completion);
    // The per-day totals of the kind (always read in counts) from that many months ago until now; no request.
    void fetchQuantitySumOfSamplesMonth(int64_t months, platform::HealthQuantityType type, platform::HealthUnit unit,
                                        StepsCompletion completion);

    // A copy of the list of the last per-day query (today's total in place of its last entry).
    std::vector<WVHealthStepCountModel> stepCountSource() const;
    int64_t stepCount() const;

private:
    KMHealthMananger() = default;
    void readBiologicalSex();
    void collectPerDay(platform::HealthQuantityType type, const platform::HealthSamplePredicate& predicate,
                       StepsCompletion completion);

    mutable std::mutex mutex_;
    std::vector<WVHealthStepCountModel> stepCountSource_;
    int64_t stepCount_ = 0;
};
