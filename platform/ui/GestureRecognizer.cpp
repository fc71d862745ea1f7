/*
 * Holds a recogniser's state, touches and targets and moves it through its life. Subclasses call
 * setState; leaving Possible is passed to the window's GestureArena, which commits, delays or
 * fails it, while later changes are applied here and the arena is told once the gesture is over.
 * Without a window there is no arena, and the same changes happen at once without arbitration.
 * resetToPossible is the one way out of a finished state.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/ui/GestureArena.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

GestureRecognizer::GestureRecognizer() = default;

GestureRecognizer::GestureRecognizer(Action action) { addTarget(std::move(action)); }

GestureRecognizer::~GestureRecognizer() { stopTimer(); }

// A block has a null key, so removeTarget with a real target leaves it in place; only a null
// argument removes it.
void GestureRecognizer::addTarget(Action action) { targets_.push_back({nullptr, {}, false, std::move(action)}); }

void GestureRecognizer::addTargetEntry(const void* key, std::weak_ptr<void> weak, Action action) {
    targets_.push_back({key, std::move(weak), true, std::move(action)});
}

void GestureRecognizer::removeTarget(const void* target) {
    if (!target) {
        targets_.clear();
        return;
    }
    std::erase_if(targets_, [target](const Target& t) { return t.key == target; });
}

void GestureRecognizer::sendActions() {
    // An action may add or remove targets, so the loop runs over a copy. One removed by an earlier
    // action is still called in this round.
    auto targets = targets_;
    for (const auto& t : targets)
        if (!t.weakTarget || !t.weak.expired()) t.action(*this);
}

void GestureRecognizer::startTimer(double seconds, Action block) {
    stopTimer();
    // The timer holds the recogniser weakly, so a pending timer does not keep it alive.
    std::weak_ptr<GestureRecognizer> weak = std::static_pointer_cast<GestureRecognizer>(weak_from_this().lock());
    auto timer = Timer::make(seconds, false, [weak, block = std::move(block)](Timer&) {
        if (auto self = weak.lock()) block(*self);
    });
    RunLoop::main().addTimer(timer, RunLoopMode::Common);
    timer_ = std::move(timer);
}

void GestureRecognizer::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

GestureArena* GestureRecognizer::arena() const {
    auto v = view();
    auto w = v ? v->window() : nullptr;
    return w ? &w->gestureArena() : nullptr;
}

void GestureRecognizer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) return;
    // Emptied before the arena hears of the change, because settle resets only finished
    // recognisers without touches.
    touches_.clear();
    if (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed)
        applyState(GestureRecognizerState::Cancelled);
    else if (state_ == GestureRecognizerState::Possible)
        pending_.reset(), state_ = GestureRecognizerState::Failed;
    if (auto* a = arena()) a->stateChanged(*this);
    else resetToPossible();
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
    if (other && other.get() != this) requiredToFail_.push_back(other);
}

std::vector<std::shared_ptr<GestureRecognizer>> GestureRecognizer::requiredToFail() const {
    std::vector<std::shared_ptr<GestureRecognizer>> out;
    for (const auto& w : requiredToFail_)
        if (auto g = w.lock()) out.push_back(std::move(g));
    return out;
}

// Averages in window coordinates and converts once at the end: touches at (10, 20) and (30, 40)
// give (20, 30). With no touches left the remembered point is converted instead.
Point GestureRecognizer::locationInView(const View* view) const {
    Point p = lastLocation_;
    if (!touches_.empty()) {
        p = {};
        for (const auto& t : touches_) {
            Point q = t->locationInView(nullptr);
            p.x += q.x;
            p.y += q.y;
        }
        p.x /= double(touches_.size());
        p.y /= double(touches_.size());
    }
    return view ? view->convertPointFromView(p, nullptr) : p;
}

Point GestureRecognizer::locationOfTouch(size_t index, const View* view) const {
    // An index past the end gives the centroid, so a caller still gets a usable point after a
    // finger has lifted.
    if (index >= touches_.size()) return locationInView(view);
    return touches_[index]->locationInView(view);
}

void GestureRecognizer::rememberLocation() {
    if (!touches_.empty()) lastLocation_ = locationInView(nullptr);
}

void GestureRecognizer::setState(GestureRecognizerState state) {
    using S = GestureRecognizerState;
    switch (state_) {
        case S::Possible:
            if (state == S::Began || state == S::Ended) {
                if (auto* a = arena()) a->attemptRecognition(*this, state);
                else applyState(state);
            } else if (state == S::Failed || state == S::Cancelled) {
                // From Possible, Cancelled also ends as Failed: no action was sent, so targets
                // have nothing to be told.
                if (auto* a = arena()) a->fail(*this);
                else pending_.reset(), state_ = S::Failed;
            }
            return;
        case S::Began:
        case S::Changed:
            if (state == S::Possible || state == S::Began) return;
            // Targets have already heard Began, and Failed sends no action, so a failure in
            // progress is turned into Cancelled to let them see the end.
            applyState(state == S::Failed ? S::Cancelled : state);
            if (state != S::Changed)
                if (auto* a = arena()) a->stateChanged(*this);
            return;
        default:
            return;  // finished: only a reset moves it on
    }
}

void GestureRecognizer::applyState(GestureRecognizerState state) {
    state_ = state;
    if (state != GestureRecognizerState::Failed && state != GestureRecognizerState::Possible) sendActions();
}

void GestureRecognizer::resetToPossible() {
    state_ = GestureRecognizerState::Possible;
    pending_.reset();
    touches_.clear();
    stopTimer();
    // Runs last, so a subclass clears its own tracking with the state, touches and timer already
    // reset.
    reset();
}

void GestureRecognizer::detach() {
    // Must come before view_ is cleared, since arena() finds the window through the view.
    if (auto* a = arena()) a->forget(*this);
    resetToPossible();
    view_.reset();
}

void GestureRecognizer::touchesBegan(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesMoved(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesEnded(const TouchSet&, const Event&) {}

void GestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    // A recogniser that has already finished takes the second branch, and setState ignores it.
    if (state_ == GestureRecognizerState::Possible) setState(GestureRecognizerState::Failed);
    else setState(GestureRecognizerState::Cancelled);
}

bool GestureRecognizer::canPreventGestureRecognizer(const GestureRecognizer&) const { return true; }
bool GestureRecognizer::canBePreventedByGestureRecognizer(const GestureRecognizer&) const { return true; }
bool GestureRecognizer::shouldRequireFailureOfGestureRecognizer(const GestureRecognizer&) const { return false; }
bool GestureRecognizer::shouldBeRequiredToFailByGestureRecognizer(const GestureRecognizer&) const { return false; }

}  // namespace platform
