// A sample fill: the calendar, the questionnaire profile, the exercises the lifter trains, the custom
// exercises with their notes and rest times, the custom plans, and the last touches (plan order, recent
// exercises).
#include "app/Sample/VeskSampleWriter.h"

#include <algorithm>
#include <functional>

#include "app/Guide/VeskUserBodyPartModel.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "app/data/VeskExerciseNoteModel.h"
#include "app/data/VeskExerciseRestTimeModel.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/sync/WVSyncTool.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Uuid.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// The five-year history's last day, the morning of the headless host's clock.
constexpr int64_t kEndYear = 2024, kEndMonth = 1, kEndDay = 15;
// At most this many catalogue exercises are trained.
constexpr size_t kCatalogueExercises = 160;

int64_t ms(platform::Date date) { return static_cast<int64_t>(date.secondsSince1970 * 1000.0); }

platform::Value list(std::initializer_list<int64_t> values) {
    platform::Array array;
    for (int64_t v : values) array.emplace_back(v);
    return platform::Value(std::move(array));
}

// A custom exercise's header photo: a soft diagonal gradient of its own hue, 240 pixels square.
platform::Image::Ptr headerPhoto(int64_t index) {
    constexpr int kSide = 240;
    std::vector<uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 4];
            const int t = (x + y) * 255 / (2 * kSide);
            p[0] = static_cast<uint8_t>((40 + 60 * index + t) % 256);
            p[1] = static_cast<uint8_t>((90 + t / 2) % 256);
            p[2] = static_cast<uint8_t>((200 - 40 * index + t / 3) % 256);
            p[3] = 255;
        }
    }
    return platform::Image::fromRGBA(kSide, kSide, rgba.data());
}

// The first lifts of each day: the main lift of variant A, then of variant B.
const std::map<int, std::vector<int64_t>>& mainLifts() {
    static const std::map<int, std::vector<int64_t>> lifts{
        {0, {10028, 10031}}, {1, {10375, 10096}}, {2, {10064, 10085}}};
    return lifts;
}

// Which day an exercise is trained on, by its first body area: chest and shoulders push, back pulls, legs
// and glutes on leg day, arms alternate between push and pull, the rest is core and conditioning.
int dayOfParts(const platform::Array& parts, int64_t id) {
    const int64_t part = parts.empty() ? 0 : parts.front().integerValue();
    switch (part) {
        case 2: case 4: return 0;
        case 3: return 1;
        case 1: return id % 2 == 0 ? 0 : 1;
        case 6: case 7: return 2;
        default: return 3;
    }
}

}  // namespace

platform::Database& VeskSampleSandbox::Writer::db() { return VeskDataManager::sharedInstance().globalHelper(); }

VeskSampleSandbox::Writer::Writer(const Options& options, const Progress& progress)
    : options_(options),
      progress_(progress),
      random_(options.seed * 0x2545F4914F6CDD1Dull + 1),
      keys_(options.seed ^ 0x5DEECE66Dull),
      clock_(std::make_shared<platform::ManualClock>()),
      calendar_(platform::Calendar::gregorian()) {
    calendar_.setTimeZone(*platform::TimeZone::named(kZone));
    calendar_.setFirstWeekday(2);
    const platform::Date end = *calendar_.date(kEndYear, kEndMonth, kEndDay);
    const platform::CalendarUnits units = platform::CalendarUnitYear | platform::CalendarUnitMonth |
                                          platform::CalendarUnitDay | platform::CalendarUnitWeekday;
    for (int64_t d = -kHistoryDays - 1; d <= 0; ++d) {
        const platform::Date midnight = *calendar_.dateByAdding(platform::CalendarUnitDay, d, end);
        const platform::DateComponents c = calendar_.components(units, midnight);
        days_.push_back({*c.year, *c.month, *c.day, *c.weekday, ms(midnight)});
    }
    endMs_ = platform::ManualClock::kDefaultWallMs - 5 * 60'000;
    if (options.profile == "heavy") {
        shape_ = {.history = true, .days = kHistoryDays, .firstDay = 0, .workouts = 1560};
    } else if (options.profile == "month") {
        shape_ = {.history = true, .days = 30, .firstDay = kHistoryDays - 30, .workouts = 0};
    } else {
        shape_ = {.history = false, .days = 0, .firstDay = kHistoryDays, .workouts = 0};
    }
}

