#include <gtest/gtest.h>

#include "platform/foundation/DispatchTimerSource.h"
#include "tests/support/MainLoopFixture.h"

using platform::DispatchTimerSource;

namespace {

// A screen with a one-second clock that it never stops itself.
class Logger : public platform::Object {
public:
    int seconds = 0;
    std::shared_ptr<DispatchTimerSource> timer;

    void start() {
        timer = DispatchTimerSource::make();
        timer->setTimer(0, 1.0, 0);
        timer->setEventHandler([weak = platform::weakFrom(this)] {
            if (auto self = weak.lock()) ++self->seconds;
        });
        timer->resume();
    }
};

using DispatchTimerSourceTest = testsupport::MainLoopFixture;

}  // namespace

TEST_F(DispatchTimerSourceTest, StartsAtOnceAndTicksEveryInterval) {
    auto logger = std::make_shared<Logger>();
    logger->start();
    EXPECT_EQ(logger->seconds, 0);  // on the main queue, not inside resume()
    drain();
    EXPECT_EQ(logger->seconds, 1);
    advance(59.5);
    EXPECT_EQ(logger->seconds, 60);
    platform::RunLoop::main().setCurrentMode(platform::RunLoopMode::Tracking);
    advance(1);  // a main-queue source ticks while a scroll view tracks
    EXPECT_EQ(logger->seconds, 61);
}

TEST_F(DispatchTimerSourceTest, NothingHappensBeforeResume) {
    int ticks = 0;
    auto source = DispatchTimerSource::make();
    source->setTimer(0, 1);
    source->setEventHandler([&] { ++ticks; });
    advance(5);
    EXPECT_EQ(ticks, 0);
    source->resume();
    advance(0.5);
    EXPECT_EQ(ticks, 1);
}

TEST_F(DispatchTimerSourceTest, CancelQueuesTheCancelHandlerAndStopsTheTicks) {
    auto logger = std::make_shared<Logger>();
    logger->start();
    bool handled = false;
    logger->timer->setCancelHandler([&handled, weak = std::weak_ptr<Logger>(logger)] {
        handled = true;
        if (auto self = weak.lock()) self->timer.reset();  // release the source once cancelled
    });
    advance(2);
    EXPECT_EQ(logger->seconds, 3);
    logger->timer->cancel();
    EXPECT_TRUE(logger->timer->isCancelled());
    EXPECT_FALSE(handled);
    drain();
    EXPECT_TRUE(handled);
    EXPECT_EQ(logger->timer, nullptr);
    advance(5);
    EXPECT_EQ(logger->seconds, 3);
}

TEST_F(DispatchTimerSourceTest, IsCancelledWhenItsOwnerDies) {
    auto logger = std::make_shared<Logger>();
    logger->start();
    std::weak_ptr<DispatchTimerSource> source = logger->timer;
    advance(1);
    EXPECT_EQ(logger->seconds, 2);
    logger.reset();
    EXPECT_TRUE(source.expired());
    EXPECT_EQ(platform::RunLoop::main().nextFireTime(), std::nullopt);
    advance(5);  // no tick reaches the dead screen
}
