#pragma once
// The exercise library's screens over the app's package: the logger fixture's stack, store, user defaults and
// analytics recorder, with the global queue run inline (the chooser filters there) and helpers that make the
// selection objects a filter carries.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Exercise/VeskExerciseFilterSelection.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

class VeskExerciseScreensFixture : public VeskLoggerFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static VeskExerciseFilterSelection::Parts parts(std::initializer_list<int64_t> numbers);
    // Rows of the equipment list for item ids (-1 bodyweight), as the filter sheet hands them back.
    static VeskExerciseFilterSelection::Equipments equipments(std::initializer_list<int64_t> ids);
    // The names of the events sent so far with their parameters, of one name.
    std::vector<std::string> paramsOf(const std::string& name) const;
    // Presents a sheet over the stack and lets its animation end.
    void presentOverStack(const platform::ViewControllerPtr& sheet);
};
