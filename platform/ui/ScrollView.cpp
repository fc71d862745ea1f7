#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "platform/foundation/Clock.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ProgressAnimation.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60;
// How far the content follows the finger past an end: the overshoot x shows as (1 − 1/(x·c/d + 1))·d.
constexpr double kRubberBand = 0.55;
// The spring of paging and bounce-back, critically damped (per second).
constexpr double kSpringStiffness = 12;
// A flick faster than this (points per second) pages on in its direction.
constexpr double kPagingFlickSpeed = 200;
// Motion ends once it is this close to its target (points) and, for springs, this slow (points per second).
constexpr double kRestDistance = 0.5;
constexpr double kRestSpeed = 5;
// The fastest the content meets an end with: it bounds how far it runs past before springing back.
constexpr double kBounceSpeedLimit = 2000;
// The indicators: thickness, distance from the edges, shortest length, and how long they stay after a move.
constexpr double kIndicatorThickness = 3;
constexpr double kIndicatorInset = 2.5;
constexpr double kIndicatorMinimumLength = 36;
constexpr double kIndicatorLinger = 0.5;

double rubberBanded(double overshoot, double dimension) {
    if (dimension <= 0) return 0;
    double a = std::fabs(overshoot);
    double shown = (1 - 1 / (a * kRubberBand / dimension + 1)) * dimension;
    return overshoot < 0 ? -shown : shown;
}

// The finger travel that shows as `shown` past an end.
double unbanded(double shown, double dimension) {
    if (dimension <= 0) return shown;
    double a = std::min(std::fabs(shown), dimension * 0.999);
    double raw = (1 / (1 - a / dimension) - 1) * dimension / kRubberBand;
    return shown < 0 ? -raw : raw;
}

// The offset shown for a finger-given one along an axis with the range lo … hi.
double banded(double raw, double lo, double hi, double dimension, bool bounces) {
    if (raw < lo) return bounces ? lo + rubberBanded(raw - lo, dimension) : lo;
    if (raw > hi) return bounces ? hi + rubberBanded(raw - hi, dimension) : hi;
    return raw;
}

double unbandedOffset(double shown, double lo, double hi, double dimension) {
    if (shown < lo) return lo + unbanded(shown - lo, dimension);
    if (shown > hi) return hi + unbanded(shown - hi, dimension);
    return shown;
}

// Scroll views in motion; while there is one, the main run loop runs in its tracking mode.
std::set<const void*>& scrollsInMotion() {
    static std::set<const void*> views;
    return views;
}

}  // namespace

// The scroll view's pan: also tells of the finger coming down and lifting, which stop the content and end
// tracking whether or not a drag begins.
class ScrollView::Pan : public PanGestureRecognizer {
public:
    explicit Pan(ScrollView* owner) : owner_(owner) {}
    std::string className() const override { return "UIScrollViewPanGestureRecognizer"; }
    void touchesBegan(const TouchSet& touches, const Event& event) override {
        if (owner_ && trackedTouches().size() == touches.size()) owner_->touchDown();
        PanGestureRecognizer::touchesBegan(touches, event);
    }
    // Runs once the touches are over, whatever became of the gesture.
    void reset() override {
        PanGestureRecognizer::reset();
        if (owner_) owner_->touchUp();
    }
    ScrollView* owner_;
};

// Lets the scroll view's pan and pinch run together and decides whether each may begin.
class ScrollView::Recognizers : public GestureRecognizerDelegate {
public:
    explicit Recognizers(ScrollView* owner) : owner_(owner) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer& g) override {
        if (!owner_) return false;
        ScrollView& s = *owner_;
        if (&g == s.pinch_.get()) return s.maximumZoomScale_ > s.minimumZoomScale_ && s.zoomView() != nullptr;
        if (!s.scrollEnabled_) return false;
        bool h = s.canScrollHorizontally(), v = s.canScrollVertically();
        if (!h && !v) return false;
        // A drag across the only scrollable axis is left to whatever lies behind (a pager around a list).
        Point t = s.pan_->translationInView(&s);
        if (h && !v && std::fabs(t.y) > std::fabs(t.x)) return false;
        if (v && !h && std::fabs(t.x) > std::fabs(t.y)) return false;
        return true;
    }
    bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer& a, GestureRecognizer& b) override {
        if (!owner_) return false;
        auto ours = [&](GestureRecognizer& g) { return &g == owner_->pan_.get() || &g == owner_->pinch_.get(); };
        return ours(a) && ours(b);
    }
    ScrollView* owner_;
};

