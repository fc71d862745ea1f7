#pragma once
// VectorAnimationView: the player of a vector animation file, by name from the app package. Only code that
// nothing calls uses it, so it keeps the player's state (name, looping, playing) and draws nothing.
#include <string>

#include "platform/ui/View.h"

namespace platform {

class VectorAnimationView : public View {
public:
    explicit VectorAnimationView(std::string name = {}, const Rect& frame = Rect()) : View(frame), name_(std::move(name)) {}
    static std::shared_ptr<VectorAnimationView> animationNamed(std::string name) {
        return std::make_shared<VectorAnimationView>(std::move(name));
    }
    std::string className() const override { return "VectorAnimationView"; }

    const std::string& animationName() const { return name_; }
    bool loopAnimation() const { return loop_; }
    void setLoopAnimation(bool loop) { loop_ = loop; }
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isAnimationPlaying() const { return playing_; }

private:
    std::string name_;
    bool loop_ = false;
    bool playing_ = false;
};

}  // namespace platform
