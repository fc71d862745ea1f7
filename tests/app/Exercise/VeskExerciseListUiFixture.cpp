/*
 * Brings up and tears down the app state behind the list tests, and hands them views on screen and
 * rows to show. A test calls host once for its view, then settle after each change, because
 * reloads and layout finish only once the main queue has run.
 */
#include "tests/app/Exercise/VeskExerciseListUiFixture.h"

#include "app/Exercise/VeskExerciseFilterDataController.h"
#include "app/data/VeskDataManager.h"
#include "tests/app/Exercise/VeskExerciseRowFactory.h"
#include <algorithm>

#include "platform/ui/Screen.h"

void VeskExerciseListUiFixture::SetUp() {
    VeskAppUiFixture::SetUp();
    VeskDataManager::resetForTesting();
}

void VeskExerciseListUiFixture::TearDown() {
    VeskDataManager::resetForTesting();
    VeskAppUiFixture::TearDown();
}

void VeskExerciseListUiFixture::host(const platform::ViewPtr& view, double top) {
    auto bounds = root()->bounds();
    view->setFrame(platform::Rect(0, top, bounds.width(), bounds.height() - top));
    root()->addSubview(view);
    settle();
}

void VeskExerciseListUiFixture::settle() {
    // Runs the pair twice, since a layout pass can queue work that needs another layout.
    driver().drain();
    window()->layoutIfNeeded();
    driver().drain();
    window()->layoutIfNeeded();
}

VeskExerciseListModelPtr VeskExerciseListUiFixture::row(int64_t id, const std::string& name,
                                                        const std::string& bodyParts, bool hot) {
    return makeExerciseRow(id, name, bodyParts, hot);
}

std::vector<VeskExerciseListModelPtr> VeskExerciseListUiFixture::catalogueRows(size_t count) {
    VeskExerciseFilterDataController controller;
    auto all = controller.listModels();
    std::vector<VeskExerciseListModelPtr> rows;
    // With 10 entries and a count of 4 the stride is 2, giving indexes 0, 2, 4 and 6; the size
    // check in the loop then stops it before 8. A count above the catalogue's size gives stride 1
    // and returns every entry.
    size_t stride = count ? std::max<size_t>(1, all->size() / count) : 1;
    for (size_t i = 0; i < all->size() && rows.size() < count; i += stride) rows.push_back((*all)[i]);
    return rows;
}
