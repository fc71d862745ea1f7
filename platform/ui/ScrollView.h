#pragma once
// ScrollView: a view that shows a part of a larger content and lets the user move it (the platform's
// UIScrollView).
//
// Model: the content offset is the bounds origin (so an animation block animates it as "bounds"); the
// content size is the size of the scrollable area (0 on an axis: nothing to scroll on it); the content
// inset adds room around it. The offset may run from −inset (top, left) to content size − bounds size +
// inset (bottom, right), and at least to the low end. Nothing adjusts the inset by itself.
//
// Touches: a pan recogniser of its own (panGestureRecognizer()) drags the content, rubber-banding past the
// ends when bounces is on. Letting go asks the delegate for the resting offset (which it may change), then
// the content decelerates there on the clock: per millisecond the speed falls by the deceleration rate
// (0.998 normal, 0.99 fast), so a flick at v points per millisecond travels v·r/(1 − r). With paging on it
// springs to the nearest page (the next one in the direction of a fast flick); let go past an end it
// springs back. A touch on the content stops any motion where it is (and goes no further). All motion steps every 1/60 s on
// the main run loop in the common modes, so it follows the manual clock; while the user drags and while
// the content moves on its own, the main run loop runs in its tracking mode.
//
// Zooming: with a zoom view from the delegate and a maximum zoom scale above the minimum, a pinch scales
// that view (held at the content's origin) between the two; the content size follows it and the point under
// the fingers stays put. setZoomScale sets it by code, animated or not.
//
// While the user moves the content, thin indicators at the trailing and bottom edges show where the visible
// part lies; they hide half a second after it comes to rest.
//
// Layout guides: contentLayoutGuide() is the content area (what is pinned to it sets the content size, else
// it follows the content size), frameLayoutGuide() the visible frame (give a content view its width to scroll
// vertically only). The content offset and size are observable properties. The wheel moves the content.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/foundation/Observable.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/View.h"

namespace platform {

class LayoutConstraint;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class ProgressAnimation;
class ScrollView;

// What a scroll view tells its delegate; every operation is optional.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // Every change of the content offset: each frame of a drag, a deceleration or an animated scroll.
    virtual void scrollViewDidScroll(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewWillBeginDragging(ScrollView& scrollView) { (void)scrollView; }
    // The finger lifts: `velocity` in points per millisecond (the content's, positive towards larger
    // offsets); `targetContentOffset` is where the content will come to rest, and may be changed.
    virtual void scrollViewWillEndDragging(ScrollView& scrollView, Point velocity, Point& targetContentOffset) {
        (void)scrollView, (void)velocity, (void)targetContentOffset;
    }
    virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) {
        (void)scrollView, (void)willDecelerate;
    }
    virtual void scrollViewWillBeginDecelerating(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) { (void)scrollView; }
    // An animated setContentOffset (or scroll to a rectangle or a row) came to its end.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) { (void)scrollView; }
    // The view that zooming scales (none: no zooming).
    virtual ViewPtr viewForZoomingInScrollView(ScrollView& scrollView) {
        (void)scrollView;
        return nullptr;
    }
    virtual void scrollViewWillBeginZooming(ScrollView& scrollView, View* view) { (void)scrollView, (void)view; }
    virtual void scrollViewDidZoom(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndZooming(ScrollView& scrollView, View* view, double scale) {
        (void)scrollView, (void)view, (void)scale;
    }
};

// The platform's raw values.
enum class ScrollViewKeyboardDismissMode : int64_t { None = 0, OnDrag = 1, Interactive = 2 };

class ScrollView : public View, public WheelInput {
public:
    static constexpr double kDecelerationRateNormal = 0.998;
    static constexpr double kDecelerationRateFast = 0.99;
    // How long setContentOffset(…, true) and setZoomScale(…, true) take.
    static constexpr double kScrollAnimationDuration = 0.3;

    explicit ScrollView(const Rect& frame = Rect());
    ~ScrollView() override;
    std::string className() const override { return "UIScrollView"; }

    // Constraints between the scroll view's edges and views inside it stand for the content area (the
    // content guide's edges), so a content view pinned to the scroll view's edges gives the content size.
    LayoutItem* layoutContentItem() const override { return contentGuide_.get(); }

    // ---- Content ----
    Point contentOffset() const { return bounds().origin; }
    // Sets it as it is (also outside the range); animated: moves there over kScrollAnimationDuration,
    // telling didScroll on every step and didEndScrollingAnimation at the end.
    void setContentOffset(Point offset);
    void setContentOffset(Point offset, bool animated);
    Size contentSize() const { return contentSize_.get(); }
    void setContentSize(Size size);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& inset);
    // The inset the offset range counts with (no automatic adjustment here: the content inset).
    EdgeInsets adjustedContentInset() const { return contentInset_; }
    // The offsets the content may rest at.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    // Observers of the content offset and the content size (old and new value on every set).
    Observable<Point>& contentOffsetProperty() { return contentOffsetProperty_; }
    Observable<Size>& contentSizeProperty() { return contentSize_; }
    // Scrolls the least that shows the rectangle (content coordinates).
    void scrollRectToVisible(const Rect& rect, bool animated);

