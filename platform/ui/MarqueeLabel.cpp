#include "platform/ui/MarqueeLabel.h"

#include <cmath>

#include "platform/foundation/SystemNotifications.h"
#include "platform/ui/ViewAnimation.h"

namespace platform {

MarqueeLabel::MarqueeLabel(const Rect& frame) : View(frame) {
    setClipsToBounds(true);
    content_ = std::make_shared<View>();
    addSubview(content_);
    for (auto& label : labels_) {
        label = std::make_shared<Label>();
        label->setNumberOfLines(1);
        content_->addSubview(label);
    }
    fade_ = GradientLayer::make();
    fade_->setStartPoint(Point(0, 0.5));
    fade_->setEndPoint(Point(1, 0.5));
}

MarqueeLabel::~MarqueeLabel() {
    for (auto token : observers_) NotificationCenter::defaultCenter().removeObserver(token);
}

void MarqueeLabel::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    for (auto& label : labels_) label->setText(text_);
    refreshLabels();
}

void MarqueeLabel::setFont(FontPtr font) {
    for (auto& label : labels_) label->setFont(font);
    refreshLabels();
}

void MarqueeLabel::setTextColor(const Color& color) {
    for (auto& label : labels_) label->setTextColor(color);
}

void MarqueeLabel::setTextAlignment(TextAlignment alignment) {
    for (auto& label : labels_) label->setTextAlignment(alignment);
    refreshLabels();
}

void MarqueeLabel::setScrollDirection(MarqueeScrollDirection direction) {
    direction_ = direction;
    refreshLabels();
}

void MarqueeLabel::setScrollSpeed(double pointsPerSecond) {
    speed_ = pointsPerSecond;
    scrollLabelIfNeeded();
}

void MarqueeLabel::setPauseInterval(double seconds) {
    pause_ = seconds;
    scrollLabelIfNeeded();
}

void MarqueeLabel::setLabelSpacing(double spacing) {
    spacing_ = spacing;
    refreshLabels();
}

void MarqueeLabel::setFadeLength(double length) {
    fadeLength_ = length;
    applyFade();
}

void MarqueeLabel::observeApplicationNotifications() {
    if (!observers_.empty()) return;
    auto weak = weakFrom(this);
    for (const char* name : {UIApplicationDidBecomeActiveNotification, UIApplicationWillEnterForegroundNotification}) {
        observers_.push_back(NotificationCenter::defaultCenter().addObserver(name, [weak](const Notification&) {
            if (auto self = weak.lock()) self->scrollLabelIfNeeded();
        }));
    }
}

void MarqueeLabel::layoutSubviews() {
    View::layoutSubviews();
    if (bounds().size == laidOutSize_) return;
    laidOutSize_ = bounds().size;
    refreshLabels();
}

void MarqueeLabel::refreshLabels() {
    Rect area = bounds();
    textWidth_ = std::ceil(labels_[0]->sizeThatFits(Size(1e6, area.height())).width);
    scrolls_ = textWidth_ > area.width();
    content_->layer().removeAllAnimations();
    if (!scrolls_) {
        ++generation_;
        content_->setFrame(area);
        labels_[0]->setFrame(Rect(0, 0, area.width(), area.height()));
        labels_[1]->setHidden(true);
    } else {
        content_->setFrame(Rect(0, 0, textWidth_, area.height()));
        labels_[0]->setFrame(Rect(0, 0, textWidth_, area.height()));
        double step = textWidth_ + spacing_;
        double copyX = direction_ == MarqueeScrollDirection::Left ? step : -step;
        labels_[1]->setFrame(Rect(copyX, 0, textWidth_, area.height()));
        labels_[1]->setHidden(false);
    }
    applyFade();
    scrollLabelIfNeeded();
}

void MarqueeLabel::applyFade() {
    double width = bounds().width();
    if (!scrolls_ || fadeLength_ <= 0 || width <= 0) {
        layer().setMask(nullptr);
        return;
    }
    double edge = std::min(0.5, fadeLength_ / width);
    Transaction::Scope scope(true);
    fade_->setFrame(bounds());
    fade_->setColors({Color::clearColor(), Color::blackColor(), Color::blackColor(), Color::clearColor()});
    fade_->setLocations({0, edge, 1 - edge, 1});
    layer().setMask(fade_);
}

void MarqueeLabel::scrollLabelIfNeeded() {
    uint64_t generation = ++generation_;
    if (!scrolls_ || speed_ <= 0) return;
    double step = textWidth_ + spacing_;
    double height = bounds().height();
    // Back at the start at once, then a linear run of one step after the pause.
    content_->layer().removeAllAnimations();
    View::performWithoutAnimation([&] { content_->setFrame(Rect(0, 0, textWidth_, height)); });
    double endX = direction_ == MarqueeScrollDirection::Left ? -step : step;
    auto weak = weakFrom(this);
    auto content = std::weak_ptr<View>(content_);
    View::animateWithDuration(
        step / speed_, pause_, kViewAnimationOptionCurveLinear | kViewAnimationOptionAllowUserInteraction,
        [content, endX, this, height] {
            if (auto c = content.lock()) c->setFrame(Rect(endX, 0, textWidth_, height));
        },
        [weak, generation](bool finished) {
            auto self = weak.lock();
            if (self && finished && self->generation_ == generation) self->scrollLabelIfNeeded();
        });
}

}  // namespace platform
