// The sample's training and body weights. The lifter trains a six-day split (push, pull, legs, twice a
// week, Monday to Saturday) with an extra session on most Sundays, in six-week blocks whose exercise choice
// and repetition range change from block to block; two weeks off every August, the week of Christmas, and a
// two-month break in the spring of the third year. Weights climb with diminishing returns, dip after the
// break and within each block's deload week, so records and estimated maxima move over the years.
//
// Each workout is written in the logger's order: the workout record, its exercise and set records, then the
// totals the finish page keeps; later edits (a deleted set, now and then a deleted workout) follow with
// their own times. One transaction per batch of workouts.
#include <algorithm>
#include <array>
#include <cstdio>

#include "app/Sample/VeskSampleWriter.h"
#include "app/data/KRWeightModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "app/data/VeskUserDataModel.h"
#include "app/data/VeskWorkoutModel.h"
#include "platform/foundation/Numbers.h"

namespace {

constexpr int64_t kBatch = 200;
constexpr int64_t kMinute = 60'000;

const char* const kMemos[] = {
    "Felt strong today.",
    "Left shoulder a bit tight, kept it light.",
    "New grip, much better.",
    "Short on sleep; stopped one set early.",
    "Gym was packed, used dumbbells instead.",
    "Belt on for the top sets.",
    "Tempo 3-1-1 on every rep.",
};
const char* const kEfforts[] = {"7", "7.5", "8", "8.5"};
const char* const kTopEfforts[] = {"8.5", "9", "9.5", "10"};

// s × (2 − s): the share of the gains made by a share s of the years (fast at first, slower later).
double gains(double s) { return s * (2.0 - s); }

}  // namespace

// ---- The calendar of training

bool VeskSampleSandbox::Writer::isTrainingDay(int64_t d) const {
    const Day& of = day(d);
    // Two weeks from the first Monday of August.
    if (of.month == 8) {
        int64_t firstMonday = 1 + (9 - day(d - (of.day - 1)).weekday) % 7;
        if (of.day >= firstMonday && of.day < firstMonday + 14) return false;
    }
    if ((of.month == 12 && of.day >= 24) || (of.month == 1 && of.day == 1)) return false;
    // The break of the third year: April and May of 2021.
    if (of.year == 2021 && (of.month == 4 || of.month == 5)) return false;
    return true;
}

