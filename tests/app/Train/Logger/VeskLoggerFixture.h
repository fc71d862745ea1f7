#pragma once
// The logger on a navigation stack in a headless window, with the app's package, a fresh data manager and
// user defaults in the test's sandbox, the tutorial already seen, a recorder of analytics events and of
// "kWorkoutAwayStatusChanged", and a custom plan of three exercises stored in table "workout".
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Tool/VeskEventTracker.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/shell/VeskBaseNavigationController.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

class VeskLoggerFixture : public VeskAppUiFixture {
protected:
    struct Tracker : VeskEventTracker {
        std::vector<std::pair<std::string, std::string>> events;
        void addEventTracker(std::string_view name, const std::optional<std::string>& params) override {
            events.emplace_back(std::string(name), params.value_or(""));
        }
    };
    static constexpr int64_t kPlanId = 1700000000000;

    void SetUp() override;
    void TearDown() override;

    // Bench press 3 × (100 lb × 8), push-up 2 × 12, squat 2 × 15; stored, so that a continued workout finds it.
    static std::shared_ptr<VeskWorkoutModel> storedPlan(int64_t exercises = 3);
    // Catalogue ids in the order planWith takes them; the first is a barbell exercise.
    static constexpr int64_t kLayoutIds[] = {10122, 10015, 10112, 10031, 10016, 10113, 10032};
    // A stored plan of one exercise per letter of the layout ('.' in no superset, a letter names a superset),
    // each of `sets` sets of 100 lb × 8, ids from kLayoutIds in order.
    static std::shared_ptr<VeskWorkoutModel> planWith(const std::string& layout, int sets = 2);
    // A logger made for the plan and pushed on the stack (the clock starts as it appears).
    std::shared_ptr<VeskWorkoutLoggerViewController> open(const std::shared_ptr<VeskWorkoutModel>& plan,
                                                          bool isContinue = false);
    // A logger made and loaded (dealData ran), not shown: no clock.
    std::shared_ptr<VeskWorkoutLoggerViewController> loaded(const std::shared_ptr<VeskWorkoutModel>& plan,
                                                            bool isContinue = false);
    void settle(double seconds = 0.5);
    // Ticks a set through its check box.
    void tick(VeskWorkoutLoggerViewController& logger, int64_t section, int64_t set);
    std::shared_ptr<VeskWorkoutActionSetItemView> row(VeskWorkoutLoggerViewController& logger, int64_t section,
                                                      int64_t set);
    static bool hasStoredWorkout();
    int awayNotices() const { return awayNotices_; }
    platform::ViewControllerPtr topController() const { return navigation_->topViewController(); }
    // The controller presented last over the window's root (none when nothing is).
    platform::ViewControllerPtr presented() const;
    // Opens or folds a card as a tap on its header's arrow does.
    void fold(VeskWorkoutLoggerViewController& logger, int64_t section);

    std::shared_ptr<VeskBaseNavigationController> navigation_;
    // Whether the profile has seen the logger's tutorial (set before SetUp).
    bool tutorialSeen_ = true;
    std::shared_ptr<Tracker> tracker_ = std::make_shared<Tracker>();

private:
    platform::NotificationToken awayToken_;
    int awayNotices_ = 0;
};
