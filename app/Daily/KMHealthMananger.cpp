/*
 * Moves height, weight, sex, workouts and step counts between the app and the platform's health
 * store. Writes check the user's switch and the store's availability, ask for permission and save
 * from the main queue once the request succeeds. Height, weight and sex that are read come back as
 * notifications, whereas step queries answer through completions. Step results are also cached in
 * stepCount_ and stepCountSource_, which are guarded by mutex_ because query callbacks may run on
 * another thread than the readers.
 */
#include "app/Daily/KMHealthMananger.h"

#include <cmath>

#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskNotificationNumber.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

using platform::HealthObjectType;
using platform::HealthQuantitySample;
using platform::HealthQuantityType;
using platform::HealthStore;
using platform::HealthUnit;

namespace {

void post(const char* name, platform::Value value) {
    platform::NotificationCenter::defaultCenter().post(name, std::make_shared<VeskNotificationNumber>(std::move(value)));
}

void setAuthorizeFlag() { platform::UserDefaults::standardUserDefaults().setBool(KMHealthMananger::kShowHealthAuthorize, true); }

// A weight's sample date: now for none or a moment of today, else the moment itself.
platform::Date fixedDate(std::optional<platform::Date> date) {
    // The clock is read once, so the comparison and the returned value agree even around midnight.
    // A date picked as today at 00:00 and saved at 15:20 gets 15:20; yesterday's date stays as
    // given. The check for no date comes first, so an empty optional is never dereferenced.
    const platform::Date now = platform::Clock::now();
    return !date || KMHealthMananger::isSameDay(*date, now) ? now : *date;
}

// Start and end are the same moment, because a height or weight is a single reading and not a
// span.
void saveQuantity(HealthQuantityType type, HealthUnit unit, double value, platform::Date when) {
    HealthStore::saveSample({type, unit, value, when, when}, nullptr);
}

// Asks to write the write set; announces the answer on the store's queue and, when the request succeeded,
// runs the save on the main queue.
void requestThenSave(std::function<void()> save) {
    HealthStore::requestAuthorization(KMHealthMananger::dataTypesToWrite(), {},
                                      [save = std::move(save)](bool success, const std::optional<platform::Error>&) {
                                          // Posted for a refusal as well as a success, and before
                                          // the save has run, so listeners cannot take it as a
                                          // sign that data was written.
                                          platform::NotificationCenter::defaultCenter().post(
                                              KMHealthMananger::kHealthAuthorizeNotification);
                                          if (success) platform::DispatchQueue::main().async(save);
                                      });
}

}  // namespace

// Created on first use and never deleted, so callbacks that arrive late can still reach it through
// this function.
KMHealthMananger& KMHealthMananger::sharedManager() {
    static KMHealthMananger* shared = new KMHealthMananger();
    return *shared;
}

bool KMHealthMananger::getHealthOn() const {
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // A user who never touched the switch counts as on. The key has to be checked separately,
    // since a missing key reads as false.
    return !defaults.hasKey(kHealthOn) || defaults.boolForKey(kHealthOn);
}

bool KMHealthMananger::healthKitIsAuthorized() const {
    if (!HealthStore::isHealthDataAvailable()) return false;
    // One granted type is enough, so true does not mean that both height and weight may be
    // written.
    return HealthStore::isSharingAuthorized(HealthQuantityType::Height) ||
           HealthStore::isSharingAuthorized(HealthQuantityType::BodyMass);
}

std::vector<HealthObjectType> KMHealthMananger::dataTypesToWrite() {
    return {HealthQuantityType::Height, HealthQuantityType::BodyMass};
}

std::vector<HealthObjectType> KMHealthMananger::dataTypesToRead() {
    return {HealthQuantityType::Height, HealthQuantityType::BodyMass};
}

bool KMHealthMananger::isSameDay(platform::Date date1, platform::Date date2) {
    // Compares calendar days, not elapsed time: 23:59 and 00:01 are two minutes apart but on
    // different days.
    return VeskDate::currentCalendar().isDate(date1, date2, platform::CalendarUnitDay);
}

// ---- Permission and reads ----

void KMHealthMananger::getAuthorize() {
    // Set before the availability check, so the flag is stored even where there is no health data
    // to ask for.
    setAuthorizeFlag();
    if (!HealthStore::isHealthDataAvailable()) return;
    HealthStore::requestAuthorization(dataTypesToWrite(), dataTypesToRead(),
                                      [](bool success, const std::optional<platform::Error>&) {
                                          platform::NotificationCenter::defaultCenter().post(kHealthAuthorizeNotification);
                                          if (!success) return;
                                          // The reads wait for the answer and run on the main
                                          // queue. Each one announces its own value, so listeners
                                          // may get height, weight and sex at different times.
                                          platform::DispatchQueue::main().async([] {
                                              auto& manager = sharedManager();
                                              manager.updateUsersHeightLabel();
                                              manager.updateUsersWeightLabel();
                                              manager.readBiologicalSex();
                                          });
                                      });
}