ScrollView::ScrollView(const Rect& frame) : ScrollView(frame, ContentSizedByCode()) { contentLayoutGuide(); }

ScrollView::ScrollView(const Rect& frame, ContentSizedByCode)
    : View(frame), contentSize_(Size()), contentOffsetProperty_(Point()) {
    setClipsToBounds(true);
    recognizersDelegate_ = std::make_shared<Recognizers>(this);
    pan_ = std::make_shared<Pan>(this);
    pan_->setDelegate(recognizersDelegate_);
    pan_->setMaximumNumberOfTouches(2);
    pinch_ = std::make_shared<PinchGestureRecognizer>();
    pinch_->setDelegate(recognizersDelegate_);
}

ScrollView::~ScrollView() {
    static_cast<Pan*>(pan_.get())->owner_ = nullptr;
    recognizersDelegate_->owner_ = nullptr;
    if (motionEntry_) RunLoop::main().cancel(motionEntry_);
    if (indicatorHide_) RunLoop::main().cancel(indicatorHide_);
    if (scrollAnimation_) scrollAnimation_->stop();
    if (zoomAnimation_) zoomAnimation_->stop();
    setRunLoopTracking(false);
}

// ---- Recognisers, attached once something holds the view ----

void ScrollView::attachRecognizers() {
    if (pan_->view() || weak_from_this().expired()) return;
    std::weak_ptr<View> weak = std::static_pointer_cast<View>(shared_from_this());
    pan_->addTarget([weak](GestureRecognizer& g) {
        if (auto self = std::static_pointer_cast<ScrollView>(weak.lock()))
            self->handlePan(static_cast<PanGestureRecognizer&>(g));
    });
    pinch_->addTarget([weak](GestureRecognizer& g) {
        if (auto self = std::static_pointer_cast<ScrollView>(weak.lock()))
            self->handlePinch(static_cast<PinchGestureRecognizer&>(g));
    });
    addGestureRecognizer(pan_);
    addGestureRecognizer(pinch_);
}

void ScrollView::didMoveToSuperview() { attachRecognizers(); }
void ScrollView::didMoveToWindow() { attachRecognizers(); }

const std::shared_ptr<PanGestureRecognizer>& ScrollView::panGestureRecognizer() {
    attachRecognizers();
    return pan_;
}

const std::shared_ptr<PinchGestureRecognizer>& ScrollView::pinchGestureRecognizer() {
    attachRecognizers();
    return pinch_;
}

bool ScrollView::canCancelContentTouches() const { return pan_->cancelsTouchesInView(); }
void ScrollView::setCanCancelContentTouches(bool cancels) { pan_->setCancelsTouchesInView(cancels); }

// ---- Content ----

