/*
 * Turns a height in centimetres into wheel rows and back, in a metric and a feet-and-inches
 * layout. Centimetres are the common form: dealWithPickerSelection maps them to rows, and
 * centimetresShownIn reads them back for saving and for unit switches. The columns must be built
 * for the unit before rows are selected, and the second column, which is shorter at the ends of
 * the range, is replaced before one of its rows is chosen.
 */
#include "app/Setting/Picker/YRHeightPickerVC.h"

#include <algorithm>
#include <cmath>

#include "app/Daily/KMHealthMananger.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr double kInchesPerCentimetre = 0.393700787401;
const char* const kFeetMark = "\u2019";
const char* const kInchMark = "\u2019\u2019";

int64_t totalInches(double centimetres) { return platform::numbers::roundToInteger(centimetres * kInchesPerCentimetre); }

// The English table's text of the key, lower-cased.
std::string englishUnit(const char* key) {
    auto english = RBInternationalHandler::enbundle();
    return platform::text::lowercase(english ? english->localizedStringForKey(key, key) : std::string(key));
}

// Rejects NaN and infinity as well as zero and below, so currentUserHeight moves on to its next
// source.
bool usableHeight(double centimetres) { return std::isfinite(centimetres) && centimetres > 0; }

}  // namespace

YRHeightPickerVC::YRHeightPickerVC() : nomalArray(numberRows(0, 11)), lowerArray(numberRows(3, 11)), highArray(numberRows(0, 2)) {
    setDefinesPresentationContext(true);
}

std::vector<std::string> YRHeightPickerVC::unitTexts() const { return {englishUnit("cm"), englishUnit("ft")}; }

double YRHeightPickerVC::currentUserHeight() const {
    // The entry alert's height when it holds one; else the person's stored height (an alert without a height
    // starts there too, not at the default).
    if (auto alert = entryAlert(); alert && usableHeight(alert->userHeight())) return alert->userHeight();
    if (usableHeight(VeskDataManager::getUserHeight())) return VeskDataManager::getUserHeight();
    return VeskDataManager::getUserGender() == 1 ? 180 : 166;
}

std::string YRHeightPickerVC::getHeightForFtUnit(double centimetres) {
    // Rounding to whole inches before splitting keeps the inches below 12: 182 cm is 71.65 inches,
    // rounds to 72 and reads 6 feet 0, not 5 feet 12.
    int64_t total = totalInches(centimetres);
    return platform::format("%ld%@%ld%@", {total / 12, std::string(kFeetMark), total % 12, std::string(kInchMark)});
}

const std::vector<std::string>& YRHeightPickerVC::inchesForFeetRow(int64_t row) const {
    // Feet rows start at 3, so row 0 is 3 ft and row 5 is 8 ft.
    if (row <= 0) return lowerArray;
    if (row >= 5) return highArray;
    return nomalArray;
}

void YRHeightPickerVC::handleCurrentDataState() {
    if (currentUnitSelect == 0) setDataArray({numberRows(100, 250), tenthRows(), unitTexts()});
    else setDataArray({numberRows(3, 8), nomalArray, unitTexts()});
}

void YRHeightPickerVC::dealWithPickerSelection(double centimetres) {
    auto& wheel = *pickView();
    if (currentUnitSelect == 0) {
        // Working in whole tenths lets a rounded fraction carry into the whole number: 172.46
        // becomes 1725, which is row 72 and tenth row 5.
        int64_t tenthsOfCm = std::clamp<int64_t>(platform::numbers::roundToInteger(centimetres * 10), 1000, 2500);
        int64_t whole = tenthsOfCm / 10;
        wheel.selectRow(whole - 100, 0, true);
        setColumn(1, whole == 250 ? std::vector<std::string>{".0"} : tenthRows());
        wheel.selectRow(whole == 250 ? 0 : tenthsOfCm % 10, 1, true);
    } else {
        // 39 and 98 inches are 100 cm and 250 cm rounded; 175 cm gives 69 inches, so feet row 2
        // and inch 9.
        int64_t total = std::clamp<int64_t>(totalInches(centimetres), 3 * 12 + 3, 8 * 12 + 2);
        int64_t feetRow = total / 12 - 3;
        wheel.selectRow(feetRow, 0, true);
        const auto& inches = inchesForFeetRow(feetRow);
        setColumn(1, inches);
        // The inch is found by its text because the list at 3 ft starts at 3: there 5 inches is
        // row 2.
        auto inch = std::find(inches.begin(), inches.end(), std::to_string(total % 12));
        wheel.selectRow(inch == inches.end() ? 0 : inch - inches.begin(), 1, true);
    }
    tintSelectedRows();
}

double YRHeightPickerVC::shownCentimetres() { return centimetresShownIn(currentUnitSelect); }