void KMHealthMananger::getdata() {
    // Asks for no permission and does not read the sex; it only refreshes height and weight.
    if (!HealthStore::isHealthDataAvailable()) return;
    updateUsersHeightLabel();
    updateUsersWeightLabel();
}

void KMHealthMananger::updateUsersHeightLabel() {
    // The empty completion matters: the query returns before posting when it has none, so passing
    // nullptr here would silence the notification.
    aapl_mostRecentQuantitySampleOfType(HealthQuantityType::Height, std::nullopt, [](const auto&, const auto&) {});
}

void KMHealthMananger::updateUsersWeightLabel() {
    aapl_mostRecentQuantitySampleOfType(HealthQuantityType::BodyMass, std::nullopt, [](const auto&, const auto&) {});
}

void KMHealthMananger::aapl_mostRecentQuantitySampleOfType(HealthQuantityType type,
                                                           const std::optional<platform::HealthSamplePredicate>&,
                                                           SampleCompletion completion) {
    // A successful read is delivered only as a notification; the completion is called just for a
    // failed one.
    HealthStore::executeSampleQuery(
        type, std::nullopt,
        [type, completion = std::move(completion)](const std::optional<std::vector<HealthQuantitySample>>& samples,
                                                   const std::optional<platform::Error>& error) {
            // No list means the query failed, while an empty list means it worked and found
            // nothing. The second case goes on and announces 0, so listeners have to treat 0 as no
            // value.
            if (!samples) {
                if (completion) completion(std::nullopt, error);
                return;
            }
            if (!completion) return;
            const char* name = type == HealthQuantityType::Height     ? kGetHealthHeightNotification
                               : type == HealthQuantityType::BodyMass ? kGetHealthWeightNotification
                                                                      : nullptr;
            // Types other than height and weight have no notification and end here silently.
            if (!name) return;
            // Values go out in the store's units, metres and grams: 175 cm arrives as 1.75 and
            // 72.5 kg as 72500. Listeners have to convert them.
            HealthUnit unit = type == HealthQuantityType::Height ? HealthUnit::Meter : HealthUnit::Gram;
            // Takes the last sample as the most recent, which relies on the query returning the
            // oldest first.
            double value = samples->empty() ? 0 : samples->back().doubleValueForUnit(unit);
            platform::DispatchQueue::main().async([name, value] { post(name, value); });
        });
}

void KMHealthMananger::readBiologicalSex() {
    std::optional<platform::Error> error;
    auto sex = HealthStore::biologicalSex(&error);
    // A failed read announces nothing, and neither does any answer other than female or male, so
    // listeners keep what they had.
    if (error) return;
    if (sex == platform::HealthBiologicalSex::Female) post(kGetHealthSexNotification, int64_t{1});
    else if (sex == platform::HealthBiologicalSex::Male) post(kGetHealthSexNotification, int64_t{0});
}

// ---- Writes ----

void KMHealthMananger::saveWeightIntoHealthStore(double kilograms, std::optional<platform::Date> date) {
    if (!getHealthOn() || !HealthStore::isHealthDataAvailable()) return;
    setAuthorizeFlag();
    // Fixed before the permission request, so the sample carries the time of the call and not the
    // time the user answered.
    const platform::Date when = fixedDate(date);
    // Kilograms become grams: 72.5 is saved as 72500.
    requestThenSave(
        [kilograms, when] { saveQuantity(HealthQuantityType::BodyMass, HealthUnit::Gram, kilograms * 1000, when); });
}

void KMHealthMananger::saveHeightIntoHealthStore(double centimetres) {
    if (!getHealthOn()) return;
    setAuthorizeFlag();
    if (!HealthStore::isHealthDataAvailable()) return;
    // Centimetres become metres, 175 to 1.75. Unlike a weight, the height is dated when the save
    // runs, after the answer.
    requestThenSave([centimetres] {
        saveQuantity(HealthQuantityType::Height, HealthUnit::Meter, centimetres / 100, platform::Clock::now());
    });
}

void KMHealthMananger::saveWeightIntoHealthStore(double kilograms, std::optional<platform::Date> date,
                                                 double centimetres) {
    if (!getHealthOn() || !HealthStore::isHealthDataAvailable()) return;
    setAuthorizeFlag();
    const platform::Date when = fixedDate(date);
    // One request covers both values because the write set holds both types, so the user is not
    // asked twice.
    requestThenSave([kilograms, when, centimetres] {
        sharedManager().simplesaveHeightIntoHealthStore(centimetres);
        saveQuantity(HealthQuantityType::BodyMass, HealthUnit::Gram, kilograms * 1000, when);
    });
}