void ScrollView::setContentOffset(Point offset) {
    Rect b = bounds();
    if (b.origin.x == offset.x && b.origin.y == offset.y) return;
    b.origin = offset;
    setBounds(b);
    if (frameGuide_) setNeedsLayout();
    contentOffsetProperty_.set(offset);
    contentOffsetChanged();
    if (verticalIndicator_ && !(verticalIndicator_->isHidden() && horizontalIndicator_->isHidden())) placeIndicators();
    if (auto d = delegateLocked()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    stopMotion();
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    Point from = contentOffset();
    std::weak_ptr<View> weak = std::static_pointer_cast<View>(shared_from_this());
    scrollAnimation_ = ProgressAnimation::start(
        kScrollAnimationDuration, MediaTimingFunction::named(MediaTimingFunction::Name::EaseInEaseOut),
        [weak, from, offset](double p) {
            if (auto self = std::static_pointer_cast<ScrollView>(weak.lock()))
                self->setContentOffset(Point{from.x + (offset.x - from.x) * p, from.y + (offset.y - from.y) * p});
        },
        [weak](bool finished) {
            auto self = std::static_pointer_cast<ScrollView>(weak.lock());
            if (!self || !finished) return;
            self->scrollAnimation_.reset();
            if (auto d = self->delegateLocked()) d->scrollViewDidEndScrollingAnimation(*self);
        });
}

void ScrollView::setContentSize(Size size) {
    contentSize_.set(size);
    updateContentGuideSize();
}

void ScrollView::setContentInset(const EdgeInsets& inset) {
    contentInset_ = inset;
    // The content keeps its place unless it now lies beyond the new low end.
    Point o = contentOffset(), lo = minimumContentOffset();
    if (!dragging_ && !decelerating_ && (o.x < lo.x || o.y < lo.y))
        setContentOffset(Point{std::max(o.x, lo.x), std::max(o.y, lo.y)});
}

Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maximumContentOffset() const {
    Size s = bounds().size, c = contentSize();
    Point lo = minimumContentOffset();
    return {std::max(lo.x, c.width - s.width + contentInset_.right),
            std::max(lo.y, c.height - s.height + contentInset_.bottom)};
}

Point ScrollView::clampedOffset(Point o) const {
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    return {std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
}

bool ScrollView::canScrollHorizontally() const {
    return alwaysBounceHorizontal_ || (contentSize().width > 0 && maximumContentOffset().x > minimumContentOffset().x);
}

bool ScrollView::canScrollVertically() const {
    return alwaysBounceVertical_ || (contentSize().height > 0 && maximumContentOffset().y > minimumContentOffset().y);
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    Rect b = bounds();
    Point o = b.origin;
    if (rect.maxX() > o.x + b.width()) o.x = rect.maxX() - b.width();
    if (rect.minX() < o.x) o.x = rect.minX();
    if (rect.maxY() > o.y + b.height()) o.y = rect.maxY() - b.height();
    if (rect.minY() < o.y) o.y = rect.minY();
    o = clampedOffset(o);
    if (o.x != b.origin.x || o.y != b.origin.y) setContentOffset(o, animated);
}

void ScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    if (!enabled && dragging_) {
        pan_->setEnabled(false);
        pan_->setEnabled(true);
    }
}

void ScrollView::setDecelerationRate(double rate) { decelerationRate_ = std::clamp(rate, 0.0, 0.9999); }

void ScrollView::scrollWheel(Point delta) {
    if (!scrollEnabled_) return;
    stopMotion();
    Point o = contentOffset();
    if (!canScrollHorizontally()) delta.x = 0;
    if (!canScrollVertically()) delta.y = 0;
    showIndicators();
    setContentOffset(clampedOffset(Point{o.x + delta.x, o.y + delta.y}));
    hideIndicatorsSoon();
}

ViewPtr ScrollView::hitTest(Point point, const Event* event) {
    ViewPtr hit = View::hitTest(point, event);
    if (hit && hit.get() != this && scrollEnabled_ && (motionEntry_ || scrollAnimation_))
        return std::static_pointer_cast<View>(shared_from_this());
    return hit;
}

// ---- Tracking and dragging ----

void ScrollView::setRunLoopTracking(bool on) {
    if (on == inTrackingMode_) return;
    inTrackingMode_ = on;
    auto& moving = scrollsInMotion();
    if (on) {
        moving.insert(this);
        RunLoop::main().setCurrentMode(RunLoopMode::Tracking);
    } else if (moving.erase(this) && moving.empty()) {
        RunLoop::main().setCurrentMode(RunLoopMode::Default);
    }
}

void ScrollView::touchDown() {
    tracking_ = true;
    if (!scrollEnabled_) return;
    // A touch stops the content where it is; decelerating ends as if it had come to rest.
    bool wasDecelerating = decelerating_;
    stopMotion();
    if (wasDecelerating)
        if (auto d = delegateLocked()) d->scrollViewDidEndDecelerating(*this);
}

void ScrollView::touchUp() {
    if (!tracking_) return;
    tracking_ = false;
    if (dragging_ || decelerating_) return;
    // Stopped past an end (a caught bounce): spring back.
    Point o = contentOffset(), c = clampedOffset(o);
    if (std::fabs(o.x - c.x) > 1e-9 || std::fabs(o.y - c.y) > 1e-9) {
        decelerating_ = true;
        setRunLoopTracking(true);
        startMotion(c, Point{}, true);
    } else {
        setRunLoopTracking(false);
    }
}

void ScrollView::handlePan(PanGestureRecognizer& pan) {
    switch (pan.state()) {
        case GestureRecognizerState::Began: {
            stopMotion();
            dragging_ = true;
            setRunLoopTracking(true);
            Point o = contentOffset(), lo = minimumContentOffset(), hi = maximumContentOffset();
            Size s = bounds().size;
            dragStartOffset_ = {unbandedOffset(o.x, lo.x, hi.x, s.width), unbandedOffset(o.y, lo.y, hi.y, s.height)};
            // The drag counts from here, not from where the finger came down.
            pan.setTranslation(Point{}, this);
            if (keyboardDismissMode_ != ScrollViewKeyboardDismissMode::None)
                if (auto w = window()) w->endEditing(true);
            willBeginDragging();
            if (auto d = delegateLocked()) d->scrollViewWillBeginDragging(*this);
            break;
        }
        case GestureRecognizerState::Changed: {
            if (!dragging_) break;
            Point t = pan.translationInView(this), o = contentOffset();
            Point lo = minimumContentOffset(), hi = maximumContentOffset();
            Size s = bounds().size;
            if (canScrollHorizontally()) o.x = banded(dragStartOffset_.x - t.x, lo.x, hi.x, s.width, bounces_);
            if (canScrollVertically()) o.y = banded(dragStartOffset_.y - t.y, lo.y, hi.y, s.height, bounces_);
            showIndicators();
            setContentOffset(o);
            break;
        }
        case GestureRecognizerState::Ended:
        case GestureRecognizerState::Cancelled: {
            if (!dragging_) break;
            Point v = pan.state() == GestureRecognizerState::Ended ? pan.velocityInView(this) : Point{};
            endDragging(Point{canScrollHorizontally() ? -v.x : 0, canScrollVertically() ? -v.y : 0});
            break;
        }
        default:
            break;
    }
}

void ScrollView::endDragging(Point velocity) {
    Point o = contentOffset(), c = clampedOffset(o);
    bool outside = std::fabs(o.x - c.x) > 1e-9 || std::fabs(o.y - c.y) > 1e-9;
    Point target = c, natural = c;
    if (pagingEnabled_) {
        Size s = bounds().size;
        auto page = [&](double offset, double v, double size, double startOffset) {
            if (size <= 0) return offset;
            double p = offset / size, start = std::round(startOffset / size);
            double n = v > kPagingFlickSpeed ? std::floor(p) + 1 : v < -kPagingFlickSpeed ? std::ceil(p) - 1 : std::round(p);
            return std::clamp(n, start - 1, start + 1) * size;
        };
        target = clampedOffset(Point{page(o.x, velocity.x, s.width, dragStartOffset_.x),
                                     page(o.y, velocity.y, s.height, dragStartOffset_.y)});
    } else if (!outside) {
        double r = decelerationRate_;
        natural = Point{o.x + velocity.x / 1000 * r / (1 - r), o.y + velocity.y / 1000 * r / (1 - r)};
        target = clampedOffset(natural);
    }
    if (pagingEnabled_ || outside) natural = target;
    Point proposed = target;
    Point perMs{velocity.x / 1000, velocity.y / 1000};
    if (auto d = delegateLocked()) d->scrollViewWillEndDragging(*this, perMs, target);
    target = clampedOffset(target);
    dragging_ = false;
    // Where the delegate left the resting offset at an end the flick would have passed, the content bounces.
    bool bounceX = bounces_ && target.x == proposed.x && std::fabs(natural.x - target.x) > kRestDistance;
    bool bounceY = bounces_ && target.y == proposed.y && std::fabs(natural.y - target.y) > kRestDistance;
    bool willDecelerate = std::fabs(target.x - o.x) > 1e-9 || std::fabs(target.y - o.y) > 1e-9 || bounceX || bounceY;
    if (auto d = delegateLocked()) d->scrollViewDidEndDragging(*this, willDecelerate);
    if (!willDecelerate || dragging_) {
        if (!dragging_ && !tracking_) setRunLoopTracking(false);
        if (!dragging_) hideIndicatorsSoon();
        return;
    }
    decelerating_ = true;
    if (auto d = delegateLocked()) d->scrollViewWillBeginDecelerating(*this);
    if (!decelerating_) return;
    startMotion(target, velocity, pagingEnabled_ || outside);
    for (auto [m, bounce, edge, far] : {std::tuple{&motionX_, bounceX, target.x, natural.x},
                                        std::tuple{&motionY_, bounceY, target.y, natural.y}}) {
        if (!bounce) continue;
        m->active = true;
        m->bouncesAtEdge = true;
        m->edge = edge;
        m->target = far;
    }
}

// ---- Motion on the clock ----

void ScrollView::startMotion(Point target, Point velocity, bool spring) {
    Point o = contentOffset();
    motionX_ = {std::fabs(target.x - o.x) > 1e-9 || (spring && std::fabs(velocity.x) > 0), spring, o.x, target.x,
                velocity.x};
    motionY_ = {std::fabs(target.y - o.y) > 1e-9 || (spring && std::fabs(velocity.y) > 0), spring, o.y, target.y,
                velocity.y};
    motionStartTime_ = Clock::monotonicNow();
    motionX_.t0 = motionY_.t0 = motionStartTime_;
    if (motionEntry_) RunLoop::main().cancel(motionEntry_);
    std::weak_ptr<View> weak = std::static_pointer_cast<View>(shared_from_this());
    motionEntry_ = RunLoop::main().schedule(motionStartTime_ + kFrame, kFrame, RunLoopMode::Common, [weak] {
        if (auto self = std::static_pointer_cast<ScrollView>(weak.lock())) self->stepMotion();
    });
}

void ScrollView::stepMotion() {
    double now = Clock::monotonicNow();
    double rate = decelerationRate_;
    auto step = [&](Motion& m, double current) {
        if (!m.active) return current;
        double t = now - m.t0;
        double value;
        if (m.spring) {
            double x0 = m.start - m.target, e = std::exp(-kSpringStiffness * t);
            double x = (x0 + (m.velocity + kSpringStiffness * x0) * t) * e;
            double v = (m.velocity - (m.velocity + kSpringStiffness * x0) * kSpringStiffness * t) * e;
            value = m.target + x;
            if (std::fabs(x) < kRestDistance && std::fabs(v) < kRestSpeed) m.active = false;
        } else {
            double decay = std::pow(rate, t * 1000);
            double left = (m.target - m.start) * decay;
            value = m.target - left;
            if (m.bouncesAtEdge && (value - m.edge) * (m.target - m.start) > 0) {
                // Past the end: from here a spring takes the content back with the speed it has.
                double speed = (m.target - m.start) * -std::log(rate) * 1000 * decay;
                m = Motion{true, true, value, m.edge, std::clamp(speed, -kBounceSpeedLimit, kBounceSpeedLimit), now};
                return value;
            }
            if (std::fabs(left) < kRestDistance) m.active = false;
        }
        return m.active ? value : m.target;
    };
    Point o = contentOffset();
    setContentOffset(Point{step(motionX_, o.x), step(motionY_, o.y)});
    if (!motionX_.active && !motionY_.active && motionEntry_) finishMotion();
}

void ScrollView::finishMotion() {
    if (motionEntry_) RunLoop::main().cancel(motionEntry_);
    motionEntry_ = 0;
    bool was = decelerating_;
    decelerating_ = false;
    if (!tracking_) setRunLoopTracking(false);
    hideIndicatorsSoon();
    if (was)
        if (auto d = delegateLocked()) d->scrollViewDidEndDecelerating(*this);
}

void ScrollView::stopMotion() {
    if (motionEntry_) RunLoop::main().cancel(motionEntry_);
    motionEntry_ = 0;
    motionX_.active = motionY_.active = false;
    decelerating_ = false;
    if (scrollAnimation_) {
        auto a = std::move(scrollAnimation_);
        a->stop();
    }
    if (!tracking_ && !dragging_) setRunLoopTracking(false);
}

// ---- Indicators ----

void ScrollView::showIndicators() {
    if (indicatorHide_) RunLoop::main().cancel(indicatorHide_);
    indicatorHide_ = 0;
    if (!verticalIndicator_) {
        for (auto* indicator : {&verticalIndicator_, &horizontalIndicator_}) {
            *indicator = std::make_shared<View>();
            (*indicator)->setUserInteractionEnabled(false);
            (*indicator)->setBackgroundColor(Color::rgb(0, 0, 0, 0.35));
            (*indicator)->layer().setCornerRadius(kIndicatorThickness / 2);
            (*indicator)->setHidden(true);
            addSubview(*indicator);
        }
    }
    verticalIndicator_->setHidden(!(showsVerticalIndicator_ && canScrollVertically()));
    horizontalIndicator_->setHidden(!(showsHorizontalIndicator_ && canScrollHorizontally()));
    placeIndicators();
}

void ScrollView::placeIndicators() {
    Rect b = bounds();
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    Size c = contentSize();
    // Along one axis: the indicator's length and its start within the track.
    auto along = [](double visible, double content, double offset, double low, double high) {
        double track = std::max(0.0, visible - 2 * kIndicatorInset);
        double length = content > 0 ? std::clamp(track * visible / content, kIndicatorMinimumLength, track) : track;
        double fraction = high > low ? std::clamp((offset - low) / (high - low), 0.0, 1.0) : 0;
        return std::pair{length, kIndicatorInset + fraction * (track - length)};
    };
    if (!verticalIndicator_->isHidden()) {
        auto [length, start] = along(b.height(), c.height + contentInset_.top + contentInset_.bottom, b.minY(), lo.y, hi.y);
        double x = isRightToLeft() ? kIndicatorInset : b.width() - kIndicatorInset - kIndicatorThickness;
        verticalIndicator_->setFrame(Rect(b.minX() + x, b.minY() + start, kIndicatorThickness, length));
        bringSubviewToFront(verticalIndicator_.get());
    }
    if (!horizontalIndicator_->isHidden()) {
        auto [length, start] = along(b.width(), c.width + contentInset_.left + contentInset_.right, b.minX(), lo.x, hi.x);
        horizontalIndicator_->setFrame(Rect(b.minX() + start, b.maxY() - kIndicatorInset - kIndicatorThickness, length,
                                            kIndicatorThickness));
        bringSubviewToFront(horizontalIndicator_.get());
    }
}

void ScrollView::hideIndicatorsSoon() {
    if (!verticalIndicator_) return;
    if (indicatorHide_) RunLoop::main().cancel(indicatorHide_);
    std::weak_ptr<View> weak = std::static_pointer_cast<View>(shared_from_this());
    indicatorHide_ = RunLoop::main().schedule(Clock::monotonicNow() + kIndicatorLinger, 0, RunLoopMode::Common, [weak] {
        auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!self) return;
        self->indicatorHide_ = 0;
        if (self->dragging_ || self->decelerating_) return;
        self->verticalIndicator_->setHidden(true);
        self->horizontalIndicator_->setHidden(true);
    });
}

