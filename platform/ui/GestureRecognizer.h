#pragma once
// GestureRecognizer: turns the touches on a view into a gesture (the platform's UIGestureRecognizer).
//
// A recogniser is attached to one view (View::addGestureRecognizer) and sees the touches that begin on that
// view or below it before the views themselves do (the window's GestureArena hands them over). It starts
// Possible; a discrete one (tap) goes straight to Ended when it recognises, a continuous one (pan, long
// press, pinch) goes Began, Changed …, then Ended or Cancelled; either may fail. Actions are sent on Began,
// Changed, Ended and Cancelled. Once it has finished and its touches have ended it is reset to Possible.
//
// Leaving Possible is arbitrated: the delegate and the touched views may veto it (should-begin), a
// recogniser that must wait for others to fail waits, and one that recognises makes the others fail unless
// the two may recognise together. With cancelsTouchesInView (the default) the views lose the touches of a
// recognised gesture: they get touchesCancelled and nothing more of them.
//
// Subclasses watch touches through the touches… members and move the state with setState(). Main thread
// only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Touch.h"

namespace platform {

class GestureArena;
class GestureRecognizer;
class View;

// The platform's raw values; Recognized is Ended.
enum class GestureRecognizerState : int64_t {
    Possible = 0,
    Began = 1,
    Changed = 2,
    Ended = 3,
    Cancelled = 4,
    Failed = 5,
    Recognized = 3,
};

// What a recogniser asks its delegate. Every answer has the platform's default.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    // gestureRecognizerShouldBegin: asked when the recogniser is about to leave Possible; no fails it.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
        (void)recognizer;
        return true;
    }
    // gestureRecognizer:shouldReceiveTouch: asked when a touch begins; no keeps the touch from it.
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer& recognizer, const Touch& touch) {
        (void)recognizer, (void)touch;
        return true;
    }
    // gestureRecognizer:shouldRecognizeSimultaneouslyWithGestureRecognizer:
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer& recognizer,
                                                                GestureRecognizer& other) {
        (void)recognizer, (void)other;
        return false;
    }
    // gestureRecognizer:shouldRequireFailureOfGestureRecognizer: (the recogniser waits for other to fail)
    virtual bool gestureRecognizerShouldRequireFailureOf(GestureRecognizer& recognizer, GestureRecognizer& other) {
        (void)recognizer, (void)other;
        return false;
    }
    // gestureRecognizer:shouldBeRequiredToFailByGestureRecognizer: (other waits for the recogniser to fail)
    virtual bool gestureRecognizerShouldBeRequiredToFailBy(GestureRecognizer& recognizer, GestureRecognizer& other) {
        (void)recognizer, (void)other;
        return false;
    }
};

class GestureRecognizer : public Object {
public:
    using Action = std::function<void(GestureRecognizer&)>;

    GestureRecognizer();
    explicit GestureRecognizer(Action action);
    ~GestureRecognizer() override;
    std::string className() const override { return "UIGestureRecognizer"; }

    // ---- Targets and actions ----
    // A block called on every reported state change.
    void addTarget(Action action);
    // A member of a target held weakly (skipped once the target is gone). The member may take the
    // recogniser's own class (void (T::*)(PanGestureRecognizer&)).
    template <class T, class G>
    void addTarget(const std::shared_ptr<T>& target, void (T::*action)(G&)) {
        std::weak_ptr<T> weak = target;
        addTargetEntry(target.get(), weak, [weak, action](GestureRecognizer& g) {
            if (auto t = weak.lock()) ((*t).*action)(static_cast<G&>(g));
        });
    }
    // Removes the target's actions; null removes every action.
    void removeTarget(const void* target);

    // ---- State ----
    GestureRecognizerState state() const { return state_; }
    // The view it is attached to (null when detached).
    std::shared_ptr<View> view() const { return view_.lock(); }
    bool isEnabled() const { return enabled_; }
    // Disabling ends a gesture in progress (cancelled, or failed while still possible) and stops touches.
    void setEnabled(bool enabled);

