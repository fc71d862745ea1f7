/*
 * Carries the flow that sheets with a unit column share and leaves the columns and the value to
 * subclasses. Loading settles the unit row, then has the columns built and the rows selected; a
 * wheel move goes either to unitSwitched or to numberColumnMoved; saving reads the unit row from
 * the wheel again. The row helpers translate between row numbers and the column texts in
 * dataArray.
 */
#include "app/Setting/Picker/YRMeasurementPickerVC.h"

#include <algorithm>

#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"

void YRMeasurementPickerVC::viewDidLoad() {
    YRBasePickerVC::viewDidLoad();
    // A value reads left to right in every language, whole number then tenths (or feet then inches) then
    // the unit: a wheel mirrored for right-to-left would put the tenths before the whole number.
    pickView()->setSemanticContentAttribute(platform::SemanticContentAttribute::ForceLeftToRight);
    // The hooks below depend on the unit row, and rows can be selected only once the columns
    // exist, so the order is fixed.
    currentUnitSelect = startingUnitRow();
    currentUnit = currentUnitSelect;
    handleCurrentDataState();
    handleCurrentSelectState();
}

int64_t YRMeasurementPickerVC::startingUnitRow() const {
    if (auto alert = entryAlert()) return alert->currentUnit() == 1 ? 1 : 0;
    // The stored unit counts the other way round from the alert's: stored 1 is metric, row 0, and
    // any other value opens row 1.
    return VeskDataManager::getUserWeightUnit() == 1 ? 0 : 1;
}

std::vector<std::string> YRMeasurementPickerVC::numberRows(int64_t from, int64_t to) {
    std::vector<std::string> rows;
    for (int64_t n = from; n <= to; ++n) rows.push_back(std::to_string(n));
    return rows;
}

std::vector<std::string> YRMeasurementPickerVC::tenthRows() {
    std::vector<std::string> rows;
    for (int n = 0; n <= 9; ++n) rows.push_back("." + std::to_string(n));
    return rows;
}

int64_t YRMeasurementPickerVC::selected(int64_t component) {
    return std::max<int64_t>(0, pickView()->selectedRowInComponent(component));
}

const std::string& YRMeasurementPickerVC::rowText(int64_t component, int64_t row) const {
    static const std::string none;
    const auto& columns = dataArray();
    if (component < 0 || component >= static_cast<int64_t>(columns.size())) return none;
    const auto& rows = columns[static_cast<size_t>(component)];
    if (rows.empty()) return none;
    // If the wheel still reports row 7 after its column shrank to one entry, that entry is
    // returned.
    return rows[static_cast<size_t>(std::clamp<int64_t>(row, 0, static_cast<int64_t>(rows.size()) - 1))];
}

std::optional<int64_t> YRMeasurementPickerVC::rowOf(int64_t component, const std::string& text) const {
    const auto& columns = dataArray();
    if (component < 0 || component >= static_cast<int64_t>(columns.size())) return std::nullopt;
    const auto& rows = columns[static_cast<size_t>(component)];
    auto found = std::find(rows.begin(), rows.end(), text);
    if (found == rows.end()) return std::nullopt;
    return static_cast<int64_t>(found - rows.begin());
}

void YRMeasurementPickerVC::didSelectRow(platform::PickerView& pickerView, int64_t row, int64_t component) {
    if (component == unitComponent()) {
        // Settling on the same row must not convert, since unitSwitched reads the columns as being
        // in the other unit.
        if (row != currentUnitSelect) {
            currentUnitSelect = row;
            unitSwitched();
        }
        // Posting from a later block keeps observers from running inside this method.
        platform::DispatchQueue::main().async(
            [] { platform::NotificationCenter::defaultCenter().post(kHealthUnitUpdateNotification); });
    } else {
        numberColumnMoved(row, component);
    }
    YRBasePickerVC::didSelectRow(pickerView, row, component);
}

void YRMeasurementPickerVC::ensureAction() {
    saveCurrentDateIfNeed();
    YRBasePickerVC::ensureAction();
}

void YRMeasurementPickerVC::saveCurrentDateIfNeed() {
    int64_t unitRow = selected(unitComponent());
    if (auto alert = entryAlert()) {
        alert->setCurrentUnit(unitRow);
        // Under the entry alert, neither the user's stored unit nor the value is written here.
        return;
    }
    VeskDataManager::setUserWeightUnit(unitRow == 0 ? 1 : 0);
    storeValue();
}