// ---- Zooming ----

ViewPtr ScrollView::zoomView() {
    auto d = delegateLocked();
    return d ? d->viewForZoomingInScrollView(*this) : nullptr;
}

void ScrollView::setMinimumZoomScale(double scale) {
    minimumZoomScale_ = scale;
    if (zoomScale_ < scale) setZoomScale(scale);
}

void ScrollView::setMaximumZoomScale(double scale) {
    maximumZoomScale_ = scale;
    if (zoomScale_ > scale) setZoomScale(scale);
}

void ScrollView::applyZoom(double scale, Point anchor) {
    auto view = zoomView();
    double old = zoomScale_;
    zoomScale_ = scale;
    if (!view) return;
    Size base = view->bounds().size;
    Point o = contentOffset();
    Point content{anchor.x / old, anchor.y / old};
    view->setTransform(AffineTransform::makeScale(scale, scale));
    view->setCenter(Point{base.width * scale / 2, base.height * scale / 2});
    contentSize_.set(Size{base.width * scale, base.height * scale});
    updateContentGuideSize();
    Point next{content.x * scale - (anchor.x - o.x), content.y * scale - (anchor.y - o.y)};
    setContentOffset(clampedOffset(next));
    if (auto d = delegateLocked()) d->scrollViewDidZoom(*this);
}

