#pragma once
// GestureArena: one window's arbitration between its gesture recognisers and its views.
//
// The window hands every event here before its views get it. A touch that begins is given to the enabled
// recognisers of its view and of that view's superviews (deepest first, each view's in the order they were
// added) that their delegates let receive it; those recognisers see the touch's phases first. Then, per
// touch, the arena tells the window whether its view gets the phase now:
// - not once a recogniser of the touch with cancelsTouchesInView has recognised (the view got
//   touchesCancelled then, if it had seen the touch begin);
// - a touch's beginning is held while a recogniser with delaysTouchesBegan may still recognise, and given to
//   the view once they have all failed (dropped if one recognises);
// - a touch's end is held while a recogniser with delaysTouchesEnded and cancelsTouchesInView may still
//   recognise (a double tap waiting for its second tap), then given as an end or a cancel.
//
// Recognition: a recogniser leaving Possible first waits for those it requires to fail (explicit
// requirements, its own and its delegate's answers, and the other side's), then asks its delegate and the
// touched views whether to begin, then fails if another recognising one prevents it; once it recognises, the
// possible recognisers it prevents fail, and those waiting for it fail too. Finished recognisers are reset
// once their touches have ended.
#include <memory>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Touch.h"

namespace platform {

class Window;

class GestureArena {
public:
    explicit GestureArena(Window& window) : window_(window) {}
    GestureArena(const GestureArena&) = delete;
    GestureArena& operator=(const GestureArena&) = delete;

    // Before the views: new touches find their recognisers, which then see the event's touches.
    void eventArrived(const Event& event);
    // Whether the window hands the touch's current phase to its view now (called once per touch and event).
    bool deliversToView(const Touch& touch);
    // After the views: held deliveries that are due go out, finished recognisers are reset.
    void eventDone();

    // ---- The recognisers' side ----
    // A recogniser asks to leave Possible for Began or Ended.
    void attemptRecognition(GestureRecognizer& recognizer, GestureRecognizerState state);
    // A recogniser fails (from Possible or while waiting).
    void fail(GestureRecognizer& recognizer);
    // A recogniser changed state outside arbitration (ended, cancelled, disabled): resolve and reset.
    void stateChanged(GestureRecognizer& recognizer);
    // A recogniser leaves its view: the arena lets go of it.
    void forget(const GestureRecognizer& recognizer);

    // Whether `waiter` must wait for `other` to fail before it may recognise.
    static bool requiresFailure(GestureRecognizer& waiter, GestureRecognizer& other);
    // Whether the two may recognise together (either delegate says so).
    static bool recognizeSimultaneously(GestureRecognizer& a, GestureRecognizer& b);

private:
    struct TouchRecord {
        TouchPtr touch;
        std::vector<GestureRecognizerPtr> recognizers;
        bool beganDelivered = false;
        bool endDelivered = false;
        bool heldBegan = false;
        bool heldEnded = false;
        bool cancelled = false;
    };
    TouchRecord* record(const Touch& touch);
    bool isLive(const GestureRecognizer& recognizer) const;
    bool holdsBegan(const TouchRecord& record) const;
    bool holdsEnded(const TouchRecord& record) const;
    bool prevents(GestureRecognizer& a, GestureRecognizer& b) const;
    bool shouldBegin(GestureRecognizer& recognizer);
    void commit(GestureRecognizer& recognizer, GestureRecognizerState state);
    void failed(GestureRecognizer& recognizer);
    void cancelViewTouches(GestureRecognizer& recognizer);
    void deliverToView(TouchRecord& record, TouchPhase phase);
    void settle();

    Window& window_;
    std::vector<TouchRecord> records_;
    // The recognisers that have tracked touches since their last reset, in the order they got them.
    std::vector<GestureRecognizerPtr> live_;
    int eventDepth_ = 0;
};

}  // namespace platform