// The columns must still hold the unit asked for; a missing column gives empty text, on which the
// number parsing throws.
double YRHeightPickerVC::centimetresShownIn(int64_t unitRow) {
    if (unitRow == 0) {
        return std::stod(rowText(0, selected(0))) + std::stod(rowText(1, selected(1)).substr(1)) / 10;
    }
    float feet = std::stof(rowText(0, selected(0)));
    float inches = std::stof(rowText(1, selected(1)));
    return static_cast<double>((feet * 12.0f + inches) * 2.54f);
}

void YRHeightPickerVC::followRows() {
    if (currentUnitSelect == 0) {
        currentString = rowText(0, selected(0)) + rowText(1, selected(1)) + rowText(2, 0);
    } else {
        // In feet, currentString still holds centimetres, without a unit: 5 ft 9 in gives "175.3",
        // while the metric branch gives text like "172.5cm".
        currentString = platform::format("%.1f", {shownCentimetres()});
    }
}

void YRHeightPickerVC::handleCurrentSelectState() {
    dealWithPickerSelection(currentUserHeight());
    pickView()->selectRow(currentUnitSelect, unitComponent(), true);
    setIsShowMiddleFit_InLab(currentUnitSelect == 1);
    followRows();
}

void YRHeightPickerVC::numberColumnMoved(int64_t row, int64_t component) {
    if (component == 0) {
        if (currentUnitSelect == 1) {
            setColumn(1, inchesForFeetRow(row));
        } else {
            // Leaving 250 brings the ten tenths back; between other rows the column is left alone,
            // so the chosen tenth stays.
            bool last = rowText(0, row) == "250";
            if (last) setColumn(1, {".0"});
            else if (dataArray()[1].size() == 1) setColumn(1, tenthRows());
        }
    }
    followRows();
}

void YRHeightPickerVC::unitSwitched() {
    // didSelectRow has already stored the new unit row, so 1 minus it is the old unit, the one
    // these columns can be read in.
    double centimetres = centimetresShownIn(1 - currentUnitSelect);
    // The number columns still show the old unit until they are rebuilt.
    handleCurrentDataState();
    pickView()->selectRow(currentUnitSelect, unitComponent(), false);
    // Whole inches make a round trip inexact: 172.5 cm shows as 68 inches, which comes back as
    // 172.72 and is rounded to 172.7.
    dealWithPickerSelection(currentUnitSelect == 0 ? platform::numbers::roundedThroughText(centimetres, 1) : centimetres);
    setIsShowMiddleFit_InLab(currentUnitSelect == 1);
    followRows();
}

void YRHeightPickerVC::storeValue() {
    double centimetres = shownCentimetres();
    VeskDataManager::setUserHeight(centimetres);
    if (platform::UserDefaults::standardUserDefaults().boolForKey(KMHealthMananger::kHealthOn))
        KMHealthMananger::sharedManager().saveHeightIntoHealthStore(centimetres);
}

const std::shared_ptr<platform::Label>& YRHeightPickerVC::middleFitLab() {
    if (!middleFitLab_) {
        middleFitLab_ = std::make_shared<platform::Label>();
        middleFitLab_->setText(kFeetMark);
    }
    return middleFitLab_;
}

const std::shared_ptr<platform::Label>& YRHeightPickerVC::middleInLab() {
    if (!middleInLab_) {
        middleInLab_ = std::make_shared<platform::Label>();
        middleInLab_->setText(kInchMark);
    }
    return middleInLab_;
}

void YRHeightPickerVC::setIsShowMiddleFit_InLab(bool show) {
    for (auto* mark : {&middleFitLab(), &middleInLab()}) {
        (*mark)->setTextColor(colorWithHexString(kAccentColor));
        (*mark)->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 17));
        (*mark)->setHidden(!show);
        // This runs again at each unit switch, so a mark already in the wheel is not added twice.
        if ((*mark)->superviewPointer() != pickView().get()) pickView()->addSubview(*mark);
    }
}

void YRHeightPickerVC::layoutAccentLines() {
    placeAccentLines({55, 55, 100}, {40, 40, 50}, true);
    auto& wheel = *pickView();
    const double width = wheel.bounds().width();
    // Column 0's top line ends (55 − 40) / 2 before the column's end.
    const double lineEnd = (width - 220) / 2 + 55 / 2.0 + 20;
    const bool rtl = wheel.isRightToLeft();
    auto place = [&](platform::Label& mark, double x) {
        // Mirroring also takes off the mark's own width of 10: 100.5 in a wheel 320 wide becomes
        // 209.5.
        mark.setFrame(platform::Rect(rtl ? width - x - 10 : x, accentTopY(), 10, accentGap()));
    };
    // With a wheel 320 wide, lineEnd is 97.5 and the marks start at 100.5 and 160.5.
    place(*middleFitLab(), lineEnd + 3);
    place(*middleInLab(), lineEnd + 63);
}
