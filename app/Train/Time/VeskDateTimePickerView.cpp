/*
 * Offers a moment in a range through four dependent lists, each built on first read and kept until
 * dropped. The hour list depends on the selected day row, the minute list also on the hour row,
 * the second list on all three, so a pick runs from its column down to the seconds: store the row,
 * drop and rebuild the next list, clamp its row, and at the end report. Range ends and picks are
 * compared as formatted texts, not as numbers. `configWithBegin` has to come first, as it sets the
 * range, the column order and the wanted moment; the rows are selected in a later main-queue turn.
 */
#include "app/Train/Time/VeskDateTimePickerView.h"

#include <algorithm>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskEventTracker.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"

using platform::Date;

namespace {

// These formats double as comparison keys. Each is the one before it plus a dash and a two-digit
// field, so a finer key is made by appending: "2024-3-05" plus "-" plus "07" equals the `kHour`
// text of that hour. Changing one layout alone would stop the range ends from being recognised.
const char* const kDay = "yyyy-M-dd";
const char* const kHour = "yyyy-M-dd-HH";
const char* const kMinute = "yyyy-M-dd-HH-mm";
const char* const kMoment = "yyyy-M-dd-HH-mm-ss";
// A range is never longer than this many days (about 55 years): a corrupt end cannot build an endless list.
constexpr int64_t kMostDays = 20000;

std::string text(Date date, const char* format) { return VeskDate::enStringWithFormat(date, format); }

// Meant for formats that give digits only, such as "HH": "07" becomes 7. `std::stoi` throws on
// text that does not start with a number.
int field(Date date, const char* format) { return std::stoi(text(date, format)); }

// Pads to two digits, 7 to "07", so that a row's text equals what "HH", "mm" and "ss" give for the
// same value.
std::string twoDigits(int64_t value) { return platform::format("%02ld", {value}); }

// Both ends are included; a last value below the first gives an empty list.
VeskDateTimePickerView::Items numbers(int64_t first, int64_t last) {
    VeskDateTimePickerView::Items items;
    for (int64_t v = first; v <= last; ++v) items.push_back({twoDigits(v), std::nullopt});
    return items;
}

// The moment a text names in the format, only when it names one that exists: an hour the clock skips reads
// back as another text and counts as none.
std::optional<Date> moment(const std::string& value, const char* format) {
    auto date = VeskDate::enDateWithString(value, format);
    if (!date || text(*date, format) != value) return std::nullopt;
    return date;
}

template <class List>
const VeskDateTimeItemModel* at(const List& list, int64_t index) {
    // Null for an index outside the list, which also covers row 0 of an empty one. The pointer
    // reaches into the list and is good only until that list is dropped.
    return index >= 0 && index < static_cast<int64_t>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

VeskDateTimePickerView::VeskDateTimePickerView() { setClipsToBounds(true); }

// The wheels are created on the first call, not in the constructor, because the weak pointer to
// this view needs a shared owner.
const std::shared_ptr<PKVPickerView>& VeskDateTimePickerView::pickerView() {
    if (!pickerView_) {
        pickerView_ = std::make_shared<PKVPickerView>(bounds());
        // Columns stay in index order from left to right in every language. The right-to-left
        // arrangement is made by the location indexes in `configWithBegin`; mirroring here as well
        // would turn it round again.
        pickerView_->setSemanticContentAttribute(platform::SemanticContentAttribute::ForceLeftToRight);
        pickerView_->setForceItemTypeText(true);
        pickerView_->setSelectionIndicatorStyle(2);
        pickerView_->setSelectionIndicatorLineColor(colorWithHexString("#354AD8"));
        pickerView_->setShowVerticalDivisionLine(false);
        pickerView_->setTextColor(platform::Color::systemGrayColor());
        pickerView_->setSelectedTextColor(platform::Color::blackColor());
        pickerView_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), VeskScreen::isWidthLessThan375() ? 14 : 16));
        pickerView_->setAccessibilityIdentifier("dateTimePicker.wheels");
        // This view owns the picker, so a strong pointer back would keep both alive forever.
        std::weak_ptr<VeskDateTimePickerView> weak = platform::weakFrom(this);
        pickerView_->setDataSource(weak);
        pickerView_->setDelegate(weak);
        addSubview(pickerView_);
    }
    return pickerView_;
}

void VeskDateTimePickerView::layoutSubviews() {
    const auto& picker = pickerView();
    picker->setFrame(bounds());
    // Four columns leave five equal gaps: three between them and one at each side. For a width of
    // 375 and an aspect of 1 that is (375 - 4 * 62) / 5 = 25.4.
    const double gap = (bounds().width() - 4 * kColumnWidth * VeskScreen::aspect375()) / 5;
    picker->setSpacingOfComponents(gap);
    picker->setEdgeInsets(platform::EdgeInsets(0, gap, 0, gap));
    platform::View::layoutSubviews();
}

