// Units, conversions and the two stores of body weight: the user row's list (one entry per day, carried by
// the backup) and table "weight" (one row per day, read by the charts and handed to the health store).
#include <algorithm>
#include <cmath>

#include "app/Daily/KMHealthMananger.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskDate.h"
#include "app/data/VeskDataAccess.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "app/data/VeskUserDataModel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// Weights are kept in pounds in both stores. Multiplying by this factor turns kilograms into
// pounds, and dividing turns pounds into kilograms.
constexpr double kFactor = VeskDefaultWeight::kPoundsPerKilogram;
constexpr double kInchesPerCentimetre = 0.393700787401;
constexpr double kCentimetresPerFoot = 30.48;
constexpr double kCentimetresPerInch = 2.54;
// In seconds, 30 * 86400, because table "weight" keeps its dates in seconds while the user row's
// list uses milliseconds.
constexpr int64_t kThirtyDays = 2592000;
// Marks "no old row" in getLast30DayWeightForDaily. Zero cannot do that, since it is a real result
// for an unchanged weight.
constexpr double kNoOldWeight = -100000;

using vesk_data::db;

// The English text of a key of table "Localizable".
std::string englishText(std::string_view key) {
    auto english = RBInternationalHandler::enbundle();
    return english ? english->localizedStringForKey(key, "", "Localizable") : std::string();
}

// Seconds of the local midnights that begin the year and the next one.
std::pair<int64_t, int64_t> localYear(int year) {
    auto seconds = [](platform::Date d) { return static_cast<int64_t>(d.secondsSince1970); };
    return {seconds(VeskDate::GregorianDateWithYear(year, 1, 1)), seconds(VeskDate::GregorianDateWithYear(year + 1, 1, 1))};
}

// Half-open range: a row at the next year's first midnight belongs to that year only. The
// ascending order matters to callers, as getCurrentWeightModel takes the last row for the newest.
std::vector<KRWeightModel> rowsOfYear(int year) {
    auto [start, end] = localYear(year);
    return db().search<KRWeightModel>({"date >= ? and date < ?", {start, end}}, "date ASC");
}

}  // namespace

// ---- Unit texts and conversions

std::string VeskDataManager::currentWeightUnitStr() { return getWeightUnitStrWith(getUserWeightUnit()); }

// A code other than these two gives an empty text, so callers must be ready to show a weight
// without its unit.
std::string VeskDataManager::getWeightUnitStrWith(int64_t weightUnit) {
    if (weightUnit == VeskDefaultWeight::kKilograms) return "kg";
    if (weightUnit == VeskDefaultWeight::kPounds) return "lbs";
    return "";
}

std::string VeskDataManager::currentHeightUnitStr() {
    switch (getUserHeightUnit()) {
        case 0: return englishText("cm");
        case 3: return englishText("unit_feet");
        default: return "";
    }
}

// The result is a whole number, so a round trip loses the fraction: at about 2.2046 pounds per
// kilogram, 70.4 kg becomes 155 lbs, which comes back as 70 kg.
int64_t VeskDataManager::transferSIToBSWithWeight(double kilograms) {
    return platform::numbers::roundToInteger(kilograms * kFactor);
}

int64_t VeskDataManager::transferBSToSIWithWeight(double pounds) {
    return platform::numbers::roundToInteger(pounds / kFactor);
}

// The height must be in metres and not zero: 70 kg at 1.75 m gives 70 / 3.0625, about 22.9.
// Centimetres would make the result ten thousand times too small.
double VeskDataManager::bmiWithWeight(double kilograms, double metres) { return kilograms / (metres * metres); }

std::string VeskDataManager::getHeightForFtUnit(double centimetres) {
    const float inches = static_cast<float>(static_cast<double>(static_cast<float>(centimetres)) * kInchesPerCentimetre);
    // Rounding the total before splitting it keeps the inches between 0 and 11. 182.5 cm is 71.85
    // inches, rounded to 72, and reads 6 feet 0 instead of 5 feet 12.
    const int64_t total = platform::numbers::roundToInteger(static_cast<double>(inches));
    return platform::format("%ld %@ %ld %@", {total / 12, englishText("unit_feet"), total % 12, englishText("in")});
}

// The argument is no decimal number of feet: its two decimals are the inches. 5.11 means 5 feet 11
// and gives 152.4 + 27.94 = 180.34 cm, and 5 feet 9 has to be passed as 5.09.
double VeskDataManager::getHeightForCMUnit(double feetAndInches) {
    const std::string text = platform::numbers::fixed(feetAndInches, 2);
    const auto point = text.find('.');
    if (point == std::string::npos) return feetAndInches * kCentimetresPerInch;
    const auto feet = static_cast<double>(platform::numbers::integerValue(std::string_view(text).substr(0, point)));
    const auto inches = static_cast<double>(platform::numbers::integerValue(std::string_view(text).substr(point + 1)));
    return std::fma(feet, kCentimetresPerFoot, inches * kCentimetresPerInch);
}

// ---- The user row's list

double VeskDataManager::getUserWeight() {
    auto user = getUser();
    if (!user || user->weightInfos.empty()) return 0;
    // Sorting works on a copy, so the user row keeps its own order. The sort is stable, so of two
    // entries with the same date the one later in the list wins.
    auto entries = user->weightInfos;
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.date < b.date; });
    return entries.back().weight;
}

