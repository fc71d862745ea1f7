/*
 * Puts a logger into a headless app and gives tests the plans and gestures to drive it. SetUp
 * resets the process-wide services, fills in a profile and roots a navigation stack in the window;
 * TearDown undoes this in an order that lets closing screens still find those services. A test
 * builds a plan with one of the two builders, which also store it, and hands it to a logger that
 * is either pushed on the stack or merely loaded. Gestures reach a row through its section's cell,
 * then let time and layout catch up, so the state can be checked as soon as they return.
 */
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

#include <map>

#include "app/data/VeskDataManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/ui/KeyboardHost.h"
#include "platform/ui/KeyboardManager.h"

void VeskLoggerFixture::SetUp() {
    VeskAppUiFixture::SetUp();
    VeskDataManager::resetForTesting();
    platform::KeyboardHost::resetForTesting();
    platform::KeyboardManager::resetForTesting();
    platform::Analytics::resetForTesting();
    platform::Analytics::setFileOutputEnabled(false);
    VeskEventTracker::install(tracker_);
    VeskDataManager::updateUserGender(1);
    VeskDataManager::setUserWeightUnit(0);
    // Comes after the data manager's reset, so that the flag lands in the fresh profile. A test
    // that wants the tutorial must clear tutorialSeen_ before SetUp runs.
    if (tutorialSeen_) VeskDataManager::setHasShowLoggerGuide();
    auto home = std::make_shared<platform::ViewController>();
    navigation_ = platform::ViewController::make<VeskBaseNavigationController>();
    navigation_->setViewControllers({home}, false);
    platform::setRootViewController(window(), navigation_);
    // The callback captures this, so the token is kept and TearDown removes the observer before
    // the fixture goes away.
    awayToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        VeskWorkoutLoggerViewController::kWorkoutAwayStatusChanged,
        [this](const platform::Notification&) { ++awayNotices_; });
    settle();
}

void VeskLoggerFixture::TearDown() {
    // Goes first, so notices sent while the screens close are not counted.
    platform::NotificationCenter::defaultCenter().removeObserver(awayToken_);
    platform::setRootViewController(window(), nullptr);
    navigation_.reset();
    // Runs what the closing screens left pending while the tracker and the data manager are still
    // in place; the resets follow.
    settle();
    VeskEventTracker::install(nullptr);
    platform::KeyboardHost::resetForTesting();
    platform::KeyboardManager::resetForTesting();
    platform::Analytics::resetForTesting();
    VeskDataManager::resetForTesting();
    VeskAppUiFixture::TearDown();
}

// Takes the first count rows: 2 gives bench press and push-up, more than 3 still gives three, and
// 0 or less gives a plan without exercises. A failed save marks the test as failed but the plan is
// still returned. Both builders use kPlanId, so two plans in one test share an id.
std::shared_ptr<VeskWorkoutModel> VeskLoggerFixture::storedPlan(int64_t count) {
    auto plan = std::make_shared<VeskWorkoutModel>(kPlanId);
    plan->setTitle("Leg day");
    const std::tuple<int64_t, double, int64_t, int> rows[] = {{10030, 100, 8, 3}, {10015, 0, 12, 2}, {10112, 0, 15, 2}};
    VeskWorkoutModel::Exercises exercises;
    for (int64_t i = 0; i < count && i < 3; ++i) {
        auto [id, pounds, reps, sets] = rows[i];
        auto e = std::make_shared<VeskActionModel>();
        e->actionId = id;
        e->orderIndex = i;
        for (int s = 0; s < sets; ++s) {
            auto set = std::make_shared<VeskActionSetModel>();
            set->setWeight(pounds);
            set->originWeight = pounds;
            set->reps = reps;
            e->roundList.push_back(set);
        }
        exercises.push_back(e);
    }
    plan->setExercisesAndData(std::move(exercises));
    EXPECT_TRUE(plan->saveToDB());
    return plan;
}