std::vector<VeskSampleSandbox::Writer::Session> VeskSampleSandbox::Writer::schedule() {
    std::vector<Session> sessions;
    const int64_t last = shape_.firstDay + shape_.days;
    for (int64_t d = shape_.firstDay; d <= last; ++d) {
        if (!isTrainingDay(d)) continue;
        const Day& of = day(d);
        Session s;
        s.day = d;
        if (d == last) {
            // The last morning: an early session that is over before the clock's hour.
            s.kind = 0;
            s.startMs = wallMs(d, 6, 30);
            sessions.push_back(s);
            break;
        }
        const bool clockChange = of.weekday == 1 && (of.month == 3 || of.month == 10) && of.day + 7 > 31;
        const bool beforeMidnight = of.weekday == 6 && of.month == 6 && of.day <= 7;
        if (of.weekday == 1) {
            // Sundays: most weeks an extra session; on the nights the clocks change, one across the change.
            if (!clockChange && !random_.chance(720)) continue;
            s.kind = 4;
            s.variantB = random_.chance(500);
            if (clockChange) {
                s.startMs = wallMs(d, 1, 15);
                s.minutes = 100;
            } else {
                s.startMs = wallMs(d, 10, 0) + random_.between(0, 30) * 5 * kMinute;
            }
        } else {
            const int64_t n = of.weekday - 2;  // Monday 0 … Saturday 5
            s.kind = static_cast<int>(n % 3);
            s.variantB = n >= 3;
            if (beforeMidnight) {
                s.startMs = wallMs(d, 23, 5);
                s.minutes = 75;
            } else if (of.weekday == 7) {
                s.startMs = wallMs(d, 9, 30) + random_.between(0, 24) * 5 * kMinute;
            } else if (random_.chance(100)) {
                s.startMs = wallMs(d, 6, 30) + random_.between(0, 12) * 5 * kMinute;
            } else {
                s.startMs = wallMs(d, 17, 30) + random_.between(0, 36) * 5 * kMinute;
            }
        }
        sessions.push_back(s);
    }
    // Sessions missed here and there, down to the profile's count; never the night sessions or the last.
    while (shape_.workouts > 0 && static_cast<int64_t>(sessions.size()) > shape_.workouts) {
        const auto i = static_cast<size_t>(random_.below(static_cast<int64_t>(sessions.size()) - 1));
        if (sessions[i].minutes == 0) sessions.erase(sessions.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return sessions;
}

// ---- What is lifted

double VeskSampleSandbox::Writer::strength(int64_t d) const {
    double factor = 1.0 + 0.6 * gains(static_cast<double>(d) / static_cast<double>(kHistoryDays));
    // Back after the break a good share of the strength is gone, and comes back over ten weeks.
    static constexpr int64_t kBackFromBreak = 868;  // 2021-06-01
    if (d >= kBackFromBreak && d < kBackFromBreak + 70) {
        factor *= 1.0 - 0.15 * (1.0 - static_cast<double>(d - kBackFromBreak) / 70.0);
    }
    // Within a six-week block: a little more each week, lighter in the sixth.
    const int64_t week = (d / 7) % 6;
    factor *= week == 5 ? 0.9 : 0.97 + 0.015 * static_cast<double>(week);
    return factor;
}

double VeskSampleSandbox::Writer::setWeight(const Exercise& e, int64_t d, int64_t reps) {
    if (e.originWeight <= 0) return 0;
    const bool kilograms = options_.weightUnit == VeskDefaultWeight::kKilograms;
    // The start is for a set of eight; other repetitions move it along the one-repetition-maximum curve.
    const double perReps = (8.0 / 30.0 + 1.0) / (static_cast<double>(reps) / 30.0 + 1.0);
    const double target = e.originWeight * strength(d) * perReps * random_.around(0.02);
    const double inUnit = kilograms ? target / kFactor : target;
    const double step = kilograms ? (inUnit < 20 ? 1.0 : 2.5) : (inUnit < 40 ? 2.5 : 5.0);
    const double rounded = std::max(step, platform::numbers::roundHalfAwayFromZero(inUnit / step) * step);
    return kilograms ? rounded * kFactor : rounded;
}

int64_t VeskSampleSandbox::Writer::templateOf(const Session& s) const {
    const bool strengthBlock = (s.day / 42) % 3 == 1;
    switch (s.kind) {
        case 0: return strengthBlock && !s.variantB ? 112 : (s.variantB ? 106 : 102);
        case 1: return s.variantB ? 105 : 103;
        case 2: return strengthBlock && !s.variantB ? 113 : (s.variantB && !customPlans_.empty() ? customPlans_[0] : 110);
        default:
            if (customPlans_.size() >= 3) return customPlans_[s.variantB ? 2 : 1];
            return 101;
    }
}

// The session's exercises: in a block the same ones every week, the main lift first, then others of the
// day's group in a rotation that moves on each block, and one or two of core and conditioning.
std::vector<const VeskSampleSandbox::Writer::Exercise*> VeskSampleSandbox::Writer::exercisesOf(const Session& s) {
    std::vector<const Exercise*> chosen;
    const int64_t block = s.day / 42;
    auto take = [&](int group, size_t count, size_t offset, bool lead) {
        const auto& pool = byDay_[group];
        if (pool.empty()) return;
        if (lead) {
            const Exercise& main = exercises_[pool[s.variantB && pool.size() > 1 ? 1 : 0]];
            if (main.fromDay <= s.day) chosen.push_back(&main);
        }
        const size_t n = pool.size();
        for (size_t k = 0, tries = 0; k < count && tries < 2 * n; ++tries) {
            const Exercise& e = exercises_[pool[(offset + tries * 5) % n]];
            if (e.fromDay > s.day || std::find(chosen.begin(), chosen.end(), &e) != chosen.end()) continue;
            chosen.push_back(&e);
            ++k;
        }
    };
    const auto b = static_cast<size_t>(block);
    if (s.kind <= 2) {
        take(s.kind, 5, b * 7 + (s.variantB ? 3 : 0) + 2, true);
        take(3, 1 + b % 2, b * 3 + static_cast<size_t>(s.kind) * 4 + (s.variantB ? 2 : 0), false);
    } else if (!s.variantB) {
        take(0, 2, b * 5 + 1, false);
        take(1, 2, b * 5 + 2, false);
        take(3, 2, b * 3 + 1, false);
    } else {
        take(3, 5, b * 4, false);
        take(2, 1, b * 2 + 6, false);
    }
    return chosen;
}

// ---- Writing the workouts

bool VeskSampleSandbox::Writer::writeHistory(std::string* error) {
    const std::vector<Session> sessions = schedule();
    const auto total = static_cast<int64_t>(sessions.size());
    for (int64_t first = 0; first < total; first += kBatch) {
        report(0.9 * static_cast<double>(first) / static_cast<double>(total), "workouts");
        const int64_t end = std::min(total, first + kBatch);
        // The batch's workouts with their kept totals, as the logger's finish stores them.
        const bool ok = db().transaction([&] {
            std::vector<int64_t> written;
            for (int64_t i = first; i < end; ++i) {
                if (!writeWorkout(sessions[static_cast<size_t>(i)], i, written)) return false;
            }
            return VeskDataManager::keepRecordTotalsOfWorkouts(written);
        });
        if (!ok) {
            if (error) *error = "cannot write the workouts: " + platform::Database::lastError();
            return false;
        }
    }
    if (!sessions.empty()) {
        at(sessions.front().startMs + 5 * kMinute);
        VeskDataManager::setHasShowLoggerGuide();
    }
    return true;
}

bool VeskSampleSandbox::Writer::writeWorkout(const Session& s, int64_t index, std::vector<int64_t>& keys) {
    const bool kilograms = options_.weightUnit == VeskDefaultWeight::kKilograms;
    const int64_t templateId = templateOf(s);
    const std::vector<const Exercise*> chosen = exercisesOf(s);
    const double years = static_cast<double>(s.day - shape_.firstDay) / static_cast<double>(std::max<int64_t>(1, shape_.days));
    const bool defaults = s.day < shape_.firstDay + 21;
    const int64_t blockReps = std::array<int64_t, 3>{8, 5, 10}[static_cast<size_t>((s.day / 42) % 3)];

    // The sets, as they were ticked in the logger.
    struct Set {
        int64_t reps;
        double weight;
        double originWeight;
        std::optional<std::string> rpe;
        bool deleted;
    };
    std::vector<std::vector<Set>> sets(chosen.size());
    int64_t setCount = 0;
    for (size_t i = 0; i < chosen.size(); ++i) {
        const Exercise& e = *chosen[i];
        int64_t n = 4 + (random_.chance(350) ? 1 : 0) - (random_.chance(90) ? 1 : 0);
        if (i == 0 && s.kind <= 2) n = 5;
        const double progress = gains(static_cast<double>(s.day) / static_cast<double>(kHistoryDays));
        for (int64_t k = 0; k < n; ++k) {
            Set set{0, 0, e.originWeight, std::nullopt, false};
            switch (e.setType) {
                case 0:
                    set.reps = defaults ? 8 : std::max<int64_t>(3, blockReps + random_.between(-1, 1) - (k >= 3 ? 1 : 0));
                    set.weight = defaults ? VeskDefaultWeight::rounded(e.originWeight, options_.weightUnit)
                                          : setWeight(e, s.day, set.reps);
                    break;
                case 1:
                    set.reps = 5 * random_.between(6, 12);
                    set.weight = defaults ? VeskDefaultWeight::rounded(e.originWeight, options_.weightUnit)
                                          : setWeight(e, s.day, 8);
                    break;
                case 2:
                    set.reps = 8 + static_cast<int64_t>(12.0 * progress) + random_.between(-2, 2) - k;
                    break;
                default:
                    set.reps = 5 * (6 + static_cast<int64_t>(10.0 * progress) + random_.between(-1, 1));
                    break;
            }
            set.reps = std::max<int64_t>(1, set.reps);
            if (years > 0.3 && random_.chance(350)) {
                set.rpe = k + 1 == n ? kTopEfforts[random_.below(4)] : kEfforts[random_.below(4)];
            }
            set.deleted = random_.chance(8);
            sets[i].push_back(std::move(set));
            ++setCount;
        }
    }
    const int64_t minutes = s.minutes > 0 ? s.minutes : 8 + setCount * 2 + random_.between(-6, 10);
    const int64_t away = random_.chance(200) ? random_.between(1, 8) * kMinute : 0;
    const int64_t finished = s.startMs + minutes * kMinute + away;

    at(finished);
    VeskWorkoutModel plan(templateId);
    if (auto stored = db().searchSingle<VeskWorkoutModel>(platform::Dict{{"workoutId", templateId}})) plan = *stored;
    VeskWorkoutRecordModel record;
    record.timeStamp = finished;
    record.title = plan.showTitle();
    record.duration = minutes * kMinute;
    record.templateId = templateId;
    record.startTime = s.startMs;
    record.awayTime = away;
    record.updateTime = finished;
    if (!VeskDataManager::saveNewWorkoutRecord(record)) return false;
    keys.push_back(record.timeStamp);

    // Supersets: the last two exercises of a B session, the middle two of the upper-body extra.
    size_t supersetAt = chosen.size();
    if (s.variantB && s.kind <= 2 && chosen.size() >= 4) supersetAt = chosen.size() - 2;
    if (s.kind == 4 && !s.variantB && chosen.size() >= 4) supersetAt = 2;
    std::vector<VeskExerciseSetRecordModel> written;
    for (size_t i = 0; i < chosen.size(); ++i) {
        const Exercise& e = *chosen[i];
        VeskExerciseRecordModel exercise;
        exercise.pk = newKey();
        exercise.exerciseId = e.id;
        exercise.workoutTimeStamp = record.timeStamp;
        exercise.orderIndex = static_cast<int64_t>(i);
        exercise.updateTime = record.timeStamp;
        exercise.inSuperset = i == supersetAt || i == supersetAt + 1;
        exercise.isSupersetHead = i == supersetAt;
        if (random_.chance(40)) exercise.memoContenrStr = kMemos[random_.below(7)];
        if (!exercise.saveToDB()) return false;
        for (const Set& set : sets[i]) {
            VeskExerciseSetRecordModel row;
            row.pk = newKey();
            row.timeStamp = finished;
            row.reps = set.reps;
            row.weight = set.weight;
            row.originWeight = set.originWeight;
            row.rpe = set.rpe;
            row.exercisePk = exercise.pk;
            row.workoutTimeStamp = record.timeStamp;
            row.updateTime = record.timeStamp;
            if (!row.saveToDB()) return false;
            rememberRecentSet(e.id, e.setType, set.weight, set.reps, finished);
            if (set.deleted) written.push_back(row);
        }
    }
    lastUse_[templateId] = finished;
    recentExercises_.clear();
    for (const Exercise* e : chosen) recentExercises_.push_back(e->id);

    // The finish page keeps the volume in the user's unit.
    const double volume = VeskDataManager::getTotalWeightWithWorkoutRecord(record);
    (kilograms ? record.totalSIWeight : record.totalBSWeight) = volume;
    if (!record.saveToDB()) return false;

    // Later the same evening a set is taken out of the record, and now and then the whole workout.
    for (auto& row : written) {
        at(finished + 3 * 60 * kMinute);
        veskMarkDeleted(row);
        if (!row.saveToDB()) return false;
    }
    if (index % 211 == 17) {
        at(finished + 26 * 60 * kMinute);
        if (!VeskDataManager::deleteWorkoutRecord(record)) return false;
    }
    return true;
}

// The recent-set suggestions, kept as the logger keeps them after each set (the newest row of the same
// repetitions, and weight unless the exercise is counted by repetitions or time only, is stamped again; else
// a new row; an exercise keeps five), and written once at the end.
void VeskSampleSandbox::Writer::rememberRecentSet(int64_t exerciseId, int64_t setType, double weight, int64_t reps,
                                                  int64_t now) {
    auto& rows = recentSets_[exerciseId];
    const std::string text = platform::numbers::fixed(weight, 5);
    auto same = rows.end();
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (it->reps != reps || (setType < 2 && platform::numbers::fixed(it->weight, 5) != text)) continue;
        if (same == rows.end() || it->timeStamp > same->timeStamp) same = it;
    }
    if (same != rows.end()) {
        same->timeStamp = now;
    } else {
        rows.push_back({weight, reps, now, recentOrder_++});
    }
    if (rows.size() >= 6) {
        auto oldest = std::min_element(rows.begin(), rows.end(),
                                       [](const Recent& a, const Recent& b) { return a.timeStamp < b.timeStamp; });
        rows.erase(oldest);
    }
}

bool VeskSampleSandbox::Writer::writeRecentSets() {
    std::vector<std::pair<int64_t, Recent>> all;
    for (const auto& [id, rows] : recentSets_) {
        for (const Recent& r : rows) all.emplace_back(id, r);
    }
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
    return db().transaction([&] {
        for (const auto& [id, r] : all) {
            VeskRecentActionSetDataModel row;
            row.exerciseId = id;
            row.weight = r.weight;
            row.reps = r.reps;
            row.timeStamp = r.timeStamp;
            if (!row.saveToDB()) return false;
        }
        return true;
    });
}

// ---- Body weight: most mornings, fewer on holiday; a slow gain with a cut each half year.

bool VeskSampleSandbox::Writer::writeBodyWeights(std::string* error) {
    report(0.92, "body weight");
    std::vector<VeskUserWeightInfosModel> entries;
    int32_t id = 0;
    const int64_t last = shape_.firstDay + shape_.days;
    const bool ok = db().transaction([&] {
        for (int64_t d = shape_.firstDay - 1; d <= last; ++d) {
            const bool onDuty = d < shape_.firstDay || d == last;
            if (!onDuty && !random_.chance(isTrainingDay(d) ? 870 : 300)) continue;
            const double s = static_cast<double>(d) / static_cast<double>(kHistoryDays);
            const int64_t phase = d % 180;
            const double cut = static_cast<double>(phase < 120 ? phase : 240 - 2 * phase) / 120.0;
            const double kilograms = 81.0 + 5.5 * gains(s) + 1.6 * cut + 0.9 * (random_.unit() - 0.5);
            const double pounds = kilograms * kFactor;
            const int64_t weighed = wallMs(d, 7, random_.between(0, 50));
            at(weighed);
            char text[32];
            std::snprintf(text, sizeof text, "%f", pounds);
            KRWeightModel row;
            row.ID = ++id;
            row.date = day(d).midnightMs / 1000;
            row.updateDate = weighed;
            row.weight = text;
            if (!db().insert(row)) return false;
            entries.push_back(VeskUserWeightInfosModel{.date = day(d).midnightMs, .modifyTime = weighed, .weight = pounds});
        }
        return true;
    });
    auto user = ok ? VeskDataManager::getUser() : nullptr;
    if (!user) {
        if (error) *error = "cannot write the body weights: " + platform::Database::lastError();
        return false;
    }
    user->weightInfos = std::move(entries);
    return VeskDataManager::updateUseInfo(*user);
}
