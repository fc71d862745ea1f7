#include "app/Tool/VeskBlockTimer.h"

#include <gtest/gtest.h>

#include "app/Tool/VeskLayerTransform.h"
#include "tests/support/MainLoopFixture.h"

namespace {

using namespace VeskBlockTimer;

class VeskBlockTimerTest : public testsupport::MainLoopFixture {};

TEST_F(VeskBlockTimerTest, NoBlockGivesNoTimer) {
    EXPECT_EQ(qn_scheduledTimerWithTimeInterval(1, nullptr), nullptr);
    EXPECT_EQ(qn_timerWithTimeInterval(1, true, nullptr), nullptr);
}

TEST_F(VeskBlockTimerTest, ScheduledTimersFireTheirBlockAndMadeOnesWaitForTheCaller) {
    int once = 0, repeated = 0, made = 0;
    auto single = qn_scheduledTimerWithTimeInterval(0.5, [&] { ++once; });
    auto repeating = qn_scheduledTimerWithTimeInterval(0.5, true, [&] { ++repeated; });
    auto unscheduled = qn_timerWithTimeInterval(0.5, true, [&] { ++made; });
    advance(1.6);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(single->isValid());
    repeating->invalidate();
    unscheduled->invalidate();
}

TEST(VeskLayerTransform, ValuesGoThroughTheirKeyPaths) {
    platform::Layer layer;
    VeskLayerTransform::setTransformScale(layer, 2);
    EXPECT_DOUBLE_EQ(layer.valueForKeyPath("transform.scale").value_or(0), 2);
    EXPECT_DOUBLE_EQ(VeskLayerTransform::transformScale(layer), 2);
    VeskLayerTransform::setTransformTranslationY(layer, 12);
    EXPECT_DOUBLE_EQ(VeskLayerTransform::transformTranslationY(layer), 12);
    EXPECT_DOUBLE_EQ(layer.valueForKeyPath("transform.translation.y").value_or(0), 12);
}

}  // namespace
