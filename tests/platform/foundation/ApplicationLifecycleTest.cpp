#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/ApplicationLifecycle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"
#include "tests/support/MainLoopFixture.h"

using platform::ApplicationLifecycle;
using platform::ApplicationState;

namespace {

using Step = void (ApplicationLifecycle::*)();

struct Case {
    const char* name;
    ApplicationState from;
    std::vector<Step> steps;
    std::vector<std::string> notices;  // each with the state seen while it was delivered
    ApplicationState to;
};

const char* stateName(ApplicationState s) {
    switch (s) {
        case ApplicationState::Active:
            return "active";
        case ApplicationState::Inactive:
            return "inactive";
        case ApplicationState::Background:
            return "background";
    }
    return "?";
}

class Lifecycle : public testsupport::MainLoopFixture, public ::testing::WithParamInterface<Case> {};

const std::vector<Case> kCases = {
    {"focus_lost",
     ApplicationState::Active,
     {&ApplicationLifecycle::resignActive},
     {"UIApplicationWillResignActiveNotification@active"},
     ApplicationState::Inactive},
    {"focus_gained",
     ApplicationState::Inactive,
     {&ApplicationLifecycle::becomeActive},
     {"UIApplicationDidBecomeActiveNotification@active"},
     ApplicationState::Active},
    {"minimise",
     ApplicationState::Active,
     {&ApplicationLifecycle::enterBackground},
     {"UIApplicationWillResignActiveNotification@active", "UIApplicationDidEnterBackgroundNotification@background"},
     ApplicationState::Background},
    {"restore",
     ApplicationState::Background,
     {&ApplicationLifecycle::restore},
     {"UIApplicationWillEnterForegroundNotification@background", "UIApplicationDidBecomeActiveNotification@active"},
     ApplicationState::Active},
    {"close",
     ApplicationState::Active,
     {&ApplicationLifecycle::terminate},
     {"UIApplicationWillResignActiveNotification@active", "UIApplicationDidEnterBackgroundNotification@background",
      "UIApplicationWillTerminateNotification@background"},
     ApplicationState::Background},
    {"close_when_minimised",
     ApplicationState::Background,
     {&ApplicationLifecycle::terminate},
     {"UIApplicationWillTerminateNotification@background"},
     ApplicationState::Background},
    // What does not apply does nothing.
    {"focus_lost_twice",
     ApplicationState::Active,
     {&ApplicationLifecycle::resignActive, &ApplicationLifecycle::resignActive},
     {"UIApplicationWillResignActiveNotification@active"},
     ApplicationState::Inactive},
    {"active_when_minimised",
     ApplicationState::Background,
     {&ApplicationLifecycle::becomeActive},
     {},
     ApplicationState::Background},
    {"foreground_when_active",
     ApplicationState::Active,
     {&ApplicationLifecycle::enterForeground},
     {},
     ApplicationState::Active},
    {"nothing_after_close",
     ApplicationState::Active,
     {&ApplicationLifecycle::terminate, &ApplicationLifecycle::restore, &ApplicationLifecycle::terminate},
     {"UIApplicationWillResignActiveNotification@active", "UIApplicationDidEnterBackgroundNotification@background",
      "UIApplicationWillTerminateNotification@background"},
     ApplicationState::Background},
};

}  // namespace

TEST_P(Lifecycle, PostsEachChangeOnceInOrder) {
    const Case& c = GetParam();
    auto& app = ApplicationLifecycle::shared();
    app.resetForTesting(c.from);
    std::vector<std::string> seen;
    platform::NotificationCenter::defaultCenter().addObserver(
        "", [&](const platform::Notification& n) { seen.push_back(n.name + "@" + stateName(app.state())); });
    for (Step step : c.steps) (app.*step)();
    EXPECT_EQ(seen, c.notices);
    EXPECT_EQ(app.state(), c.to);
}

INSTANTIATE_TEST_SUITE_P(HostEvents, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
