#include "tests/support/MainLoopFixture.h"

#include "platform/foundation/ApplicationLifecycle.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AnimationEngine.h"

namespace testsupport {

namespace {

void resetMainThreadServices() {
    // An animation still running holds its views through its blocks (and the views hold it): taken off here,
    // its completion is dropped with the main loop's blocks below.
    platform::AnimationEngine::removeAllAnimationsForTesting();
    platform::DelayedPerform::shared().resetForTesting();
    platform::RunLoop::main().resetForTesting();
    platform::NotificationCenter::defaultCenter().resetForTesting();
    platform::ApplicationLifecycle::shared().resetForTesting();
    platform::DispatchQueue::setInlineForTesting(false);
}

}  // namespace

ManualTime::ManualTime(int64_t wallMs, double monotonic)
    : clock_(std::make_shared<platform::ManualClock>(wallMs, monotonic)) {
    resetMainThreadServices();
    platform::Clock::install(clock_);
}

ManualTime::~ManualTime() {
    resetMainThreadServices();
    platform::Clock::install(nullptr);
}

void ManualTime::advance(double seconds) { platform::RunLoop::main().advance(seconds); }

size_t ManualTime::drain() { return platform::RunLoop::main().drainMainQueue(); }

}  // namespace testsupport
