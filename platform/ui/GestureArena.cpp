/*
 * Keeps, for one window, records_, which tie each touch to the recognisers watching it and to what
 * its view has been given, and live_, the recognisers not yet reset. An event passes through
 * eventArrived, then deliversToView for its touches, then eventDone. While eventDepth_ is above
 * zero settle does nothing, so held phases go out and finished recognisers are reset only after
 * the outermost event or decision. Recognisers call back in through attemptRecognition, fail or
 * stateChanged, often from within eventArrived; commit then decides who wins, and a failure
 * retries those that were waiting for it.
 */
#include "platform/ui/GestureArena.h"

#include <algorithm>

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

using S = GestureRecognizerState;

bool isFinished(S s) { return s == S::Ended || s == S::Cancelled || s == S::Failed; }
bool inProgress(S s) { return s == S::Began || s == S::Changed; }

bool contains(const std::vector<GestureRecognizerPtr>& list, const GestureRecognizer& g) {
    return std::any_of(list.begin(), list.end(), [&](const GestureRecognizerPtr& p) { return p.get() == &g; });
}

// The strong pointer keeps the delegate alive for the length of the question. A delegate that is
// gone gives null, which the callers treat as the default answer.
std::shared_ptr<GestureRecognizerDelegate> delegateOf(const GestureRecognizer& g) { return g.delegate().lock(); }

}  // namespace

// The pointer leads into records_, so it is good only until a record is added or erased.
GestureArena::TouchRecord* GestureArena::record(const Touch& touch) {
    for (auto& r : records_)
        if (r.touch.get() == &touch) return &r;
    return nullptr;
}

bool GestureArena::isLive(const GestureRecognizer& recognizer) const { return contains(live_, recognizer); }

// The first yes wins. The direction matters: a tap that waits for a double tap says nothing about
// the reverse. The current states play no part here, so callers filter on them first.
bool GestureArena::requiresFailure(GestureRecognizer& waiter, GestureRecognizer& other) {
    for (const auto& g : waiter.requiredToFail())
        if (g.get() == &other) return true;
    if (waiter.shouldRequireFailureOfGestureRecognizer(other) || other.shouldBeRequiredToFailByGestureRecognizer(waiter))
        return true;
    if (auto d = delegateOf(waiter); d && d->gestureRecognizerShouldRequireFailureOf(waiter, other)) return true;
    if (auto d = delegateOf(other); d && d->gestureRecognizerShouldBeRequiredToFailBy(other, waiter)) return true;
    return false;
}

bool GestureArena::recognizeSimultaneously(GestureRecognizer& a, GestureRecognizer& b) {
    if (auto d = delegateOf(a); d && d->gestureRecognizerShouldRecognizeSimultaneously(a, b)) return true;
    if (auto d = delegateOf(b); d && d->gestureRecognizerShouldRecognizeSimultaneously(b, a)) return true;
    return false;
}

// Not symmetric: a may prevent b while b cannot prevent a. A yes to simultaneous recognition from
// either delegate rules out prevention both ways.
bool GestureArena::prevents(GestureRecognizer& a, GestureRecognizer& b) const {
    return !recognizeSimultaneously(a, b) && a.canPreventGestureRecognizer(b) && b.canBePreventedByGestureRecognizer(a);
}

