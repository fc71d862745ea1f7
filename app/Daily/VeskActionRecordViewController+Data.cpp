// The records page's data: the exercise's past workouts as rows of distinct sets with their marks, the three
// record bubbles and the three chart series per training day.
//
// pageData reads the exercise's records, their workouts and their sets once and works everything out in
// memory with the data layer's own arithmetic (VeskRecordMath.h); pageDataByQueries asks the data manager's
// operations one by one and is the reference the one read is held to.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_map>

#include "app/Daily/VeskActionRecordViewController.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskDayNumbers.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "app/data/VeskRecordMath.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TimeZone.h"

using namespace vesk_records;
using PageData = VeskActionRecordViewController::PageData;

namespace {

constexpr const char* kRowTimeFormat = "yyyy-M-d HH:mm";
constexpr const char* kDayFormat = "yyyy-MM-dd";
constexpr const char* kChartDayFormat = "yyyyMMdd";

bool isWeightType(int64_t type) { return type == 0 || type == 1; }

// The 1RM label reads the same in every language.
std::string recordEnglishText(const char* key) {
    auto english = RBInternationalHandler::enbundle();
    return english ? english->localizedStringForKey(key) : std::string(key);
}

// The texts every row of one page shares, looked up once.
struct RowTexts {
    std::string unit = VeskDataManager::currentWeightUnitStr();
    std::string oneRM = recordEnglishText("onerm");
    std::string bodyweight = localizedText("bodyweight");
    std::string rep = localizedText("x_rep"), reps = localizedText("x_reps");
    std::string set = localizedText("xx_set"), sets = localizedText("xx_sets");

    // The capitalised count text, made once per text and count.
    std::string countText(const std::string& one, const std::string& many, int64_t n) const {
        const std::string& format = n < 2 ? one : many;
        auto key = std::pair(&format, n);
        auto found = counts_.find(key);
        if (found != counts_.end()) return found->second;
        return counts_.emplace(key, platform::text::capitalized(platform::formatRuntime(format, {std::to_string(n)})))
            .first->second;
    }

    // A weight in the user's unit ("bodyweight" for none), a set's estimate and a duration: each text made once
    // per value, as a page repeats few of them.
    const std::string& weightText(double w) const {
        return kept(weights_, w, [&] {
            return w == 0 ? bodyweight : platform::format("%@ %@", {getFloatNumStringWithFloat(w), unit});
        });
    }
    const std::string& oneRMText(double rm) const {
        return kept(oneRMs_, rm, [&] { return platform::format("%@ %@", {oneRM, getFloatNumStringWithFloat(rm)}); });
    }
    const std::string& durationText(int64_t seconds) const {
        auto found = durations_.find(seconds);
        if (found != durations_.end()) return found->second;
        return durations_.emplace(seconds, VeskDate::minStringWithSecond(seconds)).first->second;
    }

private:
    using Texts = std::unordered_map<uint64_t, std::string>;
    template <class Make>
    static const std::string& kept(Texts& texts, double value, Make&& make) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        auto found = texts.find(bits);
        if (found != texts.end()) return found->second;
        return texts.emplace(bits, make()).first->second;
    }

    mutable std::map<std::pair<const std::string*, int64_t>, std::string> counts_;
    mutable Texts weights_, oneRMs_;
    mutable std::unordered_map<int64_t, std::string> durations_;
};

// A set row: w is the weight in the user's unit (not rounded), rm the set's estimate, count how many sets of
// the exercise record it stands for.
VeskHistoryItemModel::Ptr setRow(const RowTexts& texts, const SetRecord& set, double w, double rm, int64_t count,
                                 int64_t type, bool isSelfWeight) {
    auto item = std::make_shared<VeskHistoryItemModel>();
    item->isSelfWeight = isSelfWeight;
    item->type = static_cast<uint64_t>(type);
    item->weightStr = texts.weightText(w);
    item->repsStr = texts.countText(texts.rep, texts.reps, set.reps);
    item->durationStr = texts.durationText(set.reps);
    item->setCountStr = texts.countText(texts.set, texts.sets, count);
    if (w != 0) item->rmValueStr = texts.oneRMText(rm);
    return item;
}

