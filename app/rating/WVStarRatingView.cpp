/*
 * Lays out five star buttons and turns the end of a touch into a rating index. Each input ends in
 * choose, which drops an unchanged index, otherwise updates the selection through setRating and
 * then tells the delegate. The buttons take no touches themselves, so the view's own touchesEnded
 * sees the finger and works out the star from its x position.
 */
#include "app/rating/WVStarRatingView.h"

#include <algorithm>

#include "app/rating/WVStarRateTool.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Touch.h"

using namespace platform;

WVStarRatingView::WVStarRatingView(const Rect& frame) : View(frame) {
    const bool rtl = WVStarRateTool::isRightAlign();
    for (int64_t i = 0; i < 5; ++i) {
        auto star = std::make_shared<Button>();
        // Only the drawn slot is mirrored; the index in stars_ and the tag stay logical. In
        // right-to-left star 0 sits in slot 4, at 16 + 52 * 4 = 224.
        const int64_t slot = rtl ? 4 - i : i;
        star->setFrame(Rect(kStarLeft + kStarStep * slot, (frame.size.height - kStarSide) / 2, kStarSide, kStarSide));
        star->setImage(WVStarRateTool::wv_starRateImageNamed("rating_star_unselect"), kControlStateNormal);
        star->setImage(WVStarRateTool::wv_starRateImageNamed("rating_star_select"), kControlStateSelected);
        star->setAdjustsImageWhenHighlighted(false);
        star->setTag(i);
        star->setUserInteractionEnabled(false);
        star->setAccessibilityIdentifier("starRating.star." + std::to_string(i));
        addSubview(star);
        stars_.push_back(star);
    }
}

void WVStarRatingView::setRating(int64_t rating) {
    // Only the upper end is capped: a negative index is stored as it is and clears the whole row.
    rating_ = std::min<int64_t>(rating, 4);
    for (size_t i = 0; i < stars_.size(); ++i) stars_[i]->setSelected(static_cast<int64_t>(i) <= rating_);
}

void WVStarRatingView::choose(int64_t index) {
    if (index == rating_) return;
    setRating(index);
    if (auto d = delegate()) d->starRatingView(*this, rating_);
}

void WVStarRatingView::setStar(Button& star) { choose(star.tag()); }

void WVStarRatingView::tapStar(double x) { choose(static_cast<int64_t>((x - kStarLeft) / kStarStep)); }

void WVStarRatingView::touchesBegan(const TouchSet&, const Event*) {}

void WVStarRatingView::touchesMoved(const TouchSet&, const Event*) {}

void WVStarRatingView::touchesEnded(const TouchSet& touches, const Event*) {
    if (touches.empty()) return;
    const double x = touches.front()->locationInView(this).x;
    // x = 130 gives 2, the third star, drawn from 120 to 153. In right-to-left x = 70 gives 1 and
    // then 3, the star drawn in slot 1.
    int64_t index = static_cast<int64_t>(x / kStarStep);
    if (WVStarRateTool::isRightAlign()) index = 4 - index;
    index = std::clamp<int64_t>(index, 0, 4);
    choose(index);
    rating_ = index;
    for (size_t i = 0; i < stars_.size(); ++i) {
        const bool chosen = static_cast<int64_t>(i) <= rating_;
        stars_[i]->setSelected(chosen);
        if (!chosen) continue;
        auto bounce = KeyframeAnimation::animationWithKeyPath("transform.scale");
        bounce->values = {AnimationValue(0.0), AnimationValue(1.1), AnimationValue(1.0)};
        bounce->keyTimes = {0, 0.3, 0.5};
        bounce->duration = 0.5;
        stars_[i]->layer().addAnimation(bounce, kBounceKey);
    }
}