void GestureArena::eventArrived(const Event& event) {
    // Recognisers change state while they are handed touches; the raised depth keeps each settle
    // that follows from that idle until eventDone.
    ++eventDepth_;
    // New touches: the recognisers on the path from the touched view up to the window.
    for (const auto& touch : event.allTouches()) {
        // The record check keeps a touch still in Began from being enlisted twice if a second
        // event carries it.
        if (touch->window().get() != &window_ || touch->phase() != TouchPhase::Began || record(*touch)) continue;
        TouchRecord rec;
        rec.touch = touch;
        for (auto v = touch->view(); v; v = v->superview()) {
            for (const auto& g : v->gestureRecognizers()) {
                // One that has finished but still has a finger down, or is waiting on others,
                // takes no new touch until it is reset or decided.
                if (!g->isEnabled() || isFinished(g->state()) || g->pending_) continue;
                if (auto d = delegateOf(*g); d && !d->gestureRecognizerShouldReceiveTouch(*g, *touch)) continue;
                rec.recognizers.push_back(g);
                g->touches_.push_back(touch);
                if (!isLive(*g)) live_.push_back(g);
            }
        }
        records_.push_back(std::move(rec));
    }
    // Each recogniser sees its touches of this event, phase by phase.
    auto live = live_;
    // Goes over a copy, because a handler may detach a recogniser, and forget then erases it from
    // live_.
    for (const auto& g : live) {
        TouchSet phases[4];
        for (const auto& touch : event.allTouches()) {
            auto* rec = record(*touch);
            if (!rec || !contains(rec->recognizers, *g)) continue;
            // Disabling a recogniser empties touches_ but leaves it in the record, so being listed
            // there is not enough to go on receiving the touch.
            if (std::find(g->touches_.begin(), g->touches_.end(), touch) == g->touches_.end()) continue;
            switch (touch->phase()) {
                case TouchPhase::Began: phases[0].push_back(touch); break;
                case TouchPhase::Moved: phases[1].push_back(touch); break;
                case TouchPhase::Ended: phases[2].push_back(touch); break;
                case TouchPhase::Cancelled: phases[3].push_back(touch); break;
                case TouchPhase::Stationary: break;
            }
        }
        // Asked again before each phase, since the handler of an earlier phase may have finished
        // or disabled the recogniser.
        auto sees = [&] { return g->isEnabled() && !isFinished(g->state()); };
        if (!phases[0].empty() && sees()) g->touchesBegan(phases[0], event);
        if (!phases[1].empty() && sees()) g->touchesMoved(phases[1], event);
        if (!phases[2].empty() && sees()) g->touchesEnded(phases[2], event);
        if (!phases[3].empty() && sees()) g->touchesCancelled(phases[3], event);
        // Touches that are over leave the recogniser; it remembers where they were.
        g->rememberLocation();
        // Comes after rememberLocation, which needs the touches still in place. Finished
        // recognisers go through this too; otherwise touches_ would never empty and settle could
        // not reset them.
        for (const auto& set : {phases[2], phases[3]})
            for (const auto& t : set) std::erase(g->touches_, t);
    }
}

// One that waits with pending_ set is still Possible and so still holds. The isLive test matters
// after a reset: the recogniser is Possible again while an older record may still list it, and it
// must not hold that touch anew.
bool GestureArena::holdsBegan(const TouchRecord& rec) const {
    return std::any_of(rec.recognizers.begin(), rec.recognizers.end(), [&](const GestureRecognizerPtr& g) {
        return g->delaysTouchesBegan() && g->state() == S::Possible && g->isEnabled() && isLive(*g);
    });
}

bool GestureArena::holdsEnded(const TouchRecord& rec) const {
    return std::any_of(rec.recognizers.begin(), rec.recognizers.end(), [&](const GestureRecognizerPtr& g) {
        return g->delaysTouchesEnded() && g->cancelsTouchesInView() && g->state() == S::Possible && g->isEnabled() &&
               isLive(*g);
    });
}

bool GestureArena::deliversToView(const Touch& touch) {
    auto* rec = record(touch);
    if (!rec) return true;
    if (rec->cancelled) return false;
    switch (touch.phase()) {
        case TouchPhase::Began:
            if (holdsBegan(*rec)) {
                rec->heldBegan = true;
                return false;
            }
            rec->beganDelivered = true;
            return true;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            return rec->beganDelivered && !rec->heldBegan;
        case TouchPhase::Ended:
            // An end may not overtake a held beginning, so it waits behind it whatever holdsEnded
            // says. For a first tap under a double tap recogniser, beganDelivered is true and the
            // recogniser still Possible: heldEnded becomes true and the record outlives the touch.
            if (rec->heldBegan || (rec->beganDelivered && holdsEnded(*rec))) {
                rec->heldEnded = true;
                return false;
            }
            if (!rec->beganDelivered) return false;
            rec->endDelivered = true;
            return true;
        case TouchPhase::Cancelled:
            // A cancellation is not held. A view that never saw the beginning hears nothing, and
            // with both held flags clear settle can drop the record.
            rec->heldEnded = false;
            if (!rec->beganDelivered || rec->heldBegan) {
                rec->heldBegan = false;
                return false;
            }
            rec->endDelivered = true;
            return true;
    }
    return true;
}

