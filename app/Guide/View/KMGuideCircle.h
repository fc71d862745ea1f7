#pragma once
// The progress ring of the generating page and of the plans' regeneration screen: a track, an arc from
// 12 o'clock with round dot ends and the percentage in the middle, filling over a scripted time.
//
// Every 0.02 s (a repeating timer on the main run loop that holds the ring while it runs) the remaining time
// falls by 0.02, except near the four split points (an entry 0 stands for 20, 40, 70 and 100): in the five
// percentages up to a point the step is 1/300, and on the first three points themselves 1/1300, so the ring
// seems to think there. The delegate hears the percentage on every tick while time remains and, once the
// time has run out, the end, on the main queue. A total of 0 seconds ends at the first tick at 100 %.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

namespace platform {
class Timer;
}

class CircularProgressDelegate {
public:
    virtual ~CircularProgressDelegate() = default;
    virtual void CircularProgressEnd() = 0;
    virtual bool respondsToTimeLeftChanage() const { return false; }
    virtual void timeLeftChanage(int64_t percentage) { (void)percentage; }
};

class KMGuideCircle : public platform::View {
public:
    explicit KMGuideCircle(const platform::Rect& frame);
    ~KMGuideCircle() override;
    std::string className() const override { return "KMGuideCircle"; }

    // Both set the total and the remaining time to the whole seconds of the value.
    void setTotalMinuteTime(double seconds);
    void setTotalSecondTime(double seconds);
    void setSplitPoints(std::array<double, 4> points) { splitPoints_ = points; }
    void setLightContent(bool light);
    void setDelegate(std::weak_ptr<CircularProgressDelegate> delegate) { delegate_ = std::move(delegate); }

    void startTimer();
    void pauseTimer();
    // Paused and back at the start.
    void stopTimer();
    // One tick of the timer.
    void setProgress();

    // The percentage now, 0–100.
    int64_t percentage() const;
    // The text drawn in the middle ("42%").
    std::string percentText() const;
    bool isTimerRunning() const { return b_timerRunning; }
    double timeLeft() const { return time_left; }
    int32_t totalTime() const { return totalTime_; }
    bool lightContent() const { return lightContent_; }
    double radius() const { return radius_; }

    void drawRect(platform::Painter& painter, const platform::Rect& rect) override;

private:
    int32_t totalTime_ = 0;
    double time_left = 0;
    std::array<double, 4> splitPoints_{0, 0, 0, 0};
    bool lightContent_ = false;
    std::weak_ptr<CircularProgressDelegate> delegate_;
    double radius_ = 0;
    double startAngle_ = 0;
    double endAngle_ = 0;
    platform::FontPtr textFont_;
    platform::Color textColor_;
    platform::Color pathBackColor_;
    std::shared_ptr<platform::Timer> m_timer;
    bool b_timerRunning = false;
};