// ---- Time

int64_t VeskSampleSandbox::Writer::wallMs(int64_t d, int64_t hour, int64_t minute) const {
    const Day& of = day(d);
    platform::DateComponents c;
    c.year = of.year;
    c.month = of.month;
    c.day = of.day;
    c.hour = hour;
    c.minute = minute;
    return ms(*calendar_.dateFromComponents(c));
}

void VeskSampleSandbox::Writer::at(int64_t wall) { clock_->setWallMs(wall); }

void VeskSampleSandbox::Writer::report(double done, const std::string& step) {
    if (progress_) progress_(done, step);
}

std::string VeskSampleSandbox::Writer::newKey() {
    return platform::Uuid::random([this](uint8_t* out, size_t count) {
               for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(keys_.next() >> 56);
           })
        .lowercaseString();
}

// ---- The fill

bool VeskSampleSandbox::Writer::run(std::string* error) {
    auto previous = platform::Clock::current();
    platform::Clock::install(clock_);
    // Each step is one transaction (the history one per batch), so that the rows are on disk at once and
    // not one commit a row.
    auto step = [](const std::function<bool()>& fn) { return db().transaction(fn); };
    bool ok = step([&] { return writeProfile(error); }) && loadExercises(error);
    if (ok && shape_.history) {
        ok = step([&] { return writeCustomExercises() && writeExerciseTables() && writeCustomPlans(); }) &&
             writeHistory(error) && writeRecentSets() && writeBodyWeights(error);
    }
    ok = ok && step([&] { return finish(error); });
    platform::UserDefaults::standardUserDefaults().synchronize();
    platform::Clock::install(previous);
    if (!ok && error && error->empty()) *error = "cannot write the sample: " + platform::Database::lastError();
    return ok;
}

// The questionnaire, page by page, on the evening before the first training day; then the plans.
bool VeskSampleSandbox::Writer::writeProfile(std::string* error) {
    report(0, "profile");
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject("userLanguage", platform::Value(options_.language));
    RBInternationalHandler::initUserLanguage();

    int64_t now = wallMs(shape_.firstDay - 1, 20, 4);
    auto page = [&](int64_t seconds) { at(now += seconds * 1000); };
    const bool kilograms = options_.weightUnit == VeskDefaultWeight::kKilograms;
    page(0);
    VeskDataManager::updateUserGender(1);
    if (!VeskDataManager::getUser() || VeskDataManager::getUserGender() != 1) {
        if (error) *error = "cannot store the profile (is the app bundle there?)";
        return false;
    }
    page(6);
    VeskDataManager::setUserSelectGoal(0);
    VeskDataManager::setGlobalRestSeconds(VeskDataManager::getGlobalRestSecondsByUserGoal(0));
    VeskDataManager::setGlobalRestTimeEnable(true);
    page(9);
    VeskDataManager::setUserSelectBodyParts({VeskUserBodyPartModel::initWithPart(4), VeskUserBodyPartModel::initWithPart(3),
                                             VeskUserBodyPartModel::initWithPart(7)});
    page(5);
    VeskDataManager::setUserCurrentBodyFat(3);
    page(4);
    VeskDataManager::setUserTargetBodyFat(2);
    page(11);
    VeskDataManager::setUserName("Alex");
    page(7);
    VeskDataManager::setUserAge(29);
    VeskDataManager::setUserBirthDate("1994-05-21");
    page(8);
    VeskDataManager::setUserHeight(181);
    page(10);
    VeskDataManager::setUserTargetWeight(85 * kFactor);
    page(6);
    VeskDataManager::setUserBodyBuildTypes(list({2}));
    page(4);
    VeskDataManager::setUserExerciseFrequence(6);
    page(3);
    VeskDataManager::setUserExerciseDuration(3);
    page(21);
    VeskDataManager::setUserSelectBenchmark(0);
    VeskDataManager::setUserLiftWeigth(kilograms ? 60 * kFactor : 135);
    VeskDataManager::setUserLiftReps(5);
    VeskDataManager::setUserWeightUnit(options_.weightUnit);
    page(7);
    VeskDataManager::setUserExtraGoals(list({1, 3}));
    page(5);
    VeskDataManager::setUserIssues(list({2, 4}));
    page(6);
    VeskDataManager::setUserSelectEquipmentsWithType(3);
    VeskDataManager::setUserEquipmentType(3);
    VeskDataManager::setUserUserEquipmentWithIsDefault(true);
    page(3);
    VeskDataManager::saveFirstGuideSetting();
    VeskDataManager::setHasGuideComplete();
    VeskDataManager::setUserSoundEffect(true);
    page(2);
    VeskDataManager::generateWorkout();
    VeskDataManager::sortInsideWorkouts();
    if (VeskDataManager::getInsideWorkouts().size() != VeskDataManager::getDefaultWorkoutTypes().size()) {
        if (error) *error = "cannot generate the built-in plans";
        return false;
    }
    // Settings changed on the next days: Monday starts the week, a longer rest.
    at(wallMs(shape_.firstDay, 7, 40));
    VeskDataManager::setFirstDayOfWeek(2);
    at(wallMs(shape_.firstDay, 7, 41));
    VeskDataManager::setGlobalRestSeconds(90);
    return true;
}