    // ---- Switches ----
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool on) { showsVerticalIndicator_ = on; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool on) { showsHorizontalIndicator_ = on; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool on) { pagingEnabled_ = on; }
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate);
    ScrollViewKeyboardDismissMode keyboardDismissMode() const { return keyboardDismissMode_; }
    void setKeyboardDismissMode(ScrollViewKeyboardDismissMode mode) { keyboardDismissMode_ = mode; }
    // Whether a drag cancels the touches of the content (yes).
    bool canCancelContentTouches() const;
    void setCanCancelContentTouches(bool cancels);

    // ---- State ----
    // A finger is on the content (from touch-down to lift).
    bool isTracking() const { return tracking_; }
    // The finger drags the content.
    bool isDragging() const { return dragging_; }
    // The content moves on after the finger lifted (deceleration, paging, bounce-back).
    bool isDecelerating() const { return decelerating_; }
    bool isZooming() const { return zooming_; }

    // ---- Zooming ----
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double scale, bool animated = false);
    double minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(double scale);
    double maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(double scale);

    // ---- Delegate and recognisers ----
    std::weak_ptr<ScrollViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer();
    const std::shared_ptr<PinchGestureRecognizer>& pinchGestureRecognizer();

    // ---- Layout guides ----
    const std::shared_ptr<LayoutGuide>& contentLayoutGuide();
    const std::shared_ptr<LayoutGuide>& frameLayoutGuide();

    void layoutSubviews() override;
    void didMoveToSuperview() override;
    void didMoveToWindow() override;
    // While the content moves on its own, a touch is the scroll view's: it stops the content and reaches
    // nothing inside.
    ViewPtr hitTest(Point point, const Event* event) override;

    // WheelInput: moves the content within its range, stopping any motion.
    void scrollWheel(Point delta) override;

protected:
    // For lists that size their content themselves (tables, collections): no content guide until asked
    // for, so their edges stay their own in constraints.
    struct ContentSizedByCode {};
    ScrollView(const Rect& frame, ContentSizedByCode);

    // Called after every change of the content offset, before the delegate hears of it (subclasses lay out
    // what scrolled into view).
    virtual void contentOffsetChanged() {}
    // A drag begins, before the delegate hears of it.
    virtual void willBeginDragging() {}
    // Stops a deceleration, a spring or an animated scroll where the content is now.
    void stopMotion();

private:
    class Pan;
    class Recognizers;
    friend class Pan;
    void attachRecognizers();
    void handlePan(PanGestureRecognizer& pan);
    void handlePinch(PinchGestureRecognizer& pinch);
    void touchDown();
    void touchUp();
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    Point clampedOffset(Point offset) const;
    void endDragging(Point velocity);
    void startMotion(Point target, Point velocity, bool spring);
    void stepMotion();
    void finishMotion();
    void setRunLoopTracking(bool on);
    void applyZoom(double scale, Point anchorInView);
    void notifyZoom();
    void updateContentGuideSize();
    // The indicators show while the user moves the content and hide a moment after it stops.
    void showIndicators();
    void placeIndicators();
    void hideIndicatorsSoon();
    ViewPtr zoomView();
    std::shared_ptr<ScrollViewDelegate> delegateLocked() const { return delegate_.lock(); }

    Observable<Size> contentSize_;
    Observable<Point> contentOffsetProperty_;
    EdgeInsets contentInset_;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsVerticalIndicator_ = true;
    bool showsHorizontalIndicator_ = true;
    bool pagingEnabled_ = false;
    double decelerationRate_ = kDecelerationRateNormal;
    ScrollViewKeyboardDismissMode keyboardDismissMode_ = ScrollViewKeyboardDismissMode::None;

    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    bool zooming_ = false;
    bool inTrackingMode_ = false;

    // The drag: where it began (offset unbanded) and the scrollable axes then.
    Point dragStartOffset_;

    // The motion after a drag, per axis: exponential approach to `target` (deceleration) or a critically
    // damped spring towards it.
    // A deceleration that would carry the content past an end runs on to `edge`, then springs back to it.
    struct Motion {
        bool active = false;
        bool spring = false;
        double start = 0, target = 0, velocity = 0;  // velocity: points per second (springs)
        double t0 = 0;                               // when this part of the motion began
        bool bouncesAtEdge = false;
        double edge = 0;
    };
    Motion motionX_, motionY_;
    double motionStartTime_ = 0;
    RunLoop::EntryId motionEntry_ = 0;
    std::shared_ptr<ProgressAnimation> scrollAnimation_;
    std::shared_ptr<ProgressAnimation> zoomAnimation_;

    double zoomScale_ = 1;
    double minimumZoomScale_ = 1;
    double maximumZoomScale_ = 1;
    double pinchStartScale_ = 1;

    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<PinchGestureRecognizer> pinch_;
    std::shared_ptr<Recognizers> recognizersDelegate_;
    std::weak_ptr<ScrollViewDelegate> delegate_;

    ViewPtr verticalIndicator_, horizontalIndicator_;
    RunLoop::EntryId indicatorHide_ = 0;

    std::shared_ptr<LayoutGuide> contentGuide_;
    std::shared_ptr<LayoutGuide> frameGuide_;
    std::shared_ptr<LayoutConstraint> contentGuideWidth_, contentGuideHeight_;
};

}  // namespace platform
