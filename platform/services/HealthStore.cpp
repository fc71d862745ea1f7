/*
 * Keeps health samples, workouts and permissions in one process-wide record and answers requests
 * from it. Each public call takes the record's mutex, reads or changes what it needs and copies
 * the result out; completions are then posted to the global queue with those copies, so they run
 * without the lock and may call the store again. A write checks the kinds allowed by an earlier
 * authorization request, while queries check only the query error that was set. Both statistics
 * queries build on the same filtering and summing helpers as the sample query does.
 */
#include "platform/services/HealthStore.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DispatchQueue.h"

namespace platform {

namespace {

// The shared record; its mutex guards every other field. allowed is always a subset of asked, and
// the difference between them is what reads as denied. seeded and saved are kept apart so that
// savedSamples reports only what was written through the store, while queries read both.
struct HealthState {
    std::mutex mutex;
    bool available = true;
    bool allow = true;
    std::optional<Error> requestError;
    std::set<HealthObjectType> asked;
    std::set<HealthObjectType> allowed;
    HealthBiologicalSex sex = HealthBiologicalSex::NotSet;
    std::optional<Error> sexError;
    std::optional<Error> queryError;
    std::vector<HealthQuantitySample> seeded;
    std::vector<HealthQuantitySample> saved;
    std::vector<HealthWorkout> workouts;
    uint64_t nextWorkout = 1;
    size_t requests = 0;
    std::vector<HealthObjectType> lastShare;
    std::vector<HealthObjectType> lastRead;
};

HealthState& healthState() {
    // Initialised once on first use, even when several threads arrive together. The reference may
    // be taken before locking, but the fields may not be touched until the mutex is held.
    static HealthState shared;
    return shared;
}

void later(std::function<void()> block) { DispatchQueue::global().async(std::move(block)); }

// A null completion is dropped here, so callers can pass theirs on unchecked. The success flag and
// error are captured by value because the caller's locals are gone by the time the block runs.
void complete(HealthStore::Completion completion, bool success, std::optional<Error> error) {
    if (!completion) return;
    later([completion = std::move(completion), success, error = std::move(error)] { completion(success, error); });
}

Error denied() {
    return Error(HealthStore::kErrorDomain, HealthStore::kErrorAuthorizationDenied,
                 "Authorization to share the type is not determined");
}

// The samples of the kind that the predicate selects, by end date ascending (the caller holds the lock).
std::vector<HealthQuantitySample> selected(const HealthState& s, HealthQuantityType type,
                                           const std::optional<HealthSamplePredicate>& predicate) {
    std::vector<HealthQuantitySample> out;
    for (const auto* list : {&s.seeded, &s.saved})
        for (const auto& sample : *list)
            if (sample.type == type && (!predicate || predicate->matches(sample))) out.push_back(sample);
    // Stable, so samples with equal end dates keep their order of arrival, seeded ones ahead of
    // saved ones.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.endDate < b.endDate; });
    return out;
}

// No samples gives no sum, which callers can tell apart from a sum of 0. The first sample sets the
// unit, and a sample in another unit adds 0: counts of 100 and 50 followed by a 5 gram sample make
// 150 counts.
std::optional<HealthQuantitySample> sumOf(const std::vector<HealthQuantitySample>& samples, Date start, Date end) {
    if (samples.empty()) return std::nullopt;
    HealthQuantitySample sum{samples.front().type, samples.front().unit, 0, start, end};
    for (const auto& sample : samples) sum.value += sample.doubleValueForUnit(sum.unit);
    return sum;
}

}  // namespace

// The two bounds are treated differently. With bounds 10 and 20, a sample from 5 to 10 matches, as
// does an instantaneous one at 10, but a sample starting at 20 does not. An absent bound excludes
// nothing.
bool HealthSamplePredicate::matches(const HealthQuantitySample& sample) const {
    if (startDate && sample.endDate < *startDate) return false;
    if (endDate && !(sample.startDate < *endDate)) return false;
    return true;
}

bool HealthStore::isHealthDataAvailable() {
    std::lock_guard lock(healthState().mutex);
    return healthState().available;
}

void HealthStore::requestAuthorization(const std::vector<HealthObjectType>& shareTypes,
                                       const std::vector<HealthObjectType>& readTypes, Completion completion) {
    std::optional<Error> error;
    {
        std::lock_guard lock(healthState().mutex);
        auto& s = healthState();
        // Recorded before the error is looked at, so a request that fails still counts and still
        // updates the last requested kinds.
        ++s.requests;
        s.lastShare = shareTypes;
        s.lastRead = readTypes;
        error = s.requestError;
        if (!error) {
            // Only the kinds to share take part in permissions; the kinds to read are just
            // remembered. A refusal adds to asked alone and leaves earlier grants in place, so a
            // kind allowed by a first request stays allowed after a later no.
            s.asked.insert(shareTypes.begin(), shareTypes.end());
            if (s.allow) s.allowed.insert(shareTypes.begin(), shareTypes.end());
        }
    }
    // A moved-from optional still counts as holding a value, so the success flag comes out the
    // same whichever argument is evaluated first.
    complete(std::move(completion), !error, std::move(error));
}

HealthAuthorizationStatus HealthStore::authorizationStatusForType(const HealthObjectType& type) {
    std::lock_guard lock(healthState().mutex);
    // Allowed is tested first because an allowed kind is in asked as well; the other order would
    // report it as denied.
    if (healthState().allowed.count(type)) return HealthAuthorizationStatus::SharingAuthorized;
    return healthState().asked.count(type) ? HealthAuthorizationStatus::SharingDenied
                                           : HealthAuthorizationStatus::NotDetermined;
}

bool HealthStore::isSharingAuthorized(const HealthObjectType& type) {
    // The lock is taken inside the status call. The mutex is not recursive, so this must not be
    // called by code that already holds it.
    return authorizationStatusForType(type) == HealthAuthorizationStatus::SharingAuthorized;
}

void HealthStore::saveSample(const HealthQuantitySample& sample, Completion completion) {
    bool saved = false;
    {
        std::lock_guard lock(healthState().mutex);
        // The permission looked up is for the sample's own kind; a refused sample leaves the
        // record untouched.
        if (healthState().allowed.count(sample.type)) {
            healthState().saved.push_back(sample);
            saved = true;
        }
    }
    if (saved) complete(std::move(completion), true, std::nullopt);
    else complete(std::move(completion), false, denied());
}

void HealthStore::saveWorkout(
    const HealthWorkout& workout,
    std::function<void(bool success, const std::optional<Error>& error, const HealthWorkout& saved)> completion) {
    HealthWorkout copy = workout;
    bool saved = false;
    {
        std::lock_guard lock(healthState().mutex);
        auto& s = healthState();
        if (s.allowed.count(HealthObjectType::workoutType())) {
            // Numbers start at 1 and advance only on success, so the first two saved workouts get
            // 1 and 2, and 0 keeps meaning "not saved".
            copy.identifier = s.nextWorkout++;
            // Samples the caller put in the workout are not stored with it. They enter through
            // addSamples, which checks their kinds and also makes them visible to queries.
            copy.samples.clear();
            s.workouts.push_back(copy);
            saved = true;
        }
    }
    if (!completion) return;
    // On refusal the copy goes back as the caller passed it, identifier included, so success has
    // to be checked before the identifier is used.
    later([completion = std::move(completion), saved, copy] {
        completion(saved, saved ? std::nullopt : std::optional<Error>(denied()), copy);
    });
}

void HealthStore::addSamples(const std::vector<HealthQuantitySample>& samples, const HealthWorkout& workout,
                             Completion completion) {
    std::optional<Error> error;
    {
        std::lock_guard lock(healthState().mutex);
        auto& s = healthState();
        auto found = std::find_if(s.workouts.begin(), s.workouts.end(), [&](const HealthWorkout& w) {
            // Workouts are matched by identifier alone; the other fields of the caller's copy may
            // differ. An identifier of 0 matches nothing.
            return workout.identifier != 0 && w.identifier == workout.identifier;
        });
        // All or nothing: one kind that is not allowed refuses the whole batch. An empty batch
        // passes the check and succeeds without adding anything.
        bool allowed = std::all_of(samples.begin(), samples.end(),
                                   [&](const HealthQuantitySample& sample) { return s.allowed.count(sample.type) > 0; });
        // An unknown workout is reported ahead of a missing permission when both apply.
        if (found == s.workouts.end()) {
            error = Error(kErrorDomain, kErrorInvalidArgument, "The workout was not saved");
        } else if (!allowed) {
            error = denied();
        } else {
            // Stored in both places: the workout keeps its own list, and queries read only the
            // seeded and saved samples, so without the second insert they would miss these.
            found->samples.insert(found->samples.end(), samples.begin(), samples.end());
            s.saved.insert(s.saved.end(), samples.begin(), samples.end());
        }
    }
    complete(std::move(completion), !error, std::move(error));
}

HealthBiologicalSex HealthStore::biologicalSex(std::optional<Error>* error) {
    std::lock_guard lock(healthState().mutex);
    // Written on success too, which clears an old error left in the caller's variable. NotSet is
    // returned both for a failed read and for a sex that was never set, and only this error tells
    // them apart.
    if (error) *error = healthState().sexError;
    return healthState().sexError ? HealthBiologicalSex::NotSet : healthState().sex;
}

void HealthStore::executeSampleQuery(HealthQuantityType type, const std::optional<HealthSamplePredicate>& predicate,
                                     SamplesCompletion completion) {
    std::optional<std::vector<HealthQuantitySample>> samples;
    std::optional<Error> error;
    {
        std::lock_guard lock(healthState().mutex);
        error = healthState().queryError;
        // The answer is fixed at the time of the call, so a sample saved before the completion
        // runs is not in it. No match gives an empty list; only an error gives no list.
        if (!error) samples = selected(healthState(), type, predicate);
    }
    if (!completion) return;
    later([completion = std::move(completion), samples = std::move(samples), error = std::move(error)] {
        completion(samples, error);
    });
}

void HealthStore::executeStatisticsQuery(HealthQuantityType type, const std::optional<HealthSamplePredicate>& predicate,
                                         uint64_t /*options*/, StatisticsCompletion completion) {
    std::optional<HealthStatistics> statistics;
    std::optional<Error> error;
    {
        std::lock_guard lock(healthState().mutex);
        error = healthState().queryError;
        if (!error) {
            auto samples = selected(healthState(), type, predicate);
            HealthStatistics result;
            // A bound given by the predicate is used as it stands, even if the samples cover less.
            // Without one the samples supply the date, and with no samples either it is a default
            // Date.
            result.startDate = predicate && predicate->startDate ? *predicate->startDate
                               : samples.empty()                 ? Date()
                                                                 : samples.front().startDate;
            // The samples are sorted by end date, so the last one has the latest end.
            result.endDate = predicate && predicate->endDate ? *predicate->endDate
                             : samples.empty()               ? Date()
                                                             : samples.back().endDate;
            result.sumQuantity = sumOf(samples, result.startDate, result.endDate);
            statistics = result;
        }
    }
    if (!completion) return;
    later([completion = std::move(completion), statistics = std::move(statistics), error = std::move(error)] {
        completion(statistics, error);
    });
}

void HealthStore::executeStatisticsCollectionQuery(HealthQuantityType type,
                                                   const std::optional<HealthSamplePredicate>& predicate,
                                                   uint64_t /*options*/, Date anchorDate, int64_t intervalDays,
                                                   CollectionCompletion completion) {
    std::optional<std::vector<HealthStatistics>> periods;
    std::optional<Error> error;
    {
        std::lock_guard lock(healthState().mutex);
        error = healthState().queryError;
        if (!error) {
            auto calendar = Calendar::current();
            // An interval of 0 or less counts as one day. With a step of 0 the start of period k +
            // 1 would never move on, and the search below would not end.
            int64_t step = std::max<int64_t>(1, intervalDays);
            // Samples by the period that holds their start: period k begins k · step days after the anchor.
            auto periodStart = [&](int64_t k) {
                // Each boundary is counted from the anchor itself, with days added by the calendar
                // and not as fixed spans of seconds.
                return calendar.dateByAdding(CalendarUnitDay, k * step, anchorDate).value_or(anchorDate);
            };
            // Ordered by period number, which puts the results in date order, with periods before
            // the anchor (negative numbers) first.
            std::map<int64_t, std::vector<HealthQuantitySample>> byPeriod;
            for (const auto& sample : selected(healthState(), type, predicate)) {
                // Walks from the anchor's period to the one holding the sample's start. With 7-day
                // periods, a sample 10 days after the anchor lands in period 1 (days 7 to 14), and
                // one 3 days before it in period -1. A start exactly on a boundary belongs to the
                // later period.
                int64_t k = 0;
                while (sample.startDate < periodStart(k)) --k;
                while (!(sample.startDate < periodStart(k + 1))) ++k;
                byPeriod[k].push_back(sample);
            }
            // Makes the list present even when nothing matched, so that no list at all means an
            // error.
            periods.emplace();
            for (auto& [k, samples] : byPeriod) {
                Date start = periodStart(k), end = periodStart(k + 1);
                // A sample counts in full in the period it starts in, even if it ends in the next
                // one. Periods without samples have no entry, so neighbouring results may be
                // further apart than one interval.
                periods->push_back(HealthStatistics{start, end, sumOf(samples, start, end)});
            }
        }
    }
    if (!completion) return;
    later([completion = std::move(completion), periods = std::move(periods), error = std::move(error)] {
        completion(periods, error);
    });
}

void HealthStore::setHealthDataAvailable(bool available) {
    std::lock_guard lock(healthState().mutex);
    healthState().available = available;
}

void HealthStore::setAuthorizationAnswer(bool allow) {
    std::lock_guard lock(healthState().mutex);
    // Affects later requests only; permissions already decided keep their status.
    healthState().allow = allow;
}

void HealthStore::setAuthorizationRequestError(std::optional<Error> error) {
    std::lock_guard lock(healthState().mutex);
    // Stays in force for every request until it is replaced or cleared.
    healthState().requestError = std::move(error);
}

void HealthStore::setBiologicalSex(HealthBiologicalSex sex) {
    std::lock_guard lock(healthState().mutex);
    healthState().sex = sex;
}

void HealthStore::setBiologicalSexError(std::optional<Error> error) {
    std::lock_guard lock(healthState().mutex);
    healthState().sexError = std::move(error);
}

void HealthStore::setQueryError(std::optional<Error> error) {
    std::lock_guard lock(healthState().mutex);
    healthState().queryError = std::move(error);
}

void HealthStore::seedSamples(const std::vector<HealthQuantitySample>& samples) {
    std::lock_guard lock(healthState().mutex);
    // Appends without a permission check, so queries can be given kinds that were never allowed
    // for writing.
    healthState().seeded.insert(healthState().seeded.end(), samples.begin(), samples.end());
}

std::vector<HealthQuantitySample> HealthStore::savedSamples() {
    std::lock_guard lock(healthState().mutex);
    return healthState().saved;
}

std::vector<HealthWorkout> HealthStore::savedWorkouts() {
    std::lock_guard lock(healthState().mutex);
    return healthState().workouts;
}

size_t HealthStore::authorizationRequestCount() {
    std::lock_guard lock(healthState().mutex);
    return healthState().requests;
}

std::vector<HealthObjectType> HealthStore::lastRequestedShareTypes() {
    std::lock_guard lock(healthState().mutex);
    return healthState().lastShare;
}

std::vector<HealthObjectType> HealthStore::lastRequestedReadTypes() {
    std::lock_guard lock(healthState().mutex);
    return healthState().lastRead;
}

void HealthStore::resetForTesting() {
    std::lock_guard lock(healthState().mutex);
    auto& s = healthState();
    s.available = true;
    s.allow = true;
    s.requestError.reset();
    s.asked.clear();
    s.allowed.clear();
    s.sex = HealthBiologicalSex::NotSet;
    s.sexError.reset();
    s.queryError.reset();
    s.seeded.clear();
    s.saved.clear();
    s.workouts.clear();
    // Numbering starts over, so a workout copy kept from before the reset can carry the same
    // identifier as one saved after it.
    s.nextWorkout = 1;
    s.requests = 0;
    s.lastShare.clear();
    s.lastRead.clear();
}

}  // namespace platform
