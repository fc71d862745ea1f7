#pragma once
// A screen of the app's package under which the custom exercise sheets are presented, with a fresh store,
// and helpers to pick pills in a chooser the way a person does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Exercise/Custom/VeskExercisePropertyChooseController.h"
#include "app/shell/VeskBaseViewController.h"
#include "tests/app/Exercise/VeskExerciseListUiFixture.h"

class VeskCustomExerciseFixture : public VeskExerciseListUiFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Presents the controller over the screen and lets its animation end.
    void present(const platform::ViewControllerPtr& controller);
    // The section of a part number (type 0) or an equipment id (type 1) in the chooser's list; -1 when absent.
    static int64_t sectionOf(const VeskExercisePropertyChooseController& chooser, int64_t id);
    // Taps the pill of each id in turn.
    static void tapPills(VeskExercisePropertyChooseController& chooser, const std::vector<int64_t>& ids);
    // The chosen ids in the order picked.
    static std::vector<int64_t> chosenIds(const VeskExercisePropertyChooseController& chooser);
    // A photo as the photo source sheet hands it back.
    static platform::Image::Ptr fixturePhoto();

    std::shared_ptr<VeskBaseViewController> screenUnder;
};
