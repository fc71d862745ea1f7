#pragma once
// PanGestureRecognizer: a finger dragged across the view (the platform's UIPanGestureRecognizer). It begins
// once the touches' centroid has moved kHysteresis points from where they came down, reports every movement
// (Changed) and ends when the last finger lifts; lifting before it began fails it.
//
// The translation is the centroid's movement since the touch came down (or since setTranslation), in a
// view's coordinates, and zero once the recogniser is reset; the velocity is in points per second over the last kVelocityWindow seconds of movement.
#include <deque>

#include "platform/ui/GestureRecognizer.h"

namespace platform {

class PanGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kHysteresis = 10;
    static constexpr double kVelocityWindow = 0.1;

    using GestureRecognizer::GestureRecognizer;
    std::string className() const override { return "UIPanGestureRecognizer"; }

    int64_t minimumNumberOfTouches() const { return minimumTouches_; }
    void setMinimumNumberOfTouches(int64_t n) { minimumTouches_ = n < 1 ? 1 : n; }
    int64_t maximumNumberOfTouches() const { return maximumTouches_; }
    void setMaximumNumberOfTouches(int64_t n) { maximumTouches_ = n; }

    // translationInView: (null: the window's coordinates).
    Point translationInView(const View* view) const;
    // setTranslation:inView: — what translationInView(view) answers now.
    void setTranslation(Point translation, const View* view);
    // velocityInView:
    Point velocityInView(const View* view) const;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void reset() override;

protected:
    // Whether a touch that came down at this window point may start the gesture (any may); no fails it.
    virtual bool acceptsStart(Point windowPoint) const {
        (void)windowPoint;
        return true;
    }
    // Whether a movement that passed the hysteresis (window coordinates) may begin the gesture; no fails it.
    virtual bool acceptsBeginning(Point translation) const {
        (void)translation;
        return true;
    }

private:
    struct Sample {
        double time;
        Point location;
    };
    void sample(double time);

    int64_t minimumTouches_ = 1;
    int64_t maximumTouches_ = INT64_MAX;
    // Where the translation counts from, in window coordinates.
    Point origin_;
    Point start_;
    std::deque<Sample> samples_;
};

}  // namespace platform
