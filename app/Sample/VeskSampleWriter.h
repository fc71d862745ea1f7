#pragma once
// The steps of one sample fill (VeskSampleSandbox): the questionnaire profile, the plans, the per-exercise
// tables, the training history and the body weights, in that order, each through the data manager and the
// models. Times are moments on the sample's own calendar (VeskSampleSandbox::kZone); the manual clock is
// set to each moment before the operation that stamps "now".
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Sample/VeskSampleRandom.h"
#include "app/Sample/VeskSampleSandbox.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"

namespace platform {
class Database;
}

class VeskSampleSandbox::Writer {
public:
    Writer(const Options& options, const Progress& progress);

    // False (with *error) when a step could not be written.
    bool run(std::string* error);

private:
    // The five-year history's length in days.
    static constexpr int64_t kHistoryDays = 1826;
    static constexpr double kFactor = VeskDefaultWeight::kPoundsPerKilogram;
    // The store the sample is written to.
    static platform::Database& db();

    // How a profile's history is laid out.
    struct Shape {
        bool history = false;
        // Days of training before the end, and the day (counted from the first day of the five-year
        // history) the first of them is.
        int64_t days = 0;
        int64_t firstDay = 0;
        // Workouts to keep (0: as many as the schedule gives).
        int64_t workouts = 0;
    };
    // One exercise the lifter trains: its set type, the day it belongs to and its starting weight.
    struct Exercise {
        int64_t id = 0;
        int64_t setType = 0;
        // 0 push, 1 pull, 2 legs, 3 core and conditioning.
        int day = 0;
        // Pounds for a set of eight at the start (0 for unweighted exercises).
        double originWeight = 0;
        // The day (from the history's first) from which it exists; custom exercises are made during it.
        int64_t fromDay = 0;
    };
    // One planned session.
    struct Session {
        int64_t day = 0;
        int64_t startMs = 0;
        // 0–3 as Exercise::day; 4 an extra session of a custom plan.
        int kind = 0;
        bool variantB = false;
        // Longer than usual: the night sessions that span midnight or a clock change.
        int64_t minutes = 0;
    };
    struct Recent {
        double weight = 0;
        int64_t reps = 0;
        int64_t timeStamp = 0;
        int64_t order = 0;
    };

    // ---- Time on the sample's calendar
    // Milliseconds of a wall time on the day counted from the history's first day.
    struct Day {
        int64_t year = 0, month = 0, day = 0;
        // 1 Sunday … 7 Saturday.
        int64_t weekday = 0;
        int64_t midnightMs = 0;
    };
    // Milliseconds of a wall time on the day counted from the history's first day.
    int64_t wallMs(int64_t day, int64_t hour, int64_t minute) const;
    const Day& day(int64_t day) const { return days_[static_cast<size_t>(day + 1)]; }
    void at(int64_t ms);

    // ---- Steps (VeskSampleWriter.cpp)
    bool writeProfile(std::string* error);
    bool loadExercises(std::string* error);
    bool writeCustomExercises();
    bool writeExerciseTables();
    bool writeCustomPlans();
    bool finish(std::string* error);

    // ---- The training and the body weights (VeskSampleWriter+History.cpp)
    std::vector<Session> schedule();
    bool isTrainingDay(int64_t day) const;
    bool writeHistory(std::string* error);
    // Adds the workout record's key to keys.
    bool writeWorkout(const Session& session, int64_t index, std::vector<int64_t>& keys);
    // The lifter's strength on a day, against the first day's.
    double strength(int64_t day) const;
    double setWeight(const Exercise& exercise, int64_t day, int64_t reps);
    int64_t templateOf(const Session& session) const;
    std::vector<const Exercise*> exercisesOf(const Session& session);
    void rememberRecentSet(int64_t exerciseId, int64_t setType, double weight, int64_t reps, int64_t now);
    bool writeRecentSets();
    bool writeBodyWeights(std::string* error);

    void report(double done, const std::string& step);
    std::string newKey();

    Options options_;
    Progress progress_;
    Shape shape_;
    VeskSampleRandom random_;
    VeskSampleRandom keys_;
    std::shared_ptr<platform::ManualClock> clock_;
    platform::Calendar calendar_;
    // The history's days, from the eve of the first (index 0) to the last.
    std::vector<Day> days_;

    std::vector<Exercise> exercises_;
    // Exercise indexes by day kind.
    std::map<int, std::vector<size_t>> byDay_;
    // Custom plans by use: 0 the second leg day, 1 the upper-body extra, 2 the core extra.
    std::vector<int64_t> customPlans_;
    std::map<int64_t, int64_t> lastUse_;
    std::map<int64_t, std::vector<Recent>> recentSets_;
    int64_t recentOrder_ = 0;
    std::vector<int64_t> recentExercises_;
    int64_t endMs_ = 0;
};
