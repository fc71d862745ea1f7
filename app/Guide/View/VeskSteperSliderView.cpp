/*
 * Moves a thumb along a line with evenly spaced stops and tells the delegate where it is. setUp
 * makes the line, the labels and the gestures; buildItems adds the stops and the thumb a moment
 * later, when the width is known. A drag places the thumb freely through placeThumbLeft and, once
 * it ends, moveToStop snaps it to the nearest stop; a tap near a stop goes to moveToStop directly.
 * The thumb's frame is the only record of the position, so each placement must be laid out before
 * it is read again.
 */
#include "app/Guide/View/VeskSteperSliderView.h"

#include <algorithm>
#include <cmath>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Numbers.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {
// A thumb on a stop: the two centres agree but for the rounding of the layout's arithmetic.
constexpr double kOnStop = 1e-9;

std::shared_ptr<platform::Label> endLabel(const char* key) {
    auto label = std::make_shared<platform::Label>();
    label->setText(localizedText(key));
    label->setFont(veskFontOf(12, 20));
    label->setTextColor(platform::Color::blackColor());
    return label;
}
}  // namespace

VeskSteperSliderView::VeskSteperSliderView(const platform::Rect& frame) : platform::View(frame) {}

// setUp runs after construction because it needs a shared pointer to the slider for its gesture
// targets.
std::shared_ptr<VeskSteperSliderView> VeskSteperSliderView::make(const platform::Rect& frame) {
    auto slider = std::make_shared<VeskSteperSliderView>(frame);
    slider->setUp();
    return slider;
}

void VeskSteperSliderView::setUp() {
    auto self = platform::sharedFrom(this);
    auto* item = static_cast<platform::LayoutItem*>(this);
    setClipsToBounds(false);
    // Positions are counted from the left edge, with index 0 at the left, so the view must not be
    // mirrored in right-to-left languages.
    setSemanticContentAttribute(platform::SemanticContentAttribute::ForceLeftToRight);
    feedbacker_ = std::make_shared<platform::ImpactFeedbackGenerator>(platform::ImpactFeedbackStyle::Medium);

    panGesture_ = std::make_shared<platform::PanGestureRecognizer>();
    panGesture_->addTarget(self, &VeskSteperSliderView::panAction);
    panGesture_->setDelegate(std::static_pointer_cast<platform::GestureRecognizerDelegate>(self));
    addGestureRecognizer(panGesture_);
    tapGesture_ = std::make_shared<platform::TapGestureRecognizer>();
    tapGesture_->addTarget(self, &VeskSteperSliderView::tapAction);
    tapGesture_->setDelegate(std::static_pointer_cast<platform::GestureRecognizerDelegate>(self));
    addGestureRecognizer(tapGesture_);

    trackLineView_ = std::make_shared<platform::View>();
    trackLineView_->setBackgroundColor(colorWithHexString("#EEEEEE"));
    addSubview(trackLineView_);
    leftLabel_ = endLabel("rarely");
    rightLabel_ = endLabel("usually");
    addSubview(leftLabel_);
    addSubview(rightLabel_);
    trackLineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(item).offset(kSliderImageWidth / 2);
        // The lower priority lets this edge give way while the view is still narrower than the two
        // insets, instead of conflicting with the left one.
        make.right().equalTo(item).offset(-kSliderImageWidth / 2).priority(900);
        make.centerY().equalTo(item);
        make.height().equalTo(kTrackLineHeight);
    });

    sliderImageView_ = std::make_shared<platform::ImageView>();
    sliderImageView_->setImage(imageNamed("img_guide_frequency_point"));
    sliderImageView_->setAccessibilityIdentifier("guide.often.thumb");

    std::weak_ptr<VeskSteperSliderView> weak = self;
    // The stops need the laid-out width, which the owner may not have set yet. Until this runs
    // items_ is empty, so selectIndex does nothing, not even a delegate call.
    platform::DispatchQueue::main().after(0.1, [weak] {
        if (auto slider = weak.lock()) slider->buildItems();
    });
}

// The stops get fixed offsets worked out from the width at this moment, so the slider should have
// its final width by now. It must run only once, as items_ is appended to.
void VeskSteperSliderView::buildItems() {
    auto* item = static_cast<platform::LayoutItem*>(this);
    layoutIfNeeded();
    // Half a stop left of the line's start, so that the first stop's centre falls on it. For a
    // line from 15 that is 300 long, the centres lie at 15, 115, 215 and so on.
    const double d = trackLineView_->frame().minX() - kTrackCornerWidth / 2;
    const double length = trackLineView_->frame().width();
    for (int64_t i = 0; i < kTrackCount; ++i) {
        auto stop = std::make_shared<platform::View>();
        stop->setTag(kTagBase + i);
        stop->setBackgroundColor(colorWithHexString("#DDDDDD"));
        stop->layer().setCornerRadius(kTrackCornerWidth / 2);
        addSubview(stop);
        items_.push_back(stop);
        const double left = d + length / 3 * static_cast<double>(i);
        stop->mas_makeConstraints([&](ConstraintMaker& make) {
            make.left().equalTo(item).offset(left);
            make.centerY().equalTo(item);
            make.width().height().equalTo(kTrackCornerWidth);
        });
    }
    // Added after the stops to lie above them. Having a superview is also the sign for
    // gestureRecognizerShouldBegin that the thumb is in place.
    addSubview(sliderImageView_);
    placeThumbLeft(0);
    leftLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(items_.front().get());
        make.top().equalTo(items_.front()->mas_bottom()).offset(16);
        make.height().equalTo(22);
    });
    rightLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(items_.back().get());
        make.centerY().equalTo(leftLabel_.get());
    });
    layoutIfNeeded();
}

