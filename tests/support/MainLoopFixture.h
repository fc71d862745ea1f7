#pragma once
// Time under the test's control: a fresh ManualClock installed for the test, and a clean main run loop to
// drain and advance. ManualTime does it for any scope (compose it into other fixtures); MainLoopFixture is
// the GoogleTest fixture built on it.
//
// On both ends the main loop's blocks and entries, pending delayed calls and the default notification
// centre's observers are dropped, the application state is set to active and the global queue runs on its
// pool again; at the end the system clock goes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/foundation/Clock.h"

namespace testsupport {

class ManualTime {
public:
    explicit ManualTime(int64_t wallMs = platform::ManualClock::kDefaultWallMs,
                        double monotonic = platform::ManualClock::kDefaultMonotonic);
    ~ManualTime();
    ManualTime(const ManualTime&) = delete;
    ManualTime& operator=(const ManualTime&) = delete;

    platform::ManualClock& clock() { return *clock_; }
    // Moves time forward, firing what falls due on the way (RunLoop::advance).
    void advance(double seconds);
    // Runs what is due now without moving time (RunLoop::drainMainQueue).
    size_t drain();

private:
    std::shared_ptr<platform::ManualClock> clock_;
};

class MainLoopFixture : public ::testing::Test {
protected:
    void SetUp() override { time_ = std::make_unique<ManualTime>(); }
    void TearDown() override { time_.reset(); }

    platform::ManualClock& clock() { return time_->clock(); }
    void advance(double seconds) { time_->advance(seconds); }
    size_t drain() { return time_->drain(); }

private:
    std::unique_ptr<ManualTime> time_;
};

}  // namespace testsupport
