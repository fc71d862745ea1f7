#include "app/Guide/View/KMGuideCircle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Painter.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/Path.h"

namespace {
constexpr double kTopAngle = -std::numbers::pi / 2;
constexpr double kTick = 0.02;
}  // namespace

KMGuideCircle::KMGuideCircle(const platform::Rect& frame)
    : platform::View(frame),
      radius_(frame.width() / 2 - 25),
      startAngle_(kTopAngle),
      endAngle_(kTopAngle),
      textFont_(veskFontOf(13, 46)),
      textColor_(platform::Color::whiteColor()),
      pathBackColor_(platform::Color::rgb(224 / 255.0, 229 / 255.0, 1, 0.1)) {
    setBackgroundColor(platform::Color::clearColor());
}

KMGuideCircle::~KMGuideCircle() = default;

void KMGuideCircle::setTotalMinuteTime(double seconds) {
    totalTime_ = static_cast<int32_t>(seconds);
    time_left = totalTime_;
}

void KMGuideCircle::setTotalSecondTime(double seconds) { setTotalMinuteTime(seconds); }

void KMGuideCircle::setLightContent(bool light) {
    lightContent_ = light;
    if (!light) return;
    textColor_ = platform::Color::blackColor();
    pathBackColor_ = platform::Color::rgb(245 / 255.0, 245 / 255.0, 245 / 255.0, 1);
    setNeedsLayout();
    setNeedsDisplay();
}

void KMGuideCircle::startTimer() {
    if (b_timerRunning) return;
    // The ring's owner keeps it, not its timer: a ring taken off screen mid-count goes, and its timer with it.
    std::weak_ptr<KMGuideCircle> weak = platform::sharedFrom(this);
    m_timer = platform::Timer::make(kTick, true, [weak](platform::Timer& timer) {
        if (auto self = weak.lock()) {
            self->setProgress();
        } else {
            timer.invalidate();
        }
    });
    platform::RunLoop::main().addTimer(m_timer, platform::RunLoopMode::Default);
    b_timerRunning = true;
}

void KMGuideCircle::pauseTimer() {
    if (!b_timerRunning) return;
    if (m_timer) m_timer->invalidate();
    m_timer.reset();
    b_timerRunning = false;
}

void KMGuideCircle::stopTimer() {
    pauseTimer();
    startAngle_ = endAngle_ = kTopAngle;
    time_left = totalTime_;
    setNeedsDisplay();
}

int64_t KMGuideCircle::percentage() const {
    // Without a total there is nothing left to wait for.
    if (totalTime_ <= 0) return 100;
    const double done = (totalTime_ - time_left) * 100 / totalTime_;
    const auto p = static_cast<int64_t>(platform::numbers::roundHalfAwayFromZero(static_cast<float>(done)));
    return std::clamp<int64_t>(p, 0, 100);
}

std::string KMGuideCircle::percentText() const { return platform::format("%ld%%", {percentage()}); }

void KMGuideCircle::setProgress() {
    const int64_t p = percentage();
    if (time_left <= 0) {
        pauseTimer();
        if (!delegate_.expired()) {
            auto weak = delegate_;
            platform::DispatchQueue::main().async([weak] {
                if (auto d = weak.lock()) d->CircularProgressEnd();
            });
        }
        setNeedsDisplay();
        return;
    }
    if (auto d = delegate_.lock(); d && d->respondsToTimeLeftChanage()) d->timeLeftChanage(p);
    const double defaults[4] = {20, 40, 70, 100};
    double s[4];
    for (int i = 0; i < 4; ++i) s[i] = splitPoints_[i] == 0 ? defaults[i] : splitPoints_[i];
    const double q = static_cast<double>(p);
    const bool slow = (s[0] - 5 < q && q <= s[0]) || (s[1] - 5 < q && q <= s[1]) || (s[2] - 5 < q && q <= s[2]) ||
                      (s[3] - 5 < q && q < s[3]);
    double step = kTick;
    if (slow) step = (q == s[0] || q == s[1] || q == s[2]) ? 1.0 / 1300 : 1.0 / 300;
    time_left -= step;
    setNeedsDisplay();
}

void KMGuideCircle::drawRect(platform::Painter& painter, const platform::Rect& rect) {
    const platform::Point c{rect.midX(), rect.midY()};
    endAngle_ = totalTime_ > 0 ? startAngle_ + 2 * std::numbers::pi * (1 - time_left / totalTime_) : startAngle_;
    painter.save();
    painter.setLineWidth(20);
    painter.setStrokeColor(pathBackColor_);
    painter.strokePath(platform::Path::circle(c, radius_));
    const auto blue = colorWithHexString("#354AD8");
    platform::Path arc;
    arc.addArc(c, radius_, startAngle_, endAngle_, true);
    painter.setStrokeColor(blue);
    painter.strokePath(arc);
    painter.setFillColor(blue);
    for (double a : {startAngle_, endAngle_})
        painter.fillPath(platform::Path::circle({c.x + std::cos(a) * radius_, c.y + std::sin(a) * radius_}, 10));
    painter.restore();

    auto style = platform::ParagraphStyle::make();
    style->alignment = platform::TextAlignment::Center;
    style->lineBreakMode = platform::LineBreakMode::WordWrapping;
    platform::TextAttributes attributes;
    attributes.font = textFont_;
    attributes.foregroundColor = textColor_;
    attributes.paragraphStyle = style;
    platform::AttributedString text(percentText(), attributes);
    const auto size = text.size();
    text.drawAtPoint(painter, {c.x - size.width / 2, c.y - size.height / 2});
}
