#pragma once
// Animation tests: the UI fixture with the animation engine installed and reset, and readers of a view's
// presentation values.
#include <string>
#include <vector>

#include "platform/ui/Animation.h"
#include "platform/ui/AnimationEngine.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

class AnimationTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        platform::AnimationEngine::resetForTesting();
        platform::AnimationEngine::install();
    }
    void TearDown() override {
        platform::AnimationEngine::resetForTesting();
        UiTest::TearDown();
    }
    static platform::LayerState shown(const platform::View& v) { return v.layer().presentationState(); }
    static platform::LayerState shown(const platform::Layer& l) { return l.presentationState(); }
    static double now() { return platform::Clock::monotonicNow(); }
};

// Records what animation delegates hear, in order.
class StopRecorder : public platform::AnimationDelegate {
public:
    explicit StopRecorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void animationDidStop(const platform::Animation&, bool finished) override {
        log_.push_back(name_ + (finished ? " finished" : " stopped"));
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

}  // namespace uitest