// The catalogue exercises the lifter trains, grouped by day; the main lifts lead their day's list.
bool VeskSampleSandbox::Writer::loadExercises(std::string* error) {
    auto catalogue = VeskDataManager::sharedInstance().detailExercises_en();
    if (!catalogue || catalogue->empty()) {
        if (error) *error = "the app bundle holds no exercise catalogue";
        return false;
    }
    const double lift = VeskDataManager::getUserLiftWeight();
    const auto reps = static_cast<double>(VeskDataManager::getUserLiftReps());
    for (const auto& entry : *catalogue) {
        if (!entry || entry->isCustom) continue;
        Exercise e;
        e.id = entry->ID;
        e.setType = entry->actionSetType();
        e.day = dayOfParts(entry->customfields ? entry->customfields->work_part : platform::Array{}, e.id);
        if (e.setType <= 1) e.originWeight = VeskDataManager::getSetWeightWithLiftWeight(lift, reps, e.id, 8);
        // A weighted type whose start computes to nothing is trained with the lightest load.
        if (e.setType <= 1 && e.originWeight <= 0) e.originWeight = 10 * kFactor;
        e.fromDay = shape_.firstDay;
        exercises_.push_back(e);
    }
    std::stable_sort(exercises_.begin(), exercises_.end(), [](const Exercise& a, const Exercise& b) { return a.id < b.id; });
    // A catalogue that grows does not grow the sample: the lifter keeps to the first ones and the main lifts.
    auto isMain = [](int64_t id) {
        for (const auto& [day, lifts] : mainLifts()) {
            if (std::find(lifts.begin(), lifts.end(), id) != lifts.end()) return true;
        }
        return false;
    };
    for (size_t i = exercises_.size(); i-- > 0 && exercises_.size() > kCatalogueExercises;) {
        if (!isMain(exercises_[i].id)) exercises_.erase(exercises_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (size_t i = 0; i < exercises_.size(); ++i) byDay_[exercises_[i].day].push_back(i);
    for (auto& [day, indexes] : byDay_) {
        auto lifts = mainLifts().find(day);
        if (lifts == mainLifts().end()) continue;
        for (auto lift = lifts->second.rbegin(); lift != lifts->second.rend(); ++lift) {
            auto at = std::find_if(indexes.begin(), indexes.end(), [&](size_t i) { return exercises_[i].id == *lift; });
            if (at != indexes.end()) std::rotate(indexes.begin(), at, at + 1);
        }
    }
    return true;
}

// Four exercises of the lifter's own, made during the history (one deleted later), each with a note, the
// weighted ones with their own rest time.
bool VeskSampleSandbox::Writer::writeCustomExercises() {
    struct Made {
        const char* name;
        const char* parts;
        const char* equipment;
        double share;
        int day;
        double startKilograms;
    };
    static const Made made[] = {
        {"Landmine Press", "2,4", "24", 0.03, 0, 25},
        {"Sled Push", "7,6", "-1", 0.2, 2, 0},
        {"Cable Y-Raise", "2", "25", 0.45, 1, 7.5},
        {"Band Pull-Apart", "2,3", "-1", 0.7, 3, 0},
    };
    int64_t index = 0;
    for (const Made& m : made) {
        const int64_t day = shape_.firstDay + static_cast<int64_t>(static_cast<double>(shape_.days) * m.share);
        const int64_t created = wallMs(day, 18, 10 + index);
        at(created);
        VeskCustomExerciseModel custom;
        custom.ID = created / 1000;
        custom.exerciseName = m.name;
        custom.bodyPart = m.parts;
        custom.equipment = m.equipment;
        custom.updateTime = created;
        // The first three have a photo: the row carries it for the backup, the file is what the screens show.
        if (index < 3) {
            auto photo = headerPhoto(index);
            custom.headerImageBase64Str = WVSyncTool::UIImageToBase64Str(photo);
            if (!photo || !VeskDataManager::saveToLocalFileWithCustomExerciseHeaderImage(*photo, custom.ID, false)) {
                return false;
            }
        }
        if (!db().save(custom)) return false;
        VeskExerciseNoteModel note;
        note.exerciseId = custom.ID;
        note.note = std::string("My own: ") + m.name + ". Slow on the way down, pause at the end.";
        note.updateTime = created + 60'000;
        if (!db().save(note)) return false;
        // The weighted ones rest a little longer than the global setting.
        if (std::string(m.equipment) != "-1") {
            VeskExerciseRestTimeModel rest;
            rest.exerciseId = custom.ID;
            rest.restTime = 120;
            rest.isEnable = true;
            rest.updateTime = created + 90'000;
            if (!db().save(rest)) return false;
        }
        Exercise e;
        e.id = custom.ID;
        e.setType = std::string(m.equipment) == "-1" ? 2 : 0;
        e.day = m.day;
        e.originWeight = m.startKilograms * kFactor;
        e.fromDay = day;
        exercises_.push_back(e);
        byDay_[e.day].push_back(exercises_.size() - 1);
        ++index;
    }
    // The last one is dropped near the end of the history: its rows stay, marked deleted.
    const int64_t dropped = wallMs(shape_.firstDay + shape_.days * 95 / 100, 21, 0);
    at(dropped);
    auto rows = db().search<VeskCustomExerciseModel>({}, "ID ASC");
    if (!rows.empty()) {
        veskMarkDeleted(rows.back());
        if (!db().save(rows.back())) return false;
        exercises_.back().fromDay = shape_.firstDay + shape_.days + 1;
    }
    // The catalogue caches pick the custom exercises up.
    VeskDataManager::clearCache();
    return true;
}

// Notes on some catalogue exercises, and rest times of the main lifts (one switched off again).
bool VeskSampleSandbox::Writer::writeExerciseTables() {
    static const char* notes[] = {
        "Grip just outside the shoulders, elbows at 45 degrees.",
        "Brace before every rep. Belt from the third set on.",
        "Knees out, sit between the heels. Depth before weight.",
        "Keep the bar close; reset each rep.",
        "Slow negatives, full stretch at the bottom.",
        "Left side is weaker: start with it.",
    };
    int64_t n = 0;
    for (const auto& [day, lifts] : mainLifts()) {
        for (int64_t id : lifts) {
            const int64_t time = wallMs(shape_.firstDay + 2 + n, 19, 5);
            at(time);
            VeskExerciseNoteModel note;
            note.exerciseId = id;
            note.note = notes[n % 6];
            note.updateTime = time;
            if (!db().save(note)) return false;
            VeskExerciseRestTimeModel rest;
            rest.exerciseId = id;
            rest.restTime = day == 2 ? 180 : 150;
            rest.isEnable = n != 3;
            rest.updateTime = time + 30'000;
            if (!db().save(rest)) return false;
            ++n;
        }
    }
    return true;
}

// Three custom plans (the second leg day, an upper-body and a core extra) and one made and deleted again.
bool VeskSampleSandbox::Writer::writeCustomPlans() {
    struct Plan {
        const char* title;
        double share;
        std::vector<int> days;
        bool superset;
    };
    const Plan plans[] = {
        {"Leg Day B", 0.0, {2, 2, 2, 2, 3}, false},
        {"Upper Power", 0.1, {0, 0, 1, 1, 3}, true},
        {"Core & Conditioning", 0.3, {3, 3, 3, 3, 2}, false},
        {"Old Routine", 0.05, {0, 1, 2}, false},
    };
    int64_t planIndex = 0;
    for (const Plan& p : plans) {
        const int64_t day = shape_.firstDay + static_cast<int64_t>(static_cast<double>(shape_.days) * p.share);
        const int64_t created = wallMs(day, 7, 20 + planIndex);
        at(created);
        VeskWorkoutModel plan(created);
        plan.setTitle(std::string(p.title));
        plan.color = random_.below(7);
        plan.orderIndex = planIndex;
        plan.updateTime = created;
        plan.orderTime = created;
        plan.editedByUser = true;
        VeskWorkoutModel::Exercises entries;
        std::map<int, size_t> taken;
        for (int d : p.days) {
            const auto& pool = byDay_[d];
            if (pool.empty()) continue;
            const size_t pick = (taken[d]++ * 3 + static_cast<size_t>(planIndex) * 5 + 2) % pool.size();
            auto entry = VeskDataManager::getActionModelWithWorkoutType(created, exercises_[pool[pick]].id);
            if (!entry) continue;
            entry->orderIndex = static_cast<int64_t>(entries.size());
            entries.push_back(entry);
        }
        if (p.superset && entries.size() >= 4) {
            const std::string id = newKey();
            for (int64_t i = 0; i < 2; ++i) {
                entries[static_cast<size_t>(2 + i)]->setSupersetId(id);
                entries[static_cast<size_t>(2 + i)]->setSupersetInsideIndex(i);
                entries[static_cast<size_t>(2 + i)]->setSupersetActionCount(2);
            }
        }
        plan.setExercisesAndData(std::move(entries));
        if (!plan.saveToDB()) return false;
        if (planIndex < 3) customPlans_.push_back(created);
        ++planIndex;
    }
    at(wallMs(shape_.firstDay + shape_.days / 4, 20, 30));
    VeskDataManager::deleteCustomWorkoutWithWorkoutId(wallMs(shape_.firstDay + static_cast<int64_t>(
                                                                 static_cast<double>(shape_.days) * 0.05), 7, 23));
    return true;
}

// The plans' order after their last use, the recently used exercises, and the lists sorted on the last
// morning.
bool VeskSampleSandbox::Writer::finish(std::string* /*error*/) {
    report(0.98, "plans");
    auto used = [&](VeskWorkoutModel& plan) {
        auto last = lastUse_.find(plan.workoutId);
        if (last == lastUse_.end() || last->second <= plan.orderTime) return true;
        plan.orderTime = last->second;
        return plan.saveToDB();
    };
    for (auto& plan : VeskDataManager::getInsideWorkouts()) {
        if (!used(plan)) return false;
    }
    for (auto& plan : VeskDataManager::getCustomWorkouts()) {
        if (!used(plan)) return false;
    }
    int64_t time = endMs_ - static_cast<int64_t>(recentExercises_.size()) * 1000;
    for (int64_t id : recentExercises_) {
        at(time += 1000);
        if (auto entry = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(id))) {
            VeskDataManager::addUserRecentExercise(*entry);
        }
    }
    at(endMs_);
    VeskDataManager::sortInsideWorkouts();
    VeskDataManager::sortCustomWorkouts();
    report(1, "done");
    return true;
}
