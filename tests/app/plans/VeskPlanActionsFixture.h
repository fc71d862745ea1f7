#pragma once
// A plan's page and the screens its actions open, headless on the manual clock: the built-in plans of the
// default profile stored, a stack with a root page under the plan's page, the global queue run inline (so a
// regeneration is done when its block was handed over), and the notices and events the actions send.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/plans/VeskWorkoutDetailViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/app/plans/VeskPlansFixture.h"

class VeskPlanActionsFixture : public VeskPlansFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The plan's page pushed over a root page and settled.
    std::shared_ptr<VeskWorkoutDetailViewController> openPlan(int64_t workoutId);
    static std::shared_ptr<VeskWorkoutModel> stored(int64_t workoutId);
    // The built-in plans the profile has, five-by-five ones among them.
    static std::vector<int64_t> builtInIds();
    // Advances the clock by the seconds and runs the main queue.
    void settle(double seconds = 0.5);
    void tap(const std::string& identifier);
    platform::ViewControllerPtr presented() const;
    platform::ViewControllerPtr top() const { return stack_->topViewController(); }
    // The last parameter the event was sent with, "<none>" when it was not sent.
    static std::string sent(const char* name);

    std::map<std::string, int> notices;
    std::shared_ptr<platform::ViewController> rootPage_;

private:
    std::vector<platform::NotificationToken> tokens_;
};
