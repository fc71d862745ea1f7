#pragma once
// VeskDateTimePickerView: four wheels (day, hour, minute, second) for a moment, to the second, between a begin
// and an end. Only moments inside the range are offered: the begin's day starts at its hour, that hour at its
// minute, that minute at its second, and likewise the end stops the wheels; an hour the device's clock skips
// on a day is left out. A change of a coarser wheel rebuilds the finer ones, each keeping its row position
// (clamped to the new list), so the moment shown is always one on offer.
//
// configWithBegin selects the configured moment on the next main-queue turn; selectBlock hears nothing until
// the wheels have shown that moment once, and then every settled change. Texts are English, 24-hour, in the
// device time zone. In right-to-left languages the day wheel stands last. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Tool/Picker/PKVPickerView.h"
#include "app/Train/Time/VeskDateTimeItemModel.h"
#include "platform/foundation/Date.h"
#include "platform/ui/View.h"

class VeskDateTimePickerView : public platform::View, public PKVPickerViewDataSource, public PKVPickerViewDelegate {
public:
    using Items = std::vector<VeskDateTimeItemModel>;
    static constexpr double kRowHeight = 31;
    static constexpr double kColumnWidth = 62;

    VeskDateTimePickerView();
    std::string className() const override { return "VeskDateTimePickerView"; }

    // Seconds since 1970.
    void configWithBegin(double begin, double endTime, double selectedTime);
    void setSelectBlock(std::function<void(double)> block) { selectBlock_ = std::move(block); }

    const std::shared_ptr<PKVPickerView>& pickerView();
    // The rows of each wheel, built on first use.
    const Items& dateArray();
    const Items& hourArray();
    const Items& minuteArray();
    const Items& secondArray();
    bool isDataLoaded() const { return isDataLoaded_; }
    int64_t dateLocationIndex() const { return dateLocationIndex_; }
    int64_t hourLocationIndex() const { return hourLocationIndex_; }
    int64_t minuteLocationIndex() const { return minuteLocationIndex_; }
    int64_t secondLocationIndex() const { return secondLocationIndex_; }
    int64_t dateIndexSelected() const { return dateIndexSelected_; }
    int64_t hourIndexSelected() const { return hourIndexSelected_; }
    int64_t minuteIndexSelected() const { return minuteIndexSelected_; }
    int64_t secondIndexSelected() const { return secondIndexSelected_; }

    void layoutSubviews() override;

    // ---- PKVPickerView
    int64_t numberOfComponentsInPickerView(PKVPickerView& pickerView) override;
    int64_t numberOfRowsInComponent(PKVPickerView& pickerView, int64_t component) override;
    bool implementsTitleForRow() const override { return true; }
    std::string titleForRow(PKVPickerView& pickerView, int64_t row, int64_t component) override;
    std::optional<double> rowHeightForComponent(PKVPickerView& pickerView, int64_t component) override;
    void didSelectRow(PKVPickerView& pickerView, int64_t row, int64_t component) override;

    // A row picked in a column: the finer wheels rebuilt and the moment reported once the gate is open.
    void selectRowInComponent(int64_t row, int64_t component);

private:
    const Items* itemsOfComponent(int64_t component);
    // The day text of the selected day row ("yyyy-M-dd"), none past the list.
    std::optional<std::string> selectedDayText();
    void selectConfiguredRows();
    // Reloads a finer column with its list dropped and gives back its clamped row.
    int64_t rebuild(std::optional<Items>& list, int64_t component, int64_t index);
    void report();

    std::shared_ptr<PKVPickerView> pickerView_;
    std::optional<Items> dateArray_, hourArray_, minuteArray_, secondArray_;
    double startTime_ = 0, endTime_ = 0;
    platform::Date startDate_, endDate_, selectedDate_;
    std::string dateSeleted_, hourSelected_, minuteSelected_, secondSelected_;
    int64_t dateIndexSelected_ = 0, hourIndexSelected_ = 0, minuteIndexSelected_ = 0, secondIndexSelected_ = 0;
    int64_t dateLocationIndex_ = 0, hourLocationIndex_ = 1, minuteLocationIndex_ = 2, secondLocationIndex_ = 3;
    bool isDataLoaded_ = false;
    bool selectingByCode_ = false;
    uint64_t configuration_ = 0;
    std::function<void(double)> selectBlock_;
};