void ScrollView::setZoomScale(double scale, bool animated) {
    scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    if (zoomAnimation_) std::exchange(zoomAnimation_, nullptr)->stop();
    Rect b = bounds();
    Point anchor = b.center();
    if (!animated) {
        applyZoom(scale, anchor);
        return;
    }
    double from = zoomScale_;
    std::weak_ptr<View> weak = std::static_pointer_cast<View>(shared_from_this());
    zoomAnimation_ = ProgressAnimation::start(
        kScrollAnimationDuration, MediaTimingFunction::named(MediaTimingFunction::Name::EaseInEaseOut),
        [weak, from, scale](double p) {
            auto self = std::static_pointer_cast<ScrollView>(weak.lock());
            if (self) self->applyZoom(from + (scale - from) * p, self->bounds().center());
        },
        [weak](bool finished) {
            auto self = std::static_pointer_cast<ScrollView>(weak.lock());
            if (!self || !finished) return;
            self->zoomAnimation_.reset();
            if (auto d = self->delegateLocked()) d->scrollViewDidEndZooming(*self, self->zoomView().get(), self->zoomScale_);
        });
}

void ScrollView::handlePinch(PinchGestureRecognizer& pinch) {
    switch (pinch.state()) {
        case GestureRecognizerState::Began:
            stopMotion();
            zooming_ = true;
            pinchStartScale_ = zoomScale_;
            if (auto d = delegateLocked()) d->scrollViewWillBeginZooming(*this, zoomView().get());
            [[fallthrough]];
        case GestureRecognizerState::Changed:
            applyZoom(std::clamp(pinchStartScale_ * pinch.scale(), minimumZoomScale_, maximumZoomScale_),
                      pinch.locationInView(this));
            break;
        case GestureRecognizerState::Ended:
        case GestureRecognizerState::Cancelled:
            if (!zooming_) break;
            zooming_ = false;
            if (auto d = delegateLocked()) d->scrollViewDidEndZooming(*this, zoomView().get(), zoomScale_);
            break;
        default:
            break;
    }
}