void GestureArena::eventDone() {
    --eventDepth_;
    settle();
}

// Sends a phase outside the window's own delivery, in a new event with this one touch. The phase
// can differ from the touch's own: a held beginning may go out when the finger is already up.
void GestureArena::deliverToView(TouchRecord& rec, TouchPhase phase) {
    auto view = rec.touch->view();
    if (!view) return;
    auto event = Event::make({rec.touch}, rec.touch->timestamp());
    TouchSet set{rec.touch};
    switch (phase) {
        case TouchPhase::Began: view->touchesBegan(set, event.get()); break;
        case TouchPhase::Ended: view->touchesEnded(set, event.get()); break;
        case TouchPhase::Cancelled: view->touchesCancelled(set, event.get()); break;
        default: break;
    }
}

void GestureArena::settle() {
    if (eventDepth_ > 0) return;
    // Held deliveries whose recognisers have all failed go to the views, in their order.
    for (size_t i = 0; i < records_.size(); ++i) {
        auto& rec = records_[i];
        if (rec.cancelled) continue;
        if (rec.heldBegan && !holdsBegan(rec)) {
            // The flags change before the handler runs, so a settle nested in it does not send the
            // beginning a second time.
            rec.heldBegan = false;
            rec.beganDelivered = true;
            deliverToView(records_[i], TouchPhase::Began);
        }
        auto& again = records_[i];  // a view's handler may have added records
        // When a quick touch had both phases held and its recognisers have failed, the view gets
        // the beginning above and the end here, in one pass.
        if (again.heldEnded && !again.heldBegan && !holdsEnded(again)) {
            again.heldEnded = false;
            again.endDelivered = true;
            deliverToView(again, TouchPhase::Ended);
        }
    }
    std::erase_if(records_, [](const TouchRecord& r) {
        auto phase = r.touch->phase();
        bool over = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
        return over && !r.heldBegan && !r.heldEnded;
    });
    // Finished recognisers whose touches are over start again from Possible.
    auto live = live_;
    for (const auto& g : live) {
        // Waiting for touches_ to empty keeps a recogniser from starting a new gesture with a
        // finger left over from the last one.
        if (!isFinished(g->state()) || !g->touches_.empty()) continue;
        std::erase(live_, g);
        g->resetToPossible();
    }
}

void GestureArena::attemptRecognition(GestureRecognizer& g, GestureRecognizerState state) {
    if (!isLive(g)) {  // not tracking anything here: no one to arbitrate with
        commit(g, state);
        return;
    }
    for (const auto& other : live_) {
        // Only a live, enabled recogniser that is still Possible can hold g back; a requirement on
        // one that tracks no touch does not block.
        if (other.get() == &g || other->state() != S::Possible || !other->isEnabled()) continue;
        if (requiresFailure(g, *other)) {
            // The state stays Possible and the wish is kept. With two blockers, the failure of the
            // first brings g back here to wait for the second, and the failure of that one lets it
            // commit.
            g.pending_ = state;
            return;
        }
    }
    commit(g, state);
}

bool GestureArena::shouldBegin(GestureRecognizer& g) {
    std::vector<View*> asked;
    for (const auto& rec : records_) {
        if (!contains(rec.recognizers, g)) continue;
        auto v = rec.touch->view();
        if (!v || std::find(asked.begin(), asked.end(), v.get()) != asked.end()) continue;
        // Two fingers on one view ask that view once. A single no, from a touched view or the
        // delegate, is enough.
        asked.push_back(v.get());
        if (!v->gestureRecognizerShouldBegin(g)) return false;
    }
    auto d = delegateOf(g);
    return !d || d->gestureRecognizerShouldBegin(g);
}

