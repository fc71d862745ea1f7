/*
 * Puts a plain base screen at the window's root, presents controllers over it and drives their
 * choosers. SetUp builds the base fixture before the root, and TearDown undoes this in the
 * opposite order, so present works only between the two. tapPills finds a list section through
 * sectionOf and selects its row 0; chosenIds reads the picks back.
 */
#include "tests/app/Exercise/Custom/VeskCustomExerciseFixture.h"

#include <gtest/gtest.h>

#include "platform/graphics/GeneratedImage.h"

void VeskCustomExerciseFixture::SetUp() {
    VeskExerciseListUiFixture::SetUp();
    screenUnder = std::make_shared<VeskBaseViewController>();
    platform::setRootViewController(window(), screenUnder);
    settle();
}

void VeskCustomExerciseFixture::TearDown() {
    platform::setRootViewController(window(), nullptr);
    screenUnder.reset();
    VeskExerciseListUiFixture::TearDown();
}

void VeskCustomExerciseFixture::present(const platform::ViewControllerPtr& controller) {
    screenUnder->presentViewController(controller, true);
    advance(0.3);
    settle();
}

int64_t VeskCustomExerciseFixture::sectionOf(const VeskExercisePropertyChooseController& chooser, int64_t id) {
    if (chooser.type == 0) {
        for (size_t i = 0; i < chooser.parts().size(); ++i)
            if (chooser.parts()[i]->part == id) return static_cast<int64_t>(i);
    } else {
        for (size_t i = 0; i < chooser.equipments().size(); ++i)
            if (chooser.equipments()[i]->equipment->itemid == id) return static_cast<int64_t>(i);
    }
    return -1;
}

void VeskCustomExerciseFixture::tapPills(VeskExercisePropertyChooseController& chooser,
                                         const std::vector<int64_t>& ids) {
    for (int64_t id : ids) {
        const int64_t section = sectionOf(chooser, id);
        // A missing id comes back as -1 and ends the helper here, before a row is asked for in a
        // negative section.
        ASSERT_GE(section, 0) << id;
        chooser.didSelectRowAtIndexPath(*chooser.listView(), platform::IndexPath::forRow(0, section));
    }
}

std::vector<int64_t> VeskCustomExerciseFixture::chosenIds(const VeskExercisePropertyChooseController& chooser) {
    std::vector<int64_t> ids;
    // Parts come before equipment; each group keeps its own order.
    for (const auto& part : chooser.selectedParts()) ids.push_back(part->part);
    for (const auto& row : chooser.selectedEquipments()) ids.push_back(row->equipment->itemid);
    return ids;
}

platform::Image::Ptr VeskCustomExerciseFixture::fixturePhoto() {
    return platform::GeneratedImage::solidColor(platform::Color::rgb(0.8, 0.3, 0.2), {120, 90}, 1);
}