void VeskDateTimePickerView::configWithBegin(double begin, double endTime, double selectedTime) {
    pickerView();
    isDataLoaded_ = false;
    // Dropping the lists makes the next read build them from the new range. The selected row
    // indexes stay as they were until the queued selection moves them.
    dateArray_.reset(), hourArray_.reset(), minuteArray_.reset(), secondArray_.reset();
    startTime_ = begin;
    endTime_ = endTime;
    if (RBInternationalHandler::isNeedRTL()) {
        hourLocationIndex_ = 0, minuteLocationIndex_ = 1, secondLocationIndex_ = 2, dateLocationIndex_ = 3;
    } else {
        dateLocationIndex_ = 0, hourLocationIndex_ = 1, minuteLocationIndex_ = 2, secondLocationIndex_ = 3;
    }
    selectedDate_ = Date{selectedTime};
    // These four texts keep the configured moment. Turning the wheels does not change them;
    // `report` compares against them to open its gate.
    dateSeleted_ = text(selectedDate_, kDay);
    hourSelected_ = text(selectedDate_, "HH");
    minuteSelected_ = text(selectedDate_, "mm");
    secondSelected_ = text(selectedDate_, "ss");
    startDate_ = Date{begin};
    endDate_ = Date{endTime};
    // Each call takes a new number, and a queued selection runs only if its number is still the
    // latest. Two calls in one turn queue blocks 1 and 2; block 1 then finds 2 and does nothing.
    const uint64_t configuration = ++configuration_;
    std::weak_ptr<VeskDateTimePickerView> weak = platform::weakFrom(this);
    platform::DispatchQueue::main().async([weak, configuration] {
        auto self = weak.lock();
        if (self && self->configuration_ == configuration) self->selectConfiguredRows();
    });
}

void VeskDateTimePickerView::selectConfiguredRows() {
    struct Wheel {
        int64_t component;
        const Items& (VeskDateTimePickerView::*items)();
        const std::string* wanted;
        bool byDay;
    };
    const Wheel wheels[] = {{dateLocationIndex_, &VeskDateTimePickerView::dateArray, &dateSeleted_, true},
                            {hourLocationIndex_, &VeskDateTimePickerView::hourArray, &hourSelected_, false},
                            {minuteLocationIndex_, &VeskDateTimePickerView::minuteArray, &minuteSelected_, false},
                            {secondLocationIndex_, &VeskDateTimePickerView::secondArray, &secondSelected_, false}};
    // Coarse to fine, and each list is read inside the loop: selecting the day rebuilds the hours,
    // so the hour row has to be looked up in the list made for that day, and likewise further
    // down.
    for (const Wheel& wheel : wheels) {
        const Items& items = (this->*wheel.items)();
        auto found = std::find_if(items.begin(), items.end(), [&](const VeskDateTimeItemModel& item) {
            // The day is matched by its date, because the shown text has no year and "Mar 5"
            // occurs twice in a range of more than a year.
            return wheel.byDay ? item.date && text(*item.date, kDay) == *wheel.wanted : item.showText == *wheel.wanted;
        });
        // A wanted text that is not among the rows leaves this wheel's row alone, and the loop
        // goes on with the next wheel.
        if (found == items.end()) continue;
        const int64_t row = found - items.begin();
        // The flag mutes `didSelectRow` while the picker is moved, so the chain below runs once,
        // from the direct call.
        selectingByCode_ = true;
        pickerView()->reloadComponent(wheel.component);
        pickerView()->selectRow(row, wheel.component, false);
        selectingByCode_ = false;
        selectRowInComponent(row, wheel.component);
    }
}

// ---- Rows

const VeskDateTimePickerView::Items& VeskDateTimePickerView::dateArray() {
    if (dateArray_) return *dateArray_;
    Items items;
    int64_t n = 1;
    Date day = VeskDate::dateByAddingDays(startDate_, 1);
    const Date lastDay = VeskDate::dateAtStartOfDay(endDate_);
    // `n` counts the days with both ends included. From March 5, 22:00 to March 7, 01:00, the 6th
    // and the 7th pass the test and the 8th ends the loop, giving 3. Comparing starts of days
    // keeps the last day in although its hour is earlier than the begin's.
    while (!(VeskDate::dateAtStartOfDay(day) > lastDay) && n < kMostDays) {
        ++n;
        day = VeskDate::dateByAddingDays(day, 1);
    }
    auto row = [&](Date date) { items.push_back({text(date, "MMM d"), date}); };
    if (n == 1) {
        row(startDate_);
        // With `n` at 1 the end is usually on the begin's day and one row is enough. An end on an
        // earlier day also leaves `n` at 1 and gets a row of its own.
        if (text(startDate_, kDay) != text(endDate_, kDay)) row(endDate_);
    } else {
        // Each day is counted from the begin itself. Only the day part of these dates is read
        // later; the hour, minute and second come from the other wheels.
        for (int64_t i = 0; i < n; ++i) row(i == 0 ? startDate_ : VeskDate::dateByAddingDays(startDate_, i));
    }
    dateArray_ = std::move(items);
    return *dateArray_;
}

