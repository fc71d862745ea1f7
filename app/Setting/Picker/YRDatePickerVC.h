#pragma once
// The day sheet: month names, days and years (1900 to the current year) in three columns, starting at the
// user's birth date (1 January 1990 without one). A day after today snaps back to the starting date and
// reports nothing. currentString is "yyyy-MM-dd"; the date report gives the month without a leading zero.
// The weight-date sheet of the entry alert replaces showCurrentDate and handleCurrentString.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Setting/Picker/YRBasePickerVC.h"

class YRDatePickerVC;

class YRDatePickerVCDelegate {
public:
    virtual ~YRDatePickerVCDelegate() = default;
    virtual void datePicker(YRDatePickerVC& picker, const std::string& year, const std::string& month,
                            const std::string& day) {
        (void)picker, (void)year, (void)month, (void)day;
    }
};

class YRDatePickerVC : public YRBasePickerVC {
public:
    YRDatePickerVC();
    std::string className() const override { return "YRDatePickerVC"; }

    std::weak_ptr<YRDatePickerVCDelegate> m_delegate;
    int64_t maxYear = 0, minYear = 1900;
    std::vector<std::string> yearArray, monthArray, dayArray;
    int64_t yearIndex = 0, monthIndex = 0, dayIndex = 0;
    std::string currentYear, currentMonth, currentDay;
    std::vector<std::string> showMonthList;

    // The day count of the month (0 for a month outside 1–12, which leaves the day list as it is); refills
    // the day list with "01" up to it.
    int64_t daysfromYear(int64_t year, int64_t month);
    void setdayArray(int64_t count);
    // Selects the starting date.
    virtual void showCurrentDate();
    // Builds currentString from the chosen year, month and day.
    virtual void handleCurrentString();
    void selectToday();

    void viewDidLoad() override;
    void ensureAction() override;
    void handleCurrentDataInfo() override;
    void didSelectRow(platform::PickerView& pickerView, int64_t row, int64_t component) override;
    int64_t numberOfRowsInComponent(platform::PickerView& pickerView, int64_t component) override;
    std::optional<std::string> titleForRow(platform::PickerView& pickerView, int64_t row, int64_t component) override;

protected:
    std::optional<double> ownWidthForComponent(int64_t component) override;
    void layoutAccentLines() override { placeAccentLines({140, 75, 75}, {120, 55, 55}, true); }
    // Selects the rows of the given date texts (year, month "MM", day "dd").
    void showDate(const std::string& year, const std::string& month, const std::string& day);

private:
    void initData();
    void sendDateReport();
};

class YRGenderPickerVC;

class YRGenderPickerVCDelegate {
public:
    virtual ~YRGenderPickerVCDelegate() = default;
    virtual void genderPickerSelectedGernder(YRGenderPickerVC& picker, const std::string& gender) {
        (void)picker, (void)gender;
    }
};

// Male or female in one column; starts at the stored gender (male when not yet known) and reports the chosen
// text to its own delegate on save.
class YRGenderPickerVC : public YRBasePickerVC {
public:
    YRGenderPickerVC();
    std::string className() const override { return "YRGenderPickerVC"; }

    std::weak_ptr<YRGenderPickerVCDelegate> genderDelegate;
    std::vector<std::string> genderArray;
    std::string currentGender;

    void viewDidLoad() override;
    void ensureAction() override;
    void didSelectRow(platform::PickerView& pickerView, int64_t row, int64_t component) override;

protected:
    void layoutAccentLines() override { placeAccentLines({100}, {100}, false); }
};