// The thumb's left edge travels the width less the thumb itself, which is also the line's length.
// A width of 330 and a thumb of 30 would give 100 between stops.
double VeskSteperSliderView::interval() const { return (bounds().width() - kSliderImageWidth) / 3; }

// Gives a fractional stop index: with stops 100 apart, a left edge at 150 is 1.5. A view with no
// room to travel gives 0 instead of dividing by zero.
double VeskSteperSliderView::positionAt(double thumbLeft) const {
    const double step = interval();
    return step > 0 ? thumbLeft / step : 0;
}

// Remaking drops the centre constraint left by moveToStop, which would conflict with a left
// offset. The immediate layout lets the caller read the new frame at once.
void VeskSteperSliderView::placeThumbLeft(double x) {
    auto* item = static_cast<platform::LayoutItem*>(this);
    sliderImageView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(item).offset(x);
        make.centerY().equalTo(item);
        make.width().height().equalTo(kSliderImageWidth);
    });
    layoutIfNeeded();
}

void VeskSteperSliderView::selectIndex(int64_t index, bool animated) { moveToStop(index, animated); }

// An index without a stop is ignored. The delegate hears of the choice at once, even if the stop
// is the current one, while an animated move gives its feedback only when the animation has
// finished.
void VeskSteperSliderView::moveToStop(int64_t index, bool animated) {
    if (index < 0 || index >= static_cast<int64_t>(items_.size())) return;
    auto* item = static_cast<platform::LayoutItem*>(this);
    auto stop = items_[index];
    sliderImageView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(stop.get());
        make.centerY().equalTo(item);
        make.width().height().equalTo(kSliderImageWidth);
    });
    auto self = platform::sharedFrom(this);
    std::weak_ptr<VeskSteperSliderView> weak = self;
    if (animated) {
        platform::View::animateWithDuration(0.15, [self] { self->layoutIfNeeded(); }, [weak](bool finished) {
            auto slider = weak.lock();
            if (slider && finished) slider->feedbackIfOnStop();
        });
    } else {
        layoutIfNeeded();
    }
    if (auto d = delegate_.lock()) d->steperSliderViewDidSelectIndex(index);
    if (!animated) feedbackIfOnStop();
}

void VeskSteperSliderView::feedbackIfOnStop() {
    const double centre = sliderImageView_->frame().midX();
    for (auto& stop : items_) {
        if (std::abs(stop->frame().midX() - centre) < kOnStop) {
            feedbacker_->impactOccurred();
            return;
        }
    }
}

// The negative inset widens each stop by kScaleRange on every side. Where two widened stops
// overlap the lower index wins; -1 means none is near.
int64_t VeskSteperSliderView::stopNear(platform::Point point) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->frame().inset(platform::EdgeInsets::all(-kScaleRange)).contains(point)) return static_cast<int64_t>(i);
    return -1;
}

void VeskSteperSliderView::tapAction(platform::TapGestureRecognizer& tap) {
    if (tap.state() != platform::GestureRecognizerState::Recognized) return;
    const int64_t stop = stopNear(tap.locationInView(this));
    if (stop >= 0) selectIndex(stop, true);
}

void VeskSteperSliderView::panAction(platform::PanGestureRecognizer& pan) {
    switch (pan.state()) {
        case platform::GestureRecognizerState::Changed: {
            // The translation is set back to zero after each change, so this is the distance since
            // the last call and can be added to the current left edge. Without the reset earlier
            // movement would be counted again.
            const double t = pan.translationInView(this).x;
            const double left = sliderImageView_->frame().minX();
            const double x = std::clamp(left + t, 0.0, bounds().width() - kSliderImageWidth);
            // At an end the clamped value equals the old one, so pushing on neither reports a move
            // nor repeats the feedback.
            if (x != left) {
                placeThumbLeft(x);
                if (auto d = delegate_.lock()) d->steperSliderViewDidMove(positionAt(x));
                feedbackIfOnStop();
            }
            pan.setTranslation({0, 0}, this);
            break;
        }
        case platform::GestureRecognizerState::Ended: {
            pan.setTranslation({0, 0}, this);
            const double p = positionAt(sliderImageView_->frame().minX());
            // Snaps to the nearest stop: 1.3 goes to 1, and 1.5, halfway, goes up to 2.
            moveToStop(static_cast<int64_t>(platform::numbers::roundHalfAwayFromZero(p)), true);
            break;
        }
        default:
            break;
    }
}

// Splits touches between the two gestures: a drag must start on the thumb, a tap beside it but
// near a stop. A mostly vertical drag is refused, as is one that pushes outward from an end.
// Before buildItems the thumb counts as an empty rectangle and there are no stops, so neither
// gesture begins.
bool VeskSteperSliderView::gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) {
    const platform::Point location = recognizer.locationInView(this);
    const platform::Rect thumb = sliderImageView_->superview() ? sliderImageView_->frame() : platform::Rect();
    if (&recognizer == panGesture_.get()) {
        if (!thumb.contains(location)) return false;
        const platform::Point t = panGesture_->translationInView(this);
        if (std::abs(t.x) < std::abs(t.y)) return false;
        const double left = thumb.minX();
        if (left == 0 && t.x < 0) return false;
        if (left == bounds().width() - kSliderImageWidth && t.x > 0) return false;
        return true;
    }
    if (&recognizer == tapGesture_.get()) {
        if (thumb.contains(location)) return false;
        return stopNear(location) >= 0;
    }
    return true;
}
