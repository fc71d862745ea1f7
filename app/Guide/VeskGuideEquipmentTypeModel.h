#pragma once
// One answer of the equipment question: 1 no equipment, 2 basic equipment, 3 all equipment, with its picture
// and its title (the looked-up text in lower case with an upper-case first character). Another type leaves
// both empty. The selection and whether the row has slid in are kept by the list.
#include <cstdint>
#include <string>

using VeskGuideEquipmentType = int64_t;

class VeskGuideEquipmentTypeModel {
public:
    bool isSelected = false;
    std::string imageName;
    std::string title;
    VeskGuideEquipmentType type = 0;
    bool isAnimateFinished = false;

    static VeskGuideEquipmentTypeModel initWithType(VeskGuideEquipmentType type);
};
