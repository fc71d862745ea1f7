/*
 * Prepares stored plans and a navigation stack for tests of the plan actions and lets them watch
 * the results. Setup makes global-queue work run inline and counts three notices by name; teardown
 * undoes both before the base fixture goes down. Tests open a page, tap by identifier and then
 * read the plans from the database, the presented screen or the recorded events. Each tap settles
 * afterwards, so the results can be read at once.
 */
#include "tests/app/plans/VeskPlanActionsFixture.h"

#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/services/Analytics.h"

void VeskPlanActionsFixture::SetUp() {
    // The base fixture comes first. Observers are added last, so notices sent while the default
    // plans are stored are not counted.
    VeskPlansFixture::SetUp();
    storeDefaultPlans();
    VeskDataManager::setUserWeightUnit(1);
    platform::DispatchQueue::setInlineForTesting(true);
    for (const char* name : {"kWorkoutEdited", "kRefreshReportVC", "kHealthUnitUpdateNotification"}) {
        tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, [this, name](const platform::Notification&) { ++notices[name]; }));
    }
}

void VeskPlanActionsFixture::TearDown() {
    // The observers capture this, so they must be gone before the fixture is destroyed.
    for (const auto& token : tokens_) platform::NotificationCenter::defaultCenter().removeObserver(token);
    platform::DispatchQueue::setInlineForTesting(false);
    rootPage_.reset();
    VeskPlansFixture::TearDown();
}

std::shared_ptr<VeskWorkoutDetailViewController> VeskPlanActionsFixture::openPlan(int64_t workoutId) {
    rootPage_ = std::make_shared<platform::ViewController>();
    stack_ = platform::NavigationController::make<platform::NavigationController>(rootPage_);
    platform::setRootViewController(window(), stack_);
    auto page = platform::ViewController::make<VeskWorkoutDetailViewController>();
    // The plan is set before the push, so the page has it when its view loads.
    page->lesson = stored(workoutId);
    stack_->pushViewController(page, false);
    settle();
    window()->layoutIfNeeded();
    return page;
}

std::shared_ptr<VeskWorkoutModel> VeskPlanActionsFixture::stored(int64_t workoutId) {
    auto row = VeskDataManager::sharedInstance().globalHelper().searchSingle<VeskWorkoutModel>(
        platform::Dict{{"workoutId", workoutId}});
    // Each call reads the row again and returns a new object, so a copy fetched earlier keeps its
    // old values; a missing row gives null.
    return row ? std::make_shared<VeskWorkoutModel>(std::move(*row)) : nullptr;
}

std::vector<int64_t> VeskPlanActionsFixture::builtInIds() {
    std::vector<int64_t> ids;
    for (int64_t id = 101; id <= 113; ++id)
        if (stored(id)) ids.push_back(id);
    return ids;
}

void VeskPlanActionsFixture::settle(double seconds) {
    advance(seconds);
    // The queue runs after the clock, so work queued by timers is done before the layout pass.
    drain();
    window()->layoutIfNeeded();
}

void VeskPlanActionsFixture::tap(const std::string& identifier) {
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(identifier))) << identifier;
    settle();
}

platform::ViewControllerPtr VeskPlanActionsFixture::presented() const {
    // Follows the chain to the topmost presented screen; null when there is no stack or nothing is
    // presented.
    platform::ViewControllerPtr shown = stack_ ? stack_->presentedViewController() : nullptr;
    while (shown && shown->presentedViewController()) shown = shown->presentedViewController();
    return shown;
}

std::string VeskPlanActionsFixture::sent(const char* name) {
    const auto events = platform::Analytics::recordedEvents(name);
    if (events.empty()) return "<none>";
    const auto& parameter = events.back().parameters.get("item_id");
    return parameter.isNull() ? "" : parameter.stringValue();
}
