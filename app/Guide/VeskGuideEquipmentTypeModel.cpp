/*
 * Builds an equipment answer from a fixed table of pictures and title keys.
 */
#include "app/Guide/VeskGuideEquipmentTypeModel.h"

#include "app/Tool/VeskLocalizedText.h"
#include "platform/foundation/TextCase.h"

VeskGuideEquipmentTypeModel VeskGuideEquipmentTypeModel::initWithType(VeskGuideEquipmentType type) {
    struct Row {
        const char* image;
        const char* title;
    };
    static constexpr Row kRows[] = {
        {"img_guide_equipment_01", "workout_with_no_equipment"},
        {"img_guide_equipment_02", "vesk_basic_equipment"},
        {"img_guide_equipment_03", "vesk_all_equipment"},
    };
    VeskGuideEquipmentTypeModel model;
    model.type = type;
    // Types start at 1 and rows at 0, so type 3 reads kRows[2], while 0 or 4 returns early.
    if (type < 1 || type > 3) return model;
    model.imageName = kRows[type - 1].image;
    // Lower case goes first, or it would undo the capital: "ALL Equipment" becomes "All
    // equipment".
    model.title = platform::text::uppercaseFirst(platform::text::lowercase(localizedText(kRows[type - 1].title)));
    return model;
}