VeskHistoryItemModel::Ptr workoutRow(const ExerciseRecord& record, std::string name, std::string time) {
    auto row = std::make_shared<VeskHistoryItemModel>();
    row->exercisePk = record.pk;
    row->name = std::move(name);
    row->memoContentStr = record.memoContenrStr;
    row->timeStr = std::move(time);
    return row;
}

// Sets in time-stamp order, earliest first; equal stamps keep their order.
template <class Set>
void sortByTime(std::vector<Set>& sets, int64_t (*stamp)(const Set&)) {
    std::stable_sort(sets.begin(), sets.end(), [&](const Set& a, const Set& b) { return stamp(a) < stamp(b); });
}

double roundedToTenth(double value) { return platform::numbers::doubleValue(getFloatNumStringWithFloat(value)); }

// The repetitions behind a day's volume: whole repetitions per set, a timed set's seconds at the goal's pace.
int64_t repetitionsOf(const VeskDataManager::SetRecords& sets, int64_t type, double secondsPerRep) {
    int64_t count = 0;
    for (const auto& set : sets) {
        if (type == 0)
            count += set.reps;
        else if (type == 1 && secondsPerRep > 0)
            count += static_cast<int64_t>(static_cast<double>(set.reps) / secondsPerRep);
    }
    return count;
}

void fillHeader(PageData& data, double rm, double maxWeight) {
    const std::string unit = platform::text::uppercase(VeskDataManager::currentWeightUnitStr());
    const RowTexts texts;
    const std::string one = texts.countText(texts.rep, texts.reps, 1);
    const std::string count = texts.countText(texts.rep, texts.reps, data.maxTotalWeightCount);
    data.headerDatas = {
        {platform::text::uppercase(localizedText("best_1_rm")), getShortNumStringWith(rm), unit},
        {platform::text::uppercase(localizedText("max_weight")), getShortNumStringWith(maxWeight),
         platform::format("%@(%@)", {unit, one})},
        {platform::text::uppercase(localizedText("max_volume")), getShortNumStringWith(data.maxTotalWeight),
         platform::format("%@(%@)", {unit, count})},
    };
}

// The local day and the minute of the day of a moment in a zone.
struct LocalTime {
    int64_t day;
    int64_t minute;
};
LocalTime localTime(const platform::TimeZone& zone, platform::Date date) {
    const int64_t local = static_cast<int64_t>(date.secondsSince1970) + zone.secondsFromGMT(date);
    const int64_t day = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    return {day, (local - day * 86400) / 60};
}

// Day texts ("yyyy-MM-dd", digits as stored) of moments in the system zone, each local day written once: the
// moments of one day share its text. Written from the local day's Gregorian date, as the formatter would; a
// year outside 1900–9999 goes through the formatter.
class DayKeys {
public:
    DayKeys() { formatter_.setCalendar(VeskDate::gregorian()); }

    const std::string& of(int64_t msTimestamp) {
        const platform::Date date = VeskDate::dateWithMSTimestamp(msTimestamp);
        const int64_t day = localTime(zone_, date).day;
        auto found = texts_.find(day);
        if (found != texts_.end()) return found->second;
        const VeskDayNumbers::CivilDate civil = VeskDayNumbers::civilDate(day);
        if (civil.year < 1900 || civil.year > 9999) return texts_.emplace(day, formatter_.stringFromDate(date)).first->second;
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(civil.year), static_cast<int>(civil.month),
                      static_cast<int>(civil.day));
        return texts_.emplace(day, text).first->second;
    }

private:
    platform::DateFormatter formatter_{kDayFormat, platform::Locale::posix()};
    platform::TimeZone zone_ = formatter_.timeZone();
    std::unordered_map<int64_t, std::string> texts_;
};

// Row times ("yyyy-M-d HH:mm" in the app language, with its digits and calendar) of moments in the system
// zone. In a Gregorian calendar the fields are worked out from the local time and written in the language's
// digits, which reads as the formatter would write them; another calendar, or a year outside 1900–9999, goes
// through the formatter.
class RowTimes {
public:
    RowTimes() {
        if (formatter_.calendar().identifier() != "gregorian") return;
        platform::DateFormatter minutes("m", formatter_.locale());
        minutes.setTimeZone(platform::TimeZone::gmt());
        for (int i = 0; i < 10; ++i) digits_[i] = minutes.stringFromDate(platform::Date{60.0 * i});
        gregorian_ = true;
    }