// The layout may have at most seven characters, one for each id in kLayoutIds. For "A.A" the first
// and third exercises join superset "A" with inside indexes 0 and 1 and a member count of 2, and
// the middle one stays single.
std::shared_ptr<VeskWorkoutModel> VeskLoggerFixture::planWith(const std::string& layout, int sets) {
    auto plan = std::make_shared<VeskWorkoutModel>(kPlanId);
    plan->setTitle("Mixed");
    VeskWorkoutModel::Exercises exercises;
    std::map<char, int64_t> counts, seen;
    // Totals are taken before the main loop because even the first member of a superset must carry
    // the full member count.
    for (char c : layout) counts[c]++;
    for (size_t i = 0; i < layout.size(); ++i) {
        auto e = std::make_shared<VeskActionModel>();
        e->actionId = kLayoutIds[i];
        e->orderIndex = int64_t(i);
        for (int s = 0; s < sets; ++s) {
            auto set = std::make_shared<VeskActionSetModel>();
            set->setWeight(100);
            set->reps = 8;
            e->roundList.push_back(set);
        }
        if (layout[i] != '.') {
            e->setSupersetId(std::string(1, layout[i]));
            // The post-increment numbers members from 0 in layout order, separately for each
            // letter, so interleaved supersets such as "ABAB" work too.
            e->setSupersetInsideIndex(seen[layout[i]]++);
            e->setSupersetActionCount(counts[layout[i]]);
        }
        exercises.push_back(e);
    }
    plan->setExercisesAndData(std::move(exercises));
    EXPECT_TRUE(plan->saveToDB());
    return plan;
}

std::shared_ptr<VeskWorkoutLoggerViewController> VeskLoggerFixture::loaded(
    const std::shared_ptr<VeskWorkoutModel>& plan, bool isContinue) {
    auto logger = platform::ViewController::make<VeskWorkoutLoggerViewController>();
    logger->setLesson(plan);
    logger->setIsContinue(isContinue);
    // Plan and continue flag are set before this call, because loading the view is what deals the
    // data out.
    logger->loadViewIfNeeded();
    return logger;
}

std::shared_ptr<VeskWorkoutLoggerViewController> VeskLoggerFixture::open(const std::shared_ptr<VeskWorkoutModel>& plan,
                                                                         bool isContinue) {
    auto logger = platform::ViewController::make<VeskWorkoutLoggerViewController>();
    logger->setLesson(plan);
    logger->setIsContinue(isContinue);
    navigation_->pushViewController(logger, false);
    settle(1);
    return logger;
}

void VeskLoggerFixture::settle(double seconds) {
    // Layout runs before time moves, so timers meet finished frames, and again afterwards, so that
    // whatever they changed can be tapped or measured.
    window()->layoutIfNeeded();
    advance(seconds);
    window()->layoutIfNeeded();
}

std::shared_ptr<VeskWorkoutActionSetItemView> VeskLoggerFixture::row(VeskWorkoutLoggerViewController& logger,
                                                                     int64_t section, int64_t set) {
    auto cell = logger.cellAtSection(section);
    // Null when the section has no cell to ask; callers check before use.
    return cell ? cell->getSetViewAtIndex(set) : nullptr;
}

void VeskLoggerFixture::tick(VeskWorkoutLoggerViewController& logger, int64_t section, int64_t set) {
    auto r = row(logger, section, set);
    // A failed assertion leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(r) << "set " << set << " of exercise " << section << " is not on screen";
    ASSERT_TRUE(driver().tap(r->selectButton()));
    settle();
}

bool VeskLoggerFixture::hasStoredWorkout() {
    auto& d = platform::UserDefaults::standardUserDefaults();
    // All three entries must exist; a partly written or partly cleared workout counts as none.
    return d.hasKey(VeskDataManager::kUserWorkoutOnGoing) && d.hasKey("UserWorkoutOnGongTime") &&
           d.hasKey(VeskDataManager::kUserWorkoutAwayInfo);
}

platform::ViewControllerPtr VeskLoggerFixture::presented() const {
    platform::ViewControllerPtr top;
    // Follows the chain to its end: if the stack presents A and A presents B, the result is B.
    for (auto c = navigation_->presentedViewController(); c; c = c->presentedViewController()) top = c;
    return top;
}

void VeskLoggerFixture::fold(VeskWorkoutLoggerViewController& logger, int64_t section) {
    auto cell = logger.cellAtSection(section);
    ASSERT_TRUE(cell);
    cell->cardView()->headerView()->showAction();
    settle();
}
