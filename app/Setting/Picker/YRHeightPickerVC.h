#pragma once
// The height sheet: centimetres with one decimal (100.0 to 250.0) or feet and inches (3 ft 3 in to 8 ft 2 in),
// chosen beside a unit column (row 0 "cm", row 1 "ft"). In feet the marks ’ and ’’ stand after the feet and
// inch columns. It starts at the stored height (or the entry alert's), else 180 cm for a man and 166 cm
// otherwise. Save stores the unit and the height in centimetres and, when "healthOn" reads yes (absent reads
// no here), writes it to the health store.
#include <memory>
#include <string>
#include <vector>

#include "app/Setting/Picker/YRMeasurementPickerVC.h"

class YRHeightPickerVC : public YRMeasurementPickerVC {
public:
    YRHeightPickerVC();
    std::string className() const override { return "YRHeightPickerVC"; }

    // 3 … 11, 0 … 11 and 0 … 2 inches: the inch column at 3 ft, between, and at 8 ft.
    const std::vector<std::string> nomalArray, lowerArray, highArray;

    // The starting height in centimetres.
    double currentUserHeight() const;
    // "5’9’’" of centimetres, in whole inches (halves away from zero).
    static std::string getHeightForFtUnit(double centimetres);
    // Selects the rows for a height in centimetres in the current unit (held to the rows' range).
    void dealWithPickerSelection(double centimetres);
    // The height the rows show, in centimetres (feet and inches computed in single precision).
    double shownCentimetres();

    const std::shared_ptr<platform::Label>& middleFitLab();
    const std::shared_ptr<platform::Label>& middleInLab();

protected:
    std::vector<std::string> unitTexts() const override;
    void handleCurrentDataState() override;
    void handleCurrentSelectState() override;
    void numberColumnMoved(int64_t row, int64_t component) override;
    void unitSwitched() override;
    void storeValue() override;
    void layoutAccentLines() override;

private:
    const std::vector<std::string>& inchesForFeetRow(int64_t row) const;
    double centimetresShownIn(int64_t unitRow);
    void followRows();
    void setIsShowMiddleFit_InLab(bool show);

    std::shared_ptr<platform::Label> middleFitLab_;
    std::shared_ptr<platform::Label> middleInLab_;
};