void GestureArena::commit(GestureRecognizer& g, GestureRecognizerState state) {
    // Held deliveries and resets wait until the whole decision is made.
    ++eventDepth_;
    // The destructor lowers the depth and settles on both ways out, blocked or recognised.
    struct Done {
        GestureArena& arena;
        ~Done() {
            --arena.eventDepth_;
            arena.settle();
        }
    } done{*this};
    g.pending_.reset();
    // The views, delegates and actions called below may drop the last other reference to g.
    auto keep = g.weak_from_this().lock();
    bool blocked = !shouldBegin(g);
    for (size_t i = 0; !blocked && i < live_.size(); ++i) {
        auto& other = live_[i];
        if (other.get() == &g) continue;
        // Ended counts until the reset, so a tap that has just recognised still blocks a pan that
        // tries to begin in the same event.
        bool recognised = inProgress(other->state()) || other->state() == S::Ended;
        if (recognised && prevents(*other, g)) blocked = true;
    }
    if (blocked) {
        fail(g);
        return;
    }
    // Set before the others fail: a failure retries its waiters, and their own commit must already
    // find g recognised to be blocked by it.
    g.state_ = state;
    if (g.cancelsTouchesInView()) cancelViewTouches(g);
    // The possible ones it prevents, and those that waited for it to fail, fail now.
    auto live = live_;
    for (const auto& other : live) {
        if (other.get() == &g || other->state() != S::Possible) continue;
        if (prevents(g, *other) || requiresFailure(*other, g)) fail(*other);
    }
    // Comes last, so targets run when the rivals have failed and the views have had their
    // cancellation.
    g.sendActions();
}

void GestureArena::fail(GestureRecognizer& g) {
    g.pending_.reset();
    g.state_ = S::Failed;
    failed(g);
    settle();
}

void GestureArena::failed(GestureRecognizer& g) {
    // Those waiting for it may go on once nothing else holds them.
    auto live = live_;
    // pending_ is read afresh for each waiter: if the first to go on makes the second fail, the
    // second's wish is cleared and it is passed over.
    for (const auto& waiter : live)
        if (waiter.get() != &g && waiter->pending_ && requiresFailure(*waiter, g))
            attemptRecognition(*waiter, *waiter->pending_);
}

void GestureArena::stateChanged(GestureRecognizer& g) {
    // Failed arrives here when a Possible recogniser is disabled, and that can free its waiters.
    if (g.state() == S::Failed) failed(g);
    settle();
    // One that tracks no touch (disabled while idle) is not among those settle() resets: it starts again here,
    // or it would stay finished and never see a touch again.
    if (!isLive(g) && isFinished(g.state()) && g.touches_.empty()) g.resetToPossible();
}

void GestureArena::forget(const GestureRecognizer& g) {
    std::erase_if(live_, [&](const GestureRecognizerPtr& p) { return p.get() == &g; });
    for (auto& rec : records_)
        std::erase_if(rec.recognizers, [&](const GestureRecognizerPtr& p) { return p.get() == &g; });
    // Touches that only this recogniser was holding can now go to their views.
    settle();
}

void GestureArena::cancelViewTouches(GestureRecognizer& g) {
    for (size_t i = 0; i < records_.size(); ++i) {
        auto& rec = records_[i];
        if (rec.cancelled || !contains(rec.recognizers, g)) continue;
        rec.cancelled = true;
        rec.heldBegan = rec.heldEnded = false;
        // If the end was held after a delivered beginning, the view gets touchesCancelled in its
        // place; if the beginning itself was held, the view gets nothing.
        if (rec.beganDelivered && !rec.endDelivered) {
            rec.endDelivered = true;
            deliverToView(rec, TouchPhase::Cancelled);
        }
    }
}

}  // namespace platform
