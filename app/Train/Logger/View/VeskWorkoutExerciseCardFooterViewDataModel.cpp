/*
 * Compares a stored recent set with the set being edited and turns the result into a chip's
 * coloured text. updateAttString compares weight and repetitions, builds the wording for the type,
 * settles isAllSame and then picks the colours from that and isSelected. The results are only as
 * fresh as the last call, so a change to the set, the row, the type or the selection needs another
 * one.
 */
#include "app/Train/Logger/View/VeskWorkoutExerciseCardFooterViewDataModel.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextHelpers.h"
#include "platform/foundation/Utf16.h"

namespace {

// Comparing at five decimals keeps tiny rounding differences from counting: 60.000001 equals 60,
// while 60.0001 does not.
bool sameWeight(double a, double b) { return platform::numbers::fixed(a, 5) == platform::numbers::fixed(b, 5); }

// Colours the first occurrence of the part. The range is counted in UTF-16 units, and a part that
// is empty or not found leaves the text unchanged.
void colour(platform::AttributedString& text, const std::string& part) {
    const auto range = platform::utf16::rangeOf(text.string(), part);
    if (range.location == platform::kNotFound || range.length == 0) return;
    platform::TextAttributes accent;
    accent.foregroundColor = colorWithHexString(VeskWorkoutExerciseCardFooterViewDataModel::kAccent);
    text.addAttributes(accent, range);
}

}  // namespace

double VeskWorkoutExerciseCardFooterViewDataModel::normalizedWeight(const VeskActionSetModel& set) {
    if (!set.isDefaultWeight()) return set.weight();
    return VeskDefaultWeight::rounded(set.weight(), VeskDataManager::getUserWeightUnit());
}

bool VeskWorkoutExerciseCardFooterViewDataModel::holdsValuesOf(const VeskRecentActionSetDataModel& row,
                                                               const VeskActionSetModel& set) {
    return sameWeight(row.weight, normalizedWeight(set)) && row.reps == set.reps;
}

void VeskWorkoutExerciseCardFooterViewDataModel::updateAttString() {
    const bool rtl = RBInternationalHandler::isNeedRTL();
    // Without a set both comparisons are false, so the chip counts as wholly different.
    const bool weightSame = set && sameWeight(setData.weight, normalizedWeight(*set));
    const bool repsSame = set && setData.reps == set->reps;
    const int64_t unit = VeskDataManager::getUserWeightUnit();
    const std::string number = getFloatNumStringWithFloat(VeskDefaultWeight::inUnit(setData.weight, unit));
    const std::string unitText = VeskDataManager::currentWeightUnitStr();
    const std::string weightText = rtl ? unitText + " " + number : number + " " + unitText;
    // The singular wording serves 0 and 1, the plural starts at 2.
    const std::string repsText = platform::text::capitalized(platform::formatRuntime(
        localizedText(setData.reps < 2 ? "x_rep" : "x_reps"), {std::to_string(setData.reps)}));
    // For the timed types the reps field holds seconds, so the same number is formatted as a time.
    const std::string timeText = VeskDate::hourStringWithSecond(setData.reps);

    std::string text;
    std::string second;  // the repetitions or time part
    switch (type) {
        case 0:
            isAllSame = weightSame && repsSame;
            second = repsText;
            // The embedding mark makes the mixed text run left to right, which keeps the
            // repetitions on the left and the weight on the right.
            text = rtl ? std::string(platform::text::kLeftToRightEmbedding) + repsText + kJoiner + weightText
                       : weightText + kJoiner + repsText;
            break;
        case 1:
            isAllSame = weightSame && repsSame;
            second = timeText;
            text = rtl ? timeText + kJoiner + weightText : weightText + kJoiner + timeText;
            break;
        case 2:
            isAllSame = repsSame;
            text = repsText;
            break;
        case 3:
            isAllSame = repsSame;
            text = timeText;
            break;
        // An unknown type leaves the text empty, and the function returns below before any
        // colouring.
        default:
            isAllSame = false;
            break;
    }
    platform::TextAttributes base;
    base.font = veskFontOf(12, 14);
    attString = platform::AttributedString(text, base);
    if (text.empty()) return;
    const platform::Range whole{0, attString.length()};
    // A chosen chip gets no accent on its differences: it is white when it equals the set and
    // keeps the base colour otherwise.
    if (isSelected) {
        if (isAllSame) {
            platform::TextAttributes white;
            white.foregroundColor = platform::Color::whiteColor();
            attString.addAttributes(white, whole);
        }
        return;
    }
    if (isAllSame) return;
    // For a row of 60 by 10, a set of 60 by 8 colours only the repetitions, a set of 50 by 10 only
    // the weight, and a set of 50 by 8 the whole text with the joiner. Equal rows have returned
    // above, so the last branch means that only the second part differs.
    if (type == 0 || type == 1) {
        if (!weightSame && !repsSame) {
            colour(attString, text);
        } else if (!weightSame) {
            colour(attString, weightText);
        } else {
            colour(attString, second);
        }
    } else {
        colour(attString, text);
    }
}