std::optional<std::string> VeskDateTimePickerView::selectedDayText() {
    const auto* row = at(dateArray(), dateIndexSelected_);
    if (!row || !row->date) return std::nullopt;
    return text(*row->date, kDay);
}

const VeskDateTimePickerView::Items& VeskDateTimePickerView::hourArray() {
    if (hourArray_) return *hourArray_;
    Items items;
    const auto day = selectedDayText();
    int64_t first = 0, last = 23;
    if (day) {
        // The limits apply only on the days of the range's ends, and both apply when these are one
        // day: 09:45 to 17:20 gives the hours 09 to 17. Days in between keep 0 to 23.
        if (*day == text(startDate_, kDay)) first = field(startDate_, "HH");
        if (*day == text(endDate_, kDay)) last = field(endDate_, "HH");
        for (int64_t h = first; h <= last; ++h)
            if (moment(*day + "-" + twoDigits(h), kHour)) items.push_back({twoDigits(h), std::nullopt});
    }
    // Past the cache check, so the two events are sent once for each time the list is built, not
    // for each read.
    auto& tracker = *VeskEventTracker::current();
    tracker.addTestEventTracker("date_picker_hour_array_date",
                                platform::Json::toText(platform::Dict{{"selectD", text(selectedDate_, kMoment)},
                                                                      {"startD", text(startDate_, kMoment)},
                                                                      {"endD", text(endDate_, kMoment)}}));
    tracker.addTestEventTracker("date_picker_hour_array_param",
                                platform::Json::toText(platform::Dict{{"selectD", day.value_or("")},
                                                                      {"startD", text(startDate_, kDay)},
                                                                      {"endD", text(endDate_, kDay)},
                                                                      {"minH", first},
                                                                      {"maxH", last},
                                                                      {"hourCount", static_cast<int64_t>(items.size())}}));
    hourArray_ = std::move(items);
    return *hourArray_;
}

const VeskDateTimePickerView::Items& VeskDateTimePickerView::minuteArray() {
    if (minuteArray_) return *minuteArray_;
    const auto day = selectedDayText();
    const auto* hour = at(hourArray(), hourIndexSelected_);
    int64_t first = 0, last = 59;
    // The begin's minute counts only in the begin's own hour of its own day. With a begin at
    // 09:45:30, hour 09 offers 45 to 59 and hour 10 starts at 00. Without a day or an hour row the
    // full 0 to 59 stands.
    if (day && hour) {
        const std::string hourText = *day + "-" + hour->showText;
        if (hourText == text(startDate_, kHour)) first = field(startDate_, "mm");
        if (hourText == text(endDate_, kHour)) last = field(endDate_, "mm");
        // Begin and end can share an hour text and still run backwards, as when the clock repeats
        // an hour: 1:50, then 1:10. The rows then go from 00 to the end's 10 and the list does not
        // come out empty.
        if (first > last) first = 0;
    }
    minuteArray_ = numbers(first, last);
    return *minuteArray_;
}

const VeskDateTimePickerView::Items& VeskDateTimePickerView::secondArray() {
    if (secondArray_) return *secondArray_;
    const auto day = selectedDayText();
    const auto* hour = at(hourArray(), hourIndexSelected_);
    const auto* minute = at(minuteArray(), minuteIndexSelected_);
    int64_t first = 0, last = 59;
    // The same cut one level down: with the begin at 09:45:30, minute 45 offers the seconds 30 to
    // 59 and minute 46 all sixty.
    if (day && hour && minute) {
        const std::string minuteText = *day + "-" + hour->showText + "-" + minute->showText;
        if (minuteText == text(startDate_, kMinute)) first = field(startDate_, "ss");
        if (minuteText == text(endDate_, kMinute)) last = field(endDate_, "ss");
        if (first > last) first = 0;
    }
    secondArray_ = numbers(first, last);
    return *secondArray_;
}

// Compares against the location indexes, since the column order depends on the language. An
// unknown column gives null, which callers treat as no rows.
const VeskDateTimePickerView::Items* VeskDateTimePickerView::itemsOfComponent(int64_t component) {
    if (component == dateLocationIndex_) return &dateArray();
    if (component == hourLocationIndex_) return &hourArray();
    if (component == minuteLocationIndex_) return &minuteArray();
    if (component == secondLocationIndex_) return &secondArray();
    return nullptr;
}