    std::string of(int64_t msTimestamp) {
        const platform::Date date = VeskDate::dateWithMSTimestamp(msTimestamp);
        const LocalTime local = localTime(zone_, date);
        const VeskDayNumbers::CivilDate civil = VeskDayNumbers::civilDate(local.day);
        if (!gregorian_ || civil.year < 1900 || civil.year > 9999) return formatter_.stringFromDate(date);
        std::string text;
        text.reserve(32);
        number(text, civil.year, 4);
        text += '-';
        number(text, civil.month, 1);
        text += '-';
        number(text, civil.day, 1);
        text += ' ';
        number(text, local.minute / 60, 2);
        text += ':';
        number(text, local.minute % 60, 2);
        return text;
    }

private:
    // value ≥ 0 in at least width digits.
    void number(std::string& text, int64_t value, int width) const {
        char plain[24];
        const int n = std::snprintf(plain, sizeof plain, "%0*lld", width, static_cast<long long>(value));
        for (int i = 0; i < n; ++i) text += digits_[plain[i] - '0'];
    }

    platform::DateFormatter formatter_{kRowTimeFormat, VeskDate::mappedAppLanguageLocale()};
    platform::TimeZone zone_ = formatter_.timeZone();
    bool gregorian_ = false;
    std::string digits_[10];
};

VeskChartRecordModelPtr point(int64_t type, std::string day, double value) {
    auto made = std::make_shared<VeskChartRecordModel>();
    made->dataType = type;
    made->setXValue(std::move(day));
    made->setYValue(static_cast<float>(value));
    return made;
}

}  // namespace

std::string VeskActionRecordViewController::oneRMTitle() {
    return platform::text::uppercase(recordEnglishText("onerm"));
}

// ---- One read

namespace {

// What one exercise record of the page sums up.
struct RecordFigures {
    const ExerciseRecord* record = nullptr;
    const VeskDataManager::SetRecords* sets = nullptr;
    const WorkoutRecord* workout = nullptr;
    std::vector<const SetRecord*> kinds;
    const SetRecord* bestRMSet = nullptr;
    double bestRM = 0;
    const SetRecord* maxWeightSet = nullptr;
    double maxWeightPounds = 0;
    double volume = 0;
};

// The record rule over figures: records with sets offer their best kind's value.
template <class Value>
const RecordFigures* bestOf(const std::vector<const RecordFigures*>& figures, Value&& value) {
    BestOf<RecordFigures> best;
    for (const RecordFigures* f : figures)
        if (!f->sets->empty()) best.offer(*f, value(*f));
    return best.chosen();
}

}  // namespace

