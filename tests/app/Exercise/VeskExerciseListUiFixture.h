#pragma once
// A headless screen with the app's package and a fresh data manager over it, so the rows are the real
// catalogue's of the app language; a helper hosts a view full screen below a status-bar gap.
#include <memory>
#include <string>
#include <vector>

#include "app/Exercise/VeskExerciseListModel.h"
#include "platform/ui/View.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

class VeskExerciseListUiFixture : public VeskAppUiFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the view to the root at (0, top, screen width, rest of the screen) and lays it out.
    void host(const platform::ViewPtr& view, double top = 44);
    // Drains the main queue and lays the window out.
    void settle();

    // A row made by hand (VeskExerciseRowFactory.h).
    static VeskExerciseListModelPtr row(int64_t id, const std::string& name, const std::string& bodyParts,
                                        bool hot = false);
    // About count rows spread over the catalogue of the app language, in its order.
    static std::vector<VeskExerciseListModelPtr> catalogueRows(size_t count);
};
