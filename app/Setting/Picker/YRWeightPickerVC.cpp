/*
 * Turns a body weight into wheel rows and back. The two data methods fill the columns for the
 * current unit and select the starting rows. From then on currentString, rewritten by followRows
 * after each move, is the value that unitSwitched and storeValue parse. So a change to the rows
 * has to be followed by followRows before anything reads the value. minimum() and maximum() depend
 * on both the unit and the tenths flag, and row numbers count from minimum(), so the columns must
 * be rebuilt as soon as the unit changes.
 */
#include "app/Setting/Picker/YRWeightPickerVC.h"

#include <algorithm>
#include <cstdlib>

#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// The number at the start of a text (0 without one).
double leadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace

YRWeightPickerVC::YRWeightPickerVC(bool tenths) : tenths_(tenths) { setDefinesPresentationContext(true); }

std::vector<std::string> YRWeightPickerVC::unitTexts() const {
    return {platform::text::lowercase(localizedText("kg")), "lbs"};
}

int64_t YRWeightPickerVC::minimum() const {
    // The tenths limits are not exact conversions of each other. 250.0 kg is 551.2 lb, which is
    // held to 550.0, and switching back then shows 249.5 kg. The whole-number limits do match: 300
    // kg gives 661 lb and 5 kg gives 11 lb.
    if (tenths_) return currentUnitSelect == 0 ? 30 : 61;
    return currentUnitSelect == 0 ? 5 : 11;
}

int64_t YRWeightPickerVC::maximum() const {
    if (tenths_) return currentUnitSelect == 0 ? 250 : 550;
    return currentUnitSelect == 0 ? 300 : 661;
}

void YRWeightPickerVC::handleCurrentDataState() {
    if (tenths_) setDataArray({numberRows(minimum(), maximum()), tenthRows(), unitTexts()});
    else setDataArray({numberRows(minimum(), maximum()), unitTexts()});
}

std::string YRWeightPickerVC::weightWithDate(platform::Date date) {
    auto entry = VeskDataManager::searchWeightDate(date);
    if (!entry) return {};
    // Entries hold pounds as text. A text without a number parses as 0 and ends in the empty
    // result below, as does a negative weight.
    double pounds = std::strtod(entry->weight.c_str(), nullptr);
    double kilograms = pounds / kPoundsPerKilogram;
    if (!(kilograms > 0)) return {};
    // Here unit 1 means kilograms, whereas in the picker's unit column row 0 does.
    if (VeskDataManager::getUserWeightUnit() == 1) return platform::format("%.1f%@", {kilograms, localizedText("kg")});
    return platform::format("%0.1f%@", {pounds, std::string("lbs")});
}

void YRWeightPickerVC::dealWithPickerSelection(double value) {
    auto& wheel = *pickView();
    if (tenths_) {
        // Works in whole tenths so that clamping and splitting stay exact. 65.3 kg becomes 653, so
        // row 65 - 30 = 35 and tenth row 3; 250.7 kg is held to 2500, which is 250 and ".0".
        int64_t t = std::clamp<int64_t>(platform::numbers::roundToInteger(value * 10), minimum() * 10, maximum() * 10);
        int64_t whole = t / 10;
        wheel.selectRow(whole - minimum(), 0, true);
        // The tenths column is replaced before its row is selected, because the top number has a
        // single row there.
        setColumn(1, whole == maximum() ? std::vector<std::string>{".0"} : tenthRows());
        wheel.selectRow(whole == maximum() ? 0 : t % 10, 1, true);
    } else {
        int64_t whole = std::clamp<int64_t>(platform::numbers::roundToInteger(value), minimum(), maximum());
        wheel.selectRow(whole - minimum(), 0, true);
    }
    tintSelectedRows();
}

double YRWeightPickerVC::shownValue() {
    double value = std::strtod(rowText(0, selected(0)).c_str(), nullptr);
    if (tenths_) value += std::strtod(rowText(1, selected(1)).substr(1).c_str(), nullptr) / 10;
    return value;
}

void YRWeightPickerVC::followRows() {
    const std::string& unit = rowText(unitComponent(), currentUnitSelect);
    if (tenths_) currentString = rowText(0, selected(0)) + rowText(1, selected(1)) + " " + unit;
    else currentString = rowText(0, selected(0)) + " " + unit;
}

void YRWeightPickerVC::handleCurrentSelectState() {
    std::string text = weightValue;
    if (text.empty()) text = weightWithDate(saveDate.value_or(platform::Clock::now()));
    // In whole numbers the 143.3 default is rounded to 143 by dealWithPickerSelection.
    double value = text.empty() ? (currentUnitSelect == 0 ? 65.0 : 143.3) : leadingNumber(text);
    dealWithPickerSelection(value);
    pickView()->selectRow(currentUnitSelect, unitComponent(), true);
    followRows();
}

void YRWeightPickerVC::numberColumnMoved(int64_t row, int64_t component) {
    if (tenths_ && component == 0) {
        // In kilograms with tenths the last row is 250 - 30 = 220. The full tenths come back only
        // if the column had been cut to one row, so other moves leave the chosen tenth alone.
        bool last = row == maximum() - minimum();
        if (last) setColumn(1, {".0"});
        else if (dataArray()[1].size() == 1) setColumn(1, tenthRows());
    }
    followRows();
}

void YRWeightPickerVC::unitSwitched() {
    // currentString still holds the value in the old unit.
    double value = leadingNumber(currentString);
    // currentUnitSelect is already the new unit: 65.0 kg becomes 143.3 lb, or 143 in whole
    // numbers.
    value = currentUnitSelect == 1 ? value * kPoundsPerKilogram : value / kPoundsPerKilogram;
    value = platform::numbers::roundedThroughText(value, tenths_ ? 1 : 0);
    handleCurrentDataState();
    pickView()->selectRow(currentUnitSelect, unitComponent(), false);
    dealWithPickerSelection(value);
    followRows();
}

void YRWeightPickerVC::storeValue() {
    platform::UserDefaults::standardUserDefaults().synchronize();
    double value = leadingNumber(currentString);
    double kilograms = currentUnitSelect == 0 ? value : value / kPoundsPerKilogram;
    double pounds = kilograms * kPoundsPerKilogram;
    if (pickerSelectionKey == kTargetWeightKey) {
        VeskDataManager::setUserTargetWeight(platform::numbers::roundedThroughText(pounds, 1));
        return;
    }
    // 65.0 kg is stored as "143.300470", while the target weight above keeps 143.3. Below, the
    // profile weight is parsed from this same text, so it equals today's entry.
    std::string text = platform::format("%f", {pounds});
    if (saveDate) {
        VeskDataManager::saveWeight(text, *saveDate);
        return;
    }
    VeskDataManager::setUserWeight(std::strtod(text.c_str(), nullptr));
    VeskDataManager::saveWeight(text, platform::Clock::now());
}

void YRWeightPickerVC::layoutAccentLines() {
    if (tenths_) placeAccentLines({55, 55, 100}, {40, 40, 50}, true);
    else placeAccentLines({55, 100}, {40, 50}, true);
}