// ---- Layout guides ----

const std::shared_ptr<LayoutGuide>& ScrollView::contentLayoutGuide() {
    if (contentGuide_) return contentGuide_;
    contentGuide_ = LayoutGuide::make();
    contentGuide_->setIdentifier("UIScrollView-contentLayoutGuide");
    addLayoutGuide(contentGuide_);
    LayoutGuide* g = contentGuide_.get();
    using A = LayoutAttribute;
    auto pin = [&](A a) { return LayoutConstraint::make(g, a, LayoutRelation::Equal, this, a); };
    Size size = contentSize();
    // What is pinned to the guide wins over the size given by code.
    contentGuideWidth_ = LayoutConstraint::make(g, A::Width, LayoutRelation::Equal, nullptr, A::NotAnAttribute, 1, size.width);
    contentGuideHeight_ = LayoutConstraint::make(g, A::Height, LayoutRelation::Equal, nullptr, A::NotAnAttribute, 1, size.height);
    contentGuideWidth_->setPriority(1);
    contentGuideHeight_->setPriority(1);
    LayoutConstraint::activateConstraints({pin(A::Left), pin(A::Top), contentGuideWidth_, contentGuideHeight_});
    return contentGuide_;
}

const std::shared_ptr<LayoutGuide>& ScrollView::frameLayoutGuide() {
    if (frameGuide_) return frameGuide_;
    frameGuide_ = LayoutGuide::make();
    frameGuide_->setIdentifier("UIScrollView-frameLayoutGuide");
    LayoutGuide* g = frameGuide_.get();
    // The visible part of the content, in the content's coordinates.
    frameGuide_->setFrameSource([g] {
        auto* owner = g->owningView();
        return owner ? owner->bounds() : Rect();
    });
    addLayoutGuide(frameGuide_);
    return frameGuide_;
}

void ScrollView::updateContentGuideSize() {
    if (!contentGuideWidth_) return;
    Size s = contentSize();
    if (contentGuideWidth_->constant() != s.width) contentGuideWidth_->setConstant(s.width);
    if (contentGuideHeight_->constant() != s.height) contentGuideHeight_->setConstant(s.height);
}

void ScrollView::layoutSubviews() {
    View::layoutSubviews();
    if (!contentGuide_) return;
    Size solved = contentGuide_->layoutFrame().size, now = contentSize();
    if (std::fabs(solved.width - now.width) > 1e-6 || std::fabs(solved.height - now.height) > 1e-6)
        setContentSize(solved);
}

}  // namespace platform
