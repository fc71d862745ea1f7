#pragma once
// A plain screen that presents the value sheets, with the app's package and a fresh data manager; a
// delegate that records every report in order; and a stand-in for the body-weight entry alert.
#include <memory>
#include <string>
#include <vector>

#include "app/Setting/Picker/YRBasePickerVC.h"
#include "app/Setting/Picker/YRDatePickerVC.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

class YRPickerRecorder : public YRBasePickerVCDelegate, public YRDatePickerVCDelegate, public YRGenderPickerVCDelegate {
public:
    bool takesLiveReport = true;
    std::vector<std::string> log;

    bool customPickerSelectedString(YRBasePickerVC&, const std::string& text, int64_t row, int64_t component,
                                    bool needClear) override;
    void customPickerSelectedIndex(YRBasePickerVC&, int64_t index) override;
    void customPickerSelectedValue(YRBasePickerVC&, const std::string& text) override;
    void customPickerCancleEvent(YRBasePickerVC&) override;
    void datePicker(YRDatePickerVC&, const std::string& year, const std::string& month, const std::string& day) override;
    void genderPickerSelectedGernder(YRGenderPickerVC&, const std::string& gender) override;
};

class YREntryAlertRecorder : public YRPickerRecorder, public YRPickerEntryAlert {
public:
    int64_t unit = 0;
    double height = 0;
    int64_t currentUnit() const override { return unit; }
    void setCurrentUnit(int64_t value) override { unit = value; }
    double userHeight() const override { return height; }
};

class YRPickerFixture : public VeskAppUiFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Presents the sheet animated and lets it slide in.
    void present(const std::shared_ptr<YRBasePickerVC>& sheet);
    // A movement of the wheel as it reports a settled row.
    void move(YRBasePickerVC& sheet, int64_t row, int64_t component);
    // The texts of the selected rows, column by column.
    static std::vector<std::string> shownRows(YRBasePickerVC& sheet);
    void settle();

    std::shared_ptr<platform::ViewController> presenter;
};