// Asks for no permission itself, so it belongs after a request has succeeded, as in the combined
// save above. The switch is read again here, since it may have changed while the request was open.
void KMHealthMananger::simplesaveHeightIntoHealthStore(double centimetres) {
    if (!getHealthOn()) return;
    saveQuantity(HealthQuantityType::Height, HealthUnit::Meter, centimetres / 100, platform::Clock::now());
}

void KMHealthMananger::saveCalorieIntoHealthStore(double kilocalories, platform::Date startDate,
                                                  platform::Date endDate) {
    // An empty or reversed span is dropped first, before the flag is set or the user is asked
    // anything.
    if (!(startDate < endDate)) return;
    if (!getHealthOn()) return;
    setAuthorizeFlag();
    if (!HealthStore::isHealthDataAvailable()) return;
    // The workout and its energy beside the write set, so that the write can be allowed.
    auto share = dataTypesToWrite();
    share.push_back(HealthObjectType::workoutType());
    share.push_back(HealthQuantityType::ActiveEnergyBurned);
    HealthStore::requestAuthorization(share, {}, [kilocalories, startDate, endDate](bool success, const auto&) {
        if (!success) return;
        platform::DispatchQueue::main().async([kilocalories, startDate, endDate] {
            platform::HealthWorkout workout;
            workout.activityType = platform::HealthWorkoutActivityType::FunctionalStrengthTraining;
            workout.startDate = startDate;
            workout.endDate = endDate;
            // In seconds: a workout from 18:00 to 18:45 gives 2700.
            workout.duration = endDate.secondsSince(startDate);
            workout.totalEnergyBurnedKilocalories = kilocalories;
            HealthQuantitySample energy{HealthQuantityType::ActiveEnergyBurned, HealthUnit::Kilocalorie, kilocalories,
                                        startDate, endDate};
            // The energy sample is attached to the stored workout, so it can be added only once
            // that save has succeeded. It covers the same span and amount as the workout itself.
            HealthStore::saveWorkout(workout, [energy](bool saved, const auto&, const platform::HealthWorkout& stored) {
                if (saved) HealthStore::addSamples({energy}, stored, nullptr);
            });
        });
    });
}

// ---- Steps ----

platform::HealthSamplePredicate KMHealthMananger::predicateForSamplesToday(bool openStart) {
    auto calendar = VeskDate::currentCalendar();
    platform::Date start = calendar.startOfDay(platform::Clock::now());
    // Adding a calendar day gives the next local midnight even when the clocks change and the day
    // has 23 or 25 hours. The fixed 86400 seconds serve only if the calendar returns no date.
    platform::Date end = calendar.dateByAdding(platform::CalendarUnitDay, 1, start).value_or(start.addingSeconds(86400));
    platform::HealthSamplePredicate predicate;
    // With an open start there is no lower bound, so everything up to the end of today matches.
    if (!openStart) predicate.startDate = start;
    predicate.endDate = end;
    return predicate;
}

void KMHealthMananger::fetchQuantitySumOfSamplesTodayForType(HealthQuantityType type, HealthUnit unit,
                                                             ValueCompletion completion) {
    HealthStore::executeStatisticsQuery(
        type, predicateForSamplesToday(false), platform::kHealthStatisticsOptionCumulativeSum,
        [unit, completion = std::move(completion)](const std::optional<platform::HealthStatistics>& statistics,
                                                   const std::optional<platform::Error>& error) {
            // Missing statistics are reported as 0 along with the error, so the caller has to look
            // at the error to tell them from a day without steps. This runs wherever the query
            // calls back; moving to the main queue is left to the caller.
            if (completion) completion(statistics ? statistics->sumInUnit(unit) : 0, error);
        });
}