void VeskDataManager::setUserWeight(double pounds) {
    auto user = getUser();
    if (!user) return;
    // The day key is in milliseconds and is matched by exact equality below. Another way of
    // computing it would miss today's entry and add a second one.
    const int64_t day = platform::numbers::cutToInteger(VeskDate::NowGregorian().secondsSince1970 * 1000);
    const int64_t now = platform::Clock::nowMs();
    auto& entries = user->weightInfos;
    auto today = std::find_if(entries.begin(), entries.end(), [day](const auto& e) { return e.date == day; });
    if (today != entries.end()) {
        today->weight = pounds;
        today->modifyTime = now;
    } else {
        entries.push_back(VeskUserWeightInfosModel{.date = day, .modifyTime = now, .weight = pounds});
    }
    updateUseInfo(*user);
}

// ---- Table "weight"

int64_t VeskDataManager::dateToInterval0(platform::Date date) {
    // Gives the day key of table "weight". Writing and searching by date both pass through here,
    // so they agree on the key; dateToInterval keeps the exact moment and must not be used to find
    // a day's row.
    return platform::numbers::cutToInteger(VeskDate::GregorianDateWithDate(date).secondsSince1970);
}

int64_t VeskDataManager::dateToInterval(platform::Date date) {
    return platform::numbers::cutToInteger(date.secondsSince1970);
}

std::optional<KRWeightModel> VeskDataManager::searchWeightInterval(int64_t day) {
    return db().searchSingle<KRWeightModel>({"date = ?", {day}}, "date ASC");
}

std::optional<KRWeightModel> VeskDataManager::searchWeightDate(platform::Date date) {
    return searchWeightInterval(dateToInterval0(date));
}

void VeskDataManager::saveWeight(const std::string& weight, platform::Date date) {
    storeWeight(weight, date);
    if (platform::UserDefaults::standardUserDefaults().boolForKey(KMHealthMananger::kHealthOn)) {
        // The text holds pounds, whereas the health store is given kilograms.
        KMHealthMananger::sharedManager().saveWeightIntoHealthStore(platform::numbers::doubleValue(weight) / kFactor,
                                                                     date);
    }
}

bool VeskDataManager::storeWeight(const std::string& weight, platform::Date date) {
    const int64_t day = dateToInterval0(date);
    // One transaction, so that two saves of one day cannot both insert, and a new row's ID stays free.
    return db().transaction([&] {
        // A day without a row starts from a fresh model whose ID is 0, which is how the insert is
        // told from the update below.
        KRWeightModel row = searchWeightInterval(day).value_or(KRWeightModel{});
        row.weight = weight;
        row.updateDate = platform::Clock::nowMs();
        if (row.ID != 0) return db().save(row);
        // A new row takes the highest ID plus one: after IDs 1, 2 and 5 it gets 6, and in an empty
        // table 1.
        auto last = db().searchSingle<KRWeightModel>({}, "ID DESC");
        row.ID = last ? last->ID + 1 : 1;
        row.date = day;
        return db().insert(row);
    });
}

std::map<std::string, std::string> VeskDataManager::getWeightDataWithYear(const std::string& year) {
    std::map<std::string, std::string> days;
    auto first = VeskDate::keyDateWithString(year, "yyyy");
    if (!first) return days;
    for (const auto& row : rowsOfYear(VeskDate::year(*first))) {
        std::string key = VeskDate::keyStringWithFormat(platform::Date{static_cast<double>(row.date)}, "yyyyMMdd");
        if (row.weight.empty() || key.empty()) continue;
        // Rows come in ascending date order, so if two fall on one key, such as "20240305", the
        // later one stays.
        days[key] = row.weight;
    }
    return days;
}

// The change in kilograms, positive for a gain: 154 lbs now against 165 lbs then gives about -5.
double VeskDataManager::getLast30DayWeightForDaily() {
    const double current = getUserWeight();
    const platform::Date now = platform::Clock::now();
    platform::Calendar gmt = VeskDate::gregorian();
    gmt.setTimeZone(platform::TimeZone::gmt());
    // The calendar day is rebuilt as a midnight in GMT, so the threshold does not move with the
    // hour of the call.
    auto today = gmt.date(VeskDate::year(now), VeskDate::month(now), VeskDate::day(now));
    const int64_t threshold = platform::numbers::cutToInteger(today.value_or(now).secondsSince1970) - kThirtyDays;
    // Newest first and limited to one row: the latest weight dated before the threshold. A row
    // exactly on it does not count.
    auto old = db().search<KRWeightModel>({"date < ?", {threshold}}, "date DESC", 0, 1);
    if (old.empty()) return kNoOldWeight;
    const double oldKilograms = static_cast<double>(platform::numbers::floatValue(old.front().weight)) / kFactor;
    return current / kFactor - oldKilograms;
}

std::optional<KRWeightModel> VeskDataManager::getLastWeightModel() {
    return db().searchSingle<KRWeightModel>({}, "date DESC");
}

// Looks at the current year only, so early in January there may be none although December has
// rows. getLastWeightModel has no such bound.
std::optional<KRWeightModel> VeskDataManager::getCurrentWeightModel() {
    auto rows = rowsOfYear(VeskDate::year(platform::Clock::now()));
    if (rows.empty()) return std::nullopt;
    return rows.back();
}

// In pounds. Unlike getLastWeightModel it ignores rows dated later than now, and 0 means that
// there is none.
double VeskDataManager::getCurrentWeight() {
    auto rows = db().search<KRWeightModel>({"date < ?", {dateToInterval(platform::Clock::now())}}, "date DESC", 0, 1);
    return rows.empty() ? 0 : static_cast<double>(platform::numbers::floatValue(rows.front().weight));
}

// Milliseconds of the last change to the row with the latest date, which need not be the row
// changed last. An empty table gives the present time.
double VeskDataManager::getCurrentWeightUpdateTime() {
    auto last = getLastWeightModel();
    return static_cast<double>(last ? last->updateDate : platform::Clock::nowMs());
}
