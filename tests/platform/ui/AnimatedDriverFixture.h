#pragma once
// The driven UI fixture with the animation engine installed and reset, for widgets that animate on the clock.
#include "platform/ui/AnimationEngine.h"
#include "tests/support/UiDriverFixture.h"

namespace uitest {

class AnimatedDriverFixture : public testsupport::UiDriverFixture {
protected:
    void SetUp() override {
        UiDriverFixture::SetUp();
        platform::AnimationEngine::resetForTesting();
        platform::AnimationEngine::install();
    }
    void TearDown() override {
        platform::AnimationEngine::resetForTesting();
        UiDriverFixture::TearDown();
    }
};

}  // namespace uitest
