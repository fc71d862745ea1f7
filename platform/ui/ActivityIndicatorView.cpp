/*
 * Draws a wheel of fading spokes and turns it with a repeating timer. The timer's existence is the
 * animating state: startAnimating creates it, stopAnimating drops it, and each tick advances step_
 * and asks for a redraw. drawRect derives the whole picture from step_, the style and the colour,
 * so a change to one of them needs only setNeedsDisplay.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>
#include <numbers>

#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"

namespace platform {
namespace {

using Style = ActivityIndicatorViewStyle;

bool isLarge(Style s) { return s == Style::Large || s == Style::WhiteLarge; }

}  // namespace

// Starts hidden, which matches a stopped wheel with hidesWhenStopped at its default of true.
ActivityIndicatorView::ActivityIndicatorView(Style style) : View(Rect()), style_(style) {
    setFrame({0, 0, side(), side()});
    setOpaque(false);
    setUserInteractionEnabled(false);
    setContentMode(ContentMode::Redraw);
    setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView() {
    if (timer_) timer_->invalidate();
}

double ActivityIndicatorView::side() const { return isLarge(style_) ? 37 : 20; }

void ActivityIndicatorView::setActivityIndicatorViewStyle(Style style) {
    style_ = style;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

// An explicit colour wins over the style; without one, the two white styles give white and the
// others grey.
Color ActivityIndicatorView::color() const {
    if (color_) return *color_;
    return style_ == Style::White || style_ == Style::WhiteLarge ? Color::whiteColor() : Color::grayColor();
}

void ActivityIndicatorView::setColor(std::optional<Color> color) {
    color_ = color;
    setNeedsDisplay();
}

// Visibility changes at once only while stopped; a running wheel stays visible and the flag takes
// effect in stopAnimating.
void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (!isAnimating()) setHidden(hides);
}

void ActivityIndicatorView::startAnimating() {
    setHidden(false);
    // A second start only makes the view visible again; another timer would double the speed.
    if (timer_) return;
    // The repeating timer must not own the view, or the view would never be destroyed and its
    // destructor could not stop the timer.
    std::weak_ptr<ActivityIndicatorView> weak =
        std::static_pointer_cast<ActivityIndicatorView>(weak_from_this().lock());
    timer_ = Timer::make(1.0 / kSpokes, true, [weak](Timer&) {
        if (auto self = weak.lock()) {
            self->step_ = (self->step_ + 1) % kSpokes;
            self->setNeedsDisplay();
        }
    });
    // Common modes keep the wheel turning while the run loop is tracking touches, such as during a
    // scroll.
    RunLoop::main().addTimer(timer_, RunLoopMode::Common);
}

// step_ is kept, so the next start continues from the same spoke.
void ActivityIndicatorView::stopAnimating() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::drawRect(Painter& painter, const Rect&) {
    double s = side(), r = s / 2;
    double width = isLarge(style_) ? 3.5 : 2, inner = r * 0.45;
    painter.setLineWidth(width);
    painter.setLineCap(LineCap::Round);
    for (int i = 0; i < kSpokes; ++i) {
        // The leading spoke is the darkest; those behind it fade out.
        int behind = (step_ - i + kSpokes) % kSpokes;
        // Subtracting a quarter turn puts spoke 0 at the top; spoke 3 then points right, so the
        // wheel turns clockwise.
        double angle = 2 * std::numbers::pi * i / kSpokes - std::numbers::pi / 2;
        Point a{r + std::cos(angle) * inner, r + std::sin(angle) * inner};
        // Stops half a line width short because the round cap adds that much: at medium size the
        // line runs from 4.5 to 9 and the cap reaches the edge at 10.
        Point b{r + std::cos(angle) * (r - width / 2), r + std::sin(angle) * (r - width / 2)};
        Path spoke;
        spoke.moveTo(a);
        spoke.lineTo(b);
        // Opacity falls evenly from full to a quarter. With step_ at 3, spoke 3 is 0 behind and
        // gets 1.0, spoke 2 is 1 behind and gets about 0.93, and spoke 4 is 11 behind and gets
        // 0.25.
        painter.setStrokeColor(color().withAlphaComponent(color().alpha() * (1.0 - 0.75 * behind / (kSpokes - 1))));
        painter.strokePath(spoke);
    }
}

}  // namespace platform
