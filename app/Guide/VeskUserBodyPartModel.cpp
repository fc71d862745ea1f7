#include "app/Guide/VeskUserBodyPartModel.h"

#include <memory>

#include "app/Guide/VeskGuideDisplayText.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/TextSearch.h"

namespace {

struct PartEntry {
    int64_t part;
    const char* nameKey;
    int64_t workoutType;
    int64_t partProperty;
    // Image suffixes; null where the part shows nothing on that drawing.
    const char* front;
    const char* back;
};

// Leg's plan depends on the gender and full body has no highlight of its own; see initWithPart.
constexpr PartEntry kParts[] = {
    {1, "arm", 105, 2, "arm_a", "arm_b"},
    {2, "shoulder_singular", 106, 2, "shoulder", "shoulder_b"},
    {3, "back", 103, 1, nullptr, "back"},
    {4, "chest", 102, 0, "chest", nullptr},
    {5, "abs", 104, 0, "abs", nullptr},
    {6, "butt", 109, 1, nullptr, "butt"},
    {7, "leg", 111, 2, "leg", "leg_b"},
    {8, "full_body", 101, 2, nullptr, nullptr},
    {9, "cardio", 0, 2, nullptr, nullptr},
    {10, "olympic", 0, 2, nullptr, nullptr},
    {20, "upper_body", 107, 2, "upper", "upper_b"},
};

std::string withGender(std::string name, int64_t gender) {
    if (gender == 1) return platform::text::replacing(name, "gender", "man");
    if (gender == 2) return platform::text::replacing(name, "gender", "woman");
    return name;
}

}  // namespace

VeskUserBodyPartModel VeskUserBodyPartModel::initWithPart(int64_t part) {
    return initWithPart(part, VeskDataManager::getUserGender());
}

VeskUserBodyPartModel VeskUserBodyPartModel::initWithPart(int64_t part, int64_t gender) {
    VeskUserBodyPartModel m;
    m.part = part;
    const PartEntry* entry = nullptr;
    for (const auto& e : kParts) {
        if (e.part == part) entry = &e;
    }
    if (!entry) {
        // Shown on neither drawing; the image names name no image.
        m.partProperty = -10;
        m.positiveIconName = withGender("img_gender_", gender);
        m.backIconName = m.positiveIconName;
        return m;
    }
    m.name = capitalizedWhenTranslated(entry->nameKey);
    m.workoutType = part == 7 && gender == 1 ? 110 : entry->workoutType;
    m.partProperty = entry->partProperty;
    if (entry->front) m.positiveIconName = withGender(std::string("img_gender_") + entry->front, gender);
    if (entry->back) m.backIconName = withGender(std::string("img_gender_") + entry->back, gender);
    return m;
}