PageData VeskActionRecordViewController::pageData(int64_t actionId, int64_t setType, bool isSelfWeight) {
    PageData data;
    // The exercise's records as getExerciseRecordsWithActionId gives them with their workouts (deleted or
    // not), then their sets, each from one statement with only the columns the page reads; the sets come in
    // the records' order, each record's in store order.
    auto& store = db();
    std::vector<ExerciseRecord> unsorted;
    std::vector<std::optional<WorkoutRecord>> workoutOf;
    std::vector<int64_t> starts;
    std::unordered_map<int64_t, size_t> indexOfRowid;
    store.select<ExerciseRecord, WorkoutRecord>(
        "SELECT e.rowid, e.pk, e.workoutTimeStamp, e.memoContenrStr, w.timeStamp, w.startTime, w.isDeleted,"
        " w.templateId, w.title FROM exercise_record e LEFT JOIN workout_record w ON w.timeStamp = e.workoutTimeStamp"
        " WHERE e.exerciseId = ? AND e.isDeleted = 0 ORDER BY e.workoutTimeStamp, e.rowid",
        {actionId}, [&](const platform::Database::Row& row) {
            indexOfRowid.emplace(row.integer(0), unsorted.size());
            auto& record = unsorted.emplace_back();
            record.pk = row.text(1);
            record.exerciseId = actionId;
            record.workoutTimeStamp = row.integer(2);
            if (!row.isNull(3)) record.memoContenrStr = std::string(row.text(3));
            auto& workout = workoutOf.emplace_back();
            if (row.isNull(4)) {
                starts.push_back(0);
                return;
            }
            workout.emplace();
            workout->timeStamp = row.integer(4);
            workout->startTime = row.integer(5);
            workout->isDeleted = row.integer(6) != 0;
            workout->templateId = row.integer(7);
            if (!row.isNull(8)) workout->title = std::string(row.text(8));
            starts.push_back(workout->startTime);
        });
    if (unsorted.empty()) return data;
    // The sets' columns first, so that each record's sets are made in a list of the right size.
    struct SetRow {
        size_t record;
        int64_t timeStamp, reps;
        double weight, originWeight;
    };
    std::vector<SetRow> setRows;
    std::vector<size_t> setCounts(unsorted.size());
    int64_t lastRowid = -1;
    size_t current = unsorted.size();
    store.select<ExerciseRecord, SetRecord>(
        "SELECT e.rowid, s.timeStamp, s.reps, s.weight, s.originWeight FROM exercise_record e JOIN set_record s"
        " ON s.exercisePk = e.pk WHERE e.exerciseId = ? AND e.isDeleted = 0 AND s.isDeleted = 0"
        " ORDER BY e.workoutTimeStamp, e.rowid, s.rowid",
        {actionId}, [&](const platform::Database::Row& row) {
            if (const int64_t rowid = row.integer(0); rowid != lastRowid) {
                lastRowid = rowid;
                auto found = indexOfRowid.find(rowid);
                current = found == indexOfRowid.end() ? unsorted.size() : found->second;
            }
            if (current == unsorted.size()) return;
            ++setCounts[current];
            setRows.push_back({current, row.integer(1), row.integer(2), row.real(3), row.real(4)});
        });
    std::vector<VeskDataManager::SetRecords> setsOf(unsorted.size());
    for (size_t i = 0; i < setsOf.size(); ++i) setsOf[i].reserve(setCounts[i]);
    for (const SetRow& row : setRows) {
        auto& set = setsOf[row.record].emplace_back();
        set.timeStamp = row.timeStamp;
        set.reps = row.reps;
        set.weight = row.weight;
        set.originWeight = row.originWeight;
    }
    const std::vector<size_t> order = newestWorkoutFirstOrder(starts);

    RecordMath math;
    WeightTexts weightTexts;
    std::vector<RecordFigures> figures(unsorted.size());
    for (size_t n = 0; n < order.size(); ++n) {
        const size_t i = order[n];
        auto& f = figures[n];
        f.record = &unsorted[i];
        f.sets = &setsOf[i];
        if (workoutOf[i]) f.workout = &*workoutOf[i];
        f.kinds = kindsOf(*f.sets, weightTexts);
        if (auto best = bestKindOf(f.kinds, [&](const SetRecord& s) { return math.oneRepMax(s, actionId); })) {
            f.bestRMSet = best->first;
            f.bestRM = best->second;
        }
        if (auto heaviest = bestKindOf(f.kinds, [](const SetRecord& s) { return s.weight; })) {
            f.maxWeightSet = heaviest->first;
            f.maxWeightPounds = heaviest->second;
        }
        f.volume = math.volume(unsorted[i], *f.sets);
    }
    std::vector<const RecordFigures*> all;
    for (const auto& f : figures) all.push_back(&f);
    const RecordFigures* best = bestOf(all, [](const RecordFigures& f) { return f.bestRM; });
    const RecordFigures* heaviest = bestOf(all, [](const RecordFigures& f) { return f.maxWeightPounds; });

    // The rows. A built-in plan's name is looked up once per plan.
    std::unordered_map<int64_t, std::string> planNames;
    auto workoutName = [&](const WorkoutRecord* workout) {
        if (!workout) return std::string();
        if (!VeskDataManager::isInsideWorkoutWithWorkoutType(workout->templateId)) return workout->showName();
        auto found = planNames.find(workout->templateId);
        if (found == planNames.end()) found = planNames.emplace(workout->templateId, workout->showName()).first;
        return found->second;
    };
    const RowTexts texts;
    RowTimes rowTime;
    const bool weighted = isWeightType(setType);
    for (const auto& f : figures) {
        auto row = workoutRow(*f.record, workoutName(f.workout), rowTime.of(f.workout ? f.workout->startTime : 0));
        std::vector<const SetRecord*> kinds = f.kinds;
        std::stable_sort(kinds.begin(), kinds.end(),
                         [](const SetRecord* a, const SetRecord* b) { return a->timeStamp < b->timeStamp; });
        for (const SetRecord* set : kinds) {
            data.historyTotalWeight += set->weight;
            int64_t count = 0;
            for (const auto& other : *f.sets) count += other.reps == set->reps && other.weight == set->weight;
            row->items.push_back(setRow(texts, *set, VeskDefaultWeight::inUnit(set->weight, math.weightUnit()),
                                        math.oneRepMax(*set, actionId), count, setType, isSelfWeight));
        }
        if (weighted) {
            row->isBestRM = best && best->record->pk == f.record->pk;
            row->isMaxWeight = heaviest && heaviest->record->pk == f.record->pk;
        }
        data.dataSource.push_back(row);
    }
    if (!weighted || data.historyTotalWeight == 0) return data;

    // The training days: every record by the local day its workout started; the records of not-deleted
    // workouts also by day, newest workout first.
    DayKeys dayKey;
    std::map<std::string, std::vector<const RecordFigures*>> days;
    for (const auto& f : figures) {
        if (!f.workout) continue;
        auto& day = days[dayKey.of(f.workout->startTime)];
        if (!f.workout->isDeleted) day.push_back(&f);
    }
    for (auto& [key, list] : days) {
        std::stable_sort(list.begin(), list.end(), [](const RecordFigures* a, const RecordFigures* b) {
            return a->record->workoutTimeStamp > b->record->workoutTimeStamp;
        });
    }
    auto volumeOf = [](const std::vector<const RecordFigures*>& list) {
        double sum = 0;
        for (const RecordFigures* f : list) sum += f->volume;
        return sum;
    };

    // The bubbles: the volume and repetitions of the day the heaviest set was lifted.
    if (heaviest) {
        // The day is the one the workout was stored on; the exercise's workouts started on it count.
        auto day = days.find(dayKey.of(heaviest->record->workoutTimeStamp));
        if (day != days.end()) {
            data.maxTotalWeight = volumeOf(day->second);
            for (const RecordFigures* f : day->second)
                data.maxTotalWeightCount += repetitionsOf(*f->sets, setType, math.secondsPerRep());
        }
    }
    fillHeader(data, best && best->bestRMSet ? math.oneRepMax(*best->bestRMSet, actionId) : 0,
               heaviest && heaviest->maxWeightSet ? math.shownWeight(*heaviest->maxWeightSet) : 0);

    // The series, one point per training day. Every record of a day has its workout started on that day, so a
    // point's day text ("yyyyMMdd", Gregorian, the system zone) is the day's key without its dashes.
    for (const auto& [key, list] : days) {
        std::string plain;
        for (char c : key)
            if (c != '-') plain += c;
        auto startDay = [&](const RecordFigures* f) { return f && f->workout ? plain : std::string(); };
        const RecordFigures* dayBest = bestOf(list, [](const RecordFigures& f) { return f.bestRM; });
        data.rmDataSoure.push_back(point(
            0, startDay(dayBest),
            roundedToTenth(dayBest && dayBest->bestRMSet ? math.oneRepMax(*dayBest->bestRMSet, actionId) : 0)));
        const RecordFigures* dayHeaviest = bestOf(list, [](const RecordFigures& f) { return f.maxWeightPounds; });
        data.weightDataSoure.push_back(
            point(1, startDay(dayHeaviest),
                  dayHeaviest && dayHeaviest->maxWeightSet ? math.shownWeight(*dayHeaviest->maxWeightSet) : 0));
        data.totalWeightDataSoure.push_back(point(2, plain, volumeOf(list)));
    }
    return data;
}

