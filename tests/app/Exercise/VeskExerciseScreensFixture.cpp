/*
 * Supports screen tests by building filter selections from plain numbers, reading back recorded
 * analytics events and presenting sheets. SetUp and TearDown bracket each test with a static
 * inline-dispatch switch, so blocks a screen sends to the queue have run by the time the
 * dispatching call returns.
 */
#include "tests/app/Exercise/VeskExerciseScreensFixture.h"

#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"

void VeskExerciseScreensFixture::SetUp() {
    VeskLoggerFixture::SetUp();
    platform::DispatchQueue::setInlineForTesting(true);
}

void VeskExerciseScreensFixture::TearDown() {
    // The base teardown still runs with inline dispatch. The switch is static and would carry over
    // into later tests, so it is turned off last.
    VeskLoggerFixture::TearDown();
    platform::DispatchQueue::setInlineForTesting(false);
}

VeskExerciseFilterSelection::Parts VeskExerciseScreensFixture::parts(std::initializer_list<int64_t> numbers) {
    VeskExerciseFilterSelection::Parts chosen;
    for (int64_t n : numbers) chosen.push_back(VeskBodyPartModel::initWithPart(n));
    return chosen;
}

VeskExerciseFilterSelection::Equipments VeskExerciseScreensFixture::equipments(std::initializer_list<int64_t> ids) {
    VeskExerciseFilterSelection::Equipments rows;
    for (int64_t id : ids) {
        auto item = VeskDataManager::getEquipmentModelWithId(id);
        EXPECT_TRUE(item) << "no equipment " << id;
        // An unknown id fails the test but the loop goes on, so the result can hold fewer rows
        // than ids.
        if (!item) continue;
        auto row = std::make_shared<VeskEquipmentListModel>();
        row->equipment = std::make_shared<VeskEquipmentModel>(*item);
        row->isSelected = true;
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> VeskExerciseScreensFixture::paramsOf(const std::string& name) const {
    std::vector<std::string> params;
    for (const auto& [event, value] : tracker_->events)
        if (event == name) params.push_back(value);
    return params;
}

void VeskExerciseScreensFixture::presentOverStack(const platform::ViewControllerPtr& sheet) {
    navigation_->presentViewController(sheet, true);
    settle(1);
}