    std::weak_ptr<GestureRecognizerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }

    // Whether the views lose the gesture's touches once it is recognised (yes by default).
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    // Whether the views get a touch only once this recogniser has failed (no by default).
    bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
    void setDelaysTouchesBegan(bool delays) { delaysTouchesBegan_ = delays; }
    // Whether the views get a touch's end only once this recogniser is done with it (yes by default).
    bool delaysTouchesEnded() const { return delaysTouchesEnded_; }
    void setDelaysTouchesEnded(bool delays) { delaysTouchesEnded_ = delays; }

    // requireGestureRecognizerToFail: this recogniser recognises only once other has failed (when other
    // tracks the same gesture), and fails when other recognises.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

    // ---- Where ----
    // The centroid of its touches in a view's coordinates (null: the window's); after the touches ended, where
    // they were last.
    Point locationInView(const View* view) const;
    size_t numberOfTouches() const { return touches_.size(); }
    Point locationOfTouch(size_t index, const View* view) const;

    // ---- For subclasses and the arena ----
    // Moves the state on. Leaving Possible (Began, or Ended for a discrete recogniser) goes through the
    // arena's rules and may end in Failed or wait; Changed is ignored unless the gesture is in progress.
    void setState(GestureRecognizerState state);

    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    // The base fails a possible recogniser and cancels one in progress.
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);
    // Back to Possible: subclasses clear their own tracking (and call the base).
    virtual void reset() {}

    // Whether this recogniser, recognising, makes `other` fail (yes), and whether `other` can make it fail.
    virtual bool canPreventGestureRecognizer(const GestureRecognizer& other) const;
    virtual bool canBePreventedByGestureRecognizer(const GestureRecognizer& other) const;
    // Failure requirements a subclass sets up for itself.
    virtual bool shouldRequireFailureOfGestureRecognizer(const GestureRecognizer& other) const;
    virtual bool shouldBeRequiredToFailByGestureRecognizer(const GestureRecognizer& other) const;

    // The touches it tracks now (ended ones are let go after their touchesEnded).
    const TouchSet& trackedTouches() const { return touches_; }
    // The recognisers this one waits for by requireGestureRecognizerToFail (those still alive).
    std::vector<std::shared_ptr<GestureRecognizer>> requiredToFail() const;

protected:
    // The recogniser's one timer: fires once, in every run-loop mode (gestures go on while a scroll view
    // tracks), calling the block with this recogniser; starting it again replaces it, and a reset stops it.
    void startTimer(double seconds, Action block);
    void stopTimer();

private:
    friend class GestureArena;
    friend class View;
    struct Target {
        const void* key = nullptr;
        std::weak_ptr<void> weak;
        bool weakTarget = false;
        Action action;
    };
    void addTargetEntry(const void* key, std::weak_ptr<void> weak, Action action);
    void sendActions();
    void attach(const std::shared_ptr<View>& view) { view_ = view; }
    void detach();
    GestureArena* arena() const;
    // Changes the state without arbitration (the arena's commit), sending the actions where due.
    void applyState(GestureRecognizerState state);
    void resetToPossible();
    void rememberLocation();

    GestureRecognizerState state_ = GestureRecognizerState::Possible;
    // The state it will take once the recognisers it waits for have failed.
    std::optional<GestureRecognizerState> pending_;
    std::weak_ptr<View> view_;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::vector<Target> targets_;
    std::vector<std::weak_ptr<GestureRecognizer>> requiredToFail_;
    TouchSet touches_;
    std::shared_ptr<Timer> timer_;
    Point lastLocation_;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool delaysTouchesBegan_ = false;
    bool delaysTouchesEnded_ = true;
};

using GestureRecognizerPtr = std::shared_ptr<GestureRecognizer>;

}  // namespace platform
