#pragma once
// VectorAnimationView: the player of a vector animation file (the JSON form of shape-layer animations) by name
// from the app package. Frames advance on the run loop's clock while it plays and are drawn at the screen's
// scale into the view's bounds, keeping the animation's aspect. `play` goes on from where it stands; `stop`
// goes back to the first frame; without `loopAnimation` it stops on the last frame. A file that is missing or
// malformed draws nothing and is logged once per file.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {

class Timer;

class VectorAnimationView : public View {
public:
    explicit VectorAnimationView(std::string name = {}, const Rect& frame = Rect());
    ~VectorAnimationView() override;
    // animationNamed: "<name>.json" from the main bundle.
    static std::shared_ptr<VectorAnimationView> animationNamed(std::string name) {
        return std::make_shared<VectorAnimationView>(std::move(name));
    }
    // animationWithFilePath: a file outside the app package.
    static std::shared_ptr<VectorAnimationView> animationWithFilePath(const std::string& path);
    std::string className() const override { return "VectorAnimationView"; }

    const std::string& animationName() const { return name_; }
    bool loopAnimation() const { return loop_; }
    void setLoopAnimation(bool loop) { loop_ = loop; }
    void play();
    void stop();
    bool isAnimationPlaying() const { return playing_; }

    // Whether the file was read; its length in seconds and the frame shown.
    bool hasAnimation() const { return composition_ != nullptr; }
    double animationDuration() const;
    int currentFrame() const { return int(frame_); }

    void drawRect(Painter& painter, const Rect& rect) override;

private:
    struct Composition;
    void tick();

    std::string name_;
    std::shared_ptr<Composition> composition_;
    bool loop_ = false;
    bool playing_ = false;
    double frame_ = 0;
    double lastTick_ = 0;
    std::shared_ptr<Timer> timer_;
};

}  // namespace platform