// ---- Selection

int64_t VeskDateTimePickerView::rebuild(std::optional<Items>& list, int64_t component, int64_t index) {
    // `list` has to be the member that belongs to `component`: emptying it is what makes the
    // getter behind `itemsOfComponent` build it anew.
    list.reset();
    const auto* items = itemsOfComponent(component);
    const int64_t count = items ? static_cast<int64_t>(items->size()) : 0;
    // The position is kept, not the value: row 5 is hour 05 on a full day and hour 14 on a day
    // starting at 09. Row 20 in a new list of 11 becomes row 10; an empty list gives 0, which `at`
    // later answers with null.
    const int64_t row = std::clamp<int64_t>(index, 0, std::max<int64_t>(0, count - 1));
    // The column shows the kept position; what it reports meanwhile is the chain's own doing.
    const bool outer = selectingByCode_;
    selectingByCode_ = true;
    pickerView()->reloadComponent(component);
    pickerView()->selectRow(row, component, false);
    selectingByCode_ = outer;
    return row;
}

// Enters at the picked column and falls through to the finer ones, so a minute pick leaves day and
// hour untouched. In each step the row is stored before the next list is rebuilt, because that
// list is computed from it; the clamped row coming back is then the one to store in the next step.
void VeskDateTimePickerView::selectRowInComponent(int64_t row, int64_t component) {
    int64_t r = row;
    int64_t c = component;
    if (c == dateLocationIndex_) {
        dateIndexSelected_ = r;
        r = rebuild(hourArray_, hourLocationIndex_, hourIndexSelected_);
        c = hourLocationIndex_;
    }
    if (c == hourLocationIndex_) {
        hourIndexSelected_ = r;
        r = rebuild(minuteArray_, minuteLocationIndex_, minuteIndexSelected_);
        c = minuteLocationIndex_;
    }
    if (c == minuteLocationIndex_) {
        minuteIndexSelected_ = r;
        r = rebuild(secondArray_, secondLocationIndex_, secondIndexSelected_);
        c = secondLocationIndex_;
    }
    if (c == secondLocationIndex_) secondIndexSelected_ = r;
    report();
}

void VeskDateTimePickerView::report() {
    const auto* day = at(dateArray(), dateIndexSelected_);
    const auto* hour = at(hourArray(), hourIndexSelected_);
    const auto* minute = at(minuteArray(), minuteIndexSelected_);
    const auto* second = at(secondArray(), secondIndexSelected_);
    // An empty wheel or a row outside its list means that there is no complete moment, so nothing
    // is reported.
    if (!day || !day->date || !hour || !minute || !second) return;
    const std::string picked =
        text(*day->date, kDay) + "-" + hour->showText + "-" + minute->showText + "-" + second->showText;
    // Opens the gate once the wheels stand on the configured moment, and it stays open until the
    // next `configWithBegin`. The same call goes on to the block, which therefore hears the
    // configured moment too, more than once if the finer rows already fit while the coarser ones
    // are being selected.
    if (picked == dateSeleted_ + "-" + hourSelected_ + "-" + minuteSelected_ + "-" + secondSelected_) isDataLoaded_ = true;
    if (!selectBlock_ || !isDataLoaded_) return;
    if (auto date = VeskDate::enDateWithString(picked, kMoment)) selectBlock_(date->secondsSince1970);
}

// ---- PKVPickerView

int64_t VeskDateTimePickerView::numberOfComponentsInPickerView(PKVPickerView&) { return 4; }

// Asking for the count builds the column's list if it was dropped, so a reload right after a reset
// sees the new rows.
int64_t VeskDateTimePickerView::numberOfRowsInComponent(PKVPickerView&, int64_t component) {
    const auto* items = itemsOfComponent(component);
    return items ? static_cast<int64_t>(items->size()) : 0;
}

std::string VeskDateTimePickerView::titleForRow(PKVPickerView&, int64_t row, int64_t component) {
    const auto* items = itemsOfComponent(component);
    const auto* item = items ? at(*items, row) : nullptr;
    return item ? item->showText : std::string();
}

std::optional<double> VeskDateTimePickerView::rowHeightForComponent(PKVPickerView&, int64_t) { return kRowHeight; }

void VeskDateTimePickerView::didSelectRow(PKVPickerView&, int64_t row, int64_t component) {
    // Selections made by `rebuild` and `selectConfiguredRows` end here; passing them on would
    // start a second chain inside the running one.
    if (selectingByCode_) return;
    selectRowInComponent(row, component);
}
