/*
 * Drives a date sheet with three wheels and a gender sheet with one. For the date, loading builds
 * the lists, turns the starting date into row indexes with matching texts, and moves the wheels
 * there. A later move updates one index and text, checks the result against today, refits the day
 * list and rebuilds currentString. The columns run month, day, year, although showDate takes the
 * year first. Both sheets hold their listeners weakly and report to them on save.
 */
#include "app/Setting/Picker/YRDatePickerVC.h"

#include <algorithm>
#include <cstdlib>

#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Locale.h"

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Text that does not start with a number gives 0, which initData and showDate turn into a usable
// year or month row.
int64_t integer(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace

// ---- Date ----

YRDatePickerVC::YRDatePickerVC() { setDefinesPresentationContext(true); }

void YRDatePickerVC::viewDidLoad() {
    YRBasePickerVC::viewDidLoad();
    initData();
    showCurrentDate();
}

void YRDatePickerVC::initData() {
    platform::DateFormatter formatter("yyyy", platform::Locale::posix());
    maxYear = integer(formatter.stringFromDate(platform::Clock::now()));
    minYear = 1900;
    // A year that cannot be read arrives as 0, which would leave the loop below without a single
    // year for showDate to index.
    if (maxYear == 0) maxYear = 2020;
    yearArray.clear();
    for (int64_t year = minYear; year <= maxYear; ++year) yearArray.push_back(platform::format("%zd", {year}));
    monthArray.clear();
    for (int64_t month = 1; month <= 12; ++month) monthArray.push_back(platform::format("%02ld", {month}));
    // A provisional length, so that setDataArray has a day column to take; showDate refills it for
    // the real month.
    setdayArray(29);
    showMonthList.clear();
    for (int64_t month = 1; month <= 12; ++month) {
        std::string name = localizedText(platform::format("month_simple_%ld", {month}));
        if (!name.empty()) showMonthList.push_back(name);
    }
    // Column 0 holds the numbers "01" to "12" here, while the wheel draws the names in
    // showMonthList through titleForRow.
    setDataArray({monthArray, dayArray, yearArray});
}

void YRDatePickerVC::setdayArray(int64_t count) {
    dayArray.clear();
    for (int64_t day = 1; day <= count; ++day) dayArray.push_back(platform::format("%02ld", {day}));
    // Until initData has handed over three columns there is no day column to replace; afterwards
    // column 1 must change together with dayArray.
    if (dataArray().size() == 3) setColumn(1, dayArray);
}

int64_t YRDatePickerVC::daysfromYear(int64_t year, int64_t month) {
    int64_t count = 0;
    switch (month) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12: count = 31; break;
        case 4: case 6: case 9: case 11: count = 30; break;
        // Century years need the 400 test: 1900 gives 28, 2000 gives 29.
        case 2: count = (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28; break;
        default: return 0;
    }
    setdayArray(count);
    return count;
}

void YRDatePickerVC::showCurrentDate() {
    std::string birth = VeskDataManager::getUserBirthDate();
    if (birth.empty()) birth = "1990-01-01";
    auto parts = split(birth, '-');
    // Makes the three reads below valid for any stored text: "1990" alone becomes "1990", "" and
    // "", which selects January and the first day.
    parts.resize(3);
    showDate(parts[0], parts[1], parts[2]);
}

void YRDatePickerVC::showDate(const std::string& year, const std::string& month, const std::string& day) {
    currentYear = year;
    currentMonth = month;
    currentDay = day;
    auto found = std::find(yearArray.begin(), yearArray.end(), currentYear);
    // With a list from 1900, "1990" is row 90; a year outside the list selects the last row, the
    // newest year.
    yearIndex = found == yearArray.end() ? static_cast<int64_t>(yearArray.size()) - 1 : found - yearArray.begin();
    monthIndex = std::clamp<int64_t>(integer(currentMonth) - 1, 0, 11);
    yearIndex = std::max<int64_t>(0, yearIndex);
    // The day list has to fit the month before the day is looked up in it, or "31" could be
    // missing.
    daysfromYear(integer(yearArray[static_cast<size_t>(yearIndex)]), monthIndex + 1);
    auto dayFound = std::find(dayArray.begin(), dayArray.end(), currentDay);
    dayIndex = dayFound == dayArray.end() ? 0 : dayFound - dayArray.begin();
    auto& wheel = *pickView();
    wheel.selectRow(yearIndex, 2, true);
    wheel.selectRow(monthIndex, 0, true);
    wheel.selectRow(dayIndex, 1, true);
    wheel.reloadComponent(2);
    tintSelectedRows();
    handleCurrentString();
}

// Goes through the virtual showCurrentDate, so a subclass that replaces it also decides where a
// refused date snaps back to.
void YRDatePickerVC::selectToday() { showCurrentDate(); }

void YRDatePickerVC::handleCurrentString() {
    // The month comes from the index, the rest from their texts: "1990", index 4 and "07" give
    // "1990-05-07".
    currentString = platform::format("%@-%02ld-%@", {currentYear, monthIndex + 1, currentDay});
}

std::optional<double> YRDatePickerVC::ownWidthForComponent(int64_t component) {
    // These match the column widths that layoutAccentLines passes on, so the two must change
    // together.
    return component == 0 ? 140.0 : 75.0;
}

int64_t YRDatePickerVC::numberOfRowsInComponent(platform::PickerView&, int64_t component) {
    if (component == 0) return static_cast<int64_t>(showMonthList.size());
    if (component == 1) return static_cast<int64_t>(dayArray.size());
    if (component == 2) return static_cast<int64_t>(yearArray.size());
    return 0;
}

std::optional<std::string> YRDatePickerVC::titleForRow(platform::PickerView&, int64_t row, int64_t component) {
    const auto& rows = component == 0 ? showMonthList : component == 1 ? dayArray : yearArray;
    if (rows.empty() || row < 0) return std::string();
    // A row past the end of the day or year list shows the last entry.
    return rows[static_cast<size_t>(std::min<int64_t>(row, static_cast<int64_t>(rows.size()) - 1))];
}

void YRDatePickerVC::didSelectRow(platform::PickerView& pickerView, int64_t row, int64_t component) {
    if (component == 2) {
        yearIndex = std::clamp<int64_t>(row, 0, static_cast<int64_t>(yearArray.size()) - 1);
        currentYear = yearArray[static_cast<size_t>(yearIndex)];
    } else if (component == 1) {
        dayIndex = std::clamp<int64_t>(row, 0, static_cast<int64_t>(dayArray.size()) - 1);
        currentDay = dayArray[static_cast<size_t>(dayIndex)];
    } else {
        monthIndex = std::clamp<int64_t>(row, 0, 11);
        currentMonth = monthArray[static_cast<size_t>(monthIndex)];
    }
    // When the three parts yield no date, the check against today is skipped and the day is fitted
    // to the month further down.
    auto chosen = VeskDate::currentCalendar().date(integer(currentYear), monthIndex + 1, integer(currentDay));
    auto today = VeskDate::currentCalendar().startOfDay(platform::Clock::now());
    if (chosen && *chosen > today) {
        // After a snap-back the day column is reloaded too, so it shows the starting month's days.
        selectToday();
        pickerView.reloadComponent(1);
        return;
    }
    if (component != 1) {
        // A new month or year can shorten the day list, so the day is read again: with row 30
        // still selected after a move from January to February 2023, currentDay becomes "28" and
        // dayIndex 27.
        daysfromYear(integer(currentYear), monthIndex + 1);
        int64_t shown = pickerView.selectedRowInComponent(1);
        currentDay = shown >= 0 && shown < static_cast<int64_t>(dayArray.size()) ? dayArray[static_cast<size_t>(shown)]
                                                                                  : dayArray.back();
        dayIndex = std::min<int64_t>(std::max<int64_t>(shown, 0), static_cast<int64_t>(dayArray.size()) - 1);
    }
    handleCurrentString();
    YRBasePickerVC::didSelectRow(pickerView, row, component);
}

void YRDatePickerVC::sendDateReport() {
    if (auto listener = m_delegate.lock())
        listener->datePicker(*this, currentYear, platform::format("%ld", {monthIndex + 1}), currentDay);
}

void YRDatePickerVC::handleCurrentDataInfo() { sendDateReport(); }

void YRDatePickerVC::ensureAction() {
    YRBasePickerVC::ensureAction();
    sendDateReport();
}

// ---- Gender ----

YRGenderPickerVC::YRGenderPickerVC() : genderArray{localizedText("male"), localizedText("female")} {
    setDefinesPresentationContext(true);
}

void YRGenderPickerVC::viewDidLoad() {
    YRBasePickerVC::viewDidLoad();
    setDataArray({genderArray});
    setCurrentIndex(VeskDataManager::getUserGender() == 2 ? 1 : 0);
    // Set at load so that saving without moving the wheel still reports a text.
    currentGender = genderArray[static_cast<size_t>(currentIndex())];
}

void YRGenderPickerVC::didSelectRow(platform::PickerView& pickerView, int64_t row, int64_t component) {
    if (row >= 0 && row < static_cast<int64_t>(genderArray.size())) currentGender = genderArray[static_cast<size_t>(row)];
    YRBasePickerVC::didSelectRow(pickerView, row, component);
}

void YRGenderPickerVC::ensureAction() {
    YRBasePickerVC::ensureAction();
    // The listener receives the localized text, not the number that getUserGender returns.
    if (auto listener = genderDelegate.lock()) listener->genderPickerSelectedGernder(*this, currentGender);
}