void KMHealthMananger::getStepFromHealthKitWithUnit(std::optional<HealthUnit> unit, ValueCompletion completion) {
    HealthStore::requestAuthorization({}, {HealthQuantityType::StepCount}, [unit, completion](bool success, const auto&) {
        // If the request fails the completion is never called, so callers must not wait for it.
        if (!success) return;
        platform::DispatchQueue::main().async([unit, completion] {
            auto& manager = sharedManager();
            manager.fetchQuantitySumOfSamplesTodayForType(
                HealthQuantityType::StepCount, unit.value_or(HealthUnit::Count),
                [completion](double value, const std::optional<platform::Error>& error) {
                    auto& self = sharedManager();
                    {
                        // The lock covers only the cache update and is released before the
                        // completion is queued.
                        std::lock_guard lock(self.mutex_);
                        // Rounds to the nearest whole step: 1234.6 becomes 1235.
                        self.stepCount_ = std::llround(value);
                        // Refreshes the last day of a history collected earlier, taking that entry
                        // to be today. Without a history there is no last entry to replace, and
                        // back() on an empty list would be undefined.
                        if (!self.stepCountSource_.empty()) {
                            WVHealthStepCountModel today;
                            today.stepCount = self.stepCount_;
                            today.startDate = platform::Clock::now();
                            self.stepCountSource_.back() = today;
                        }
                    }
                    platform::DispatchQueue::main().async([completion, value, error] {
                        if (completion) completion(value, error);
                    });
                });
        });
    });
}

void KMHealthMananger::collectPerDay(HealthQuantityType type, const platform::HealthSamplePredicate& predicate,
                                     StepsCompletion completion) {
    // Anchoring at local midnight makes the periods start and end with the calendar day rather
    // than at the hour of the query.
    platform::Date anchor = VeskDate::currentCalendar().startOfDay(platform::Clock::now());
    HealthStore::executeStatisticsCollectionQuery(
        type, predicate, platform::kHealthStatisticsOptionCumulativeSum | platform::kHealthStatisticsOptionSeparateBySource,
        anchor, 1,
        [completion = std::move(completion)](const std::optional<std::vector<platform::HealthStatistics>>& periods,
                                             const std::optional<platform::Error>& error) {
            // On failure the cached history stays as it was and the completion gets the error
            // without a list.
            if (!periods) {
                platform::DispatchQueue::main().async([completion, error] {
                    if (completion) completion(std::nullopt, error);
                });
                return;
            }
            std::vector<WVHealthStepCountModel> list;
            for (const auto& period : *periods) {
                WVHealthStepCountModel day;
                day.startDate = period.startDate;
                // Cuts the fraction off, so 1234.9 counts as 1234, whereas the single total for
                // today is rounded.
                day.stepCount = static_cast<int64_t>(std::trunc(period.sumInUnit(HealthUnit::Count)));
                list.push_back(day);
            }
            {
                auto& self = sharedManager();
                std::lock_guard lock(self.mutex_);
                // Replaces the whole history, whatever range was asked for before. The list is
                // copied here and moved away only afterwards; the other order would leave the
                // cache empty.
                self.stepCountSource_ = list;
            }
            platform::DispatchQueue::main().async([completion, list = std::move(list)] {
                if (completion) completion(list, std::nullopt);
            });
        });
}

void KMHealthMananger::getStepFromHealthKitWithPredicate(const platform::HealthSamplePredicate& predicate,
                                                         StepsCompletion completion) {
    HealthStore::requestAuthorization({}, {HealthQuantityType::StepCount},
                                      [predicate, completion](bool success, const auto&) {
                                          // As with the total for today, a failed request ends
                                          // without calling the completion.
                                          if (!success) return;
                                          platform::DispatchQueue::main().async([predicate, completion] {
                                              sharedManager().collectPerDay(HealthQuantityType::StepCount, predicate,
                                                                            completion);
                                          });
                                      });
}

void KMHealthMananger::getStepFromHealthKitWithMonth(int64_t months, StepsCompletion completion) {
    // Makes no permission request of its own, unlike the two step readers above, so access to step
    // counts has to be asked for beforehand.
    fetchQuantitySumOfSamplesMonth(months, HealthQuantityType::StepCount, HealthUnit::Count,
                                   [completion](const auto& list, const auto& error) {
                                       if (!completion) return;
                                       // The caller gets either a list or an error, never both.
                                       if (list) completion(list, std::nullopt);
                                       else completion(std::nullopt, error);
                                   });
}

void KMHealthMananger::fetchQuantitySumOfSamplesMonth(int64_t months, HealthQuantityType type, HealthUnit,
                                                      StepsCompletion completion) {
    platform::Date now = platform::Clock::now();
    platform::HealthSamplePredicate predicate;
    // The count is negated to go back in time: 3 months are passed on as -3, and the range runs
    // from there up to now.
    predicate.startDate = VeskDate::offsetMonth(now, -static_cast<int>(months));
    predicate.endDate = now;
    collectPerDay(type, predicate, std::move(completion));
}

std::vector<WVHealthStepCountModel> KMHealthMananger::stepCountSource() const {
    // Returns a copy made under the lock, so the caller can walk it while a query replaces the
    // original.
    std::lock_guard lock(mutex_);
    return stepCountSource_;
}

int64_t KMHealthMananger::stepCount() const {
    std::lock_guard lock(mutex_);
    return stepCount_;
}