// ---- The reference: the data manager's operations, one by one

PageData VeskActionRecordViewController::pageDataByQueries(int64_t actionId, int64_t setType, bool isSelfWeight) {
    PageData data;
    const auto best = VeskDataManager::getBestRMExerciseRecordWithActionId(actionId);
    const auto heaviest = VeskDataManager::getMaxWeightExerciseRecordWithActionId(actionId);
    const int64_t unit = VeskDataManager::getUserWeightUnit();
    const RowTexts texts;
    const bool weighted = isWeightType(setType);
    for (const auto& record : VeskDataManager::getExerciseRecordsWithActionId(actionId)) {
        const auto workout = VeskDataManager::getWorkoutRecordWithWorkoutTimeStamp(record.workoutTimeStamp);
        auto row = workoutRow(record, workout ? workout->showName() : std::string(),
                              VeskDate::stringWithFormat(VeskDate::dateWithMSTimestamp(workout ? workout->startTime : 0),
                                                         kRowTimeFormat));
        auto kinds = VeskDataManager::getSetRecordKindsInExerciseRecord(record);
        sortByTime<SetRecord>(kinds, [](const SetRecord& s) { return s.timeStamp; });
        for (const auto& set : kinds) {
            data.historyTotalWeight += set.weight;
            row->items.push_back(setRow(texts, set, VeskDefaultWeight::inUnit(set.weight, unit),
                                        VeskDataManager::getRMWithSetRecord(set, actionId),
                                        VeskDataManager::getCountOfSetRecord(set), setType, isSelfWeight));
        }
        if (weighted) {
            row->isBestRM = best && best->pk == record.pk;
            row->isMaxWeight = heaviest && heaviest->pk == record.pk;
        }
        data.dataSource.push_back(row);
    }
    if (!weighted || data.historyTotalWeight == 0) return data;

    const auto bestSet = VeskDataManager::getBestRMSetRecordWithActionId(actionId);
    const auto heaviestSet = VeskDataManager::getMaxWeightSetRecordWithActionId(actionId);
    double maxWeight = 0;
    if (heaviestSet) {
        maxWeight = VeskDefaultWeight::inUnit(heaviestSet->weight, unit);
        if (heaviestSet->isDefaultWeight()) maxWeight = platform::numbers::roundHalfAwayFromZero(maxWeight);
    }
    if (heaviest) {
        const std::string day =
            VeskDate::stringWithFormat(VeskDate::dateWithMSTimestamp(heaviest->workoutTimeStamp), kDayFormat);
        data.maxTotalWeight = VeskDataManager::getMaxTotalWeightExerciseRecordInOneDayWithDateString(day, heaviest->exerciseId);
        const double pace = VeskDataManager::getCurrentGlobalSetDurationPerRep();
        for (const auto& record : VeskDataManager::getExerciseRecordsWithDateString(day, heaviest->exerciseId))
            data.maxTotalWeightCount +=
                repetitionsOf(VeskDataManager::getSetRecordsInExerciseRecord(record), setType, pace);
    }
    fillHeader(data, bestSet ? VeskDataManager::getRMWithSetRecord(*bestSet, actionId) : 0, maxWeight);

    auto startDay = [](const std::optional<ExerciseRecord>& record) {
        if (!record) return std::string();
        auto workout = VeskDataManager::getWorkoutRecordWithWorkoutTimeStamp(record->workoutTimeStamp);
        return workout ? VeskDate::enStringWithFormat(VeskDate::dateWithMSTimestamp(workout->startTime), kChartDayFormat)
                       : std::string();
    };
    for (const auto& day : VeskDataManager::dateTimesOfExerciseRecordWithActionId(actionId)) {
        const auto dayBestSet = VeskDataManager::getBestRMSetRecordInOneDayWithDateString(day, actionId);
        data.rmDataSoure.push_back(
            point(0, startDay(VeskDataManager::getBestRMExerciseRecordInOneDayWithDateString(day, actionId)),
                  roundedToTenth(dayBestSet ? VeskDataManager::getRMWithSetRecord(*dayBestSet, actionId) : 0)));
        data.weightDataSoure.push_back(
            point(1, startDay(VeskDataManager::getMaxWeightExerciseRecordInOneDayWithDateString(day, actionId)),
                  VeskDataManager::getMaxWeightInOneDayWithDateString(day, actionId)));
        const auto date = VeskDate::dateWithString(day, kDayFormat);
        data.totalWeightDataSoure.push_back(
            point(2, date ? VeskDate::enStringWithFormat(*date, kChartDayFormat) : std::string(),
                  VeskDataManager::getMaxTotalWeightExerciseRecordInOneDayWithDateString(day, actionId)));
    }
    return data;
}
